/*
 * Checks how the application reports exceptions thrown from a clicked slot. The message reaches
 * the scripted prompter with a leading line break and a trailing tab, and the slot's remaining
 * code is skipped.
 */
#include "Application.h"
#include "Database.h"
#include "Operator.h"
#include "ScriptedPrompter.h"

#include <QPushButton>
#include <QTest>

// Commands that fail must not end the program.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    // Recorded texts are cleared so each test compares only its own prompts.
    void cleanup() { FPrompter.Reset(); }
    void failedStatementIsShown();
    void missingRightEndsSilently();

private:
    TScriptedPrompter FPrompter;
};

void TestApplication::failedStatementIsShown()
{
    QPushButton button;
    connect(&button, &QPushButton::clicked,
            [] { throw EDatabaseError(QStringLiteral("连接已断开\r\nselect 1")); });
    QTest::mouseClick(&button, Qt::LeftButton);
    // The database error's whole text is shown, including the statement on its second line.
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n连接已断开\r\nselect 1\t")});
}

void TestApplication::missingRightEndsSilently()
{
    TOperator clerk;
    clerk.LoginId = QStringLiteral("clerk");
    bool continued = false;
    QPushButton button;
    connect(&button, &QPushButton::clicked, [&] {
        // RequireRight must throw here, so the flag stays false and the prompt ends with the
        // requested right, 44.
        clerk.RequireRight(44);
        continued = true;
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(!continued);
    QCOMPARE(FPrompter.Texts,
             QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(44).\t")});
}

int main(int argc, char** argv)
{
    // The tests run under TApplication rather than a plain application object, so its handling of
    // thrown errors is what the clicks exercise.
    TApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Application.moc"
