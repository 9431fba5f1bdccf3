// Opens one of the frame's small dialogs over a temporary database, for screenshots:
//   Xvfb :61 -screen 0 1280x900x24 & DISPLAY=:61 openbox &
//   DISPLAY=:61 frame_dialogs_demo backup &        (backup, clear, tools, editor, tips, feedback, about)
//   DISPLAY=:61 import -window root backup.png
#include "Backup.h"
#include "ClearDataFrm.h"
#include "Company.h"
#include "DemoSession.h"
#include "FeedbackFrm.h"
#include "FrmBackup.h"
#include "Link.h"
#include "TipsFrm.h"
#include "ToolEditorFrm.h"
#include "ToolsFrm.h"
#include "WidgetPrompter.h"
#include "aboutFrm.h"

#include <QApplication>
#include <QPushButton>

namespace {

// Inserts one tool link with the given title, file, parameters and note through TLink::Insert.
void AddLink(const QString& title, const QString& file, const QString& parameters, const QString& note)
{
    TLink link;
    link.Title = title;
    link.lpFile = file;
    link.lpParameters = parameters;
    link.Note = note;
    link.Insert();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(20);
    if (!session.Connected())
        return 1;
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("backup");
    // Both links and the company details are set up before any branch, so every dialog below opens
    // over the same data. The first link uses TLink::WebBrowserFile with a web address as its
    // parameters; the second names a file directly and has no parameters.
    AddLink(QStringLiteral("社保查询"), TLink::WebBrowserFile,
            QStringLiteral("http://www.example.com/shebao"), QStringLiteral("社会保险缴费查询"));
    AddLink(QStringLiteral("员工手册"), QStringLiteral("/usr/share/doc/qhhrm/员工手册.pdf"), QString(),
            QStringLiteral("公司员工手册"));
    Company().CompanyName = QStringLiteral("青禾科技有限公司");
    Company().Manager = QStringLiteral("王五");
    Company().Tel = QStringLiteral("0571-88886666");

    if (which == u"backup") {
        RBackup settings;
        settings.Load();
        // The loaded settings are switched to AtEveryExit only in this object before the dialog
        // shows them; nothing here saves them.
        settings.TypeId = RBackup::AtEveryExit;
        TFrmBackup dialog;
        dialog.ShowSettings(settings);
        return ExecModal(dialog);
    }
    if (which == u"clear") {
        TClearDataFrm dialog;
        return ExecModal(dialog);
    }
    if (which == u"tools") {
        TToolsFrm dialog;
        return ExecModal(dialog);
    }
    if (which == u"editor") {
        TLink link;
        link.Load(1);
        TToolEditorFrm dialog;
        dialog.ShowLink(link);
        return ExecModal(dialog);
    }
    if (which == u"tips") {
        TTipsFrm dialog;
        dialog.ShowRandomTip();
        return ExecModal(dialog);
    }
    if (which == u"feedback") {
        TFeedbackFrm dialog;
        return ExecModal(dialog);
    }
    // Any argument not matched above, "about" included, opens the about dialog. Each branch
    // returns the dialog's ExecModal result as the exit code.
    TaboutFrm dialog;
    return ExecModal(dialog);
}
