// Opens "选项" with every page, the page of the given number (0 to 4) in front, for screenshots:
//   Xvfb :61 -screen 0 1366x768x24 & DISPLAY=:61 openbox &
//   DISPLAY=:61 options_demo 1 &
//   DISPLAY=:61 import -window root options.png
#include "Database.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "OptionEditorFrm.h"
#include "PickListSet.h"
#include "Schema.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TWidgetPrompter prompter;
    SetPrompter(&prompter);
    QTemporaryDir dir;
    if (!Db().Connect(TConnectionInfo::ForSqlite(dir.filePath(QStringLiteral("demo.db")), true)))
        return 1;
    TSchema::EnsureSchema(Db());
    KeyValues().Load();
    KeyValues().SetStr(101, QStringLiteral("血型"));
    KeyValues().SetInt(122, 30);
    WorkingData().Load();
    PickLists().Reload(true);
    CurrentOperator().LoginId = QStringLiteral("sa");

    TOptionEditorFrm dialog(TOptionEditorFrm::AllPages);
    if (argc > 1)
        dialog.PageControl1()->setCurrentIndex(QString::fromLocal8Bit(argv[1]).toInt());
    return ExecModal(dialog) == QDialog::Accepted ? 0 : 1;
}
