/*
 * Implements the program's prompter on Qt widgets. Ask builds a message box from the program's
 * icon and button flags, then maps the clicked Qt button back to the program's own. The text and
 * file methods hand over to Qt's static dialogs, all parented to the active window. QtFileFilter
 * converts the program's pipe-separated filters for those dialogs. ExecModal and SetModalHook
 * share one process-wide hook, which replaces the dialog's own event loop whenever it is set.
 */
#include "WidgetPrompter.h"

#include "Product.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Information and any value outside the enum both end at the fallback return below.
QMessageBox::Icon ToIcon(TPrompter::Icon icon)
{
    switch (icon) {
    case TPrompter::Warning:
        return QMessageBox::Warning;
    case TPrompter::Question:
        return QMessageBox::Question;
    case TPrompter::Critical:
        return QMessageBox::Critical;
    case TPrompter::Information:
        break;
    }
    return QMessageBox::Information;
}

// Message texts keep the program's CR LF and tab padding; a CR alone also breaks the line.
QString DisplayText(const QString& text)
{
    // CR LF must become LF before lone CRs are replaced, or each CR LF would become two line
    // breaks.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

// Function-local static: it stays empty, and ExecModal runs the dialog itself, until SetModalHook
// fills it.
TModalHook& Hook()
{
    static TModalHook hook;
    return hook;
}

// The order of this table is both the order buttons are added in and the order the clicked one is
// looked up in.
const std::pair<TPrompter::Button, QMessageBox::StandardButton> ButtonMap[] = {
    {TPrompter::Ok, QMessageBox::Ok},
    {TPrompter::Cancel, QMessageBox::Cancel},
    {TPrompter::Yes, QMessageBox::Yes},
    {TPrompter::No, QMessageBox::No},
};

} // namespace

TPrompter::Button TWidgetPrompter::Ask(Icon icon, const QString& text, Buttons buttons, Button defaultButton)
{
    QMessageBox box(ToIcon(icon), Product::Title, DisplayText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (const auto& [ours, theirs] : ButtonMap) {
        if (buttons.testFlag(ours)) {
            QPushButton* button = box.addButton(theirs);
            // The standard buttons get the program's own captions; the last branch is reached only
            // by No, the one flag left.
            if (theirs == QMessageBox::Ok)
                button->setText(QStringLiteral("确定"));
            else if (theirs == QMessageBox::Cancel)
                button->setText(QStringLiteral("取消"));
            else if (theirs == QMessageBox::Yes)
                button->setText(QStringLiteral("是(&Y)"));
            else
                button->setText(QStringLiteral("否(&N)"));
            if (ours == defaultButton)
                box.setDefaultButton(button);
        }
    }
    box.exec();
    for (const auto& [ours, theirs] : ButtonMap) {
        if (box.clickedButton() == box.button(theirs))
            return ours;
    }
    // Reached when no mapped button was clicked: the answer is Cancel if offered, else No if
    // offered, else Ok.
    return buttons.testFlag(Cancel) ? Cancel : (buttons.testFlag(No) ? No : Ok);
}

bool TWidgetPrompter::InputText(const QString& caption, const QString& label, QString& value)
{
    bool ok = false;
    const QString answer =
        QInputDialog::getText(QApplication::activeWindow(), caption, label, QLineEdit::Normal, value, &ok);
    // value is the starting text and is overwritten only when the user accepts.
    if (ok)
        value = answer;
    return ok;
}

QString TWidgetPrompter::OpenFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, QtFileFilter(filter));
}

QString TWidgetPrompter::SaveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    // DontConfirmOverwrite keeps Qt's dialog from asking before an existing file is chosen.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, QtFileFilter(filter),
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

QString TWidgetPrompter::ExistingDirectory(const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir);
}

QString QtFileFilter(const QString& filter)
{
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are read as description/pattern pairs, and a trailing unpaired part is dropped.
    // "Pictures(*.jpg)|*.jpg;*.bmp|All|*.*" gives "Pictures (*.jpg *.bmp);;All (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        QString description = parts[i];
        // The description often repeats the patterns in parentheses already.
        if (description.contains(u'('))
            description = description.left(description.indexOf(u'(')).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

int ExecModal(QDialog& dialog)
{
    if (Hook())
        return Hook()(dialog);
    return dialog.exec();
}

void SetModalHook(TModalHook hook)
{
    Hook() = std::move(hook);
}
