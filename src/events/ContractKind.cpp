/*
 * Sets up the labour-contract kind: the contracts table with employee columns joined in, the
 * listed fields, search conditions, editor and search controls, count links and the filters on the
 * end date c.Invalidate. InState returns setters of the InvalidHint condition, used by the Links
 * here and by CountState. AppendConditions turns that condition and Validays into SQL through
 * AppendValidity, and CalculateFields fills the derived Validays of a row.
 */
#include "ContractKind.h"

#include "EventWhere.h"
#include "KeyValue2.h"
#include "ValidityState.h"
#include "qxLib.h"

#include <QHash>

// These texts are both what the search list and links put into InvalidHint and the keys
// AppendValidity maps to states, so each must stay identical in both roles.
const QString TContractKind::Expired = QStringLiteral("失效");
const QString TContractKind::Valid = QStringLiteral("有效");
const QString TContractKind::Due = QStringLiteral("提醒");
const QString TContractKind::OpenEnded = QStringLiteral("无固定期限");
const QString TContractKind::ThisWeek = QStringLiteral("本周到期");
const QString TContractKind::NextWeek = QStringLiteral("下周到期");

std::function<void(TEventWhere& where)> TContractKind::InState(const QString& state)
{
    // The state is captured by value, so the setter outlives the caller's string; it only fills
    // InvalidHint, which AppendConditions later turns into SQL.
    return
        [state](TEventWhere& where) { where.Condition(QStringLiteral("InvalidHint"))->SetAsString(state); };
}

TContractKind::TContractKind()
{
    const QString code = CodeCaption();
    using T = TFieldType;

    // KeyColumn names ContractId, the key that RContract and the set's IdFld also use.
    Table = QStringLiteral("contracts");
    KeyColumn = QStringLiteral("ContractId");
    Alias = QStringLiteral("c");
    // The extra employee columns come back under the aliases EmpSex to EmpIdCode, which the
    // matching Fields entries below must repeat.
    StandardSelects(QStringLiteral("e.Sex as EmpSex, e.Birthday as EmpBirthday, e.Diploma as EmpDiploma, "
                                   "e.Folk as EmpFolk, e.IsMry as EmpIsMry, e.Address as EmpAddress, "
                                   "ej.JoinDate as EmpJoinDate, e.IdCode as EmpIdCode"));
    Fields = {
        // Shown under a Chinese caption: a bare column name would be the one English heading.
        {QStringLiteral("ContractId"), T::Integer, 0, QStringLiteral("合同序号")},
        {QStringLiteral("EmpId"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpCode"), T::WideText, 50, code, true, false},
        {QStringLiteral("EmpName"), T::WideText, 50, QStringLiteral("姓名"), true, false},
        {QStringLiteral("EmpSex"), T::WideText, 20, QStringLiteral("性别"), true, false},
        {QStringLiteral("EmpBirthday"), T::DateTime, 0, QStringLiteral("出生年月"), true, false},
        {QStringLiteral("EmpDiploma"), T::WideText, 50, QStringLiteral("文化程度"), true, false},
        {QStringLiteral("EmpFolk"), T::WideText, 50, QStringLiteral("民族"), true, false},
        {QStringLiteral("EmpIsMry"), T::WideText, 50, QStringLiteral("婚姻状况"), true, false},
        {QStringLiteral("EmpAddress"), T::WideText, 150, QStringLiteral("家庭住址"), true, false},
        {QStringLiteral("EmpJoinDate"), T::DateTime, 0, QStringLiteral("录用时间"), true, false},
        {QStringLiteral("EmpIdCode"), T::WideText, 50, QStringLiteral("身份证号"), true, false},
        {QStringLiteral("ContractNo"), T::WideText, 50, QStringLiteral("合同编号")},
        {QStringLiteral("ContractName"), T::WideText, 50, QStringLiteral("合同名称")},
        {QStringLiteral("ContractType"), T::WideText, 50, QStringLiteral("合同类型")},
        {QStringLiteral("Signdate"), T::DateTime, 0, QStringLiteral("签订日期")},
        {QStringLiteral("Validate"), T::DateTime, 0, QStringLiteral("生效日期")},
        {QStringLiteral("Invalidate"), T::DateTime, 0, QStringLiteral("失效日期")},
        {QStringLiteral("Contractmarks"), T::Memo, 0, QStringLiteral("备注")},
        {QStringLiteral("Validays"), T::Integer, 0, QStringLiteral("有效期"), true, false, true},
    };

    using C = TConditionKind;
    // Builds a from/to condition pair over one column, named after it with 1 and 2: "Signdate"
    // gives Signdate1 (DateFrom) and Signdate2 (DateTo), the names TContractWhere and the date
    // search controls look up.
    const auto dates = [](const char* column, const char* name, const QString& label) {
        const QString c = QStringLiteral("c.") + QLatin1String(column);
        const QString n = QLatin1String(name);
        return QList<TEventCondition>{{C::DateFrom, n + u'1', {c}, label},
                                      {C::DateTo, n + u'2', {c}, QStringLiteral("截止")}};
    };
    // The keyword is matched against the employee's code and name and the contract's number and
    // name.
    Conditions = {
        {C::Keyword,
         QStringLiteral("Keyword"),
         {QStringLiteral("ej.Code"), QStringLiteral("e.Name"), QStringLiteral("c.ContractNo"),
          QStringLiteral("c.ContractName")},
         QStringLiteral("关键字")},
        {C::Key, QStringLiteral("Id"), {QStringLiteral("c.ContractId")}},
        {C::Key, QStringLiteral("EmpId"), {QStringLiteral("c.EmpId")}},
        {C::TextContains, QStringLiteral("EmpCode"), {QStringLiteral("ej.Code")}, code},
        {C::TextContains, QStringLiteral("EmpName"), {QStringLiteral("e.Name")}, QStringLiteral("职员姓名")},
        {C::TextContains,
         QStringLiteral("ContractNo"),
         {QStringLiteral("c.ContractNo")},
         QStringLiteral("合同编号")},
        {C::TextContains,
         QStringLiteral("ContractName"),
         {QStringLiteral("c.ContractName")},
         QStringLiteral("合同名称")},
        {C::TextEquals,
         QStringLiteral("ContractType"),
         {QStringLiteral("c.ContractType")},
         QStringLiteral("合同类型")},
    };
    Conditions << dates("Signdate", "Signdate", QStringLiteral("签订日期"))
               << dates("Validate", "Validate", QStringLiteral("生效日期"))
               << dates("Invalidate", "Invalidate", QStringLiteral("失效日期"));
    Conditions << TEventCondition{C::TextContains,
                                  QStringLiteral("Contractmarks"),
                                  {QStringLiteral("c.Contractmarks")},
                                  QStringLiteral("备注")};
    // These two have no column here; AppendConditions reads them and writes their SQL itself.
    OwnConditions = {
        {QStringLiteral("Validays"), T::Integer, 0, QStringLiteral("有效期")},
        {QStringLiteral("InvalidHint"), T::WideText, 20, QStringLiteral("到期")},
    };

    // Adding and saving share one right code.
    AddRight = EditRight;
    SaveRight = EditRight;
    DeleteRight = DeleteRightCode;
    ListLayoutId = 15;
    FrameLayoutId = 31;
    ListReportGroup = 20;
    RecordReportGroup = 21;
    ListCaption = QStringLiteral("合同查询");
    EditorCaption = QStringLiteral("合同");

    using E = TEditorControl;
    // Code and name are read-only since they come with the employee; DateOrNull lets the end date
    // stay empty for an open-ended contract.
    EditorFields = {
        {code, QStringLiteral("edtEmpCode1"), E::ReadOnly, QStringLiteral("EmpCode")},
        {QStringLiteral("姓名"), QStringLiteral("edtEmpName1"), E::ReadOnly, QStringLiteral("EmpName")},
        {QStringLiteral("合同编号"), QStringLiteral("edtContractNo1"), E::Text, QStringLiteral("ContractNo")},
        {QStringLiteral("合同名称"), QStringLiteral("cbxContractName1"), E::Combo,
         QStringLiteral("ContractName"), QString(), -1, QStringLiteral("ContractName")},
        {QStringLiteral("合同类型"), QStringLiteral("cbxContractType1"), E::Combo,
         QStringLiteral("ContractType"), QString(), -1, QStringLiteral("ContractType")},
        {QStringLiteral("签订日期"), QStringLiteral("dtpSigndate1"), E::Date, QStringLiteral("Signdate")},
        {QStringLiteral("生效日期"), QStringLiteral("dtpValidate1"), E::Date, QStringLiteral("Validate")},
        {QStringLiteral("失效日期"), QStringLiteral("dtpInvalidate1"), E::DateOrNull,
         QStringLiteral("Invalidate")},
        {QStringLiteral("合同描述"), QStringLiteral("memContractmarks1"), E::Memo,
         QStringLiteral("Contractmarks")},
    };
    // ContractType is required here, and the importer demands it as well.
    Required = {{QStringLiteral("ContractType"), QStringLiteral("类别必须填写")}};

    using S = TSearchControl;
    // The validity list offers four states and "不限", which is no key of AppendValidity's map and
    // so adds no condition; ThisWeek and NextWeek are reached through the links below instead.
    SearchFields = {
        {QStringLiteral("到期"),
         QStringLiteral("cbxInvalidHint1"),
         S::List,
         QStringLiteral("InvalidHint"),
         0,
         -1,
         QString(),
         {Expired, Valid, Due, OpenEnded, QStringLiteral("不限")}},
        {QStringLiteral("关键字"), QStringLiteral("edtKeyword1"), S::Text, QStringLiteral("Keyword")},
        {code, QStringLiteral("edtEmpCode1"), S::Text, QStringLiteral("EmpCode"), 1},
        {QStringLiteral("职员姓名"), QStringLiteral("edtEmpName1"), S::Text, QStringLiteral("EmpName"), 1},
        {QStringLiteral("合同类型"), QStringLiteral("cbxContractType1"), S::Combo,
         QStringLiteral("ContractType"), 2, -1, QStringLiteral("ContractType")},
        {QStringLiteral("合同名称"), QStringLiteral("cbxContractName1"), S::Combo,
         QStringLiteral("ContractName"), 2, -1, QStringLiteral("ContractName")},
        {QStringLiteral("备    注"), QStringLiteral("edtContractmarks1"), S::Text,
         QStringLiteral("Contractmarks"), 2},
        {QStringLiteral("签订日期"), QStringLiteral("dtpSigndate1"), S::Date, QStringLiteral("Signdate1"), 3},
        {QStringLiteral("截止"), QStringLiteral("dtpSigndate2"), S::Date, QStringLiteral("Signdate2"), 3},
        {QStringLiteral("生效日期"), QStringLiteral("dtpValidate1"), S::Date, QStringLiteral("Validate1"), 4},
        {QStringLiteral("截止"), QStringLiteral("dtpValidate2"), S::Date, QStringLiteral("Validate2"), 4},
        {QStringLiteral("失效日期"), QStringLiteral("dtpInvalidate1"), S::Date, QStringLiteral("Invalidate1"),
         5},
        {QStringLiteral("截止"), QStringLiteral("dtpInvalidate2"), S::Date, QStringLiteral("Invalidate2"), 5},
    };
    // Each link pairs a label text holding its count at %1 with the InState setter for its state;
    // CountState counts the same way.
    Links = {
        {QStringLiteral("lblThisWeek1"), QStringLiteral("本周到期(%1)"), InState(ThisWeek)},
        {QStringLiteral("lblNextWeek1"), QStringLiteral("下周到期(%1)"), InState(NextWeek)},
        {QStringLiteral("lblExpired1"), QStringLiteral("失效(%1)"), InState(Expired)},
        {QStringLiteral("lblValid1"), QStringLiteral("有效(%1)"), InState(Valid)},
        {QStringLiteral("lblOpenEnded1"), QStringLiteral("无固定期限(%1)"), InState(OpenEnded)},
    };
}

void TContractKind::AppendValidity(const QString& state, TConditionBuilder& builder, const QDate& today)
{
    // Built once; any text not listed maps to TValidityState::Any.
    static const QHash<QString, TValidityState> states = {
        {Expired, TValidityState::Expired},   {Valid, TValidityState::Valid},
        {Due, TValidityState::Due},           {OpenEnded, TValidityState::Unending},
        {ThisWeek, TValidityState::ThisWeek}, {NextWeek, TValidityState::NextWeek},
    };
    // The reminder days are read from setting 122 on each call, so a changed setting applies to
    // the next query.
    AppendValidityState(states.value(state, TValidityState::Any), QStringLiteral("c.Invalidate"),
                        KeyValues().GetInt(ReminderDaysSetting), builder, today);
}

void TContractKind::AppendConditions(const TEventWhere& where, TConditionBuilder& builder) const
{
    // A filled Validays keeps rows whose days from today to c.Invalidate exceed it: with 30, a
    // contract ending 31 days from today passes and one ending in 30 does not.
    const TField* days = where.Condition(QStringLiteral("Validays"));
    if (!days->IsNull()) {
        const TDatabase& db = Db();
        builder.Append(
            QStringLiteral(" and %1 > %2")
                .arg(db.DaysBetween(db.DateLiteral(QDate::currentDate()), QStringLiteral("c.Invalidate")))
                .arg(days->AsInteger()));
    }
    // Called whatever the state holds; AppendValidity adds nothing for an unknown one.
    AppendValidity(where.Condition(QStringLiteral("InvalidHint"))->AsString(), builder);
}

void TContractKind::CalculateFields(TDataSet& rows) const
{
    const TField& from = rows.FieldByName(QStringLiteral("Validate"));
    const TField& to = rows.FieldByName(QStringLiteral("Invalidate"));
    // Either date missing leaves Validays as it was, so an open-ended contract gets none.
    if (from.IsNull() || to.IsNull())
        return;
    // Both ends count: from the 1st to the 31st of a month, daysTo gives 30 and Validays 31.
    rows.FieldByName(QStringLiteral("Validays")).SetAsInteger(from.AsDate().daysTo(to.AsDate()) + 1);
}
