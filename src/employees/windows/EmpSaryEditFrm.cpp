/*
 * Edits the wage block of one employee's hiring record: two grades, each with a numeric standard,
 * and a salary account. A TFormBinder lays out and fills the combo and text boxes. SetEmpjoin
 * keeps the whole record and loads five fields into the boxes, turning the standards into text
 * with StandardText. accept copies the boxes back, parses the standards with ReadStandard and
 * passes the record to the save callback, closing the window only when that callback reports
 * success. Execute and ExecuteFor build the window on the stack and run it modally.
 */
#include "EmpSaryEditFrm.h"

#include "ComboBox.h"
#include "DatabaseError.h"
#include "EmployeeSet.h"
#include "Operator.h"
#include "PickListSet.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The right number ExecuteFor passes to RequireRight. The positions after it select pick lists
// from PickLists(), one list per grade or standard combo.
constexpr int EditRight = 9;
constexpr int GangchiList = 25;
constexpr int GangchiStandardList = 26;
constexpr int JinengList = 27;
constexpr int JinengStandardList = 28;

// Turns one pick list into combo items. The constructor reads the lists, so a list changed later
// appears only in windows built after the change.
QStringList PickList(int position)
{
    return TComboBox::ListItems(PickLists().GetList(position));
}

} // namespace

// The binder's field names (Gangchi, GangchiBZ and the rest) are the keys SetEmpjoin loads and
// CopyFieldsToRecord reads. Its control names are the ones FBinder.Control looks up to move the
// focus to a box.
TEmpSaryEditFrm::TEmpSaryEditFrm(QWidget* owner)
    : TADlgFrm(owner),
      FBinder({{QStringLiteral("岗次"), QStringLiteral("cbxGangchi1"), TFieldKind::Combo,
                QStringLiteral("Gangchi"), 200, PickList(GangchiList)},
               {QStringLiteral("岗次标准"), QStringLiteral("cbxGangchiBZ1"), TFieldKind::Combo,
                QStringLiteral("GangchiBZ"), 200, PickList(GangchiStandardList)},
               {QStringLiteral("技能"), QStringLiteral("cbxJineng1"), TFieldKind::Combo,
                QStringLiteral("Jineng"), 200, PickList(JinengList)},
               {QStringLiteral("技能标准"), QStringLiteral("cbxJinengBZ1"), TFieldKind::Combo,
                QStringLiteral("JinengBZ"), 200, PickList(JinengStandardList)},
               {QStringLiteral("工资帐号"), QStringLiteral("edtBankId1"), TFieldKind::Text,
                QStringLiteral("BankId"), 200}},
              QStringLiteral("empjoin"))
{
    setObjectName(QStringLiteral("EmpSaryEditFrm"));
    setWindowTitle(QStringLiteral("修改"));
    OkBtn1()->setText(QStringLiteral("确定"));
    HelpBtn1()->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addLayout(FBinder.Build(ClientArea()));
}

// The whole record is kept, so fields this window does not show reach the save unchanged. Only the
// five bound fields are loaded into boxes.
void TEmpSaryEditFrm::SetEmpjoin(const REmpjoin& empjoin)
{
    FEmpjoin = empjoin;
    FBinder.Load(QVariantMap{{QStringLiteral("Gangchi"), empjoin.Gangchi},
                             {QStringLiteral("GangchiBZ"), StandardText(empjoin.GangchiBZ)},
                             {QStringLiteral("Jineng"), empjoin.Jineng},
                             {QStringLiteral("JinengBZ"), StandardText(empjoin.JinengBZ)},
                             {QStringLiteral("BankId"), empjoin.BankId}});
}

// The texts are copied before the standards are parsed. Because of &&, a bad grade standard stops
// before the skill standard is read: JinengBZ keeps its old value and false makes accept save
// nothing.
bool TEmpSaryEditFrm::CopyFieldsToRecord()
{
    const QVariantMap values = FBinder.Values();
    FEmpjoin.Gangchi = values.value(QStringLiteral("Gangchi")).toString();
    FEmpjoin.Jineng = values.value(QStringLiteral("Jineng")).toString();
    FEmpjoin.BankId = values.value(QStringLiteral("BankId")).toString();
    return ReadStandard(values.value(QStringLiteral("GangchiBZ")).toString(), QStringLiteral("岗次标准"),
                        FBinder.Control(QStringLiteral("cbxGangchiBZ1")), FEmpjoin.GangchiBZ) &&
           ReadStandard(values.value(QStringLiteral("JinengBZ")).toString(), QStringLiteral("技能标准"),
                        FBinder.Control(QStringLiteral("cbxJinengBZ1")), FEmpjoin.JinengBZ);
}

// The window stays open in four cases: a standard is not a number, no callback is set, the
// callback returns false, or the callback throws EDatabaseError, whose message is then shown.
void TEmpSaryEditFrm::accept()
{
    if (!CopyFieldsToRecord() || !FOnSave)
        return;
    try {
        if (FOnSave(FEmpjoin))
            TADlgFrm::accept();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}

bool TEmpSaryEditFrm::Execute(const REmpjoin& empjoin, TEmpjoinSave onSave, QWidget* owner)
{
    TEmpSaryEditFrm window(owner);
    window.SetEmpjoin(empjoin);
    // An empty callback is replaced by SaveWageInfo here, so a window run through Execute always
    // has something to save with.
    window.SetOnSave(onSave ? std::move(onSave) : TEmpjoinSave(&TEmployeeSet::SaveWageInfo));
    return ExecModal(window) == QDialog::Accepted;
}

bool TEmpSaryEditFrm::ExecuteFor(int empId, TEmpjoinSave onSave, QWidget* owner)
{
    // Nothing is loaded or shown when the operator lacks the right.
    if (!CurrentOperator().RequireRight(EditRight, false))
        return false;
    REmpjoin empjoin;
    // Without a stored row the record stays empty and the save inserts one.
    TEmployeeSet::LoadEmpjoin(empId, empjoin);
    // Both ids are set to the employee's id. A record that was not found therefore still names the
    // employee it belongs to.
    empjoin.EmpId = empId;
    empjoin.Id = empId;
    return Execute(empjoin, std::move(onSave), owner);
}

QString StandardText(const QVariant& standard)
{
    // The C locale and 15 significant digits give the same text on every system, and ReadStandard
    // parses it back the same way: 1500 shows as "1500" and 2.5 as "2.5".
    return standard.isNull() ? QString() : QLocale::c().toString(standard.toDouble(), 'g', 15);
}

bool ReadStandard(const QString& text, const QString& label, QWidget* box, QVariant& standard)
{
    // Blank input becomes a null standard. For example, " 2.5 " trims to "2.5" and gives 2.5,
    // while "abc" fails the number check and keeps the focus on the box.
    const QString typed = text.trimmed();
    bool isNumber = false;
    const double value = QLocale::c().toDouble(typed, &isNumber);
    if (!typed.isEmpty() && !isNumber) {
        ShowInfo(QStringLiteral("%1 \"%2\" 不是有效的数字").arg(label, typed));
        box->setFocus();
        return false;
    }
    standard = typed.isEmpty() ? QVariant() : QVariant(value);
    return true;
}
