/*
 * Edits one wage item of an account: its name, data type, formula, note, decimal places and
 * whether it counts toward the total, with a foldable help panel below. A form binder builds the
 * six controls, one of them a custom spin box for the decimals. The help button is rewired to fold
 * the panel, and each fold also fixes the client area's height so the window grows or shrinks with
 * it. accept builds a copy of the item from the controls and runs the checks in turn: name, type,
 * formula, then, for a stored item, the formulas that read it. Only a successful save then updates
 * the held item and closes the window.
 */
#include "gzAccountFieldEditFrm.h"

#include "ButtonStrip.h"
#include "DatabaseError.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Width of the name box and the type list.
constexpr int ListWidth = 260;
// Height applied to both the formula memo and the note memo.
constexpr int MemoHeight = 70;

// The decimal places: a number that only the arrows change.
TCustomControl DecimalsBox()
{
    TCustomControl control;
    // The range 0 to MaxDecimals bounds the value, and the read-only line edit inside the spin box
    // stops typed text from getting past it.
    control.Create = [](QWidget* parent) {
        auto* box = new QSpinBox(parent);
        box->setRange(0, TgzAccountfieldsSet::MaxDecimals);
        box->findChild<QLineEdit*>()->setReadOnly(true);
        box->setFixedWidth(80);
        return box;
    };
    // Load and Store read and write the same "Xiaoshu" key as the binder's field entry, so the
    // decimals travel with the binder's Load and Values like the other fields.
    control.Load = [](QWidget* widget, const TCustomControl::TGetter& get) {
        static_cast<QSpinBox*>(widget)->setValue(get(QStringLiteral("Xiaoshu")).toInt());
    };
    control.Store = [](const QWidget* widget, const TCustomControl::TSetter& set) {
        set(QStringLiteral("Xiaoshu"), static_cast<const QSpinBox*>(widget)->value());
    };
    return control;
}

const QStringList& HelpLines()
{
    // Built once on first use and shared by every window.
    static const QStringList lines = {
        QStringLiteral("项目名称: 指工资的组成项目,如:基本工资,工龄工资,代扣养老金;"),
        QStringLiteral("项目类型: 指组成工资项目的数据类型,能进行数学计算的为数字型,其他为字符型;"),
        QStringLiteral("计算公式: 项目之间可以进行\"加减乘除\"以及特定的计算机语言计算;"),
        QStringLiteral("备    注: 对项目的补充说明;"),
        QStringLiteral("合    计: 指定是否为\"应发合计\"项目;")};
    return lines;
}

} // namespace

TgzAccountFieldEditFrm::TgzAccountFieldEditFrm(const RgzAccountfield& field, TgzAccountfieldSave save,
                                               QWidget* owner)
    : TADlgFrm(owner),
      FBinder({{QStringLiteral("项目名称"), QStringLiteral("edtFieldLabel1"), TFieldKind::Text,
                QStringLiteral("FieldLabel"), ListWidth},
               {QStringLiteral("项目类型"), QStringLiteral("edtFieldType1"), TFieldKind::ListIndex,
                QStringLiteral("FieldType"), ListWidth, TgzAccountfieldsSet::TypeNames()},
               {QStringLiteral("计算公式"), QStringLiteral("edtFieldFormula1"), TFieldKind::Memo,
                QStringLiteral("FieldFormula")},
               {QStringLiteral("备注"), QStringLiteral("edtFieldNote1"), TFieldKind::Memo,
                QStringLiteral("FieldNote")},
               {QStringLiteral("小数位"),
                QStringLiteral("Edit1"),
                TFieldKind::Custom,
                QStringLiteral("Xiaoshu"),
                0,
                {},
                {},
                DecimalsBox()},
               {QStringLiteral("是合计项目"), QStringLiteral("edtIsTotal1"), TFieldKind::Check,
                QStringLiteral("IsTotal")}},
              QStringLiteral("gz_accountfields")),
      FField(field), FSave(std::move(save))
{
    setObjectName(QStringLiteral("gzAccountFieldEditFrm"));
    setWindowTitle(QStringLiteral("项目"));
    OkBtn1()->setText(QStringLiteral("确定"));
    OkBtn1()->setObjectName(QStringLiteral("Button1"));
    // The strip's help button folds the help area instead of opening a help page.
    Button3 = HelpBtn1();
    Button3->setObjectName(QStringLiteral("Button3"));
    // Drops every connection from the button to this window, so a click only toggles the panel.
    Button3->disconnect(this);
    connect(Button3, &QPushButton::clicked, this, &TgzAccountFieldEditFrm::ToggleHelp);

    auto* fields = new QWidget(ClientArea());
    fields->setLayout(FBinder.Build(fields));
    for (const char* memo : {"edtFieldFormula1", "edtFieldNote1"})
        FBinder.Control(QLatin1String(memo))->setFixedHeight(MemoHeight);
    // The type can be chosen only for a new item, one with Id 0; a stored item keeps its type.
    FBinder.Control(QStringLiteral("edtFieldType1"))->setEnabled(field.Id == 0);

    auto* helpFrame = new QFrame(ClientArea());
    helpFrame->setFrameShape(QFrame::StyledPanel);
    pnlHelp1 = helpFrame;
    pnlHelp1->setObjectName(QStringLiteral("pnlHelp1"));
    auto* help = new QLabel(HelpLines().join(u'\n'), pnlHelp1);
    help->setObjectName(QStringLiteral("lblHelp1"));
    help->setWordWrap(true);
    auto* helpLayout = new QVBoxLayout(pnlHelp1);
    helpLayout->setContentsMargins(12, 6, 12, 6);
    helpLayout->addWidget(help);
    helpLayout->addStretch();

    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(fields);
    layout->addStretch();
    layout->addWidget(pnlHelp1);
    // Keeps the fields wide enough beside the two 70-pixel memos.
    ClientArea()->setMinimumWidth(440);

    FBinder.Load(QVariantMap{{QStringLiteral("FieldLabel"), field.FieldLabel},
                             {QStringLiteral("FieldType"), field.FieldType},
                             {QStringLiteral("FieldFormula"), field.FieldFormula},
                             {QStringLiteral("FieldNote"), field.FieldNote},
                             {QStringLiteral("Xiaoshu"), field.Xiaoshu},
                             {QStringLiteral("IsTotal"), field.IsTotal}});
    // Starts folded, which also sets the button's arrow and the client height; it must run after
    // pnlHelp1 and Button3 exist.
    ShowHelp(false);
}

bool TgzAccountFieldEditFrm::HelpShown() const
{
    // isVisibleTo(this) is used instead of isVisible, which is false until the window is shown and
    // would make the first toggle wrong.
    return pnlHelp1->isVisibleTo(this);
}

void TgzAccountFieldEditFrm::ShowHelp(bool shown)
{
    pnlHelp1->setVisible(shown);
    Button3->setText(shown ? QStringLiteral("帮助 ▲") : QStringLiteral("帮助 ▼"));
    // The constants are window heights, so the button strip's height is taken off to get the
    // client area's height: 380 or 530 minus the strip, which leaves the panel 150 pixels.
    ClientArea()->setFixedHeight((shown ? UnfoldedHeight : FoldedHeight) - TButtonStrip::Height);
}

void TgzAccountFieldEditFrm::ToggleHelp()
{
    ShowHelp(!HelpShown());
}

void TgzAccountFieldEditFrm::accept()
{
    const QVariantMap values = FBinder.Values();
    // The copy keeps the key, account, table and order that the form does not show.
    RgzAccountfield field = FField;
    field.FieldLabel = values.value(QStringLiteral("FieldLabel")).toString().trimmed();
    field.FieldType = values.value(QStringLiteral("FieldType")).toInt();
    field.FieldFormula = values.value(QStringLiteral("FieldFormula")).toString();
    field.FieldNote = values.value(QStringLiteral("FieldNote")).toString();
    field.IsTotal = values.value(QStringLiteral("IsTotal")).toBool();
    field.Xiaoshu = values.value(QStringLiteral("Xiaoshu")).toInt();
    // refuse returns void, so "return refuse(...)" both reports the problem and ends accept.
    const auto refuse = [this](const QString& text, const char* control) {
        ShowInfo(text);
        FBinder.Control(QLatin1String(control))->setFocus();
    };
    const QString problem = TgzAccountfieldsSet::LabelProblem(field);
    // The checks stop at the first problem, so the user fixes one thing at a time.
    if (!problem.isEmpty())
        return refuse(problem, "edtFieldLabel1");
    // A negative index means no entry of the type list is chosen.
    if (field.FieldType < 0)
        return refuse(QStringLiteral("项目类型必须填写"), "edtFieldType1");
    const TgzFormulaError formula = TgzAccountfieldsSet::FormulaProblem(field);
    if (!formula.IsEmpty())
        return RefuseFormula(formula);
    // Other items' formulas read this one by its name and type.
    const QString readers =
        field.Id == 0 ? QString()
                      : TgzAccountfieldsSet::ChangeProblem(field, TgzAccountfieldsSet::TItemChange::Edit);
    if (!readers.isEmpty())
        return refuse(readers, "edtFieldLabel1");
    try {
        // A false return keeps the window open without a message.
        if (!FSave(field))
            return;
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // Updated only after the save, so a key given to a new item reaches Execute.
    FField = field;
    TADlgFrm::accept();
}

// The message names the place, and the cursor waits there.
void TgzAccountFieldEditFrm::RefuseFormula(const TgzFormulaError& error)
{
    ShowInfo(error.Describe());
    auto* memo = static_cast<QPlainTextEdit*>(FBinder.Control(QStringLiteral("edtFieldFormula1")));
    QTextCursor cursor = memo->textCursor();
    // The reported position is clamped into the text, so a position past the end puts the cursor
    // at the end instead of being refused by setPosition.
    cursor.setPosition(std::clamp(error.Position, 0, int(memo->toPlainText().size())));
    memo->setTextCursor(cursor);
    memo->setFocus();
}

bool TgzAccountFieldEditFrm::Execute(RgzAccountfield& field, TgzAccountfieldSave save, QWidget* owner)
{
    TgzAccountFieldEditFrm window(field, std::move(save), owner);
    if (ExecModal(window) != QDialog::Accepted)
        return false;
    // The caller's item changes only on acceptance.
    field = window.Field();
    return true;
}
