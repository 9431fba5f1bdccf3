// Opens the employee list over generated employees and its 统计 on one item (the tab "图示" in
// front), or the band editor with "bands", for screenshots:
//   Xvfb :58 -screen 0 1280x900x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 statistics_demo [item|bands] &
//   DISPLAY=:58 import -window root statistics.png
#include "AgecountFrm.h"
#include "DemoSession.h"
#include "EmponListFrm.h"
#include "StatisticianFrm.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(60);
    if (!session.Connected())
        return 1;

    const QString item = app.arguments().value(1, QStringLiteral("部门"));
    auto* list = new TEmponListFrm(nullptr);
    list->StartUp();
    list->show();
    if (item == u"bands") {
        TAgecountFrm editor(list);
        return editor.exec();
    }
    list->findChild<QAction*>(QStringLiteral("CountAction1"))->trigger();
    auto* statistics = list->findChild<TStatisticianFrm*>();
    const QList<QListWidgetItem*> found = statistics->ListBox1->findItems(item, Qt::MatchExactly);
    if (!found.isEmpty()) {
        statistics->ListBox1->setCurrentItem(found.first());
        statistics->ShowCount();
    }
    statistics->PageControl2->setCurrentIndex(1);
    return app.exec();
}
