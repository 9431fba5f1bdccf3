/*
 * Tests TEdit as a plain box and in its lookup kinds, and TTreeView and TTreeView2 with node
 * handlers and payloads. Pickers are registered per TLookupKind through the static
 * TEdit::SetPicker and are shared by every edit, so cleanup clears the Department and Employee
 * entries after each test. TFakeDepartmentPicker records how it was called and fills a fixed
 * department when it accepts. The tree tests check which node changes run a handler with the
 * node's payload, and that payloads and handlers are released with the tree.
 */
#include "Edit.h"
#include "TreeView.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// A department picker as the department window will be: it starts at the code it is given and
// answers with the department the user chooses, or cancels.
struct TFakeDepartmentPicker
{
    // When false, the picker cancels and leaves value untouched.
    bool Answer = true;
    QString StartedAt;
    QWidget* Parent = nullptr;
    int Calls = 0;

    // Matches the picker signature SetPicker takes: the parent widget and the edit's value by
    // reference, returning whether a record was chosen.
    bool operator()(QWidget* parent, TLookupValue& value)
    {
        ++Calls;
        Parent = parent;
        // Recorded before value is overwritten, so a test can see the code the edit held when the
        // pick started.
        StartedAt = value.Code;
        if (!Answer)
            return false;
        value.Key = 12;
        value.Name = QStringLiteral("财务部");
        value.Code = QStringLiteral("0102");
        value.Fields = {{"Id", 12}, {"Code", QStringLiteral("0102")}, {"Name", QStringLiteral("财务部")}};
        return true;
    }
};

} // namespace

class TestLookupControls : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void plainEditIsAnOrdinaryBox();
    void lookupEditIsReadOnlyWithAPickButton();
    void pickFillsTheRecord();
    void pickStartsAtTheHeldRecord();
    void cancelledPickKeepsTheRecord();
    void kindWithoutPickerPicksNothing();
    void pickButtonOpensThePicker();
    void shownText_data();
    void shownText();
    void nullKeyClears();
    void changingTheKindClears();

    void treeRunsTheHandlerOfTheChosenNode();
    void tree2DoesNotRunHandlers();
    void payloadsGoWithTheTree();
};

void TestLookupControls::cleanup()
{
    // An empty function removes the registration. Tests register a local picker through std::ref,
    // and that picker is destroyed when the test ends.
    TEdit::SetPicker(TLookupKind::Department, {});
    TEdit::SetPicker(TLookupKind::Employee, {});
}

void TestLookupControls::plainEditIsAnOrdinaryBox()
{
    TEdit edit;
    QCOMPARE(edit.Kind(), TLookupKind::None);
    QVERIFY(!edit.isReadOnly());
    // With kind None the edit stays editable, the pick button is hidden and Pick returns false at
    // once. Text is still read as a number by AsDouble.
    QVERIFY(edit.PickButton()->isHidden());
    QVERIFY(!edit.Pick());
    edit.setText(QStringLiteral("12.5"));
    QCOMPARE(edit.AsDouble(), 12.5);
}

void TestLookupControls::lookupEditIsReadOnlyWithAPickButton()
{
    TEdit edit;
    edit.resize(150, 24);
    edit.SetKind(TLookupKind::Department);
    QVERIFY(edit.isReadOnly());
    QVERIFY(!edit.PickButton()->isHidden());
    QCOMPARE(edit.PickButton()->text(), QStringLiteral("..."));
    // The button sits inside the edit's right edge, and the right text margin is at least its
    // width, so typed text never runs under it.
    QVERIFY(edit.PickButton()->geometry().right() < edit.width());
    QVERIFY(edit.textMargins().right() >= edit.PickButton()->width());
    QVERIFY(edit.Key().isNull());
}

void TestLookupControls::pickFillsTheRecord()
{
    TFakeDepartmentPicker picker;
    // std::ref makes the edit call this very object, so the test can read its counters afterwards.
    TEdit::SetPicker(TLookupKind::Department, std::ref(picker));
    QWidget window;
    auto* edit = new TEdit(&window);
    edit->SetKind(TLookupKind::Department);
    QSignalSpy changed(edit, &TEdit::ValueChanged);

    QVERIFY(edit->Pick());
    QCOMPARE(picker.Calls, 1);
    // The picker is given the window that holds the edit as its parent, not the edit itself.
    QCOMPARE(picker.Parent, &window);
    QCOMPARE(edit->text(), QStringLiteral("财务部"));
    QCOMPARE(edit->Key(), QVariant(12));
    // The accepted value carries the code and the whole record's fields alongside the key and
    // shown name.
    QCOMPARE(edit->Value().Code, QStringLiteral("0102"));
    QCOMPARE(edit->Value().Fields.value(QStringLiteral("Name")), QVariant(QStringLiteral("财务部")));
    // A successful pick emits ValueChanged exactly once.
    QCOMPARE(changed.count(), 1);

    // Clear empties the key, the record fields and the shown text together.
    edit->Clear();
    QVERIFY(edit->Key().isNull());
    QVERIFY(edit->Value().Fields.isEmpty());
    QCOMPARE(edit->text(), QString());
}

void TestLookupControls::pickStartsAtTheHeldRecord()
{
    TFakeDepartmentPicker picker;
    TEdit::SetPicker(TLookupKind::Department, std::ref(picker));
    TEdit edit;
    edit.SetKind(TLookupKind::Department);
    // The third argument of SetKeyAndName is the code, and it is what the picker sees as its
    // start.
    edit.SetKeyAndName(3, QStringLiteral("生产部"), QStringLiteral("0201"));
    QVERIFY(edit.Pick());
    QCOMPARE(picker.StartedAt, QStringLiteral("0201"));
}

void TestLookupControls::cancelledPickKeepsTheRecord()
{
    TFakeDepartmentPicker picker;
    picker.Answer = false;
    TEdit::SetPicker(TLookupKind::Department, std::ref(picker));
    TEdit edit;
    edit.SetKind(TLookupKind::Department);
    edit.SetKeyAndName(3, QStringLiteral("生产部"), QStringLiteral("0201"));
    QSignalSpy changed(&edit, &TEdit::ValueChanged);

    // A cancelled pick keeps the earlier key and text and emits no ValueChanged.
    QVERIFY(!edit.Pick());
    QCOMPARE(picker.Calls, 1);
    QCOMPARE(edit.Key(), QVariant(3));
    QCOMPARE(edit.text(), QStringLiteral("生产部"));
    QCOMPARE(changed.count(), 0);
}

void TestLookupControls::kindWithoutPickerPicksNothing()
{
    TFakeDepartmentPicker picker;
    TEdit::SetPicker(TLookupKind::Department, std::ref(picker));
    TEdit edit;
    // Tool has no picker registered here, so Pick fails without calling the department picker, and
    // the key stays null.
    edit.SetKind(TLookupKind::Tool);
    QVERIFY(!edit.Pick());
    QCOMPARE(picker.Calls, 0);
    QVERIFY(edit.Key().isNull());
}

void TestLookupControls::pickButtonOpensThePicker()
{
    int calls = 0;
    // This picker sets only Key and Name, so the shown text is the name alone.
    TEdit::SetPicker(TLookupKind::Employee, [&calls](QWidget*, TLookupValue& value) {
        ++calls;
        value.Key = 101;
        value.Name = QStringLiteral("张三");
        return true;
    });
    TEdit edit;
    edit.SetKind(TLookupKind::Employee);
    // Clicking the button runs the same pick as Pick().
    edit.PickButton()->click();
    QCOMPARE(calls, 1);
    QCOMPARE(edit.text(), QStringLiteral("张三"));
    QCOMPARE(edit.Key(), QVariant(101));
}

void TestLookupControls::shownText_data()
{
    QTest::addColumn<TLookupKind>("kind");
    QTest::addColumn<QString>("text");

    // Every kind except Facture shows the name alone; Facture shows the code, a space, then the
    // name.
    QTest::newRow("employee") << TLookupKind::Employee << "名称";
    QTest::newRow("department") << TLookupKind::Department << "名称";
    QTest::newRow("tool") << TLookupKind::Tool << "名称";
    QTest::newRow("welfare item") << TLookupKind::BeneItem << "名称";
    QTest::newRow("process step") << TLookupKind::Gongxu << "名称";
    QTest::newRow("product: code and name") << TLookupKind::Facture << "CP-01 名称";
}

void TestLookupControls::shownText()
{
    QFETCH(TLookupKind, kind);
    QFETCH(QString, text);

    TEdit edit;
    edit.SetKind(kind);
    edit.SetKeyAndName(7, QStringLiteral("名称"), QStringLiteral("CP-01"));
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.Key(), QVariant(7));
}

void TestLookupControls::nullKeyClears()
{
    TEdit edit;
    edit.SetKind(TLookupKind::BeneItem);
    edit.SetKeyAndName(4, QStringLiteral("过节费"));
    // A null key clears the text and the held name, even though a name is passed with it.
    edit.SetKeyAndName(QVariant(), QStringLiteral("过节费"));
    QVERIFY(edit.Key().isNull());
    QCOMPARE(edit.text(), QString());
    QCOMPARE(edit.Value().Name, QString());
}

void TestLookupControls::changingTheKindClears()
{
    TEdit edit;
    edit.SetKind(TLookupKind::Gongxu);
    edit.SetKeyAndName(4, QStringLiteral("车削"));
    // Changing the kind drops the held record. Going back to None makes the box editable again and
    // hides the button.
    edit.SetKind(TLookupKind::Facture);
    QVERIFY(edit.Key().isNull());
    QCOMPARE(edit.text(), QString());
    edit.SetKind(TLookupKind::None);
    QVERIFY(!edit.isReadOnly());
    QVERIFY(edit.PickButton()->isHidden());
}

void TestLookupControls::treeRunsTheHandlerOfTheChosenNode()
{
    TTreeView tree;
    QList<QVariant> handled;
    const auto handler = [&handled](const QVariant& payload) { handled << payload; };
    // AddNode takes the parent (nullptr for a top-level node), the text, an optional payload and
    // an optional handler. The "silent" node has neither, so choosing it runs nothing.
    TTreeNode* depts = tree.AddNode(nullptr, QStringLiteral("部门"), QStringLiteral("all"), handler);
    TTreeNode* finance = tree.AddNode(depts, QStringLiteral("财务部"), 12, handler);
    TTreeNode* silent = tree.AddNode(nullptr, QStringLiteral("说明"));

    QCOMPARE(tree.topLevelItemCount(), 2);
    QCOMPARE(finance->parent(), depts);
    QCOMPARE(finance->text(0), QStringLiteral("财务部"));

    // Making a node current runs its handler once, with that node's payload.
    tree.setCurrentItem(finance);
    QCOMPARE(handled, QList<QVariant>{12});
    QCOMPARE(tree.CurrentNode(), finance);
    tree.setCurrentItem(silent);
    QCOMPARE(handled.size(), 1);
    tree.setCurrentItem(depts);
    QCOMPARE(handled, (QList<QVariant>{12, QStringLiteral("all")}));
    // Setting the node that is already current again runs no handler, so the count stays at two.
    tree.setCurrentItem(depts);
    QCOMPARE(handled.size(), 2);
}

void TestLookupControls::tree2DoesNotRunHandlers()
{
    // TTreeView2 stores the handler and payload in the same way but runs no handler when the
    // current node changes.
    TTreeView2 tree;
    int calls = 0;
    TTreeNode* node =
        tree.AddNode(nullptr, QStringLiteral("在职"), true, [&calls](const QVariant&) { ++calls; });
    tree.setCurrentItem(node);
    QCOMPARE(calls, 0);
    QCOMPARE(tree.CurrentNode()->Payload, QVariant(true));
}

void TestLookupControls::payloadsGoWithTheTree()
{
    auto record = std::make_shared<int>(5);
    std::weak_ptr<int> watch = record;
    {
        TTreeView tree;
        TTreeNode* top = tree.AddNode(nullptr, QStringLiteral("本月"));
        // Both the payload and the handler's capture hold a share of the record. After the local
        // reset, only the tree keeps it alive, and destroying the tree at the end of the block
        // must release both.
        tree.AddNode(top, QStringLiteral("生日"), QVariant::fromValue(record),
                     [record](const QVariant&) { Q_UNUSED(record) });
        record.reset();
        QVERIFY(!watch.expired());
    }
    QVERIFY(watch.expired());
}

QTEST_MAIN(TestLookupControls)
#include "tst_LookupControls.moc"
