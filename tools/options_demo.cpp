// Opens "选项" with every page, the page of the given number (0 to 4) in front, for screenshots:
//   Xvfb :61 -screen 0 1366x768x24 & DISPLAY=:61 openbox &
//   DISPLAY=:61 options_demo 1 &
//   DISPLAY=:61 import -window root options.png
#include "DemoSession.h"
#include "OptionEditorFrm.h"
#include "WidgetPrompter.h"

#include <QApplication>
#include <QTabWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(0, {{101, QStringLiteral("血型")}, {122, 30}});
    if (!session.Connected())
        return 1;

    TOptionEditorFrm dialog(TOptionEditorFrm::AllPages);
    if (argc > 1)
        dialog.PageControl1()->setCurrentIndex(QString::fromLocal8Bit(argv[1]).toInt());
    return ExecModal(dialog) == QDialog::Accepted ? 0 : 1;
}
