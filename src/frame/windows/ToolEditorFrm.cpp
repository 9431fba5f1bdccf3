/*
 * Edits one Tools menu link, either a web address opened through a fixed browser file or a
 * document or program path, and stores the link itself on accept. NewLink and ShowLink fill the
 * boxes and FLink, and KindChanged keeps the boxes in step with the chosen radio button. accept
 * checks the boxes with Failures, copies them onto a copy of FLink, inserts it when its Id is
 * negative and updates it otherwise, and only on success replaces FLink and closes, so Link then
 * holds the stored entry.
 */
#include "ToolEditorFrm.h"

#include "DatabaseError.h"
#include "qxLib.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Put into the address box of a new link; an address that is just this start counts as empty.
const QString UrlStart = QStringLiteral("http://");

// The chosen kind's box is white, the other one in the button face.
void SetBoxEnabled(QLineEdit* box, bool enabled)
{
    box->setEnabled(enabled);
    // An empty style sheet brings back the normal look.
    box->setStyleSheet(enabled ? QString() : QStringLiteral("background: palette(button);"));
}

} // namespace

TToolEditorFrm::TToolEditorFrm(QWidget* owner) : TADlgFrm(owner)
{
    setObjectName(QStringLiteral("ToolEditorFrm"));
    setWindowTitle(QStringLiteral("工具属性"));
    QWidget* area = ClientArea();
    const auto box = [area](const char* name) {
        auto* edit = new QLineEdit(area);
        edit->setObjectName(QLatin1String(name));
        edit->setMinimumWidth(280);
        return edit;
    };
    edtTitle = box("edtTitle");
    edtTitle->setMaxLength(100);
    rbUrl1 = new QRadioButton(QStringLiteral("网页链接"), area);
    rbUrl1->setObjectName(QStringLiteral("rbUrl1"));
    rbFile1 = new QRadioButton(QStringLiteral("文档或应用程序"), area);
    rbFile1->setObjectName(QStringLiteral("rbFile1"));
    edtUrl = box("edtUrl");
    edtUrl->setMaxLength(255);
    edtFile = box("edtFile");
    edtFile->setMaxLength(255);
    btnBrowse1 = new QPushButton(QStringLiteral("浏览(&D)..."), area);
    btnBrowse1->setObjectName(QStringLiteral("btnBrowse1"));
    edtNote = box("edtNote");
    edtNote->setMaxLength(250);

    auto* layout = new QGridLayout(area);
    layout->addWidget(new QLabel(QStringLiteral("标题"), area), 0, 0);
    layout->addWidget(edtTitle, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("(必填)"), area), 0, 2);
    layout->addWidget(rbUrl1, 1, 0, 1, 3);
    layout->addWidget(edtUrl, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("(网址)"), area), 2, 2);
    layout->addWidget(rbFile1, 3, 0, 1, 3);
    layout->addWidget(edtFile, 4, 1);
    layout->addWidget(btnBrowse1, 4, 2);
    layout->addWidget(new QLabel(QStringLiteral("描述"), area), 5, 0);
    layout->addWidget(edtNote, 5, 1, 1, 2);
    layout->setColumnMinimumWidth(0, 60);

    connect(rbUrl1, &QRadioButton::toggled, this, &TToolEditorFrm::KindChanged);
    connect(rbFile1, &QRadioButton::toggled, this, &TToolEditorFrm::KindChanged);
    connect(btnBrowse1, &QPushButton::clicked, this, &TToolEditorFrm::BrowseClick);
    // The editor thus starts as a new web link until ShowLink is called.
    NewLink();
}

void TToolEditorFrm::NewLink()
{
    // FLink is reset so that accept works from a fresh link instead of the one shown before.
    FLink = TLink();
    edtTitle->clear();
    edtFile->clear();
    edtNote->clear();
    edtUrl->setText(UrlStart);
    rbUrl1->setChecked(true);
    KindChanged();
}

void TToolEditorFrm::ShowLink(const TLink& link)
{
    FLink = link;
    edtTitle->setText(link.Title);
    // lpParameters holds the address and lpFile the program that opens it; for a document link the
    // address box shows whatever parameters it had.
    edtUrl->setText(link.lpParameters);
    edtFile->setText(link.lpFile);
    edtNote->setText(link.Note);
    (link.IsWebLink() ? rbUrl1 : rbFile1)->setChecked(true);
    KindChanged();
}

void TToolEditorFrm::KindChanged()
{
    // Both buttons' toggled signals are connected, so a switch runs this twice; it reads only the
    // current state, so both calls end the same.
    const bool web = rbUrl1->isChecked();
    // Choosing the web kind overwrites the file box with the browser file, so a path typed before
    // is lost; switching back to a document keeps the browser file in the box.
    if (web)
        edtFile->setText(TLink::WebBrowserFile);
    SetBoxEnabled(edtUrl, web);
    SetBoxEnabled(edtFile, !web);
    btnBrowse1->setEnabled(!web);
}

void TToolEditorFrm::BrowseClick()
{
    const QString file =
        Prompter().OpenFileName(QStringLiteral("浏览"), QFileInfo(edtFile->text()).absolutePath(),
                                QStringLiteral("所有文件(*.*)|*.*"));
    // A cancelled dialog returns an empty name and leaves the box as it was.
    if (!file.isEmpty())
        edtFile->setText(file);
}

QStringList TToolEditorFrm::Failures() const
{
    QStringList failures;
    if (edtTitle->text().trimmed().isEmpty())
        failures << QStringLiteral("\"标题\" 不能为空");
    // Only the chosen kind's box is checked; a web link skips the file checks.
    if (rbUrl1->isChecked()) {
        const QString url = edtUrl->text().trimmed();
        // Only an empty address or the bare start fails; the text is not otherwise checked.
        if (url.isEmpty() || url == UrlStart)
            failures << QStringLiteral("\"网址\" 不能为空且应以 \"http://\" 开头");
    } else if (edtFile->text().trimmed().isEmpty()) {
        failures << QStringLiteral("\"文件地址\" 不能为空");
    } else if (!QFileInfo::exists(edtFile->text().trimmed())) {
        failures << QStringLiteral("文件 %1 不存在").arg(edtFile->text().trimmed());
    }
    return failures;
}

void TToolEditorFrm::accept()
{
    const QStringList failures = Failures();
    if (!failures.isEmpty()) {
        // All failures go into one message, one per line, closed by a period.
        Prompter().Ask(TPrompter::Information,
                       QStringLiteral("请按以下提示完成各项内容:\t\r") + u'\r' + failures.join(u'\r') + u'.',
                       TPrompter::Ok, TPrompter::Ok);
        return;
    }
    // Works on a copy, so a failed save leaves FLink as it was and the next try starts from the
    // same Id.
    TLink link = FLink;
    link.Title = edtTitle->text().trimmed();
    link.lpFile = edtFile->text().trimmed();
    // The address box's start alone is no parameter for a document.
    const QString url = edtUrl->text().trimmed();
    link.lpParameters = url == UrlStart ? QString() : url;
    // The note alone is stored untrimmed.
    link.Note = edtNote->text();
    try {
        // A negative Id means not yet stored; a false result from either call keeps the dialog
        // open.
        if (!(link.Id < 0 ? link.Insert() : link.Update())) {
            ShowInfo(QStringLiteral("链接没有保存, 它可能已被其他工作站删除."));
            return;
        }
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // FLink takes the stored copy, which callers read through Link once the dialog has closed.
    FLink = link;
    TADlgFrm::accept();
}
