/*
 * Tests TStatisticianFrm, the window the employee list opens through CountAction1, over five
 * employees: three men in 生产部 and two women in 销售部. The tests read its pie series, grid footer and
 * tab text, capture its printing, drive the age-band editor through a modal hook, and save and
 * copy the chart. init builds the database, departments, window session, people and list in that
 * order, and cleanup releases them in reverse.
 */
#include "AgecountFrm.h"
#include "DBGrid.h"
#include "EmponListFrm.h"
#include "ReportCapture.h"
#include "ScriptedPrompter.h"
#include "StatisticianFrm.h"
#include "TestDatabase.h"
#include "WindowSession.h"

#include <QChartView>
#include <QClipboard>
#include <QImage>
#include <QPieSeries>
#include <QTabWidget>

namespace {

void AddPerson(const QString& sex, int deptId)
{
    REmployee e;
    e.Name = QStringLiteral("员工");
    e.Sex = sex;
    e.DutyDeptId = deptId;
    // Saved through TEmployeeSet, so the rows are the ones the program itself writes; a failed
    // save fails the test.
    QVERIFY(TEmployeeSet::SaveEmployee(e));
}

QStringList SliceLabels(const TStatisticianFrm& window)
{
    QStringList labels;
    for (const QPieSlice* slice : window.Series()->slices())
        labels << slice->label();
    return labels;
}

int StoredBands()
{
    return Db().ScalarValue(QStringLiteral("select count(*) from agecount")).toInt();
}

} // namespace

class TestStatisticianFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        Db().Execute(QStringLiteral("insert into department(Id, Code, Name) values (1, '01', '生产部'), "
                                    "(2, '02', '销售部')"));
        StartWindowSession();
        for (const QString& sex : {QStringLiteral("男"), QStringLiteral("女"), QStringLiteral("男"),
                                   QStringLiteral("男"), QStringLiteral("女")})
            AddPerson(sex, sex == QStringLiteral("男") ? 1 : 2);
        FList = std::make_unique<TEmponListFrm>(nullptr);
        FList->setAttribute(Qt::WA_DeleteOnClose, false);
        FList->StartUp();
    }
    void cleanup()
    {
        SetModalHook(nullptr);
        FList.reset();
        FDb.reset();
        FPrompter.Reset();
    }

    void countOpensOnTheList_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("slices");
        QTest::newRow("first item at once")
            << QString() << QStringList{QStringLiteral("男 3人 60.00%"), QStringLiteral("女 2人 40.00%")};
        QTest::newRow("department clicked")
            << QStringLiteral("部门")
            << QStringList{QStringLiteral("生产部 3人 60.00%"), QStringLiteral("销售部 2人 40.00%")};
    }
    void countOpensOnTheList()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, slices);
        TStatisticianFrm& window = OpenStatistics();
        QCOMPARE(window.ListBox1->count(), 14);
        if (!item.isEmpty()) {
            const QList<QListWidgetItem*> found = window.ListBox1->findItems(item, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            window.ListBox1->setCurrentItem(found.first());
            // setCurrentItem does not emit itemClicked, so the signal is sent by hand to make the
            // window recount.
            emit window.ListBox1->itemClicked(found.first());
        }
        const QString shown = window.ListBox1->currentItem()->text();
        QCOMPARE(SliceLabels(window), slices);
        // The grid tab takes the caption of the selected item.
        QCOMPARE(window.PageControl2->tabText(0), shown);
        QCOMPARE(window.DBGrid1->FooterText(QStringLiteral("Itm")), QStringLiteral("合计:"));
        QCOMPARE(window.DBGrid1->FooterText(QStringLiteral("Cnt")), QStringLiteral("5"));
    }

    void printsTheRows()
    {
        TStatisticianFrm& window = OpenStatistics();
        TPrintedReport printed;
        CapturePrinting(printed);
        TestWidgets::Trigger(window, "PrintAction1");
        QCOMPARE(printed.Group, 38);
        QCOMPARE(printed.Among({QStringLiteral("男"), QStringLiteral("60.00%"), QStringLiteral("女"),
                                QStringLiteral("40.00%")}),
                 QStringLiteral("男|60.00%|女|40.00%|"));
    }

    void bandEditorSavesOnClosing_data()
    {
        QTest::addColumn<int>("added");
        QTest::newRow("one band added") << 1;
        QTest::newRow("no band left") << 0;
    }
    void bandEditorSavesOnClosing()
    {
        QFETCH(int, added);
        TStatisticianFrm& window = OpenStatistics();
        bool closed = false;
        SetModalHook([&](QDialog& dialog) {
            // The hook casts the modal dialog to the band editor to reach its bands.
            auto& editor = static_cast<TAgecountFrm&>(dialog);
            dialog.show();
            // Deletes until the set is empty, so the count afterwards is exactly the number added.
            while (!editor.Bands().DataSet().IsEmpty())
                TestWidgets::Trigger(editor, "DeleteAction1");
            for (int i = 0; i < added; ++i)
                TestWidgets::Trigger(editor, "AddAction1");
            TestWidgets::Trigger(editor, "ExitAction1");
            // Exit must hide the dialog as well as save the bands.
            closed = !dialog.isVisible();
            return dialog.result();
        });
        TestWidgets::Trigger(window, "SetupAction1");
        QVERIFY(closed);
        // The table holds exactly the bands left at closing, and none in the no-band row.
        QCOMPARE(StoredBands(), added);
        if (added)
            QCOMPARE(Db().ScalarValue(QStringLiteral("select ItemName from agecount")).toString(),
                     QStringLiteral("新的年龄段"));
    }

    void chartSavedAndCopied()
    {
        TStatisticianFrm& window = OpenStatistics();
        const QString path = FDb->HomeDir() + QStringLiteral("/性别");
        // The prompter answers the save dialog with this path, which has no extension; the check
        // expects .png added to it.
        FPrompter.FileNames.enqueue(path);
        TestWidgets::Trigger(window, "SaveChartAction1");
        const QImage saved(path + QStringLiteral(".png"));
        QCOMPARE(saved.size(), window.Chart1->size());
        // Cleared first, so an image already on the clipboard cannot satisfy the check.
        QApplication::clipboard()->clear();
        TestWidgets::Trigger(window, "CopyChartAction1");
        QCOMPARE(QApplication::clipboard()->image().size(), window.Chart1->size());
    }

private:
    TStatisticianFrm& OpenStatistics()
    {
        // The statistics window is looked up among the list's children after the action runs.
        TestWidgets::Trigger(*FList, "CountAction1");
        auto* window = FList->findChild<TStatisticianFrm*>();
        if (!window)
            qFatal("no statistics window");
        return *window;
    }

    std::unique_ptr<TSchemaTestDatabase> FDb;
    // Declared after FDb, so it is destroyed before the database even if cleanup has not reset it.
    std::unique_ptr<TEmponListFrm> FList;
    TScriptedPrompter FPrompter;
};

QTEST_MAIN(TestStatisticianFrm)
#include "tst_StatisticianFrm.moc"
