/*
 * Tests TInfoListFrm against TRecordingList, an in-memory IViewList that logs each call, so each
 * toolbar action, the grid double-click and closing the window can be checked against the list
 * calls they cause. Open moves the list into the window, which owns it from then on, and clears
 * the log so each test sees only what its own actions cause. cleanup removes the modal hook and
 * resets the prompter and the log between tests.
 */
#include "DBGrid.h"
#include "DataSet.h"
#include "InfoListFrm.h"
#include "ScriptedPrompter.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

// A list of welfare items kept in memory that records what the window asked of it.
class TRecordingList : public IViewList
{
public:
    // The fields are added and the dataset opened before Query fills it, so every new list starts
    // with two rows. The "Query" this logs is cleared by Open.
    TRecordingList(QStringList& calls, bool importResult) : FCalls(calls), FImportResult(importResult)
    {
        Rows.AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
        Rows.AddField(TFieldType::WideText, QStringLiteral("Name"), 30);
        Rows.Open();
        Query();
    }
    // Logging from the destructor lets closingFreesWindowAndList see that closing the window
    // destroys the list it owns.
    ~TRecordingList() override { FCalls << QStringLiteral("freed"); }

    void AddNew() override { FCalls << QStringLiteral("AddNew"); }
    void EditCurrent() override { FCalls << QStringLiteral("EditCurrent"); }
    void DeleteSelected() override
    {
        FCalls << QStringLiteral("DeleteSelected");
        // Removes the current row, so the window's status label must drop from two records to one.
        Rows.Delete();
    }
    void Query() override
    {
        FCalls << QStringLiteral("Query");
        // The dataset is emptied before the two rows are appended, so a repeated Query still
        // leaves exactly two rows.
        Rows.EmptyDataSet();
        for (const QString& name : {QStringLiteral("过节费"), QStringLiteral("交通补贴")}) {
            Rows.Append();
            Rows.FieldByName(QStringLiteral("Id")).SetValue(Rows.RecordCount() + 1);
            Rows.FieldByName(QStringLiteral("Name")).SetValue(name);
            Rows.Post();
        }
    }
    bool Print() override
    {
        FCalls << QStringLiteral("Print");
        return false;
    }
    bool Import() override
    {
        FCalls << QStringLiteral("Import");
        // The Import result decides whether the window queries again: true gives Import then
        // Query, false gives Import alone.
        return FImportResult;
    }
    bool PickCurrent() override { return false; }

    TDataSet Rows;

private:
    QStringList& FCalls;
    bool FImportResult;
};

} // namespace

class TestInfoListFrm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        SetModalHook(nullptr);
        FPrompter.Reset();
        FCalls.clear();
    }

    void commandsGoToTheList_data();
    void commandsGoToTheList();
    void sortAndSetup();
    void closingFreesWindowAndList();

private:
    // The reference to Rows is taken before the move, because list is empty afterwards. The
    // dataset lives inside the list object, which the window now owns. Clearing FCalls after
    // construction drops the constructor's Query and any list calls the window makes while it is
    // built.
    TInfoListFrm* Open(bool importResult = false)
    {
        auto list = std::make_unique<TRecordingList>(FCalls, importResult);
        TDataSet& rows = list->Rows;
        auto* window = new TInfoListFrm(std::move(list), rows, QStringLiteral("福利项目"), 49);
        FCalls.clear();
        return window;
    }

    QStringList FCalls;
    TScriptedPrompter FPrompter;
};

void TestInfoListFrm::commandsGoToTheList_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("importResult");
    QTest::addColumn<QStringList>("calls");
    // Each row name is also the caption passed to Action. The "导出" row expects the list not to be
    // called at all.
    QTest::newRow("添加") << "添加" << false << QStringList{"AddNew"};
    QTest::newRow("修改") << "修改" << false << QStringList{"EditCurrent"};
    QTest::newRow("删除") << "删除" << false << QStringList{"DeleteSelected"};
    QTest::newRow("刷新") << "刷新" << false << QStringList{"Query"};
    QTest::newRow("打印") << "打印" << false << QStringList{"Print"};
    QTest::newRow("导入, nothing new") << "导入" << false << QStringList{"Import"};
    QTest::newRow("导入, rows added") << "导入" << true << QStringList{"Import", "Query"};
    QTest::newRow("导出") << "导出" << false << QStringList();
}

void TestInfoListFrm::commandsGoToTheList()
{
    QFETCH(QString, caption);
    QFETCH(bool, importResult);
    QFETCH(QStringList, calls);
    std::unique_ptr<TInfoListFrm> window(Open(importResult));
    QCOMPARE(window->windowTitle(), QStringLiteral("福利项目"));
    QCOMPARE(window->Grid()->LayoutId(), 49);
    // The status label counts the two rows Query put in the dataset; after the delete row it must
    // show one.
    QCOMPARE(Child<QLabel>(*window, "lblStatus1")->text(), QStringLiteral("共 2 条记录"));
    window->Action(caption)->trigger();
    QCOMPARE(FCalls, calls);
    if (caption == u"删除")
        QCOMPARE(Child<QLabel>(*window, "lblStatus1")->text(), QStringLiteral("共 1 条记录"));
}

void TestInfoListFrm::sortAndSetup()
{
    std::unique_ptr<TInfoListFrm> window(Open());
    QString shown;
    // The hook returns Rejected, so the sort dialog closes at once instead of blocking the test. A
    // non-empty captured title proves a dialog was shown.
    SetModalHook([&shown](QDialog& dialog) {
        shown = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    window->Action(QStringLiteral("排序"))->trigger();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(Child<QToolButton>(*window, "btnSetup1")->menu(), window->Grid()->PopupMenuQx());
    // A double-click on the grid must reach the list as EditCurrent and nothing else.
    emit window->Grid()->DblClick();
    QCOMPARE(FCalls, QStringList{QStringLiteral("EditCurrent")});
}

void TestInfoListFrm::closingFreesWindowAndList()
{
    // QPointer nulls itself when the window is deleted. The action caption is used as given,
    // spaces included. QTRY_VERIFY keeps processing events until the deletion has happened, after
    // which the list's destructor must have logged "freed".
    QPointer<TInfoListFrm> window = Open();
    window->show();
    window->Action(QStringLiteral(" 退出 "))->trigger();
    QTRY_VERIFY(window.isNull());
    QCOMPARE(FCalls, QStringList{QStringLiteral("freed")});
}

QTEST_MAIN(TestInfoListFrm)
#include "tst_InfoListFrm.moc"
