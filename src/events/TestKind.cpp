/*
 * Describes the assessment kind to the generic event code. It sets the table and its alias, the
 * stored fields, the search conditions and the SQL columns they test, and the rights, layouts and
 * captions. It also sets the controls of the editor and the search panel. Everything is set in the
 * one constructor, and the same caption strings are reused across fields, conditions and controls,
 * so the list, editor and search show matching labels.
 */
#include "TestKind.h"

TTestKind::TTestKind()
{
    // Caption of the employee code. It is shared by the field, the condition and both panels, so
    // the four stay in step.
    const QString code = CodeCaption();
    const QString type = QStringLiteral("考核类别");
    const QString term = QStringLiteral("考核期间");
    const QString grade = QStringLiteral("考核等级");
    using T = TFieldType;

    // The alias r is the prefix the column lambda below adds to every condition on this table.
    // StandardSelects is called once Table and Alias are set.
    Table = QStringLiteral("tests");
    Alias = QStringLiteral("r");
    StandardSelects();
    Fields = {
        {QStringLiteral("Id"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpId"), T::Integer, 0, QString(), false},
        {QStringLiteral("EmpCode"), T::WideText, 20, code, true, false},
        {QStringLiteral("EmpName"), T::WideText, 30, QStringLiteral("姓名"), true, false},
        {QStringLiteral("TesType"), T::WideText, 50, type},
        {QStringLiteral("TesTerm"), T::WideText, 50, term},
        {QStringLiteral("Testday"), T::DateTime, 0, QStringLiteral("考核日期")},
        {QStringLiteral("Tesmark"), T::Float, 0, QStringLiteral("考核成绩")},
        {QStringLiteral("Tesgrade"), T::WideText, 50, grade},
        {QStringLiteral("TesOpinion"), T::Memo, 0, QStringLiteral("考核评价")},
        {QStringLiteral("Tesman"), T::WideText, 50, QStringLiteral("考核人")},
        {QStringLiteral("Tesnote"), T::WideText, 50, QStringLiteral("备注")},
    };

    using C = TConditionKind;
    // Turns a column name into the one-entry column list a condition takes; for example, Tesmark
    // gives r.Tesmark.
    const auto column = [](const char* name) {
        return QStringList{QStringLiteral("r.") + QLatin1String(name)};
    };
    // The employee code and name are tested on ej.Code and e.Name, which are columns outside table
    // r. Testday1/Testday2 and Tesmark1/Tesmark2 each put a lower and an upper bound on one
    // column, so a search can fill either end or both. TesType, Tesgrade and Tesman must match
    // whole, while the other texts match any part.
    Conditions = {
        {C::Key, QStringLiteral("Id"), column("Id")},
        {C::Key, QStringLiteral("EmpId"), column("EmpId")},
        {C::TextContains, QStringLiteral("EmpCode"), {QStringLiteral("ej.Code")}, code},
        {C::TextContains, QStringLiteral("EmpName"), {QStringLiteral("e.Name")}, QStringLiteral("姓名")},
        {C::TextEquals, QStringLiteral("TesType"), column("TesType"), type},
        {C::TextContains, QStringLiteral("TesTerm"), column("TesTerm"), term},
        {C::DateFrom, QStringLiteral("Testday1"), column("Testday"), QStringLiteral("考核日期")},
        {C::DateTo, QStringLiteral("Testday2"), column("Testday"), QStringLiteral("截止日期")},
        {C::NumberFrom, QStringLiteral("Tesmark1"), column("Tesmark"), QStringLiteral("考核成绩")},
        {C::NumberTo, QStringLiteral("Tesmark2"), column("Tesmark"), QStringLiteral("至")},
        {C::TextEquals, QStringLiteral("Tesgrade"), column("Tesgrade"), grade},
        {C::TextContains, QStringLiteral("TesOpinion"), column("TesOpinion"), QStringLiteral("考核评价")},
        {C::TextEquals, QStringLiteral("Tesman"), column("Tesman"), QStringLiteral("考核人")},
        {C::TextContains, QStringLiteral("Tesnote"), column("Tesnote"), QStringLiteral("备注")},
    };

    // Adding and saving share right 41; deleting needs right 40.
    AddRight = SaveRightCode;
    SaveRight = SaveRightCode;
    DeleteRight = DeleteRightCode;
    ListLayoutId = 24;
    FrameLayoutId = 36;
    ListReportGroup = 32;
    RecordReportGroup = 31;
    ListCaption = QStringLiteral("考核记录");
    EditorCaption = QStringLiteral("考核");

    using E = TEditorControl;
    // Code and name are read-only controls. The category, period and grade combos each pass their
    // caption as the last value. The assessor combo passes AssessorList in the slot where those
    // have -1.
    EditorFields = {
        {code, QStringLiteral("edtEmpCode1"), E::ReadOnly, QStringLiteral("EmpCode")},
        {QStringLiteral("职员"), QStringLiteral("edtEmpName1"), E::ReadOnly, QStringLiteral("EmpName")},
        {QStringLiteral("考核日期"), QStringLiteral("dtpTestday1"), E::Date, QStringLiteral("Testday")},
        {type, QStringLiteral("cbxTesType1"), E::Combo, QStringLiteral("TesType"), QString(), -1, QString(),
         type},
        {term, QStringLiteral("cbxTesTerm1"), E::Combo, QStringLiteral("TesTerm"), QString(), -1, QString(),
         term},
        {QStringLiteral("考核成绩"), QStringLiteral("edtTesmark1"), E::Number, QStringLiteral("Tesmark")},
        {grade, QStringLiteral("cbxTesgrade1"), E::Combo, QStringLiteral("Tesgrade"), QString(), -1,
         QString(), grade},
        {QStringLiteral("考核人"), QStringLiteral("cbxTesman1"), E::Combo, QStringLiteral("Tesman"),
         QString(), AssessorList},
        {QStringLiteral("备注"), QStringLiteral("edtTesnote1"), E::Text, QStringLiteral("Tesnote")},
        {QStringLiteral("考核评价"), QStringLiteral("memTesOpinion1"), E::Memo, QStringLiteral("TesOpinion")},
    };
    // Only the category is listed as required, with this message for it.
    Required = {{QStringLiteral("TesType"), QStringLiteral("类别必须填写")}};
    DeleteConfirmText = QStringLiteral("\r\n确定要撤消该记录吗?\t");
    DeleteMovesTo = {1, -1};
    // %1 is a QString argument placeholder, filled in when the list delete asks.
    ListDeleteConfirmText = QStringLiteral("\r\n确定要删除%1的信息吗?\t");

    using S = TSearchControl;
    // Each search control names a condition, not a field: the date and mark controls point at the
    // bound conditions ending in 1 and 2. The number after the condition name is 1 for the three
    // combos, 2 for evaluation, assessor and note, and 3 for the two mark bounds.
    SearchFields = {
        {code, QStringLiteral("edtEmpCode1"), S::Text, QStringLiteral("EmpCode")},
        {QStringLiteral("职员姓名"), QStringLiteral("edtEmpName1"), S::Text, QStringLiteral("EmpName")},
        {QStringLiteral("考核日期"), QStringLiteral("dtpTestday1"), S::Date, QStringLiteral("Testday1")},
        {QStringLiteral("截止日期"), QStringLiteral("dtpTestday2"), S::Date, QStringLiteral("Testday2")},
        {type,
         QStringLiteral("cbxTesType1"),
         S::Combo,
         QStringLiteral("TesType"),
         1,
         -1,
         QString(),
         {},
         type},
        {term,
         QStringLiteral("cbxTesTerm1"),
         S::Combo,
         QStringLiteral("TesTerm"),
         1,
         -1,
         QString(),
         {},
         term},
        {grade,
         QStringLiteral("cbxTesgrade1"),
         S::Combo,
         QStringLiteral("Tesgrade"),
         1,
         -1,
         QString(),
         {},
         grade},
        {QStringLiteral("考核评价"), QStringLiteral("edtTesOpinion1"), S::Text, QStringLiteral("TesOpinion"),
         2},
        {QStringLiteral("考 核 人"), QStringLiteral("cbxTesman1"), S::Combo, QStringLiteral("Tesman"), 2,
         AssessorList},
        {QStringLiteral("备    注"), QStringLiteral("edtTesnote1"), S::Text, QStringLiteral("Tesnote"), 2},
        {QStringLiteral("考核成绩"), QStringLiteral("edtTesmark1"), S::Number, QStringLiteral("Tesmark1"), 3},
        {QStringLiteral("至"), QStringLiteral("edtTesmark2"), S::Number, QStringLiteral("Tesmark2"), 3},
    };
}
