/*
 * Stands in for the program's prompter while an instance lives. Each prompt's text goes to Texts,
 * questions take the next queued button, and text inputs and file or folder dialogs take the next
 * queued string, where an empty queue answers as cancelled. Reset then checks that the test used
 * everything it queued.
 */
#include "ScriptedPrompter.h"

#include <QTest>

TScriptedPrompter::TScriptedPrompter()
{
    SetPrompter(this);
}

TScriptedPrompter::~TScriptedPrompter()
{
    SetPrompter(nullptr);
}

TPrompter::Button TScriptedPrompter::Ask(Icon, const QString& text, Buttons buttons, Button defaultButton)
{
    Texts << text;
    // A message offering only Ok has no choice to script, so it consumes no queued answer and
    // never fails the test.
    if (buttons == Buttons(Ok))
        return Ok;
    if (Answers.isEmpty()) {
        // The test is marked failed, but the default button is still returned so the program under
        // test can unwind normally.
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
        return defaultButton;
    }
    return Answers.dequeue();
}

bool TScriptedPrompter::InputText(const QString& caption, const QString& label, QString& value)
{
    Texts << caption + u'|' + label;
    if (Inputs.isEmpty())
        return false;
    value = Inputs.dequeue();
    return true;
}

QString TScriptedPrompter::NextFile(const QString& caption)
{
    Texts << caption;
    return FileNames.isEmpty() ? QString() : FileNames.dequeue();
}

QString TScriptedPrompter::OpenFileName(const QString& caption, const QString&, const QString& filter)
{
    Filters << filter;
    return NextFile(caption);
}

QString TScriptedPrompter::SaveFileName(const QString& caption, const QString&, const QString& filter)
{
    Filters << filter;
    return NextFile(caption);
}

QString TScriptedPrompter::ExistingDirectory(const QString& caption, const QString&)
{
    return NextFile(caption);
}

void TScriptedPrompter::Reset()
{
    if (!Answers.isEmpty() || !Inputs.isEmpty() || !FileNames.isEmpty())
        QTest::qFail("queued prompter answers were not used", __FILE__, __LINE__);
    Texts.clear();
    Answers.clear();
    Inputs.clear();
    FileNames.clear();
    Filters.clear();
}
