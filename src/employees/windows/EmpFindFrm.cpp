/*
 * Builds and runs a modal advanced-search dialog for employees, spread over three tabs, and turns
 * whatever the user filled in into a TEmployeeWhere condition. Each box is made by a helper that
 * registers it, together with a pointer to its TEmployeeWhere field, in FTexts, FNumbers or
 * FDates. FillWhere then walks those lists in one pass and sets only the fields whose boxes hold a
 * value. "确定" builds the condition and passes it to the apply callback, and the dialog closes only
 * when that callback accepts it or none was given. ReportFound is a separate helper that reports
 * an empty search result.
 */
#include "EmpFindFrm.h"

#include "ComboBox.h"
#include "ConvertError.h"
#include "Edit.h"
#include "EmployeeChoices.h"
#include "EmployeeSet.h"
#include "WidgetPrompter.h"
#include "WindowMessages.h"
#include "WorkingData.h"
#include "qxDateTimePicker.h"
#include "qxLib.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int CodeLabelSetting = 125;
constexpr int DutyLabelSetting = 126;
constexpr int PartyLabelSetting = 127;
constexpr int EmployTypeLabelSetting = 128;

constexpr int FolkList = 0;
constexpr int DiplomaList = 1;
constexpr int DutyList = 2;
constexpr int JobTitleList = 3;
constexpr int MarryList = 4;
constexpr int ComeFromList = 5;
constexpr int PartyList = 6;
constexpr int DegreeList = 7;
constexpr int EmployTypeList = 8;
constexpr int DisTypeList = 13;
constexpr int NoPickList = -1;

constexpr int BoxWidth = 150;
constexpr int NumberWidth = 44;
constexpr int DateWidth = 118;

// Returns the numbers from `from` to `to` inclusive as text, in order. For example, Numbers(1, 12)
// gives "1" to "12", and an empty list when from is greater than to.
QStringList Numbers(int from, int to)
{
    QStringList numbers;
    for (int n = from; n <= to; ++n)
        numbers << QString::number(n);
    return numbers;
}

// Label and box pairs, two to a row, filled in reading order.
class TFindGrid
{
public:
    // Column 2 is an empty spacer that keeps the left and right pairs apart. Labels sit in columns
    // 0 and 3, and their boxes in columns 1 and 4.
    explicit TFindGrid(QWidget* page) : FPage(page), FGrid(new QGridLayout(page))
    {
        FGrid->setHorizontalSpacing(6);
        FGrid->setVerticalSpacing(6);
        FGrid->setColumnMinimumWidth(2, 24);
    }

    QLabel* Add(const QString& caption, QWidget* control) { return Add(caption, {control}, {}); }

    // A box followed by the words and boxes after it on the same line: "年龄" [ ] "-" [ ] "岁".
    QLabel* Add(const QString& caption, const QList<QWidget*>& controls, const QStringList& words)
    {
        auto* label = new QLabel(caption, FPage);
        label->setBuddy(controls.first());
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        for (int i = 0; i < controls.size(); ++i) {
            line->addWidget(controls[i]);
            if (i < words.size())
                line->addWidget(new QLabel(words[i], FPage));
        }
        line->addStretch(1);
        // FCell counts the pairs placed so far, two per row. For example, the fifth pair (FCell 4)
        // lands in row 2, column 0, and the sixth lands in row 2, column 3.
        const int row = FCell / 2;
        const int column = FCell % 2 * 3;
        FGrid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
        FGrid->addLayout(line, row, column + 1);
        ++FCell;
        return label;
    }

    // Spans columns 1 to 4 of a fresh row. An odd FCell is first rounded up, so a half-filled row
    // is left as it is. For example, FCell 5 becomes 6, the control goes in row 3, and FCell ends
    // at 8.
    void AddWhole(QWidget* control)
    {
        FCell += FCell % 2;
        FGrid->addWidget(control, FCell / 2, 1, 1, 4);
        FCell += 2;
    }

    // Puts the stretch on a row below the filled ones, so extra height collects under the grid and
    // not between its rows.
    void Finish() { FGrid->setRowStretch(FCell / 2 + 1, 1); }

private:
    QWidget* FPage;
    QGridLayout* FGrid;
    int FCell = 0;
};

// Precondition: the control is either a combo box or a line edit. The non-combo case is cast
// without a check.
QString TextOf(const QWidget* control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return static_cast<const QLineEdit*>(control)->text();
}

} // namespace

TEmpFindFrm::TEmpFindFrm(TEmpFindApply apply, QWidget* owner) : TADlgFrm(owner), FApply(std::move(apply))
{
    setObjectName(QStringLiteral("EmpFindFrm"));
    setWindowTitle(QStringLiteral("查找"));
    OkBtn1()->setText(QStringLiteral("确定"));
    HelpBtn1()->hide();

    auto* title = new QLabel(QStringLiteral("高级查找"), ClientArea());
    title->setObjectName(QStringLiteral("lblTitle1"));
    QFont font = title->font();
    font.setBold(true);
    font.setPixelSize(16);
    title->setFont(font);

    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(BuildCommonPage(), QStringLiteral("常见项目"));
    PageControl1->addTab(BuildDeparturePage(), QStringLiteral("离职人员"));
    PageControl1->addTab(BuildMorePage(), QStringLiteral("更多"));

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(10, 8, 10, 4);
    layout->addWidget(title);
    layout->addWidget(PageControl1);

    // A box takes no more than its condition holds.
    const TEmployeeWhere declared;
    for (const TTextBox& box : FTexts) {
        const int size = (declared.*box.Field)->Size();
        if (auto* combo = qobject_cast<QComboBox*>(box.Control); combo && combo->isEditable())
            combo->lineEdit()->setMaxLength(size);
        else if (auto* edit = qobject_cast<QLineEdit*>(box.Control))
            edit->setMaxLength(size);
    }
}

// Registers the box with its condition field, so that FillWhere and the length limit in the
// constructor both pick it up.
QLineEdit* TEmpFindFrm::TextBox(const char* name, TField* TEmployeeWhere::*field, QWidget* parent)
{
    auto* edit = new TqxEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(BoxWidth);
    FTexts.push_back({edit, field});
    return edit;
}

// A null field leaves the combo out of FTexts. The birth month and day combos rely on this,
// because FillWhere reads them by index and not by text.
QComboBox* TEmpFindFrm::ComboBox(const char* name, TField* TEmployeeWhere::*field, QWidget* parent,
                                 int pickList, const QStringList& items)
{
    auto* combo = new TComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setFixedWidth(BoxWidth);
    // Pick lists may be typed into; the fixed choices are all there is.
    combo->setEditable(pickList != NoPickList);
    if (pickList != NoPickList)
        combo->BindPickList(pickList);
    combo->addItems(items);
    // Starts with no selection. The empty text this gives means "no condition" in FillWhere.
    combo->setCurrentIndex(-1);
    if (field)
        FTexts.push_back({combo, field});
    return combo;
}

// Three digits at most, so any value fits in 0 to 999. FillWhere ignores zero.
TqxEdit* TEmpFindFrm::NumberBox(const char* name, TField* TEmployeeWhere::*field, QWidget* parent)
{
    auto* edit = new TqxEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditType(TEditType::Integer);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaxLength(3);
    edit->setFixedWidth(NumberWidth);
    FNumbers.push_back({edit, field});
    return edit;
}

TqxDateTimePicker* TEmpFindFrm::DateBox(const char* name, TField* TEmployeeWhere::*field, QWidget* parent)
{
    auto* picker = new TqxDateTimePicker(parent);
    picker->setObjectName(QLatin1String(name));
    // The date starts cleared behind its checkbox. FillWhere skips a picker whose date is null.
    picker->SetShowCheckbox(true);
    picker->SetAsDate(QVariant());
    picker->setFixedWidth(DateWidth);
    FDates.push_back({picker, field});
    return picker;
}

QWidget* TEmpFindFrm::BuildCommonPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    TFindGrid grid(page);
    // Labels given an empty caption here get their text from RefreshLabels, which runs at the end
    // of this method once all four labels exist.
    lblCode1 = grid.Add(QString(), TextBox("edtCode1", &TEmployeeWhere::CodeFld, page));
    lblCode1->setObjectName(QStringLiteral("lblCode1"));
    grid.Add(QStringLiteral("姓名"), TextBox("edtName1", &TEmployeeWhere::NameFld, page));
    edtDept1 = new TEdit(page);
    edtDept1->setObjectName(QStringLiteral("edtDept1"));
    edtDept1->SetKind(TLookupKind::Department);
    edtDept1->setFixedWidth(BoxWidth);
    grid.Add(QStringLiteral("部门"), edtDept1);
    grid.Add(QStringLiteral("性别"), ComboBox("cbxSex1", &TEmployeeWhere::SexFld, page, NoPickList,
                                              {QStringLiteral("男"), QStringLiteral("女")}));
    lblEmployType1 =
        grid.Add(QString(), ComboBox("cbxEmployType1", &TEmployeeWhere::EmployTypeFld, page, EmployTypeList));
    lblEmployType1->setObjectName(QStringLiteral("lblEmployType1"));
    lblDuty1 = grid.Add(QString(), ComboBox("cbxDuty1", &TEmployeeWhere::DutyFld, page, DutyList));
    lblDuty1->setObjectName(QStringLiteral("lblDuty1"));
    grid.Add(QStringLiteral("聘用来源"),
             ComboBox("cbxComeFrom1", &TEmployeeWhere::ComeFromFld, page, ComeFromList));
    grid.Add(QStringLiteral("联系电话"), TextBox("edtTel1", &TEmployeeWhere::TelFld, page));
    grid.Add(QStringLiteral("年龄"),
             {NumberBox("edtAge1", &TEmployeeWhere::Age1Fld, page),
              NumberBox("edtAge2", &TEmployeeWhere::Age2Fld, page)},
             {QStringLiteral("-"), QStringLiteral("岁")});
    grid.Add(QStringLiteral("入职日期"),
             {DateBox("dtpJoindate1", &TEmployeeWhere::Joindate1Fld, page),
              DateBox("dtpJoindate2", &TEmployeeWhere::Joindate2Fld, page)},
             {QStringLiteral("截止")});
    grid.Add(QStringLiteral("工龄"),
             {NumberBox("edtWorkAge1", &TEmployeeWhere::WorkAge1Fld, page),
              NumberBox("edtWorkAge2", &TEmployeeWhere::WorkAge2Fld, page)},
             {QStringLiteral("-"), QStringLiteral("年")});
    grid.Add(QStringLiteral("职称"),
             ComboBox("cbxJobTitle1", &TEmployeeWhere::JobTitleFld, page, JobTitleList));
    grid.Add(QStringLiteral("婚姻"), ComboBox("cbxMarry1", &TEmployeeWhere::MarryFld, page, MarryList));
    // The month is the index plus one, so no field is bound here.
    cbxBirthMonth1 = ComboBox("cbxBirthMonth1", nullptr, page, NoPickList, Numbers(1, 12));
    cbxBirthDay1 = ComboBox("cbxBirthDay1", nullptr, page, NoPickList, Numbers(1, 31));
    for (QComboBox* combo : {cbxBirthMonth1, cbxBirthDay1})
        combo->setFixedWidth(56);
    grid.Add(QStringLiteral("生日"), {cbxBirthMonth1, cbxBirthDay1},
             {QStringLiteral("月"), QStringLiteral("日")});
    grid.Add(QStringLiteral("学历"), ComboBox("cbxDiploma1", &TEmployeeWhere::DiplomaFld, page, DiplomaList));
    grid.Add(QStringLiteral("学位"), ComboBox("cbxDegree1", &TEmployeeWhere::DegreeFld, page, DegreeList));
    lblParty1 = grid.Add(QString(), ComboBox("cbxParty1", &TEmployeeWhere::PartyFld, page, PartyList));
    lblParty1->setObjectName(QStringLiteral("lblParty1"));
    grid.Add(QStringLiteral("身份证号"), TextBox("edtIdCode1", &TEmployeeWhere::IdCodeFld, page));
    // Left unchecked, FillWhere adds a condition that excludes departed employees.
    chkDisyes1 = new QCheckBox(QStringLiteral("包括离职人员"), page);
    chkDisyes1->setObjectName(QStringLiteral("chkDisyes1"));
    grid.AddWhole(chkDisyes1);
    grid.Finish();
    RefreshLabels();
    return page;
}

QWidget* TEmpFindFrm::BuildDeparturePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    TFindGrid grid(page);
    grid.Add(QStringLiteral("离职日期"),
             {DateBox("dtpDisDate1", &TEmployeeWhere::DisDate1Fld, page),
              DateBox("dtpDisDate2", &TEmployeeWhere::DisDate2Fld, page)},
             {QStringLiteral("至")});
    grid.Add(QStringLiteral("离职原因"),
             ComboBox("cbxDisType1", &TEmployeeWhere::DisTypeFld, page, DisTypeList));
    // Departure conditions only narrow the results when departed employees are included. Leaving
    // "包括离职人员" unchecked still sets DisyesFld to false.
    grid.Add(QStringLiteral("离职叙述"), TextBox("edtDismarks1", &TEmployeeWhere::DismarksFld, page));
    grid.Finish();
    return page;
}

QWidget* TEmpFindFrm::BuildMorePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    TFindGrid grid(page);
    grid.Add(QStringLiteral("兵役状况"), ComboBox("cbxMilivice1", &TEmployeeWhere::MiliviceFld, page,
                                                  NoPickList, EmployeeChoices::Milivice));
    grid.Add(QStringLiteral("身高"),
             {NumberBox("edtStature1", &TEmployeeWhere::Stature1Fld, page),
              NumberBox("edtStature2", &TEmployeeWhere::Stature2Fld, page)},
             {QStringLiteral("到")});
    grid.Add(QStringLiteral("血型"), ComboBox("cbxBloodtype1", &TEmployeeWhere::BloodtypeFld, page,
                                              NoPickList, EmployeeChoices::Bloodtype));
    grid.Add(QStringLiteral("宗教信仰"), ComboBox("cbxReligion1", &TEmployeeWhere::ReligionFld, page,
                                                  NoPickList, EmployeeChoices::Religion));
    grid.Add(QStringLiteral("毕业日期"),
             {DateBox("dtpGraduateDate1", &TEmployeeWhere::GraduateDate1Fld, page),
              DateBox("dtpGraduateDate2", &TEmployeeWhere::GraduateDate2Fld, page)},
             {QStringLiteral("截止")});
    grid.Add(QStringLiteral("工资账号"), TextBox("edtBankId1", &TEmployeeWhere::BankIdFld, page));
    grid.Add(QStringLiteral("医保账号"), TextBox("edtYiBaoId1", &TEmployeeWhere::YiBaoIdFld, page));
    grid.Add(QStringLiteral("养老账号"), TextBox("edtYangBaoId1", &TEmployeeWhere::YangBaoIdFld, page));
    grid.Add(QStringLiteral("民族"), ComboBox("cbxFolk1", &TEmployeeWhere::FolkFld, page, FolkList));
    grid.Add(QStringLiteral("籍贯"), TextBox("edtNative1", &TEmployeeWhere::NativeFld, page));
    grid.Add(QStringLiteral("毕业学校"), TextBox("edtSchool1", &TEmployeeWhere::SchoolFld, page));
    grid.Finish();
    return page;
}

// Reads the four captions from the working data's settings each time it runs. Besides being called
// at construction, it runs again when a LabelsChangedMessage arrives.
void TEmpFindFrm::RefreshLabels()
{
    lblCode1->setText(WorkingData().Caption(CodeLabelSetting));
    lblEmployType1->setText(WorkingData().Caption(EmployTypeLabelSetting));
    lblDuty1->setText(WorkingData().Caption(DutyLabelSetting));
    lblParty1->setText(WorkingData().Caption(PartyLabelSetting));
}

void TEmpFindFrm::FillWhere(TEmployeeWhere& where) const
{
    // An empty text sets no condition, so blank boxes match everything.
    for (const TTextBox& box : FTexts) {
        const QString text = TextOf(box.Control);
        if (!text.isEmpty())
            (where.*box.Field)->SetAsString(text);
    }
    for (const TNumberBox& box : FNumbers) {
        int value = 0;
        try {
            // On a conversion error, the tab holding the box is brought up and the box gets focus
            // before the error is rethrown, so that accept can report it while the user sees the
            // bad box.
            value = box.Control->AsInteger();
        } catch (const EConvertError&) {
            PageControl1->setCurrentWidget(box.Control->parentWidget());
            box.Control->setFocus();
            throw;
        }
        // Zero or less means "not given". For example, an age range of 20 to empty sets only
        // Age1Fld to 20, provided the empty box converts to zero.
        if (value > 0)
            (where.*box.Field)->SetAsInteger(value);
    }
    for (const TDateBox& box : FDates) {
        const QVariant day = box.Control->AsDate();
        if (!day.isNull())
            (where.*box.Field)->SetAsDate(day.toDate());
    }
    // The department lookup edit is not registered in any list, so its chosen code is copied here.
    if (!edtDept1->Value().IsEmpty())
        where.DeptCodeFld->SetAsString(edtDept1->Value().Code);
    if (cbxBirthMonth1->currentIndex() >= 0)
        where.BirthMonthFld->SetAsInteger(cbxBirthMonth1->currentIndex() + 1);
    if (cbxBirthDay1->currentIndex() >= 0)
        where.BirthDayFld->SetAsInteger(cbxBirthDay1->currentIndex() + 1);
    // When checked, no condition is set, so employees match whether or not they have left.
    if (!chkDisyes1->isChecked())
        where.DisyesFld->SetAsBoolean(false);
    where.UpdateRecord();
}

// A conversion error leaves the dialog open with the user's input. Otherwise it closes when there
// is no apply callback, or when the callback returns true for the built condition.
void TEmpFindFrm::accept()
{
    TEmployeeWhere where;
    try {
        FillWhere(where);
    } catch (const EConvertError& e) {
        ShowInfo(e.Message());
        return;
    }
    if (!FApply || FApply(where))
        TADlgFrm::accept();
}

// The window lives on the stack for the length of the modal run. The result is whatever ExecModal
// returns.
int TEmpFindFrm::Execute(TEmpFindApply apply, QWidget* owner)
{
    TEmpFindFrm window(std::move(apply), owner);
    return ExecModal(window);
}

bool TEmpFindFrm::event(QEvent* event)
{
    // Handled here, so captions changed elsewhere are reflected in the open dialog. Every other
    // event goes to the base class.
    if (event->type() == LabelsChangedMessage) {
        RefreshLabels();
        return true;
    }
    return TADlgFrm::event(event);
}

// Reports on the set's underlying data set through the overload below.
bool ReportFound(const TEmployeeSet& set)
{
    return ReportFound(set.DataSet());
}

bool ReportFound(const TDataSet& rows)
{
    // True only for an active data set with at least one row. In every other case, including a
    // closed set, it shows the not-found message and returns false.
    if (rows.Active() && !rows.IsEmpty())
        return true;
    ShowInfo(QStringLiteral("没有找到相关记录.\t")); // the box adds the leading break and a tab
    return false;
}
