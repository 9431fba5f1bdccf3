/*
 * Fills the tables that describe certificate records: table and alias, fields, search conditions,
 * editor and search controls, required fields, rights, layouts and count links. The entries are
 * tied together by name. Each search control names a Conditions entry, and each editor control
 * names a field. ValidHint has no column; its text is one of six state names, which
 * AppendConditions turns into a validity test on c.ValidateTo, using the reminder days setting as
 * the horizon. The same state names feed the search list, the links built by InState, and the
 * lookup table in AppendValidity.
 */
#include "CertificateKind.h"

#include "EventWhere.h"
#include "KeyValue2.h"
#include "ValidityState.h"

#include <QHash>

// These six texts serve at once as ValidHint values, search list entries and keys of
// AppendValidity's table. Changing one changes what all three match.
const QString TCertificateKind::Expired = QStringLiteral("失效");
const QString TCertificateKind::Valid = QStringLiteral("有效");
const QString TCertificateKind::Forever = QStringLiteral("永久有效");
const QString TCertificateKind::Due = QStringLiteral("提醒");
const QString TCertificateKind::ThisWeek = QStringLiteral("本周");
const QString TCertificateKind::NextWeek = QStringLiteral("下周");

std::function<void(TEventWhere& where)> TCertificateKind::InState(const QString& state)
{
    // Returns a setter that narrows a search to one state; InState(Due) sets ValidHint to "提醒".
    return [state](TEventWhere& where) { where.Condition(QStringLiteral("ValidHint"))->SetAsString(state); };
}

TCertificateKind::TCertificateKind()
{
    // The code caption labels the employee code in the fields, the conditions and the editor
    // alike.
    const QString code = CodeCaption();
    using T = TFieldType;

    Table = QStringLiteral("certificates");
    // The alias must match the "c." prefixes used in the conditions and in AppendValidity.
    Alias = QStringLiteral("c");
    StandardSelects();
    Fields = {
        {QStringLiteral("Id"), T::Integer, 0, QStringLiteral("序号"), false},
        {QStringLiteral("EmpId"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpCode"), T::WideText, 20, code, true, false},
        {QStringLiteral("EmpName"), T::WideText, 30, QStringLiteral("姓名"), true, false},
        {QStringLiteral("CertCode"), T::WideText, 50, QStringLiteral("证件号码")},
        {QStringLiteral("CertName"), T::WideText, 50, QStringLiteral("证件名称")},
        {QStringLiteral("CertOrgan"), T::WideText, 50, QStringLiteral("发放机关")},
        {QStringLiteral("ValidateFrom"), T::DateTime, 0, QStringLiteral("生效日期")},
        {QStringLiteral("ValidateTo"), T::DateTime, 0, QStringLiteral("失效日期")},
        {QStringLiteral("Notes"), T::Memo, 0, QStringLiteral("备注")},
        {QStringLiteral("CertImage"), T::Blob, 0, QStringLiteral("图像"), false},
    };

    using C = TConditionKind;
    // column("CertCode") yields the one-entry list {"c.CertCode"}.
    const auto column = [](const char* name) {
        return QStringList{QStringLiteral("c.") + QLatin1String(name)};
    };
    // The keyword condition searches the employee code, the employee name, the certificate number
    // and the certificate name together. Employee code and name are searched through ej and e, not
    // through c.
    Conditions = {
        {C::Keyword,
         QStringLiteral("Keyword"),
         {QStringLiteral("ej.Code"), QStringLiteral("e.Name"), QStringLiteral("c.CertCode"),
          QStringLiteral("c.CertName")},
         QStringLiteral("关键字")},
        {C::Key, QStringLiteral("Id"), column("Id")},
        {C::Key, QStringLiteral("EmpId"), column("EmpId")},
        {C::TextContains, QStringLiteral("EmpCode"), {QStringLiteral("ej.Code")}, code},
        {C::TextContains, QStringLiteral("EmpName"), {QStringLiteral("e.Name")}, QStringLiteral("职员姓名")},
        {C::TextContains, QStringLiteral("CertCode"), column("CertCode"), QStringLiteral("证件号码")},
        {C::TextContains, QStringLiteral("CertName"), column("CertName"), QStringLiteral("证件名称")},
        {C::TextContains, QStringLiteral("CertOrgan"), column("CertOrgan"), QStringLiteral("发放机关")},
        {C::DateFrom, QStringLiteral("ValidateFrom1"), column("ValidateFrom"), QStringLiteral("生效日期")},
        // The upper bound of ValidateFrom keeps the name the stored conditions know it by.
        {C::DateTo, QStringLiteral("ValidateForm2"), column("ValidateFrom"), QStringLiteral("截止")},
        {C::DateFrom, QStringLiteral("ValidateTo1"), column("ValidateTo"), QStringLiteral("失效日期")},
        {C::DateTo, QStringLiteral("ValidateTo2"), column("ValidateTo"), QStringLiteral("截止")},
        {C::TextContains, QStringLiteral("Notes"), column("Notes"), QStringLiteral("备注")},
    };
    // ValidHint is declared here as a condition of this kind's own, with no column. Only
    // AppendConditions gives it meaning.
    OwnConditions = {{QStringLiteral("ValidHint"), T::WideText, 20, QStringLiteral("到期")}};

    // Adding and saving a certificate need the same right.
    AddRight = SaveRightCode;
    SaveRight = SaveRightCode;
    DeleteRight = DeleteRightCode;
    ListLayoutId = 25;
    FrameLayoutId = 26;
    ListReportGroup = 33;
    ListCaption = QStringLiteral("证照库");
    EditorCaption = QStringLiteral("证照");

    using E = TEditorControl;
    EditorFields = {
        {code, QStringLiteral("edtEmpCode1"), E::ReadOnly, QStringLiteral("EmpCode")},
        {QStringLiteral("姓名"), QStringLiteral("edtEmpName1"), E::ReadOnly, QStringLiteral("EmpName")},
        {QStringLiteral("证件名称"), QStringLiteral("cbxCertName1"), E::Combo, QStringLiteral("CertName"),
         QString(), -1, QStringLiteral("CertName")},
        {QStringLiteral("证件号码"), QStringLiteral("edtCertCode1"), E::Text, QStringLiteral("CertCode")},
        {QStringLiteral("发放机关"), QStringLiteral("edtCertOrgan1"), E::Text, QStringLiteral("CertOrgan")},
        {QStringLiteral("生效日期"), QStringLiteral("dtpValidateFrom1"), E::Date,
         QStringLiteral("ValidateFrom")},
        {QStringLiteral("失效日期"), QStringLiteral("dtpValidateTo1"), E::DateOrNull,
         QStringLiteral("ValidateTo")},
        {QStringLiteral("备注"), QStringLiteral("memNotes1"), E::Memo, QStringLiteral("Notes")},
        {QStringLiteral("图像"), QStringLiteral("imgCertImage1"), E::Picture, QStringLiteral("CertImage")},
    };
    // Pairs each field that must not be blank with its message.
    Required = {{QStringLiteral("CertName"), QStringLiteral("证件名称必须填写")},
                {QStringLiteral("CertCode"), QStringLiteral("证件号码必须填写")}};

    using S = TSearchControl;
    // The validity list offers the six state names plus "不限". "不限" is not a key of
    // AppendValidity's table, so it maps to TValidityState::Any.
    SearchFields = {
        {QStringLiteral("到期"),
         QStringLiteral("cbxValidHint1"),
         S::List,
         QStringLiteral("ValidHint"),
         0,
         -1,
         QString(),
         {Expired, Valid, Forever, Due, ThisWeek, NextWeek, QStringLiteral("不限")}},
        {QStringLiteral("关键字"), QStringLiteral("edtKeyword1"), S::Text, QStringLiteral("Keyword")},
        {QStringLiteral("证件名称"), QStringLiteral("cbxCertName1"), S::Combo, QStringLiteral("CertName"), 1,
         -1, QStringLiteral("CertName")},
        {QStringLiteral("证件号码"), QStringLiteral("edtCertCode1"), S::Text, QStringLiteral("CertCode"), 1},
        {QStringLiteral("发放机关"), QStringLiteral("edtCertOrgan1"), S::Text, QStringLiteral("CertOrgan"),
         2},
        {QStringLiteral("职员姓名"), QStringLiteral("edtEmpName1"), S::Text, QStringLiteral("EmpName"), 2},
        {QStringLiteral("生效日期"), QStringLiteral("dtpValidateFrom1"), S::Date,
         QStringLiteral("ValidateFrom1"), 3},
        {QStringLiteral("截止"), QStringLiteral("dtpValidateFrom2"), S::Date, QStringLiteral("ValidateForm2"),
         3},
        {QStringLiteral("失效日期"), QStringLiteral("dtpValidateTo1"), S::Date, QStringLiteral("ValidateTo1"),
         4},
        {QStringLiteral("截止"), QStringLiteral("dtpValidateTo2"), S::Date, QStringLiteral("ValidateTo2"), 4},
        {QStringLiteral("备    注"), QStringLiteral("edtNotes1"), S::Text, QStringLiteral("Notes"), 5},
    };
    // Each link pairs a label name and its caption with the InState filter for one state.
    Links = {
        {QStringLiteral("lblDue1"), QStringLiteral("到期提醒(%1)"), InState(Due)},
        {QStringLiteral("lblExpired1"), QStringLiteral("失效(%1)"), InState(Expired)},
        {QStringLiteral("lblThisWeek1"), QStringLiteral("本周到期(%1)"), InState(ThisWeek)},
        {QStringLiteral("lblNextWeek1"), QStringLiteral("下周到期(%1)"), InState(NextWeek)},
    };
}

void TCertificateKind::AppendValidity(const QString& state, TConditionBuilder& builder, const QDate& today)
{
    static const QHash<QString, TValidityState> states = {
        {Expired, TValidityState::Expired},   {Valid, TValidityState::Valid},
        {Forever, TValidityState::Unending},  {Due, TValidityState::Due},
        {ThisWeek, TValidityState::ThisWeek}, {NextWeek, TValidityState::NextWeek},
    };
    // A text not among the six names falls back to Any. The reminder days are read on every call,
    // so a changed setting applies to the next search.
    AppendValidityState(states.value(state, TValidityState::Any), QStringLiteral("c.ValidateTo"),
                        KeyValues().GetInt(ReminderDaysSetting), builder, today);
}

void TCertificateKind::AppendConditions(const TEventWhere& where, TConditionBuilder& builder) const
{
    // Only ValidHint is handled here. The date argument is left to its default.
    AppendValidity(where.Condition(QStringLiteral("ValidHint"))->AsString(), builder);
}
