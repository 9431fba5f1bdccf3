/*
 * Qt Test cases drive the payroll account window through its actions and check its account tree,
 * status labels and item list, along with the rows left in gz_account, gz_accountfields and the
 * per-account wage tables. Before each test, init builds a fresh schema database and a session
 * holding two accounts: active account 1 "管理人员" with three items, and inactive account 2 "老账套"
 * with none; cleanup undoes all of this. A dialog the window opens is answered by a hook set with
 * SetModalHook before the action is triggered; the hook fills fields, clicks, and returns the
 * dialog's result. Messages the window shows are read back through FPrompter.LastText(), and
 * answers to its questions are queued in FPrompter.Answers. Most tests first store an account key
 * under CurrentAccountSetting, because the window opens on that account.
 */
#include "DBGrid.h"
#include "KeyValue2.h"
#include "Operator.h"
#include "PayrollFixture.h"
#include "Rep.h"
#include "ReporterFrm.h"
#include "Schema.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "TreeNode.h"
#include "TreeView.h"
#include "WidgetPrompter.h"
#include "gzAccountFieldEditFrm.h"
#include "gzAccountListFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace PayrollFixture;
using TestWidgets::Click;
using TestWidgets::Trigger;

namespace {

// The text of the window's label with that object name, such as the subject, status or creator
// line.
QString LabelText(QWidget& window, const char* name)
{
    return Child<QLabel>(window, name)->text();
}

// Reads the labels from the item set's rows by row index, so the result shows the order the window
// holds, not what the database holds; some tests compare both.
QStringList ItemLabels(TgzAccountListFrm& window)
{
    QStringList labels;
    const TDataSet& rows = window.Items().DataSet();
    for (int row = 0; row < rows.RecordCount(); ++row)
        labels << rows.TextAt(window.Items().FieldLabelFld->Index(), row);
    return labels;
}

// The text of the parent of the account's tree node, that is, the group it sits in; empty when the
// account has no node or the node has no parent.
QString GroupOf(TgzAccountListFrm& window, int id)
{
    const TTreeNode* node = window.AccountNode(id);
    return node && node->parent() ? node->parent()->text(0) : QString();
}

// Answers the item dialog: the name typed, then "确定"; a dialog that stays open is cancelled.
void AnswerItemDialog(const QString& label, QString* stayedWith = nullptr)
{
    // label and the pointer are captured by value; stayedWith may be null when the caller only
    // wants the outcome. A refused name leaves the result unaccepted, and that result is what the
    // hook returns.
    SetModalHook([label, stayedWith](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtFieldLabel1")->setText(label);
        Click(dialog, "Button1");
        if (dialog.result() != QDialog::Accepted && stayedWith)
            *stayedWith = QStringLiteral("stayed");
        return dialog.result();
    });
}

} // namespace

class TestGzAccountListFrm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init();
    // The hook goes first because hooks capture locals of the finished test by reference; left in
    // place, it could be called later with dangling references.
    void cleanup()
    {
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void opensOnTheStoredAccount_data();
    void opensOnTheStoredAccount();
    void newAccountJoinsItsGroup();
    void accountNameIsRequired();
    void deactivatingMovesTheNode();
    void itemNames_data();
    void itemNames();
    void itemDialog();
    void itemFormulas_data();
    void itemFormulas();
    void movesKeepTheOrderAtTheEnds_data();
    void movesKeepTheOrderAtTheEnds();
    void changesThatBreakFormulasAreRefused_data();
    void changesThatBreakFormulasAreRefused();
    void deletion_data();
    void deletion();
    void commandsNeedRight44();
    void printsTheAccountWithItsItems();

private:
    // Owns one test's database; init recreates it and cleanup drops it, so no rows carry over
    // between tests.
    std::unique_ptr<TTestDatabase> FDb;
    // Holds the last message shown and the queued answers; Reset clears both between tests.
    TScriptedPrompter FPrompter;
};

// PrepareSession gives 管理人员 key 1, which is why the item set opens for account 1; the three items
// go in the order 基本工资, 岗位工资, 应发合计, and later tests rely on that order.
void TestGzAccountListFrm::init()
{
    FDb = std::make_unique<TSchemaTestDatabase>();
    PrepareSession({QStringLiteral("管理人员")});
    TgzAccountSet accounts;
    accounts.OpenAll();
    NewAccount(accounts, QStringLiteral("老账套"), false);
    TgzAccountfieldsSet items;
    items.OpenForAccount(1);
    for (const QString& label :
         {QStringLiteral("基本工资"), QStringLiteral("岗位工资"), QStringLiteral("应发合计")})
        NewItem(items, accounts.Accounts().first(), label);
}

// items is -1 when no item set is open at all. Key 7 names no account, so the window opens on
// none, with an empty status path.
void TestGzAccountListFrm::opensOnTheStoredAccount_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("items");
    QTest::newRow("account in use") << 1 << "管理人员"
                                    << "  \\\\在用帐套\\管理人员" << 3;
    QTest::newRow("history account") << 2 << "老账套"
                                     << "  \\\\历史帐套\\老账套" << 0;
    QTest::newRow("account gone") << 7 << "没有打开的账套"
                                  << "" << -1;
}

// Every account command except NewAction1 follows whether an account was opened;
// FieldIndexUpAction1 also needs at least one item, so for 老账套 it is off while FieldNewAction1 is
// on.
void TestGzAccountListFrm::opensOnTheStoredAccount()
{
    QFETCH(int, stored);
    QFETCH(QString, subject);
    QFETCH(QString, status);
    QFETCH(int, items);
    KeyValues().SetInt(TgzAccountListFrm::CurrentAccountSetting, stored);
    TgzAccountListFrm window;
    QCOMPARE(window.windowTitle(), QStringLiteral("工资帐套"));
    QCOMPARE(GroupOf(window, 1), QStringLiteral("在用帐套"));
    QCOMPARE(GroupOf(window, 2), QStringLiteral("历史帐套"));
    QCOMPARE(LabelText(window, "lblSubject1"), subject);
    QCOMPARE(LabelText(window, "lblStatus1"), status);
    const bool chosen = items >= 0;
    // Reporting -1 for a closed item set lets "account gone" tell an unopened set apart from an
    // opened empty one.
    QCOMPARE(window.Items().DataSet().Active() ? window.Items().DataSet().RecordCount() : -1, items);
    // The creator and creation time come from NewAccount in the fixture, formatted as the status
    // bar shows them.
    QCOMPARE(LabelText(window, "pnlStatus1"),
             chosen ? QStringLiteral("创建人: sa  创建时间: 2024年05月06日  ") : QString());
    for (const char* action :
         {"AccountEditAction1", "AccountDeleteAction1", "RefreshAction1", "PrintAction1", "FieldNewAction1"})
        QCOMPARE(Child<QAction>(window, action)->isEnabled(), chosen);
    QCOMPARE(Child<QAction>(window, "FieldIndexUpAction1")->isEnabled(), items > 0);
    QVERIFY(Child<QAction>(window, "NewAction1")->isEnabled());
}

void TestGzAccountListFrm::newAccountJoinsItsGroup()
{
    // Made on the heap so it can be deleted before the last check, which reads the setting the
    // window leaves behind.
    auto* window = new TgzAccountListFrm;
    bool startsActive = false;
    SetModalHook([&](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtAcountName1")->setText(QStringLiteral("生产人员"));
        // Read before the click, to see the Active box's initial state in a new account's dialog.
        startsActive = Child<QCheckBox>(dialog, "edtActive1")->isChecked();
        Click(dialog, "Button1");
        return dialog.result();
    });
    Trigger(*window, "NewAction1");
    QVERIFY(startsActive);
    // Key 3 follows init's two accounts; the same key names the new wage table gz_accoutable3.
    QCOMPARE(window->Current().Id, 3);
    QCOMPARE(window->Current().Architect, QStringLiteral("sa"));
    QCOMPARE(GroupOf(*window, 3), QStringLiteral("在用帐套"));
    QCOMPARE(window->Tree()->currentItem(), window->AccountNode(3));
    QVERIFY(TSchema::TableExists(Db(), QStringLiteral("gz_accoutable3")));
    // The chosen account is opened first next time.
    delete window;
    QCOMPARE(KeyValues().GetInt(TgzAccountListFrm::CurrentAccountSetting), 3);
}

// A name of blanks only counts as empty. The hook returns Rejected itself, since the click leaves
// the dialog open with focus back on the name.
void TestGzAccountListFrm::accountNameIsRequired()
{
    TgzAccountListFrm window;
    bool stayed = false;
    SetModalHook([&](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtAcountName1")->setText(QStringLiteral("  "));
        Click(dialog, "Button1");
        stayed = dialog.result() != QDialog::Accepted &&
                 dialog.focusWidget() == Child<QLineEdit>(dialog, "edtAcountName1");
        return int(QDialog::Rejected);
    });
    Trigger(window, "NewAction1");
    QVERIFY(stayed);
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n账套名称必须填写\t"));
    // Still two rows, so the refused name stored no account.
    QCOMPARE(Count(QStringLiteral("gz_account")), 2);
}

// Unchecking Active moves account 1's node to 历史帐套 under its new name; it stays the current node,
// and Active 0 is stored.
void TestGzAccountListFrm::deactivatingMovesTheNode()
{
    KeyValues().SetInt(TgzAccountListFrm::CurrentAccountSetting, 1);
    TgzAccountListFrm window;
    SetModalHook([](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtAcountName1")->setText(QStringLiteral("管理人员(旧)"));
        Child<QCheckBox>(dialog, "edtActive1")->setChecked(false);
        Click(dialog, "Button1");
        return dialog.result();
    });
    Trigger(window, "AccountEditAction1");
    QCOMPARE(GroupOf(window, 1), QStringLiteral("历史帐套"));
    QCOMPARE(window.AccountNode(1)->text(0), QStringLiteral("管理人员(旧)"));
    QCOMPARE(window.Tree()->currentItem(), window.AccountNode(1));
    QCOMPARE(LabelText(window, "lblStatus1"), QStringLiteral("  \\\\历史帐套\\管理人员(旧)"));
    QCOMPARE(Scalar(QStringLiteral("select Active from gz_account where Id=1")).toInt(), 0);
}

// An empty message means the name is accepted; stored is the label expected at the end of the
// list, or empty when nothing is added. Blanks around a name are dropped before the duplicate
// check and before storing, and duplicates are checked only within the account.
void TestGzAccountListFrm::itemNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << ""
                           << "项目名称必须填写"
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << "项目名称必须填写"
                                 << "";
    QTest::newRow("name of another item") << "岗位工资"
                                          << "本账套已有名为\"岗位工资\"的项目, 项目名称不能重复."
                                          << "";
    QTest::newRow("another item's name with blanks") << " 基本工资 "
                                                     << "本账套已有名为\"基本工资\"的项目, 项目名称不能重复."
                                                     << "";
    QTest::newRow("plus")
        << "奖金+补贴"
        << "项目名称\"奖金+补贴\"含有计算公式的运算符号\"+\", 公式将无法引用这个项目, 请修改项目名称."
        << "";
    QTest::newRow("percent")
        << "提成%"
        << "项目名称\"提成%\"含有计算公式的运算符号\"%\", 公式将无法引用这个项目, 请修改项目名称."
        << "";
    QTest::newRow("bracket")
        << "[工龄]"
        << "项目名称\"[工龄]\"含有计算公式的运算符号\"[\", 公式将无法引用这个项目, 请修改项目名称."
        << "";
    QTest::newRow("quote")
        << "A'B"
        << "项目名称\"A'B\"含有计算公式的运算符号\"'\", 公式将无法引用这个项目, 请修改项目名称."
        << "";
    QTest::newRow("new name, blanks dropped") << "  工龄工资 "
                                              << ""
                                              << "工龄工资";
    QTest::newRow("name of another account's item") << "计件工资"
                                                    << ""
                                                    << "计件工资";
}

// Account 生产人员 (key 3) gets an item 计件工资, so the last row shows that a name used in another
// account is still allowed.
void TestGzAccountListFrm::itemNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    TgzAccountSet accounts;
    accounts.OpenAll();
    const RgzAccount other = NewAccount(accounts, QStringLiteral("生产人员"));
    TgzAccountfieldsSet otherItems;
    otherItems.OpenForAccount(other.Id);
    NewItem(otherItems, other, QStringLiteral("计件工资"));
    KeyValues().SetInt(TgzAccountListFrm::CurrentAccountSetting, 1);
    TgzAccountListFrm window;
    QString stayed;
    AnswerItemDialog(typed, &stayed);
    Trigger(window, "FieldNewAction1");
    // stayed is set only when the dialog ends unaccepted, so it must be non-empty exactly when a
    // message is expected.
    QCOMPARE(stayed.isEmpty(), message.isEmpty());
    QCOMPARE(FPrompter.LastText(), message.isEmpty() ? QString() : QStringLiteral("\r\n%1\t").arg(message));
    QStringList expected = {QStringLiteral("基本工资"), QStringLiteral("岗位工资"),
                            QStringLiteral("应发合计")};
    if (!stored.isEmpty())
        expected << stored;
    QCOMPARE(ItemLabels(window), expected);
    // The extra row is the other account's 计件工资.
    QCOMPARE(Count(QStringLiteral("gz_accountfields")), expected.size() + 1);
}

// The dialog is built directly, with a save callback that always succeeds; activating the layout
// settles the height before it is read.
void TestGzAccountListFrm::itemDialog()
{
    RgzAccountfield item;
    item.Id = 1;
    item.AcountId = 1;
    item.FieldLabel = QStringLiteral("基本工资");
    item.FieldType = TgzAccountfieldsSet::TextType;
    item.Xiaoshu = 2;
    // Id 1 makes this a stored item, which the type check below depends on.
    TgzAccountFieldEditFrm dialog(item, [](RgzAccountfield&) { return true; });
    dialog.layout()->activate();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("项目"));
    QCOMPARE(dialog.height(), TgzAccountFieldEditFrm::FoldedHeight);
    auto* help = Child<QPushButton>(dialog, "Button3");
    QCOMPARE(help->text(), QStringLiteral("帮助 ▼"));
    QVERIFY(!dialog.HelpShown());
    help->click();
    dialog.layout()->activate();
    QCOMPARE(dialog.height(), TgzAccountFieldEditFrm::UnfoldedHeight);
    QCOMPARE(help->text(), QStringLiteral("帮助 ▲"));
    QVERIFY(Child<QLabel>(dialog, "lblHelp1")
                ->text()
                .contains(QStringLiteral("合    计: 指定是否为\"应发合计\"项目;")));
    help->click();
    dialog.layout()->activate();
    QCOMPARE(dialog.height(), TgzAccountFieldEditFrm::FoldedHeight);
    // A stored item keeps its type; its decimals run from 0 to 12.
    auto* type = Child<QComboBox>(dialog, "edtFieldType1");
    QVERIFY(!type->isEnabled());
    QCOMPARE(type->currentText(), QStringLiteral("字符型"));
    auto* decimals = Child<QSpinBox>(dialog, "Edit1");
    QCOMPARE(decimals->value(), 2);
    QCOMPARE(decimals->maximum(), 12);
}

// position is the zero-based character where the formula fails, and the message shows it plus one.
// For example, in "基本工资+奖金" the four characters and '+' put 奖金 at 5, which is shown as 第 6 个字. An
// item may read only items placed before it; a new item goes last, so it may read all three.
void TestGzAccountListFrm::itemFormulas_data()
{
    QTest::addColumn<QString>("item"); // empty: a new item named 绩效工资
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("position"); // -1: accepted
    QTest::addColumn<QString>("message");

    const int number = TgzAccountfieldsSet::NumberType;
    QTest::newRow("earlier items") << "应发合计" << number << "基本工资+岗位工资*5%" << -1 << "";
    QTest::newRow("new item reads every stored item") << "" << number << "应发合计-基本工资" << -1 << "";
    QTest::newRow("text item") << "" << int(TgzAccountfieldsSet::TextType) << "iif(基本工资>0, '有', '无')"
                               << -1 << "";
    QTest::newRow("unknown name") << "" << number << "基本工资+奖金" << 5 << "本账套没有名为\"奖金\"的项目";
    QTest::newRow("later item")
        << "基本工资" << number << "1+岗位工资" << 2
        << "\"岗位工资\"排在本项目之后, 计算本项目时它还没有值; 请用\"上移\"把\"岗位工资\"移到本项目之前("
           "或把本项目移到它之后)";
    QTest::newRow("the item itself") << "应发合计" << number << "应发合计+1" << 0
                                     << "公式不能引用本项目\"应发合计\"自己";
    // Fails at index 1, on the ')', before any of the following text is taken as a statement.
    QTest::newRow("statement") << "" << number << "1); delete from employee; --" << 1 << "此处不应出现\")\"";
    QTest::newRow("text where a number is needed")
        << "" << number << "基本工资*[Duty]" << 5 << "此处需要数值, \"[Duty]\"是文字";
}

// A refused formula keeps the dialog open with the cursor on the place named, and nothing is stored.
void TestGzAccountListFrm::itemFormulas()
{
    QFETCH(QString, item);
    QFETCH(int, type);
    QFETCH(QString, formula);
    QFETCH(int, position);
    QFETCH(QString, message);
    KeyValues().SetInt(TgzAccountListFrm::CurrentAccountSetting, 1);
    TgzAccountListFrm window;
    int cursor = -1;
    SetModalHook([&](QDialog& dialog) {
        if (item.isEmpty()) {
            Child<QLineEdit>(dialog, "edtFieldLabel1")->setText(QStringLiteral("绩效工资"));
            // The type constants double as the combo box's indexes.
            Child<QComboBox>(dialog, "edtFieldType1")->setCurrentIndex(type);
        }
        auto* memo = Child<QPlainTextEdit>(dialog, "edtFieldFormula1");
        memo->setPlainText(formula);
        Click(dialog, "Button1");
        // Read after the click: on refusal the dialog is still open with the cursor placed at the
        // failing character.
        cursor = memo->textCursor().position();
        return dialog.result();
    });
    if (item.isEmpty()) {
        Trigger(window, "FieldNewAction1");
    } else {
        QVERIFY(window.Items().DataSet().Locate(QStringLiteral("FieldLabel"), item));
        Trigger(window, "FieldEditAction1");
    }
    const QString label = item.isEmpty() ? QStringLiteral("绩效工资") : item;
    // Looked up by label; a refused new item has no row, so the null value reads as an empty
    // string.
    const QVariant stored =
        Scalar(QStringLiteral("select FieldFormula from gz_accountfields where FieldLabel=:Label"),
               {DBParam(QStringLiteral("Label"), label)});
    if (position < 0) {
        QCOMPARE(FPrompter.LastText(), QString());
        QCOMPARE(stored.toString(), formula);
        return;
    }
    QCOMPARE(FPrompter.LastText(),
             QStringLiteral("\r\n公式第 %1 个字处: %2\t").arg(position + 1).arg(message));
    QCOMPARE(cursor, position);
    QCOMPARE(stored.toString(), QString());
    // Three rows means a refused new item added nothing.
    QCOMPARE(Count(QStringLiteral("gz_accountfields")), 3);
}

// Moving the first item up or the last item down leaves the order unchanged; the middle item swaps
// with its neighbour.
void TestGzAccountListFrm::movesKeepTheOrderAtTheEnds_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("first up") << "基本工资"
                              << "FieldIndexUpAction1" << QStringList{"基本工资", "岗位工资", "应发合计"};
    QTest::newRow("last down") << "应发合计"
                               << "FieldIndexDownAction1" << QStringList{"基本工资", "岗位工资", "应发合计"};
    QTest::newRow("second up") << "岗位工资"
                               << "FieldIndexUpAction1" << QStringList{"岗位工资", "基本工资", "应发合计"};
    QTest::newRow("second down") << "岗位工资"
                                 << "FieldIndexDownAction1"
                                 << QStringList{"基本工资", "应发合计", "岗位工资"};
}

void TestGzAccountListFrm::movesKeepTheOrderAtTheEnds()
{
    QFETCH(QString, moved);
    QFETCH(QString, action);
    QFETCH(QStringList, order);
    KeyValues().SetInt(TgzAccountListFrm::CurrentAccountSetting, 1);
    TgzAccountListFrm window;
    QVERIFY(window.Items().DataSet().Locate(QStringLiteral("FieldLabel"), moved));
    Trigger(window, qPrintable(action));
    QCOMPARE(ItemLabels(window), order);
    // The moved item stays the current one.
    QCOMPARE(window.Items().FieldLabelFld->AsString(), moved);
    // After any move, the indexes still start at 1.
    QCOMPARE(Scalar(QStringLiteral("select min(FieldIndex) from gz_accountfields")).toInt(), 1);
}

// The test gives 应发合计 the formula 基本工资+岗位工资. Moving 应发合计 up would put it before an item it reads,
// so that move is refused. Moving 基本工资 down is allowed because 岗位工资 does not read it. label is
// empty for moves, since moves open no dialog.
void TestGzAccountListFrm::changesThatBreakFormulasAreRefused_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("label"); // typed into the item dialog
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("order");

    const QStringList stored = {"基本工资", "岗位工资", "应发合计"};
    QTest::newRow("move refused")
        << "应发合计"
        << "FieldIndexUpAction1" << QString()
        << "项目\"应发合计\"的公式引用了\"岗位工资\", 移动后\"岗位工资\"将排在\"应发合计\"之后, 不能移动."
        << stored;
    QTest::newRow("move past no reader") << "基本工资"
                                         << "FieldIndexDownAction1" << QString() << QString()
                                         << QStringList{"岗位工资", "基本工资", "应发合计"};
    QTest::newRow("rename refused")
        << "岗位工资"
        << "FieldEditAction1"
        << "职务工资"
        << "项目\"应发合计\"的公式引用了\"岗位工资\", 改名后公式将找不到它, 不能改名." << stored;
    QTest::newRow("rename of an unread item")
        << "应发合计"
        << "FieldEditAction1"
        << "应发工资" << QString() << QStringList{"基本工资", "岗位工资", "应发工资"};
}

// A refused change stores nothing and leaves the item current; the dialog stays open on the name.
void TestGzAccountListFrm::changesThatBreakFormulasAreRefused()
{
    QFETCH(QString, item);
    QFETCH(QString, action);
    QFETCH(QString, label);
    QFETCH(QString, message);
    QFETCH(QStringList, order);
    Exec(QStringLiteral(
        "update gz_accountfields set FieldFormula='基本工资+岗位工资' where FieldLabel='应发合计'"));
    KeyValues().SetInt(TgzAccountListFrm::CurrentAccountSetting, 1);
    TgzAccountListFrm window;
    QVERIFY(window.Items().DataSet().Locate(QStringLiteral("FieldLabel"), item));
    bool stayedOnName = false;
    SetModalHook([&](QDialog& dialog) {
        auto* name = Child<QLineEdit>(dialog, "edtFieldLabel1");
        name->setText(label);
        Click(dialog, "Button1");
        stayedOnName = dialog.result() != QDialog::Accepted && dialog.focusWidget() == name;
        return dialog.result();
    });
    Trigger(window, qPrintable(action));
    QCOMPARE(FPrompter.LastText(), message.isEmpty() ? QString() : QStringLiteral("\r\n%1\t").arg(message));
    // Only a refused rename runs the hook and leaves focus on the name; moves never run it.
    QCOMPARE(stayedOnName, !message.isEmpty() && !label.isEmpty());
    QCOMPARE(Column(QStringLiteral(
                 "select FieldLabel from gz_accountfields where AcountId=1 order by FieldIndex")),
             order);
    QCOMPARE(ItemLabels(window), order);
    // The current item is looked up by its old label unless a rename went through, in which case
    // it is looked up by the new label.
    QCOMPARE(window.Items().IdFld->AsInteger(),
             Scalar(QStringLiteral("select Id from gz_accountfields where FieldLabel=:Label"),
                    {DBParam(QStringLiteral("Label"), label.isEmpty() || !message.isEmpty() ? item : label)})
                 .toInt());
}

// answer 0 queues nothing, because an account with wage rows only gets a notice and no question.
void TestGzAccountListFrm::deletion_data()
{
    QTest::addColumn<bool>("wageData");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("account with wage rows") << true << 0 << false;
    QTest::newRow("empty account, cancelled") << false << int(TPrompter::Cancel) << false;
    QTest::newRow("empty account") << false << int(TPrompter::Ok) << true;
}

void TestGzAccountListFrm::deletion()
{
    QFETCH(bool, wageData);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    // A single row in account 1's wage table is enough to block deletion.
    if (wageData)
        Exec(QStringLiteral("insert into gz_accoutable1(Id) values (1)"));
    KeyValues().SetInt(TgzAccountListFrm::CurrentAccountSetting, 1);
    TgzAccountListFrm window;
    if (answer)
        FPrompter.Answers << TPrompter::Button(answer);
    Trigger(window, "AccountDeleteAction1");
    QCOMPARE(FPrompter.LastText(),
             wageData ? QStringLiteral(
                            "\r\n系统不允许删除\"管理人员\", 因为此账套存在工资数据, 除非先删除工资数据.")
                      : QStringLiteral("\r\n确定要删除\"管理人员\"吗?"));
    // Deletion drops the node and the wage table gz_accoutable1 and leaves the window with no
    // current account.
    QCOMPARE(window.AccountNode(1) == nullptr, deleted);
    QCOMPARE(TSchema::TableExists(Db(), QStringLiteral("gz_accoutable1")), !deleted);
    QCOMPARE(window.Current().Id, deleted ? 0 : 1);
    QCOMPARE(LabelText(window, "lblSubject1"),
             deleted ? QStringLiteral("没有打开的账套") : QStringLiteral("管理人员"));
}

// clerk holds right 45 but not 44, so each of the four commands is refused before any dialog
// opens, and the down move leaves the item order as it was.
void TestGzAccountListFrm::commandsNeedRight44()
{
    Exec(QStringLiteral("insert into [operator](LoginId, Rights) values ('clerk', ',45,')"));
    CurrentOperator().LoadOperator(QStringLiteral("clerk"));
    KeyValues().SetInt(TgzAccountListFrm::CurrentAccountSetting, 1);
    TgzAccountListFrm window;
    bool opened = false;
    SetModalHook([&](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    });
    for (const char* action :
         {"NewAction1", "AccountEditAction1", "FieldNewAction1", "FieldIndexDownAction1"}) {
        // Cleared before each action so that LastText belongs to that action alone.
        FPrompter.Reset();
        Trigger(window, action);
        QCOMPARE(FPrompter.LastText(),
                 QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(44).\t"));
    }
    QVERIFY(!opened);
    QCOMPARE(ItemLabels(window), (QStringList{"基本工资", "岗位工资", "应发合计"}));
}

void TestGzAccountListFrm::printsTheAccountWithItsItems()
{
    KeyValues().SetInt(TgzAccountListFrm::CurrentAccountSetting, 1);
    TgzAccountListFrm window;
    // Moves the account rows' cursor to the last row, 老账套, yet the report still gets 管理人员: what is
    // printed follows the window's current account.
    window.Accounts().DataSet().Last();
    int group = 0;
    QString account;
    int items = 0;
    // The report dialog's sources are read inside the hook while it is open; returning Rejected
    // closes it without printing.
    SetModalHook([&](QDialog& dialog) {
        const TReportSources& sources = static_cast<TReporterFrm&>(dialog).Reper()->Sources();
        group = static_cast<TReporterFrm&>(dialog).GroupId();
        const TDataSet* accounts = sources.DataSet(QStringLiteral("d0"));
        account = accounts->FieldByName(QStringLiteral("AcountName")).AsString();
        items = sources.DataSet(QStringLiteral("d1"))->RecordCount();
        return int(QDialog::Rejected);
    });
    Trigger(window, "PrintAction1");
    QCOMPARE(group, 34);
    QCOMPARE(account, QStringLiteral("管理人员"));
    QCOMPARE(items, 3);
}

// Runs every private slot; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestGzAccountListFrm)
#include "tst_gzAccountListFrm.moc"
