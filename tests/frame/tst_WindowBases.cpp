/*
 * Tests the window base classes: the plain frame TaFrm, the OK/Cancel dialog TADlgFrm, the
 * information dialog TAInfoDlgFrm and the feature window TWinFrm. They cover where a window first
 * appears relative to the pointer, screen or owner, the default font, F1 and help buttons, the
 * button strip, tab order, Escape and Enter, ownership and freeing of feature windows, and the
 * resize bands of frameless windows. initTestCase points the program home at a temporary folder
 * and replaces the desktop opener with a recorder into FOpened, so help pages are captured and
 * never opened. Tests that run a modal dialog install a hook that drives it, and cleanup removes
 * that hook and the main form again.
 */
#include "ADlgFrm.h"
#include "AFrm.h"
#include "AInfoDlgFrm.h"
#include "DesktopOpener.h"
#include "Help.h"
#include "ProgramHome.h"
#include "WidgetPrompter.h"
#include "WinFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

// A feature window as the list windows will be: a filter box and a count of what was typed.
class TSampleListFrm : public TWinFrm
{
    Q_OBJECT

public:
    // Counts textEdited signals, which Qt emits only for user editing, so Edits shows how many
    // keystrokes reached this instance.
    explicit TSampleListFrm(QWidget* owner) : TWinFrm(owner), edtFilter1(new QLineEdit(this))
    {
        setObjectName(QStringLiteral("SampleListFrm"));
        edtFilter1->setObjectName(QStringLiteral("edtFilter1"));
        connect(edtFilter1, &QLineEdit::textEdited, this, [this] { ++Edits; });
        (new QVBoxLayout(this))->addWidget(edtFilter1);
    }

    QLineEdit* edtFilter1;
    int Edits = 0;
};

// Declares nothing of its own, so with an empty object name the help topic has to come from the
// class name; the test expects "Nameless".
class TNamelessFrm : public TaFrm
{
    Q_OBJECT
};

class TestWindowBases : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pointerPlacement_data();
    void pointerPlacement();
    void shownAtTopLeftCornerGoesTo20x20();
    void tallWindowNearBottomKeeps50PixelsFree();
    void centredOnOwnerOnlyTheFirstTime();
    void infoDialogCentredOnMainForm();
    void defaultFontIsCjkAt12Pixels();

    void f1AsksForTheWindowsTopic();
    void f1ReachesTheWindowFromAnyControl_data();
    void f1ReachesTheWindowFromAnyControl();
    void helpTopicFromNames_data();
    void helpTopicFromNames();
    void helpButtons_data();
    void helpButtons();

    void dialogButtons_data();
    void dialogButtons();
    void dialogButtonTextsAndStrip();
    void dialogControlsComeBeforeButtonsInTabOrder();
    void escapeLeavesOtherWindowsOpen();
    void enterPressesOnlyAChosenButton_data();
    void enterPressesOnlyAChosenButton();

    void featureWindowDefaults();
    void featureWindowOwnedByMainFormByDefault();
    void featureWindowFreedOnClose();
    void twoInstancesAreIndependent();

    void resizeEdges_data();
    void resizeEdges();
    void borderlessWindowShowsSizingCursorOverControls();

private:
    // The placement tests assume windows appear on the primary screen.
    QRect Screen() const { return QGuiApplication::primaryScreen()->geometry(); }

    QTemporaryDir FHome;
    QList<QUrl> FOpened;
};

void TestWindowBases::initTestCase()
{
    QVERIFY(FHome.isValid());
    SetProgramHome(FHome.path());
    // Records each URL and reports success, so help requests can be checked without opening
    // anything.
    SetDesktopOpener([this](const QUrl& url) {
        FOpened << url;
        return true;
    });
    QCursor::setPos(QPoint(123, 45));
    // The pointer tests depend on the platform honouring setPos; this fails early where it does
    // not.
    QCOMPARE(QCursor::pos(), QPoint(123, 45));
}

void TestWindowBases::init()
{
    FOpened.clear();
    // Recentring the pointer keeps one test's pointer position from affecting the next test's
    // placement.
    QCursor::setPos(Screen().center());
}

void TestWindowBases::cleanup()
{
    // Both hooks are global, so they are cleared to keep them from reaching the next test.
    SetModalHook(nullptr);
    SetMainForm(nullptr);
}

// Each row gives the expected top-left. A 300×200 window under the pointer at 400,300 is centred
// there: 400-150=250 and 300-100=200. At 790,300 it would overrun, so x becomes 800-300-20=480. At
// 0,0 it is pushed to 20,20. A 400-pixel-tall window at y 590 would end at 790, past 600-50, so y
// becomes 550-400=150. A window wider than the screen sits at x 20. One taller than the screen
// sits at y 0. On a screen starting at 800,0 the margins are measured from that origin.
void TestWindowBases::pointerPlacement_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 800, 600);
    QTest::newRow("top-left corner") << QPoint(0, 0) << QSize(300, 200) << screen << QPoint(20, 20);
    QTest::newRow("middle") << QPoint(400, 300) << QSize(300, 200) << screen << QPoint(250, 200);
    QTest::newRow("right edge") << QPoint(790, 300) << QSize(300, 200) << screen << QPoint(480, 200);
    QTest::newRow("tall near bottom") << QPoint(400, 590) << QSize(300, 400) << screen << QPoint(250, 150);
    QTest::newRow("just fits above the 50 pixels")
        << QPoint(400, 350) << QSize(300, 400) << screen << QPoint(250, 150);
    QTest::newRow("wider than the screen")
        << QPoint(400, 300) << QSize(900, 200) << screen << QPoint(20, 200);
    QTest::newRow("taller than the screen keeps its title bar")
        << QPoint(400, 590) << QSize(300, 700) << screen << QPoint(250, 0);
    QTest::newRow("second screen") << QPoint(800, 0) << QSize(300, 200) << QRect(800, 0, 1024, 768)
                                   << QPoint(820, 20);
}

void TestWindowBases::pointerPlacement()
{
    QFETCH(QPoint, pointer);
    QFETCH(QSize, size);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(PointerPlacement(pointer, size, screen), expected);
}

// The same top-left rule applied by show() on a real window, measured on the frame.
void TestWindowBases::shownAtTopLeftCornerGoesTo20x20()
{
    TaFrm frm;
    frm.resize(300, 200);
    QCursor::setPos(Screen().topLeft());
    frm.show();
    QCOMPARE(frm.frameGeometry().topLeft(), Screen().topLeft() + QPoint(20, 20));
}

void TestWindowBases::tallWindowNearBottomKeeps50PixelsFree()
{
    TaFrm frm;
    // Two thirds of the screen tall with the pointer 5 pixels above the bottom, so only the
    // 50-pixel bottom margin limits the window.
    frm.resize(300, Screen().height() * 2 / 3);
    QCursor::setPos(Screen().center().x(), Screen().bottom() - 5);
    frm.show();
    QCOMPARE(Screen().bottom() - frm.frameGeometry().bottom(), 50);
}

void TestWindowBases::centredOnOwnerOnlyTheFirstTime()
{
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    TADlgFrm dlg(&owner);
    dlg.show();
    // Centring is compared within one pixel to allow for rounding of odd sizes.
    QVERIFY(qAbs(dlg.frameGeometry().center().x() - owner.frameGeometry().center().x()) <= 1);
    QVERIFY(qAbs(dlg.frameGeometry().center().y() - owner.frameGeometry().center().y()) <= 1);
    // After the first show the dialog reports Designed, so the second show falls back to pointer
    // placement and lands at 20,20 from the corner.
    QCOMPARE(dlg.Position(), TPosition::Designed);
    dlg.hide();
    QCursor::setPos(Screen().topLeft());
    dlg.show();
    QCOMPARE(dlg.frameGeometry().topLeft(), Screen().topLeft() + QPoint(20, 20));
}

void TestWindowBases::infoDialogCentredOnMainForm()
{
    QWidget mainForm;
    mainForm.setGeometry(40, 60, 500, 400);
    mainForm.show();
    SetMainForm(&mainForm);
    TAInfoDlgFrm dlg;
    QCursor::setPos(Screen().bottomRight());
    // The pointer is put at the far corner to show that the information dialog ignores it and
    // centres on the main form.
    dlg.show();
    QVERIFY(qAbs(dlg.frameGeometry().center().x() - mainForm.frameGeometry().center().x()) <= 1);
    QVERIFY(qAbs(dlg.frameGeometry().center().y() - mainForm.frameGeometry().center().y()) <= 1);
}

void TestWindowBases::defaultFontIsCjkAt12Pixels()
{
    TADlgFrm dlg;
    auto* label = new QLabel(QStringLiteral("企业名称"), dlg.ClientArea());
    const QFontInfo shown(label->font());
    QCOMPARE(shown.pixelSize(), 12);
    const QStringList cjk = {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                             QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")};
    // QVERIFY2 prints the family actually resolved when it is not one of the accepted CJK fonts.
    QVERIFY2(cjk.contains(shown.family()), qPrintable(shown.family()));
    QCOMPARE(dlg.OkBtn1()->font().pixelSize(), 12);
}

void TestWindowBases::f1AsksForTheWindowsTopic()
{
    TAInfoDlgFrm frm;
    frm.setObjectName(QStringLiteral("OperatorsFrm"));
    auto* edit = new QLineEdit(frm.ClientArea());
    frm.show();
    // F1 goes to the child edit, yet the help request must use the window's topic, open a page
    // that exists in the help folder and leave the window open.
    QTest::keyClick(edit, Qt::Key_F1);
    QCOMPARE(FOpened.size(), 1);
    QCOMPARE(FOpened.first().toLocalFile(), HelpFolder() + QStringLiteral("/Operators.html"));
    QVERIFY(QFileInfo(FOpened.first().toLocalFile()).isFile());
    QVERIFY(frm.isVisible());
}

void TestWindowBases::f1ReachesTheWindowFromAnyControl_data()
{
    QTest::addColumn<QString>("control");
    // One row per kind of control, so F1 is checked on each of them, including controls that
    // handle keys themselves, such as tables, trees, spin boxes and combo boxes.
    for (const char* control : {"QLineEdit", "QPlainTextEdit", "QTableWidget", "QSpinBox", "QDateEdit",
                                "QComboBox", "QCheckBox", "QPushButton", "QTreeWidget"})
        QTest::newRow(control) << control;
}

void TestWindowBases::f1ReachesTheWindowFromAnyControl()
{
    QFETCH(QString, control);
    TWinFrm frm(nullptr);
    frm.setObjectName(QStringLiteral("LoginFrm"));
    QWidget* focused = nullptr;
    if (control == QStringLiteral("QLineEdit"))
        focused = new QLineEdit(&frm);
    else if (control == QStringLiteral("QPlainTextEdit"))
        focused = new QPlainTextEdit(&frm);
    else if (control == QStringLiteral("QTableWidget"))
        focused = new QTableWidget(3, 3, &frm);
    else if (control == QStringLiteral("QSpinBox"))
        focused = new QSpinBox(&frm);
    else if (control == QStringLiteral("QDateEdit"))
        focused = new QDateEdit(&frm);
    else if (control == QStringLiteral("QComboBox"))
        focused = new QComboBox(&frm);
    else if (control == QStringLiteral("QCheckBox"))
        focused = new QCheckBox(&frm);
    else if (control == QStringLiteral("QPushButton"))
        focused = new QPushButton(&frm);
    else
        focused = new QTreeWidget(&frm);
    (new QVBoxLayout(&frm))->addWidget(focused);
    frm.show();
    QTest::keyClick(focused, Qt::Key_F1);
    QCOMPARE(FOpened.size(), 1);
    // The object name LoginFrm must lead to Login.html however the key was delivered.
    QCOMPARE(QFileInfo(FOpened.first().toLocalFile()).fileName(), QStringLiteral("Login.html"));
}

void TestWindowBases::helpTopicFromNames_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("topic");
    // The trailing "Frm" is removed from an object name; an unnamed window uses its class name,
    // expected here as "Nameless".
    QTest::newRow("operators") << "OperatorsFrm"
                               << "Operators";
    QTest::newRow("main window") << "mainFrm"
                                 << "main";
    QTest::newRow("class name when unnamed") << ""
                                             << "Nameless";
}

void TestWindowBases::helpTopicFromNames()
{
    QFETCH(QString, objectName);
    QFETCH(QString, topic);
    TNamelessFrm frm;
    frm.setObjectName(objectName);
    QCOMPARE(frm.HelpTopic(), topic);
}

void TestWindowBases::helpButtons_data()
{
    QTest::addColumn<bool>("infoDialog");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("page");
    QTest::newRow("dialog") << false << "CompanyInfoFrm"
                            << "CompanyInfo.html";
    QTest::newRow("information window") << true << "OperatorsFrm"
                                        << "Operators.html";
    // A name with no page behind it is expected to fall back to index.html.
    QTest::newRow("window without a page") << false << "NoSuchFrm"
                                           << "index.html";
}

void TestWindowBases::helpButtons()
{
    QFETCH(bool, infoDialog);
    QFETCH(QString, objectName);
    QFETCH(QString, page);
    // Held through the base type so both dialog kinds run the same checks below.
    std::unique_ptr<TaFrm> frm;
    if (infoDialog)
        frm = std::make_unique<TAInfoDlgFrm>();
    else
        frm = std::make_unique<TADlgFrm>();
    frm->setObjectName(objectName);
    frm->show();
    QTest::mouseClick(frm->findChild<QPushButton*>(QStringLiteral("HelpBtn1")), Qt::LeftButton);
    QCOMPARE(FOpened.size(), 1);
    QCOMPARE(QFileInfo(FOpened.first().toLocalFile()).fileName(), page);
    QVERIFY(frm->isVisible());
}

void TestWindowBases::dialogButtons_data()
{
    QTest::addColumn<bool>("infoDialog");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("确定") << false << "OkBtn1" << int(QDialog::Accepted);
    QTest::newRow("取消") << false << "CancelBtn1" << int(QDialog::Rejected);
    QTest::newRow("Esc in a dialog") << false << "Esc" << int(QDialog::Rejected);
    QTest::newRow("关闭") << true << "CloseBtn1" << int(QDialog::Rejected);
    QTest::newRow("Esc in an information window") << true << "Esc" << int(QDialog::Rejected);
}

void TestWindowBases::dialogButtons()
{
    QFETCH(bool, infoDialog);
    QFETCH(QString, action);
    QFETCH(int, result);
    std::unique_ptr<TaFrm> frm;
    QWidget* client = nullptr;
    if (infoDialog) {
        auto* dlg = new TAInfoDlgFrm;
        client = dlg->ClientArea();
        frm.reset(dlg);
    } else {
        auto* dlg = new TADlgFrm;
        client = dlg->ClientArea();
        frm.reset(dlg);
    }
    auto* edit = new QLineEdit(client);
    bool wasShown = false;
    // Stands in for exec: it shows the dialog, performs the row's action and returns -1 while the
    // dialog is still visible, so an action that failed to close it cannot pass as a result.
    SetModalHook([&](QDialog& dialog) {
        dialog.show();
        wasShown = dialog.isVisible();
        if (action == QStringLiteral("Esc"))
            QTest::keyClick(edit, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.findChild<QPushButton*>(action), Qt::LeftButton);
        // ExecModal is expected to return whatever the hook returns.
        return dialog.isVisible() ? -1 : dialog.result();
    });
    QCOMPARE(ExecModal(*frm), result);
    QVERIFY(wasShown);
}

void TestWindowBases::dialogButtonTextsAndStrip()
{
    TADlgFrm dlg;
    dlg.ClientArea()->setMinimumSize(300, 150);
    dlg.show();
    QCOMPARE(dlg.OkBtn1()->objectName(), QStringLiteral("OkBtn1"));
    QCOMPARE(dlg.OkBtn1()->text(), QStringLiteral("确定(&O)"));
    QCOMPARE(dlg.CancelBtn1()->text(), QStringLiteral("取消"));
    QCOMPARE(dlg.HelpBtn1()->text(), QStringLiteral("帮助"));
    // The button strip is 48 pixels high.
    QCOMPARE(dlg.OkBtn1()->parentWidget()->height(), 48);
    // Anchored bottom right: the strip is the bottom of the window and 帮助 sits at its right end.
    const QRect help(dlg.HelpBtn1()->mapTo(&dlg, QPoint(0, 0)), dlg.HelpBtn1()->size());
    // The help button must lie within the bottom 48 pixels and reach within 20 pixels of the right
    // edge, so the strip is anchored to the bottom right.
    QVERIFY(help.top() >= dlg.height() - 48);
    QVERIFY(help.right() >= dlg.width() - 20);
    QVERIFY(dlg.OkBtn1()->x() < dlg.CancelBtn1()->x() && dlg.CancelBtn1()->x() < dlg.HelpBtn1()->x());

    TAInfoDlgFrm info;
    QCOMPARE(info.CloseBtn1()->objectName(), QStringLiteral("CloseBtn1"));
    QCOMPARE(info.CloseBtn1()->text(), QStringLiteral("关闭"));
    QCOMPARE(info.HelpBtn1()->text(), QStringLiteral("帮助"));
}

void TestWindowBases::dialogControlsComeBeforeButtonsInTabOrder()
{
    TADlgFrm dlg;
    auto* first = new QLineEdit(dlg.ClientArea());
    auto* second = new QLineEdit(dlg.ClientArea());
    auto* layout = new QVBoxLayout(dlg.ClientArea());
    layout->addWidget(first);
    layout->addWidget(second);
    dlg.show();
    QCOMPARE(dlg.focusWidget(), first);
    QList<QWidget*> order = {first};
    // Walks the focus chain once round from the first edit and keeps only widgets that take Tab
    // focus; the client controls must come before 确定, 取消 and 帮助.
    for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    }
    const QList<QWidget*> expected = {first, second, dlg.OkBtn1(), dlg.CancelBtn1(), dlg.HelpBtn1()};
    QCOMPARE(order, expected);
}

void TestWindowBases::escapeLeavesOtherWindowsOpen()
{
    TaFrm frm;
    auto* edit = new QLineEdit(&frm);
    frm.show();
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(frm.isVisible());

    QPointer<TSampleListFrm> list = new TSampleListFrm(nullptr);
    list->show();
    QTest::keyClick(list->edtFilter1, Qt::Key_Escape);
    // Flushes deferred deletion, so a window that Escape had closed with delete-on-close would be
    // gone and the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(list);
    QVERIFY(list->isVisible());
    // The list window has no owner, so the test deletes it itself.
    delete list;
}

void TestWindowBases::enterPressesOnlyAChosenButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("visitAdd");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("pressed");
    // Enter must press 确定 only in a dialog, and otherwise only the push button that has the focus.
    // Rows with visitAdd first give 添加 the focus, so pressing Enter afterwards checks that 添加 is
    // not left as the button Enter presses.
    const QStringList none;
    const QStringList ok{QStringLiteral("OkBtn1")};
    QTest::newRow("tree of a feature window") << "feature" << false << "tree" << none;
    QTest::newRow("tree after 添加 had the focus") << "feature" << true << "tree" << none;
    QTest::newRow("edit box of an information window") << "info" << false << "edit" << none;
    QTest::newRow("edit box after 添加 had the focus") << "info" << true << "edit" << none;
    QTest::newRow("edit box of a dialog presses 确定") << "dialog" << false << "edit" << ok;
    QTest::newRow("tree of a dialog after 添加 had the focus") << "dialog" << true << "tree" << ok;
    QTest::newRow("focused 添加") << "dialog" << false << "btnAdd1" << QStringList{"btnAdd1"};
    QTest::newRow("focused 取消") << "dialog" << false << "CancelBtn1" << QStringList{"CancelBtn1"};
    QTest::newRow("focused 关闭") << "info" << false << "CloseBtn1" << QStringList{"CloseBtn1"};
}

void TestWindowBases::enterPressesOnlyAChosenButton()
{
    QFETCH(QString, kind);
    QFETCH(bool, visitAdd);
    QFETCH(QString, target);
    QFETCH(QStringList, pressed);
    std::unique_ptr<TaFrm> frm;
    QWidget* area = nullptr;
    if (kind == u"feature") {
        frm = std::make_unique<TWinFrm>(nullptr);
        area = frm.get();
    } else if (kind == u"info") {
        auto* dlg = new TAInfoDlgFrm;
        area = dlg->ClientArea();
        frm.reset(dlg);
    } else {
        auto* dlg = new TADlgFrm;
        area = dlg->ClientArea();
        frm.reset(dlg);
    }
    auto* tree = new QTreeWidget(area);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setCurrentItem(new QTreeWidgetItem(tree, QStringList{QStringLiteral("总部")}));
    auto* edit = new QLineEdit(area);
    edit->setObjectName(QStringLiteral("edit"));
    auto* add = new QPushButton(QStringLiteral("添加"), area);
    add->setObjectName(QStringLiteral("btnAdd1"));
    auto* layout = new QVBoxLayout(area);
    layout->addWidget(tree);
    layout->addWidget(edit);
    layout->addWidget(add);
    QStringList clicked;
    // Every button in the window records its object name when clicked, so the expected list also
    // proves that no other button fired.
    for (QPushButton* button : frm->findChildren<QPushButton*>())
        connect(button, &QPushButton::clicked, this, [&clicked, button] { clicked << button->objectName(); });

    frm->show();
    // Focus and key handling need an active window, so the test waits for it before setting focus.
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    if (visitAdd) {
        add->setFocus();
        QVERIFY(add->hasFocus());
    }
    auto* control = frm->findChild<QWidget*>(target);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(clicked, pressed);
}

void TestWindowBases::featureWindowDefaults()
{
    QWidget mainForm;
    mainForm.show();
    TWinFrm frm(&mainForm);
    // Defaults of a feature window: 638×437, a top-level window, not kept on top and deleted on
    // close. Once shown, its transient parent is the owner's window.
    QCOMPARE(frm.size(), QSize(638, 437));
    QCOMPARE(frm.windowType(), Qt::Window);
    QVERIFY(!frm.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(frm.testAttribute(Qt::WA_DeleteOnClose));
    frm.show();
    QVERIFY(!frm.isModal());
    QVERIFY(frm.windowHandle());
    QCOMPARE(frm.windowHandle()->transientParent(), mainForm.windowHandle());
}

void TestWindowBases::featureWindowOwnedByMainFormByDefault()
{
    QWidget mainForm;
    SetMainForm(&mainForm);
    // Without an owner the constructor parents the window to the main form. Clearing the main form
    // does not free it; the window goes when mainForm's scope ends.
    QPointer<TWinFrm> frm = new TWinFrm;
    QCOMPARE(frm->parentWidget(), &mainForm);
    SetMainForm(nullptr);
    QVERIFY(!frm.isNull());
}

void TestWindowBases::featureWindowFreedOnClose()
{
    QWidget mainForm;
    mainForm.show();
    QPointer<TWinFrm> frm = new TWinFrm(&mainForm);
    auto* child = new QObject(frm);
    QPointer<QObject> owned = child;
    frm->show();
    QVERIFY(frm->close());
    // Closing posts the deletion; flushing it must free the window and its child object while the
    // main form stays visible.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(frm.isNull());
    QVERIFY(owned.isNull());
    QVERIFY(mainForm.isVisible());
}

void TestWindowBases::twoInstancesAreIndependent()
{
    QWidget mainForm;
    mainForm.show();
    QPointer<TSampleListFrm> first = new TSampleListFrm(&mainForm);
    QPointer<TSampleListFrm> second = new TSampleListFrm(&mainForm);
    first->show();
    second->show();
    QTest::keyClicks(first->edtFilter1, QStringLiteral("abc"));
    QCOMPARE(first->edtFilter1->text(), QStringLiteral("abc"));
    QCOMPARE(second->edtFilter1->text(), QString());

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QTest::keyClicks(second->edtFilter1, QStringLiteral("xy"));
    QCOMPARE(second->edtFilter1->text(), QStringLiteral("xy"));
    // "abc" went to the first window, so the count of 2 shows that the second window counted only
    // its own keystrokes.
    QCOMPARE(second->Edits, 2);
}

void TestWindowBases::resizeEdges_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("edges");
    // For a window of 200×100, bands 5 pixels wide run along each edge, and corners use 10×10
    // squares. So 9,9 is top-left, 10,9 is nothing, and 196,50 is on the right edge because it
    // lies past 200-5=195. 190,5 and 9,90 fall in the top-right and bottom-left squares.
    const int left = Qt::LeftEdge, top = Qt::TopEdge, right = Qt::RightEdge, bottom = Qt::BottomEdge;
    // A window of 200×100.
    QTest::newRow("top-left corner") << QPoint(0, 0) << (left | top);
    QTest::newRow("top-left square ends at 9,9") << QPoint(9, 9) << (left | top);
    QTest::newRow("past the square, below the band") << QPoint(10, 9) << 0;
    QTest::newRow("top band") << QPoint(100, 4) << top;
    QTest::newRow("below the top band") << QPoint(100, 5) << 0;
    QTest::newRow("left band") << QPoint(4, 50) << left;
    QTest::newRow("right of the left band") << QPoint(5, 50) << 0;
    QTest::newRow("right band starts past width-5") << QPoint(196, 50) << right;
    QTest::newRow("at width-5") << QPoint(195, 50) << 0;
    QTest::newRow("bottom band") << QPoint(100, 96) << bottom;
    QTest::newRow("at height-5") << QPoint(100, 95) << 0;
    QTest::newRow("top-right square") << QPoint(190, 5) << (right | top);
    QTest::newRow("bottom-left square") << QPoint(9, 90) << (left | bottom);
    QTest::newRow("bottom-right corner") << QPoint(199, 99) << (right | bottom);
    QTest::newRow("inside") << QPoint(100, 50) << 0;
}

void TestWindowBases::resizeEdges()
{
    QFETCH(QPoint, pos);
    QFETCH(int, edges);
    QCOMPARE(int(ResizeEdgesAt(pos, QSize(200, 100))), edges);
}

void TestWindowBases::borderlessWindowShowsSizingCursorOverControls()
{
    // A frameless window must show sizing cursors even where a child edit fills it up to the edge,
    // since the margins are zero. The framed window below keeps the arrow over the same spot.
    TaFrm frm(nullptr, Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(&frm);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLineEdit(&frm));
    frm.resize(200, 100);
    frm.show();
    QTest::mouseMove(&frm, QPoint(2, 50));
    QCOMPARE(frm.cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(&frm, QPoint(198, 98));
    QCOMPARE(frm.cursor().shape(), Qt::SizeFDiagCursor);
    QTest::mouseMove(&frm, QPoint(100, 50));
    QCOMPARE(frm.cursor().shape(), Qt::ArrowCursor);

    TaFrm framed;
    framed.resize(200, 100);
    framed.show();
    QTest::mouseMove(&framed, QPoint(2, 50));
    QCOMPARE(framed.cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(TestWindowBases)
#include "tst_WindowBases.moc"
