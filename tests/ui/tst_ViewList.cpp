/*
 * Tests DeleteCurrentRecord over an in-memory data set of course rows. A scripted prompter
 * supplies the answer to the confirmation and records the texts it was shown, and FDeleteByKey
 * records each key it receives and returns FDeleteResult, which sets whether the deletion
 * succeeds. Keys() reads the remaining rows back to check which ones stayed.
 */
#include "DataSet.h"
#include "ScriptedPrompter.h"
#include "ViewList.h"

#include <QTest>

class TestViewList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyListAsksNothing();
    void cancelKeepsTheRow();
    void failedDeletionKeepsTheRow();
    void deletionRemovesTheCurrentRow();

private:
    QStringList Keys();

    std::unique_ptr<TScriptedPrompter> FPrompter;
    std::unique_ptr<TDataSet> FRows;
    QVariantList FDeleted;
    // Reset to true in init so a test that sets it to false does not affect the next one.
    bool FDeleteResult = true;
    std::function<bool(const QVariant&)> FDeleteByKey;
};

void TestViewList::init()
{
    FPrompter = std::make_unique<TScriptedPrompter>();
    FRows = std::make_unique<TDataSet>();
    FRows->AddField(TFieldType::Integer, QStringLiteral("CourseId"));
    FRows->AddField(TFieldType::WideText, QStringLiteral("Title"), 50);
    FRows->Open();
    FDeleted.clear();
    FDeleteResult = true;
    // Captures this, so it may be called only while the test object lives.
    FDeleteByKey = [this](const QVariant& key) {
        FDeleted << key;
        return FDeleteResult;
    };
}

void TestViewList::cleanup()
{
    FPrompter->Reset();
    FPrompter.reset();
    FRows.reset();
}

QStringList TestViewList::Keys()
{
    QStringList keys;
    // Walks from the first record, leaving the cursor at the end.
    for (FRows->First(); !FRows->Eof(); FRows->Next())
        keys << FRows->FieldByName(QStringLiteral("CourseId")).AsString();
    return keys;
}

void TestViewList::emptyListAsksNothing()
{
    // With no rows the function returns false without prompting or calling the delete callback.
    QVERIFY(!DeleteCurrentRecord(*FRows, QStringLiteral("CourseId"), FDeleteByKey));
    QVERIFY(FPrompter->Texts.isEmpty());
    QVERIFY(FDeleted.isEmpty());
}

void TestViewList::cancelKeepsTheRow()
{
    for (int key : {3, 8}) {
        FRows->Append();
        FRows->FieldByName(QStringLiteral("CourseId")).SetAsInteger(key);
        FRows->Post();
    }
    FPrompter->Answers << TPrompter::Cancel;
    QVERIFY(!DeleteCurrentRecord(*FRows, QStringLiteral("CourseId"), FDeleteByKey));
    // The prompt text is compared exactly, including its leading line break and trailing tabs.
    QCOMPARE(FPrompter->Texts, QStringList{QStringLiteral("\r\n确定要删除记录吗?\t\t")});
    QVERIFY(FDeleted.isEmpty());
    QCOMPARE(Keys(), (QStringList{"3", "8"}));
}

void TestViewList::failedDeletionKeepsTheRow()
{
    FRows->Append();
    FRows->FieldByName(QStringLiteral("CourseId")).SetAsInteger(3);
    FRows->Post();
    FDeleteResult = false;
    FPrompter->Answers << TPrompter::Ok;
    // The user confirms but the callback returns false: the key is passed on, the result is false
    // and the row stays.
    QVERIFY(!DeleteCurrentRecord(*FRows, QStringLiteral("CourseId"), FDeleteByKey));
    QCOMPARE(FDeleted, QVariantList{3});
    QCOMPARE(Keys(), QStringList{"3"});
}

void TestViewList::deletionRemovesTheCurrentRow()
{
    for (int key : {3, 8, 11}) {
        FRows->Append();
        FRows->FieldByName(QStringLiteral("CourseId")).SetAsInteger(key);
        FRows->Post();
    }
    FRows->First();
    // The cursor is on the second record, so key 8 is the one deleted.
    FRows->Next();
    FPrompter->Answers << TPrompter::Ok;
    QVERIFY(DeleteCurrentRecord(*FRows, QStringLiteral("CourseId"), FDeleteByKey));
    QCOMPARE(FDeleted.size(), 1);
    QCOMPARE(FDeleted.first().toInt(), 8);
    QCOMPARE(Keys(), (QStringList{"3", "11"}));
}

// QTEST_MAIN creates a full QApplication.
QTEST_MAIN(TestViewList)
#include "tst_ViewList.moc"
