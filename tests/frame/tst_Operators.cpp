/*
 * Tests operator accounts against a fresh schema database per test. It covers the right checks on
 * TOperator, login and password checking, and the replacement of a stored plain password by a hash
 * on its first successful check. It also covers adding, updating and deleting operators through
 * TOperatorSet. StoredPassword reads the raw column, so tests see what is actually kept and not
 * just what CheckPassword accepts. Messages reach the scripted prompter, which cleanup() resets
 * after the database is dropped.
 */
#include "Operator.h"
#include "OperatorSet.h"
#include "PasswordHash.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QTest>

class TestOperators : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init() { FDb = std::make_unique<TSchemaTestDatabase>(); }
    void cleanup()
    {
        FDb.reset();
        FPrompter.Reset();
    }

    void hasRight_data();
    void hasRight();
    void requireRightShowsCodeAndAborts();
    void saLogsInWithEmptyPassword();
    void loginIdsCompareExactly();
    void legacyPlainPasswordBecomesHash();
    void operatorLifeCycle();
    void deleteTakesPayrollRightsAlong();
    void setPasswordOfMissingOperatorFails();

private:
    // Reads the Password column directly, with LoginId bound as a parameter.
    static QString StoredPassword(const QString& loginId)
    {
        return Db().ScalarValue(QStringLiteral("select [Password] from [operator] where LoginId=:LoginId"),
                                {DBParam(QStringLiteral("LoginId"), loginId)})
            .toString();
    }
    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestOperators::hasRight_data()
{
    QTest::addColumn<QString>("loginId");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("granted");
    // sa holds every right whatever its rights string holds, but only the exact lowercase id
    // counts as sa.
    QTest::newRow("sa holds everything") << "sa" << "" << 100001 << true;
    QTest::newRow("SA is not sa") << "SA" << "" << 9 << false;
    // Rights are kept as comma-wrapped codes and a code matches only as a whole item: ',10,'
    // grants neither 1 nor 0, and ',100001,' does not grant 10001.
    QTest::newRow("listed code") << "wang" << ",9,,10,,11," << 10 << true;
    QTest::newRow("10 does not grant 1") << "wang" << ",10," << 1 << false;
    QTest::newRow("10 does not grant 0") << "wang" << ",10," << 0 << false;
    QTest::newRow("100001 is not 10001") << "wang" << ",100001," << 10001 << false;
}

void TestOperators::hasRight()
{
    QFETCH(QString, loginId);
    QFETCH(QString, rights);
    QFETCH(int, code);
    QFETCH(bool, granted);
    TOperator op;
    op.LoginId = loginId;
    op.Rights = rights;
    QCOMPARE(op.HasRight(code), granted);
}

void TestOperators::requireRightShowsCodeAndAborts()
{
    TOperator op;
    op.LoginId = QStringLiteral("wang");
    op.Rights = QStringLiteral(",51,");
    // RequireRight returns true when the right is held; with false as its second argument a
    // missing right only shows a message carrying the code, while the default throws EAbort.
    QVERIFY(op.RequireRight(51));
    QVERIFY(!op.RequireRight(52, false));
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(52).\t"));
    QVERIFY_THROWS_EXCEPTION(EAbort, op.RequireRight(52));
}

void TestOperators::saLogsInWithEmptyPassword()
{
    TOperator op;
    // sa from the schema accepts an empty password, and afterwards the stored value is a hash that
    // a fresh load still accepts.
    op.LoadOperator(QStringLiteral("sa"));
    QCOMPARE(op.LoginId, QStringLiteral("sa"));
    QVERIFY(!op.CheckPassword(QStringLiteral("x")));
    QVERIFY(op.CheckPassword(QString()));
    QVERIFY(PasswordHash::IsHash(StoredPassword(QStringLiteral("sa"))));
    TOperator again;
    again.LoadOperator(QStringLiteral("sa"));
    QVERIFY(again.CheckPassword(QString()));
}

void TestOperators::loginIdsCompareExactly()
{
    TOperatorSet set;
    QVERIFY(set.AddOperator(QStringLiteral("Wang"), QStringLiteral("pw"), {}, {}, {}, {}));
    TOperator op;
    // Ids are compared case-sensitively: 'wang' finds no 'Wang' row and leaves LoginId empty, so
    // no password checks.
    op.LoadOperator(QStringLiteral("wang"));
    QVERIFY(op.LoginId.isEmpty());
    QVERIFY(!op.CheckPassword(QStringLiteral("pw")));
    op.LoadOperator(QStringLiteral("SA"));
    QVERIFY(op.LoginId.isEmpty());
    op.LoadOperator(QStringLiteral("Wang"));
    QVERIFY(op.CheckPassword(QStringLiteral("pw")));
}

void TestOperators::legacyPlainPasswordBecomesHash()
{
    // Creates a row whose Password column holds plain text rather than a hash.
    Db().Execute(QStringLiteral("insert into [operator](LoginId, [Password], Rights) values ('li', 'old-secret', ',9,')"));
    TOperator op;
    op.LoadOperator(QStringLiteral("li"));
    QVERIFY(!op.CheckPassword(QStringLiteral("wrong")));
    // A failed check leaves the stored text as it was; only a successful check replaces it with a
    // hash.
    QCOMPARE(StoredPassword(QStringLiteral("li")), QStringLiteral("old-secret"));
    QVERIFY(op.CheckPassword(QStringLiteral("old-secret")));
    const QString stored = StoredPassword(QStringLiteral("li"));
    QVERIFY(PasswordHash::IsHash(stored));
    QVERIFY(!stored.contains(QStringLiteral("old-secret")));
    TOperator next;
    next.LoadOperator(QStringLiteral("li"));
    QVERIFY(next.CheckPassword(QStringLiteral("old-secret")));
    // The stored hash itself is not accepted as a password.
    QVERIFY(!next.CheckPassword(stored));
}

void TestOperators::operatorLifeCycle()
{
    TOperatorSet set;
    QVERIFY(set.AddOperator(QStringLiteral("zhang"), QStringLiteral("一二三"), QStringLiteral(",9,"),
                            QStringLiteral("备注"), QStringLiteral("电话"), QStringLiteral("张三")));
    QCOMPARE(set.LoginIds(), QStringList{QStringLiteral("zhang")});
    QVERIFY(!StoredPassword(QStringLiteral("zhang")).contains(QStringLiteral("一二三")));
    QVERIFY(set.DataSet().Locate(QStringLiteral("LoginId"), QStringLiteral("zhang")));
    // The set's own dataset is positioned on the new row, and its field objects read from that
    // position.
    QCOMPARE(set.NameField->AsString(), QStringLiteral("张三"));

    const QString before = StoredPassword(QStringLiteral("zhang"));
    // An empty password in UpdateOperator keeps the stored hash unchanged while the rights and the
    // name update.
    QVERIFY(set.UpdateOperator(QStringLiteral("zhang"), QString(), QStringLiteral(",9,,10,"), {}, {}, QStringLiteral("张三丰")));
    QCOMPARE(StoredPassword(QStringLiteral("zhang")), before);
    QCOMPARE(set.RightsField->AsString(), QStringLiteral(",9,,10,"));

    TOperator op;
    op.LoadOperator(QStringLiteral("zhang"));
    QVERIFY(op.CheckPassword(QStringLiteral("一二三")));
    QVERIFY(op.HasRight(10));
    QVERIFY(op.SetPassword(QStringLiteral("新密码")));
    QVERIFY(!StoredPassword(QStringLiteral("zhang")).contains(QStringLiteral("新密码")));
    TOperator relogin;
    relogin.LoadOperator(QStringLiteral("zhang"));
    QVERIFY(!relogin.CheckPassword(QStringLiteral("一二三")));
    QVERIFY(relogin.CheckPassword(QStringLiteral("新密码")));

    QVERIFY(set.DeleteOperator(QStringLiteral("zhang")));
    QVERIFY(set.LoginIds().isEmpty());
    // A second delete of the same id returns false.
    QVERIFY(!set.DeleteOperator(QStringLiteral("zhang")));
    TOperatorSet reloaded;
    // A freshly loaded set confirms that the operator is gone from the database and not just from
    // the first set's rows.
    QVERIFY(reloaded.LoginIds().isEmpty());
}

void TestOperators::deleteTakesPayrollRightsAlong()
{
    TOperatorSet set;
    QVERIFY(set.AddOperator(QStringLiteral("pay"), {}, {}, {}, {}, {}));
    // Adds a department row for DeptId 1 to refer to, then rows keyed by the login id in both gz_
    // tables.
    Db().Execute(QStringLiteral("insert into department(Id, Code, Name) values (1, '00', '总部')"));
    Db().Execute(QStringLiteral("insert into gz_operatorights(LoginId, AllDepts) values ('pay', 1)"));
    Db().Execute(QStringLiteral("insert into gz_operatordepts(Id, LoginId, DeptId) values (1, 'pay', 1)"));
    // Deleting the operator removes those rows as well.
    QVERIFY(set.DeleteOperator(QStringLiteral("pay")));
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from gz_operatorights")).toInt(), 0);
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from gz_operatordepts")).toInt(), 0);
}

void TestOperators::setPasswordOfMissingOperatorFails()
{
    TOperator op;
    op.LoginId = QStringLiteral("nobody");
    // SetPassword fails when no stored row has the login id.
    QVERIFY(!op.SetPassword(QStringLiteral("x")));
}

QTEST_GUILESS_MAIN(TestOperators)
#include "tst_Operators.moc"
