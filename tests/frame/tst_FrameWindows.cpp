/*
 * Drives the login, operator list, operator editor, password change and company dialogs through
 * their widgets. It then checks what they leave in the database, the config and the current
 * operator. No user runs the modal dialogs: SetModalHook installs a lambda that receives each
 * dialog as it would be shown, fills child widgets found by object name, clicks buttons and
 * returns the result code the caller then sees. Messages reach a TScriptedPrompter, whose Texts
 * record what was shown and whose Answers supply button choices. init() gives each test a fresh
 * schema database and clears the current operator; cleanup() removes the hook before dropping the
 * database and resetting the prompter.
 */
#include "Company.h"
#include "CompanyInfoFrm.h"
#include "Configer.h"
#include "DBConfigFrm.h"
#include "LoginFrm.h"
#include "Operator.h"
#include "OperatorEditorFrm.h"
#include "OperatorSet.h"
#include "OperatorsFrm.h"
#include "PasswordChangerFrm.h"
#include "PasswordHash.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Sets the text directly instead of sending keys, so none of the edit's key handling runs.
void Type(QWidget& dialog, const char* name, const QString& text)
{
    Child<QLineEdit>(dialog, name)->setText(text);
}

} // namespace

class TestFrameWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QH_REQUIRE_ENGINE(); }
    void init()
    {
        FDb = std::make_unique<TSchemaTestDatabase>();
        // CurrentOperator() lives across tests, so a login left by an earlier test would otherwise
        // carry over.
        CurrentOperator().Clear();
    }
    void cleanup()
    {
        // Several hooks capture the test's locals by reference, so a hook must not stay installed
        // past its test.
        SetModalHook(nullptr);
        FDb.reset();
        FPrompter.Reset();
    }

    void loginAsSaAndRememberId();
    void failedLoginAfterSuccessInSameDialog();
    void cancelledLoginLeavesNoOperator();
    void operatorsWindowAddsEditsDeletes();
    void addingTakenLoginIdKeepsEditorOpen_data();
    void addingTakenLoginIdKeepsEditorOpen();
    void deletingVanishedOperatorKeepsEntry();
    void editorRefusesEmptyIdAndDifferentPasswords();
    void passwordChange();
    void readOnlyCompanyDialogOnlyCloses();
    void companyDialogSaves();
    void fixedDialogs_data();
    void fixedDialogs();

private:
    std::unique_ptr<TSchemaTestDatabase> FDb;
    TScriptedPrompter FPrompter;
};

void TestFrameWindows::loginAsSaAndRememberId()
{
    TOperatorSet().AddOperator(QStringLiteral("wang"), QStringLiteral("pw"), QStringLiteral(",9,"), {}, {},
                               {});
    SetModalHook([](QDialog& dialog) {
        auto* id = Child<QComboBox>(dialog, "edtLoginId1");
        // The dialog should preselect sa while listing wang but not sa among its items; any other
        // state rejects the dialog, so RunLogin fails.
        if (id->currentText() != u"sa" || id->findText(QStringLiteral("wang")) < 0 ||
            id->findText(QStringLiteral("sa")) >= 0)
            return int(QDialog::Rejected);
        // sa is stored with an empty password, so an empty field followed by Return is enough to
        // log in.
        Type(dialog, "edtPassword1", QString());
        QTest::keyClick(Child<QLineEdit>(dialog, "edtPassword1"), Qt::Key_Return);
        // Return should already have accepted the dialog, so its result is passed back unchanged.
        return dialog.result();
    });
    QVERIFY(RunLogin());
    QCOMPARE(CurrentOperator().LoginId, QStringLiteral("sa"));
    // A successful login writes the id it used as the last login id.
    QCOMPARE(TConfiger().ReadLastLoginId(), QStringLiteral("sa"));
}

void TestFrameWindows::failedLoginAfterSuccessInSameDialog()
{
    TOperatorSet().AddOperator(QStringLiteral("wang"), QStringLiteral("pw"), {}, {}, {}, {});
    // With wang stored as the last id, the combo should open on wang.
    TConfiger().WriteLastLoginId(QStringLiteral("wang"));
    SetModalHook([](QDialog& dialog) {
        auto* id = Child<QComboBox>(dialog, "edtLoginId1");
        auto* ok = Child<QPushButton>(dialog, "OkBtn1");
        if (id->currentText() != u"wang")
            return int(QDialog::Rejected);
        // A known id with a wrong password, then an unknown id with the right one: both stay.
        Type(dialog, "edtPassword1", QStringLiteral("bad"));
        ok->click();
        if (dialog.result() == QDialog::Accepted)
            return dialog.result();
        // A failed click leaves the dialog open, so the next attempt happens in the same showing.
        id->setCurrentText(QStringLiteral("nobody"));
        Type(dialog, "edtPassword1", QStringLiteral("pw"));
        ok->click();
        if (dialog.result() == QDialog::Accepted)
            return dialog.result();
        id->setCurrentText(QStringLiteral("wang"));
        Type(dialog, "edtPassword1", QStringLiteral("pw"));
        ok->click();
        return dialog.result();
    });
    QVERIFY(RunLogin());
    QCOMPARE(CurrentOperator().LoginId, QStringLiteral("wang"));
    // The failed attempts within the dialog show nothing through the prompter.
    QVERIFY(FPrompter.Texts.isEmpty());
}

void TestFrameWindows::cancelledLoginLeavesNoOperator()
{
    SetModalHook([](QDialog& dialog) {
        // Cancel rejects the dialog, so RunLogin returns false.
        Child<QPushButton>(dialog, "CancelBtn1")->click();
        return dialog.result();
    });
    QVERIFY(!RunLogin());
    QVERIFY(CurrentOperator().LoginId.isEmpty());
    // No login means nothing is written to the config.
    QVERIFY(TConfiger().ReadLastLoginId().isEmpty());
}

void TestFrameWindows::operatorsWindowAddsEditsDeletes()
{
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    TOperatorsFrm window;
    auto* list = Child<QListWidget>(window, "ListView1");
    // The list starts empty even though sa exists in the database, because sa is never listed.
    QCOMPARE(list->count(), 0);
    // Editing stays disabled while nothing is selected.
    QVERIFY(!Child<QPushButton>(window, "EditBtn1")->isEnabled());

    SetModalHook([](QDialog& dialog) {
        Type(dialog, "edtUserId1", QStringLiteral("li"));
        Type(dialog, "edtPassword1", QStringLiteral("秘密"));
        Type(dialog, "edtPassword2", QStringLiteral("秘密"));
        Type(dialog, "edtName1", QStringLiteral("李四"));
        // Rights are chosen by checking rows of this list; the saved string wraps each code in
        // commas and concatenates them, so rows 0 and 2 give ',9,,11,'.
        auto* rights = Child<QListWidget>(dialog, "CheckListBox1");
        rights->item(0)->setCheckState(Qt::Checked); // 9
        rights->item(2)->setCheckState(Qt::Checked); // 11
        static_cast<TOperatorEditorFrm&>(dialog).OkBtn1()->click();
        return dialog.result();
    });
    window.AddOperator();
    QCOMPARE(list->count(), 1);
    TOperator li;
    li.LoadOperator(QStringLiteral("li"));
    QCOMPARE(li.Rights, QStringLiteral(",9,,11,"));
    QCOMPARE(li.Name, QStringLiteral("李四"));
    // The password is stored as a hash, yet it still checks against the typed text.
    QVERIFY(PasswordHash::IsHash(li.Password));
    QVERIFY(li.CheckPassword(QStringLiteral("秘密")));

    SetModalHook([](QDialog& dialog) {
        auto* id = Child<QLineEdit>(dialog, "edtUserId1");
        // For an existing operator the id field is disabled and the password field starts empty;
        // anything else rejects the edit, so the checks after it fail.
        if (id->isEnabled() || !Child<QLineEdit>(dialog, "edtPassword1")->text().isEmpty())
            return int(QDialog::Rejected);
        // Unchecking row 2 drops its code and leaves ',9,'.
        Child<QListWidget>(dialog, "CheckListBox1")->item(2)->setCheckState(Qt::Unchecked);
        static_cast<TOperatorEditorFrm&>(dialog).OkBtn1()->click();
        return dialog.result();
    });
    list->setCurrentRow(0);
    window.EditSelected();
    li.LoadOperator(QStringLiteral("li"));
    QCOMPARE(li.Rights, QStringLiteral(",9,"));
    // Leaving the password blank while editing keeps the old password.
    QVERIFY(li.CheckPassword(QStringLiteral("秘密")));

    // The queued Ok answers the confirmation that DeleteSelected asks for.
    FPrompter.Answers << TPrompter::Ok;
    window.DeleteSelected();
    // The confirmation text carries the login id along with the exact leading and trailing control
    // characters the prompter receives.
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r您确定要删除 li 吗?\t\t"));
    QCOMPARE(list->count(), 0);
    li.LoadOperator(QStringLiteral("li"));
    QVERIFY(li.LoginId.isEmpty());
}

void TestFrameWindows::addingTakenLoginIdKeepsEditorOpen_data()
{
    QTest::addColumn<QString>("taken");
    // A taken id must be refused both when it is shown in the list and when, like sa, it is kept
    // out of the list.
    QTest::newRow("listed operator") << "li";
    QTest::newRow("sa, never listed") << "sa";
}

void TestFrameWindows::addingTakenLoginIdKeepsEditorOpen()
{
    QFETCH(QString, taken);
    TOperatorSet().AddOperator(QStringLiteral("li"), {}, {}, {}, {}, {});
    TOperatorsFrm window;
    int shown = 0;
    QWidget* focused = nullptr;
    QString selected;
    // The hook counts how often the editor is shown, and records the focus and the selection right
    // after the refused click.
    SetModalHook([&](QDialog& dialog) {
        ++shown;
        auto* id = Child<QLineEdit>(dialog, "edtUserId1");
        id->setText(taken);
        auto* ok = static_cast<TOperatorEditorFrm&>(dialog).OkBtn1();
        ok->click();
        focused = dialog.focusWidget();
        selected = id->selectedText();
        if (dialog.result() == QDialog::Accepted)
            return dialog.result();
        // After the refusal the same dialog stays open, so a free id is tried in it without a
        // second showing, and shown must end at 1.
        id->setText(QStringLiteral("zhao"));
        ok->click();
        return dialog.result();
    });
    window.AddOperator();
    QCOMPARE(shown, 1);
    QCOMPARE(FPrompter.Texts, QStringList{QStringLiteral("\r\n登陆名 %1 已经存在,请换一个.\t").arg(taken)});
    // Focus returns to the id field of the window's editor, with the whole taken id selected so it
    // can be typed over.
    QCOMPARE(focused, Child<QWidget>(*window.EditorFrm(), "edtUserId1"));
    QCOMPARE(selected, taken);
    // The list then holds the earlier operator and the new one, 2 entries.
    QCOMPARE(Child<QListWidget>(window, "ListView1")->count(), 2);
    TOperator zhao;
    zhao.LoadOperator(QStringLiteral("zhao"));
    QCOMPARE(zhao.LoginId, QStringLiteral("zhao"));
}

void TestFrameWindows::deletingVanishedOperatorKeepsEntry()
{
    TOperatorSet().AddOperator(QStringLiteral("li"), {}, {}, {}, {}, {});
    TOperatorsFrm window;
    auto* list = Child<QListWidget>(window, "ListView1");
    list->setCurrentRow(0);
    // Another workstation deletes li while the window shows him.
    Db().Execute(QStringLiteral("delete from [operator] where LoginId='li'"));
    FPrompter.Answers << TPrompter::Ok;
    // The delete finds no row to remove, reports this, and leaves the entry in the list.
    window.DeleteSelected();
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n删除操作员失败,该操作员可能已被其他工作站删除.\t"));
    QCOMPARE(list->count(), 1);
}

void TestFrameWindows::editorRefusesEmptyIdAndDifferentPasswords()
{
    TOperatorEditorFrm editor;
    // A new editor with an empty id refuses Ok and stays unaccepted.
    editor.ClearForNew();
    editor.OkBtn1()->click();
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n必须填写登陆名.\t"));
    QVERIFY(editor.result() != QDialog::Accepted);
    Type(editor, "edtUserId1", QStringLiteral("x"));
    Type(editor, "edtPassword1", QStringLiteral("a"));
    Type(editor, "edtPassword2", QStringLiteral("b"));
    editor.OkBtn1()->click();
    QCOMPARE(FPrompter.LastText(), QStringLiteral("\r\n两次输入的密码不一样,请重新输入.\t"));
    // After mismatched passwords the first password field is emptied so the password can be typed
    // again.
    QVERIFY(Child<QLineEdit>(editor, "edtPassword1")->text().isEmpty());
    QVERIFY(editor.result() != QDialog::Accepted);
}

void TestFrameWindows::passwordChange()
{
    CurrentOperator().LoadOperator(QStringLiteral("sa"));
    int shown = 0;
    QWidget* focusOnOpen = nullptr;
    QWidget* focusAfterFailure = nullptr;
    QString selectedAfterFailure;
    bool stayedInPlace = false;
    // The hook shows the dialog itself and waits for it to become active, so focus and position
    // are real before anything is typed.
    SetModalHook([&](QDialog& dialog) {
        ++shown;
        dialog.show();
        // A window that never becomes active is rejected, so the focus checks below fail.
        if (!QTest::qWaitForWindowActive(&dialog))
            return int(QDialog::Rejected);
        focusOnOpen = QApplication::focusWidget();
        const QPoint placed = dialog.pos();
        Type(dialog, "edtPassword1", QStringLiteral("wrong"));
        Type(dialog, "edtNewPassword1", QStringLiteral("新的"));
        Type(dialog, "edtNewPassword2", QStringLiteral("新的"));
        auto* ok = static_cast<TPasswordChangerFrm&>(dialog).OkBtn1();
        // The wrong current password is refused: the dialog stays visible where it was, and focus
        // goes to the current-password field with its text selected.
        ok->click();
        focusAfterFailure = QApplication::focusWidget();
        selectedAfterFailure = Child<QLineEdit>(dialog, "edtPassword1")->selectedText();
        stayedInPlace = dialog.isVisible() && dialog.pos() == placed;
        // sa's current password is empty, so clearing the field makes the second click succeed.
        Type(dialog, "edtPassword1", QString());
        ok->click();
        return dialog.result();
    });
    ChangePassword(CurrentOperator());
    QCOMPARE(shown, 1);
    QCOMPARE(FPrompter.Texts, QStringList({QStringLiteral("\r\n当前密码验证失败,请确认并重新输入.\t"),
                                           QStringLiteral("\r\n密码更改成功! 下次登陆时请使用新密码.\t")}));
    QCOMPARE(focusOnOpen ? focusOnOpen->objectName() : QString(), QStringLiteral("edtPassword1"));
    QCOMPARE(focusAfterFailure ? focusAfterFailure->objectName() : QString(), QStringLiteral("edtPassword1"));
    QCOMPARE(selectedAfterFailure, QStringLiteral("wrong"));
    QVERIFY(stayedInPlace);
    TOperator sa;
    sa.LoadOperator(QStringLiteral("sa"));
    QVERIFY(!sa.CheckPassword(QString()));
    QVERIFY(sa.CheckPassword(QStringLiteral("新的")));
    // The change reaches the operator object passed in, not only the stored row.
    QVERIFY(CurrentOperator().CheckPassword(QStringLiteral("新的")));
}

void TestFrameWindows::readOnlyCompanyDialogOnlyCloses()
{
    TCompany company;
    company.CompanyName = QStringLiteral("青禾");
    SetModalHook([](QDialog& dialog) {
        auto& frm = static_cast<TCompanyInfoFrm&>(dialog);
        // The hook returns Accepted on any sign that the dialog is not in its read-only form: the
        // wrong title, an enabled Ok button, the wrong name, or an editable name.
        if (frm.windowTitle() != u"公司信息" || frm.OkBtn1()->isEnabled() ||
            Child<QLineEdit>(dialog, "edtCompanyName1")->text() != u"青禾" ||
            !Child<QLineEdit>(dialog, "edtCompanyName1")->isReadOnly())
            return int(QDialog::Accepted);
        frm.CancelBtn1()->click();
        return dialog.result();
    });
    EditCompany(company, true);
    // A read-only showing puts nothing into the Company table.
    QCOMPARE(Db().ScalarValue(QStringLiteral("select count(*) from Company")).toInt(), 0);
}

void TestFrameWindows::companyDialogSaves()
{
    TCompany company;
    company.Load();
    SetModalHook([](QDialog& dialog) {
        Type(dialog, "edtCompanyName1", QStringLiteral("青禾农业科技有限公司"));
        Child<QPlainTextEdit>(dialog, "edtProfile1")->setPlainText(QStringLiteral("简介"));
        static_cast<TCompanyInfoFrm&>(dialog).OkBtn1()->click();
        return dialog.result();
    });
    EditCompany(company, false);
    TCompany read;
    read.Load();
    QCOMPARE(read.CompanyName, QStringLiteral("青禾农业科技有限公司"));
    QCOMPARE(read.Profile, QStringLiteral("简介"));
    QCOMPARE(read.Id, 0);
}

void TestFrameWindows::fixedDialogs_data()
{
    QTest::addColumn<QString>("dialog");
    // The row names choose which dialog the test builds.
    for (const char* dialog : {"登陆", "更改密码", "公司信息", "数据库连接"})
        QTest::newRow(dialog) << QString::fromUtf8(dialog);
}

// Dialogs of fixed content can neither be dragged larger nor maximised.
void TestFrameWindows::fixedDialogs()
{
    QFETCH(QString, dialog);
    TConfiger configer;
    std::unique_ptr<QDialog> window;
    if (dialog == u"登陆")
        window = std::make_unique<TLoginFrm>();
    else if (dialog == u"更改密码")
        window = std::make_unique<TPasswordChangerFrm>(QStringLiteral("sa"));
    else if (dialog == u"公司信息")
        window = std::make_unique<TCompanyInfoFrm>();
    else
        window = std::make_unique<TDBConfigFrm>(configer);
    // The dialog is shown first, so the size checks see the size it takes on screen.
    window->show();
    // Equal minimum and maximum sizes keep the frame from being resized, and the size shown must
    // be that fixed size.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->size(), window->minimumSize());
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

QTEST_MAIN(TestFrameWindows)
#include "tst_FrameWindows.moc"
