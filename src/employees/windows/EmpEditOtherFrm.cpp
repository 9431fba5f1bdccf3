/*
 * Edits parts of an employee record, or a single history row, in one modal dialog that holds one
 * page at a time. Each Edit function calls RunPage with a page class, and the page fills its
 * controls from the record with Load. On 确定, accept runs the save function set by RunPage, which
 * Stores the page into a fresh copy and saves it. A thrown conversion, database or abort error, or
 * a false from the save, keeps the dialog open, and only an accepted dialog copies the saved
 * record back to the caller. Small factory functions give the controls their names, widths and,
 * for text, a length limit from the column size.
 */
#include "EmpEditOtherFrm.h"

#include "ComboBox.h"
#include "ConvertError.h"
#include "DataSet.h"
#include "DatabaseError.h"
#include "EmpOptionLabelFra.h"
#include "EmployeeChoices.h"
#include "Operator.h"
#include "PickListSet.h"
#include "WidgetPrompter.h"
#include "WorkingData.h"
#include "qxDateTimePicker.h"
#include "qxEdit.h"
#include "qxMemo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The label of the pick list whose text fills the degree choices.
const QString DegreeLabel = QStringLiteral("学位");
// The minimum width of the fields built by the factories below; the history pages use twice this
// for text.
constexpr int FieldWidth = 160;

// A custom field the user has not named yet is shown under the heading of its caption box.
QString CustomCaption(const QString& field)
{
    for (const TLabelItem& item : TEmpOptionLabelFra::Items()) {
        // A field not among the caption items keeps its own name as caption, so for example F9
        // would show as F9.
        if (item.Field == field) {
            const QString stored = WorkingData().Label(item.KeyId);
            return stored.isEmpty() ? item.Heading : stored;
        }
    }
    return field;
}

void AddPair(QGridLayout* grid, int row, int column, const QString& caption, QWidget* control,
             int columnSpan = 1, Qt::Alignment alignment = {})
{
    // Each logical column takes two grid columns, the label and then the control: column 1 puts
    // the label in grid column 2 and the control in grid column 3. columnSpan counts grid columns
    // from the control's own. The label is made with the control's parent, so the control must
    // already have one.
    auto* label = new QLabel(caption, control->parentWidget());
    label->setBuddy(control);
    grid->addWidget(label, row, column * 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(control, row, column * 2 + 1, 1, columnSpan, alignment);
}

TqxEdit* NewEdit(QWidget* parent, const QString& name, const QString& table)
{
    auto* edit = new TqxEdit(parent);
    edit->setObjectName(QStringLiteral("edt") + name + u'1');
    edit->setMinimumWidth(FieldWidth);
    // A column size of 0 or less leaves the edit's default length.
    if (const int size = Db().TextSize(table, name); size > 0)
        edit->setMaxLength(size);
    return edit;
}

TqxEdit* NewNumberEdit(QWidget* parent, const QString& objectName, TEditType type)
{
    // The caller gives the full object name, and no length limit is taken from a table.
    auto* edit = new TqxEdit(parent);
    edit->setObjectName(objectName);
    edit->SetEditType(type);
    edit->setAlignment(Qt::AlignRight);
    edit->setMinimumWidth(FieldWidth);
    return edit;
}

// Editable, so that a stored value outside the choices is kept as it is.
TqxComboBox* NewCombo(QWidget* parent, const QString& name, const QStringList& items, const QString& table)
{
    auto* combo = new TqxComboBox(parent);
    combo->setObjectName(QStringLiteral("cbx") + name + u'1');
    // Editable is set before lineEdit() is used below, because a non-editable combo box has no
    // line edit.
    combo->setEditable(true);
    combo->addItems(items);
    combo->setMinimumWidth(FieldWidth);
    if (const int size = Db().TextSize(table, name); size > 0)
        combo->lineEdit()->setMaxLength(size);
    return combo;
}

// The tick box of the picker says whether there is a date at all: an empty date stays empty.
TqxDateTimePicker* NewDate(QWidget* parent, const QString& objectName)
{
    auto* picker = new TqxDateTimePicker(parent);
    picker->setObjectName(objectName);
    picker->SetShowCheckbox(true);
    picker->setMinimumWidth(FieldWidth);
    return picker;
}

TqxMemo* NewMemo(QWidget* parent, const QString& objectName)
{
    auto* memo = new TqxMemo(parent);
    memo->setObjectName(objectName);
    return memo;
}

void ShowDate(TqxDateTimePicker* picker, const QVariant& value)
{
    picker->SetAsDate(value);
    // Only a value ticks the box; a null value leaves the tick as it is.
    if (!value.isNull())
        picker->SetChecked(true);
}

// Shows 0 too, so that a stored 0 does not come back as no number.
void ShowNumber(TqxEdit* edit, const QVariant& value)
{
    edit->setText(value.isNull() ? QString() : FloatText(value.toDouble()));
}

QVariant ReadNumber(TqxEdit* edit)
{
    // A conversion failure puts the cursor on the bad field and then passes on up to accept, which
    // shows the message and keeps the dialog open.
    try {
        return edit->AsVariant();
    } catch (const EConvertError&) {
        edit->setFocus();
        throw;
    }
}

QStringList DegreeItems()
{
    QString text;
    // The pick list's text is split into items by TComboBox::ListItems.
    PickLists().GetListByLabel(DegreeLabel, text);
    return TComboBox::ListItems(text);
}

class TOtherInfoPage : public QWidget
{
public:
    explicit TOtherInfoPage(QWidget* parent) : QWidget(parent)
    {
        // Text sizes come from the employee table, except the two insurance ids, which take theirs
        // from empjoin.
        const QString employee = QStringLiteral("employee");
        const QString empjoin = QStringLiteral("empjoin");
        cbxMilivice1 = NewCombo(this, QStringLiteral("Milivice"), EmployeeChoices::Milivice, employee);
        cbxDegree1 = NewCombo(this, QStringLiteral("Degree"), DegreeItems(), employee);
        cbxReligion1 = NewCombo(this, QStringLiteral("Religion"), EmployeeChoices::Religion, employee);
        edtSpecialty1 = NewEdit(this, QStringLiteral("Specialty"), employee);
        edtSchool1 = NewEdit(this, QStringLiteral("School"), employee);
        dtpGraduateDate1 = NewDate(this, QStringLiteral("dtpGraduateDate1"));
        edtYiBaoId1 = NewEdit(this, QStringLiteral("YiBaoId"), empjoin);
        edtYangBaoId1 = NewEdit(this, QStringLiteral("YangBaoId"), empjoin);
        // Height is an integer edit, with no length taken from the table.
        edtStature1 = NewNumberEdit(this, QStringLiteral("edtStature1"), TEditType::Integer);
        cbxBloodtype1 = NewCombo(this, QStringLiteral("Bloodtype"), EmployeeChoices::Bloodtype, employee);

        auto* grid = new QGridLayout(this);
        AddPair(grid, 0, 0, QStringLiteral("兵役状况"), cbxMilivice1);
        AddPair(grid, 0, 1, QStringLiteral("获得学位"), cbxDegree1);
        AddPair(grid, 1, 0, QStringLiteral("宗教信仰"), cbxReligion1);
        AddPair(grid, 1, 1, QStringLiteral("所学专业"), edtSpecialty1);
        AddPair(grid, 2, 0, QStringLiteral("毕业学校"), edtSchool1);
        AddPair(grid, 2, 1, QStringLiteral("毕业日期"), dtpGraduateDate1);
        AddPair(grid, 3, 0, QStringLiteral("医保帐号"), edtYiBaoId1);
        AddPair(grid, 3, 1, QStringLiteral("养保帐号"), edtYangBaoId1);
        AddPair(grid, 4, 0, QStringLiteral("身高"), edtStature1);
        AddPair(grid, 4, 1, QStringLiteral("血型"), cbxBloodtype1);

        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("PageControl1"));
        // Each memo is named mem plus the field name plus 1, like the other controls.
        const auto tab = [this, tabs](const QString& caption, const QString& name) {
            TqxMemo* memo = NewMemo(tabs, QStringLiteral("mem") + name + u'1');
            tabs->addTab(memo, caption);
            return memo;
        };
        memBiography1 = tab(QStringLiteral("个人简历"), QStringLiteral("Biography"));
        memSocialRelation1 = tab(QStringLiteral("社会关系"), QStringLiteral("SocialRelation"));
        memRewards1 = tab(QStringLiteral("奖惩记录"), QStringLiteral("Rewards"));
        memTechtitles1 = tab(QStringLiteral("职称评定"), QStringLiteral("Techtitles"));
        memTraining1 = tab(QStringLiteral("培训记录"), QStringLiteral("Training"));
        tabs->setMinimumHeight(180);
        // The memo tabs sit under the two-column grid, spanning its four grid columns at row 5.
        grid->addWidget(tabs, 5, 0, 1, 4);
    }

    void Load(const REmployee& e)
    {
        cbxMilivice1->setCurrentText(e.Milivice);
        cbxDegree1->setCurrentText(e.Degree);
        cbxReligion1->setCurrentText(e.Religion);
        edtSpecialty1->setText(e.Specialty);
        edtSchool1->setText(e.School);
        ShowDate(dtpGraduateDate1, e.GraduateDate);
        edtYiBaoId1->setText(e.YiBaoId);
        edtYangBaoId1->setText(e.YangBaoId);
        edtStature1->SetAsInteger(e.Stature);
        cbxBloodtype1->setCurrentText(e.Bloodtype);
        memBiography1->setPlainText(e.Biography);
        memSocialRelation1->setPlainText(e.SocialRelation);
        memRewards1->setPlainText(e.Rewards);
        memTechtitles1->setPlainText(e.Techtitles);
        memTraining1->setPlainText(e.Training);
    }

    void Store(REmployee& e) const
    {
        // Height is read first, so a bad number throws before any field of e changes. In any case,
        // e is only RunPage's working copy.
        e.Stature = ReadNumber(edtStature1).toInt();
        e.Milivice = cbxMilivice1->currentText();
        e.Degree = cbxDegree1->currentText();
        e.Religion = cbxReligion1->currentText();
        e.Specialty = edtSpecialty1->text();
        e.School = edtSchool1->text();
        e.GraduateDate = dtpGraduateDate1->AsDate();
        e.YiBaoId = edtYiBaoId1->text();
        e.YangBaoId = edtYangBaoId1->text();
        e.Bloodtype = cbxBloodtype1->currentText();
        e.Biography = memBiography1->toPlainText();
        e.SocialRelation = memSocialRelation1->toPlainText();
        e.Rewards = memRewards1->toPlainText();
        e.Techtitles = memTechtitles1->toPlainText();
        e.Training = memTraining1->toPlainText();
    }

private:
    TqxComboBox* cbxMilivice1;
    TqxComboBox* cbxDegree1;
    TqxComboBox* cbxReligion1;
    TqxEdit* edtSpecialty1;
    TqxEdit* edtSchool1;
    TqxDateTimePicker* dtpGraduateDate1;
    TqxEdit* edtYiBaoId1;
    TqxEdit* edtYangBaoId1;
    TqxEdit* edtStature1;
    TqxComboBox* cbxBloodtype1;
    TqxMemo* memBiography1;
    TqxMemo* memSocialRelation1;
    TqxMemo* memRewards1;
    TqxMemo* memTechtitles1;
    TqxMemo* memTraining1;
};

// S1 to S12 in two columns, then the numbers beside the dates, then the note.
class TCustomFieldsPage : public QWidget
{
public:
    explicit TCustomFieldsPage(QWidget* parent) : QWidget(parent)
    {
        auto* grid = new QGridLayout(this);
        // The rows the texts need in two columns, rounded up. 12 texts give 6 rows, so S1 to S6
        // fill column 0 and S7 to S12 column 1; 11 texts also give 6, leaving column 1 one short.
        const int textRows = int(REmployee::CustomTexts().size() + 1) / 2;
        for (int i = 0; i < REmployee::CustomTexts().size(); ++i) {
            const QString field = QStringLiteral("S%1").arg(i + 1);
            // edtS1 .. edtS12: a trailing 1 would make S1 and S11 alike.
            TqxEdit* edit = NewEdit(this, field, QStringLiteral("employee"));
            edit->setObjectName(QStringLiteral("edt") + field);
            // i % textRows gives the row and i / textRows the column, so the left column fills top
            // to bottom first.
            AddPair(grid, i % textRows, i / textRows, CustomCaption(field), edit);
            FTexts << edit;
        }
        for (int i = 0; i < REmployee::CustomNumbers().size(); ++i) {
            const QString field = QStringLiteral("F%1").arg(i + 1);
            TqxEdit* edit = NewNumberEdit(this, QStringLiteral("edt") + field, TEditType::Decimal);
            // Numbers go in the left column and dates in the right, both starting at the first row
            // below the texts.
            AddPair(grid, textRows + i, 0, CustomCaption(field), edit);
            FNumbers << edit;
        }
        for (int i = 0; i < REmployee::CustomDates().size(); ++i) {
            const QString field = QStringLiteral("D%1").arg(i + 1);
            TqxDateTimePicker* picker = NewDate(this, QStringLiteral("dtp") + field);
            AddPair(grid, textRows + i, 1, CustomCaption(field), picker);
            FDates << picker;
        }
        memOtherNote1 = NewMemo(this, QStringLiteral("memOtherNote1"));
        memOtherNote1->setFixedHeight(90);
        // The note goes under the number rows and spans three grid columns, the rest of the grid
        // after its label.
        const int noteRow = textRows + int(REmployee::CustomNumbers().size());
        AddPair(grid, noteRow, 0, QStringLiteral("备注"), memOtherNote1, 3);
    }

    void Load(const REmployee& e)
    {
        // The control lists were built from the same member pointer lists, so index i in each
        // names the same field.
        for (int i = 0; i < FTexts.size(); ++i)
            FTexts[i]->setText(e.*REmployee::CustomTexts()[i]);
        for (int i = 0; i < FNumbers.size(); ++i)
            ShowNumber(FNumbers[i], e.*REmployee::CustomNumbers()[i]);
        for (int i = 0; i < FDates.size(); ++i)
            ShowDate(FDates[i], e.*REmployee::CustomDates()[i]);
        memOtherNote1->setPlainText(e.OtherNote);
    }

    void Store(REmployee& e) const
    {
        // Numbers are read first, so a bad number throws before the other fields are copied.
        for (int i = 0; i < FNumbers.size(); ++i)
            e.*REmployee::CustomNumbers()[i] = ReadNumber(FNumbers[i]);
        for (int i = 0; i < FTexts.size(); ++i)
            e.*REmployee::CustomTexts()[i] = FTexts[i]->text();
        for (int i = 0; i < FDates.size(); ++i)
            e.*REmployee::CustomDates()[i] = FDates[i]->AsDate();
        e.OtherNote = memOtherNote1->toPlainText();
    }

private:
    QList<TqxEdit*> FTexts;
    QList<TqxEdit*> FNumbers;
    QList<TqxDateTimePicker*> FDates;
    TqxMemo* memOtherNote1;
};

// The rows of the three history pages: label and control one above the other, the note last.
class THistoryPage : public QWidget
{
public:
    THistoryPage(QWidget* parent, const QString& caption, const QString& table)
        : QWidget(parent), FTable(table), FBox(new QGroupBox(caption, this)), FGrid(new QGridLayout(FBox))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(FBox);
    }

protected:
    TqxEdit* Text(const QString& caption, const QString& name)
    {
        // The page's table gives the column size for the length limit.
        TqxEdit* edit = NewEdit(FBox, name, FTable);
        edit->setMinimumWidth(FieldWidth * 2);
        AddPair(FGrid, FRow++, 0, caption, edit);
        return edit;
    }
    TqxDateTimePicker* Date(const QString& caption, const QString& name)
    {
        TqxDateTimePicker* picker = NewDate(FBox, QStringLiteral("dtp") + name + u'1');
        // Dates are left-aligned rather than stretched across the cell.
        AddPair(FGrid, FRow++, 0, caption, picker, 1, Qt::AlignLeft);
        return picker;
    }
    TqxMemo* Note()
    {
        TqxMemo* memo = NewMemo(FBox, QStringLiteral("memNote1"));
        memo->setFixedHeight(90);
        AddPair(FGrid, FRow++, 0, QStringLiteral("备注"), memo);
        return memo;
    }

private:
    QString FTable;
    QGroupBox* FBox;
    QGridLayout* FGrid;
    int FRow = 0;
};

class TRelationshipPage : public THistoryPage
{
public:
    explicit TRelationshipPage(QWidget* parent)
        : THistoryPage(parent, QStringLiteral("社会关系"), QStringLiteral("relationship"))
    {
        edtName1 = Text(QStringLiteral("姓名"), QStringLiteral("Name"));
        edtRelation1 = Text(QStringLiteral("关系"), QStringLiteral("Relation"));
        dtpBirthday1 = Date(QStringLiteral("出生日期"), QStringLiteral("Birthday"));
        edtCompanyDuty1 = Text(QStringLiteral("工作单位及职务"), QStringLiteral("CompanyDuty"));
        memNote1 = Note();
    }

    void Load(const TRelationshipData& row)
    {
        edtName1->setText(row.Name);
        edtRelation1->setText(row.Relation);
        ShowDate(dtpBirthday1, row.Birthday);
        edtCompanyDuty1->setText(row.CompanyDuty);
        memNote1->setPlainText(row.Note);
    }

    // Id and EmpId are not touched, so the copy that is saved keeps the caller's values.
    void Store(TRelationshipData& row) const
    {
        row.Name = edtName1->text();
        row.Relation = edtRelation1->text();
        row.Birthday = dtpBirthday1->AsDate();
        row.CompanyDuty = edtCompanyDuty1->text();
        row.Note = memNote1->toPlainText();
    }

private:
    TqxEdit* edtName1;
    TqxEdit* edtRelation1;
    TqxDateTimePicker* dtpBirthday1;
    TqxEdit* edtCompanyDuty1;
    TqxMemo* memNote1;
};

class TWorkstoryPage : public THistoryPage
{
public:
    explicit TWorkstoryPage(QWidget* parent)
        : THistoryPage(parent, QStringLiteral("工作经历"), QStringLiteral("workstory"))
    {
        // Here the dates come first, unlike on the relationship page, because rows follow the
        // order of the calls.
        dtpBeginDate1 = Date(QStringLiteral("开始日期"), QStringLiteral("BeginDate"));
        dtpEndDate1 = Date(QStringLiteral("截止日期"), QStringLiteral("EndDate"));
        edtCompany1 = Text(QStringLiteral("工作单位"), QStringLiteral("Company"));
        edtDuty1 = Text(QStringLiteral("职务"), QStringLiteral("Duty"));
        edtAttester1 = Text(QStringLiteral("证明人"), QStringLiteral("Attester"));
        memNote1 = Note();
    }

    void Load(const TWorkstoryData& row)
    {
        ShowDate(dtpBeginDate1, row.BeginDate);
        ShowDate(dtpEndDate1, row.EndDate);
        edtCompany1->setText(row.Company);
        edtDuty1->setText(row.Duty);
        edtAttester1->setText(row.Attester);
        memNote1->setPlainText(row.Note);
    }

    void Store(TWorkstoryData& row) const
    {
        row.BeginDate = dtpBeginDate1->AsDate();
        row.EndDate = dtpEndDate1->AsDate();
        row.Company = edtCompany1->text();
        row.Duty = edtDuty1->text();
        row.Attester = edtAttester1->text();
        row.Note = memNote1->toPlainText();
    }

private:
    TqxDateTimePicker* dtpBeginDate1;
    TqxDateTimePicker* dtpEndDate1;
    TqxEdit* edtCompany1;
    TqxEdit* edtDuty1;
    TqxEdit* edtAttester1;
    TqxMemo* memNote1;
};

class TEducationPage : public THistoryPage
{
public:
    explicit TEducationPage(QWidget* parent)
        : THistoryPage(parent, QStringLiteral("学习简历"), QStringLiteral("education"))
    {
        dtpBeginDate1 = Date(QStringLiteral("开始日期"), QStringLiteral("BeginDate"));
        dtpEndDate1 = Date(QStringLiteral("截止日期"), QStringLiteral("EndDate"));
        edtSchool1 = Text(QStringLiteral("所在学校"), QStringLiteral("School"));
        edtMajor1 = Text(QStringLiteral("学历"), QStringLiteral("Major"));
        edtAttester1 = Text(QStringLiteral("证明人"), QStringLiteral("Attester"));
        memNote1 = Note();
    }

    void Load(const TEducationData& row)
    {
        ShowDate(dtpBeginDate1, row.BeginDate);
        ShowDate(dtpEndDate1, row.EndDate);
        edtSchool1->setText(row.School);
        edtMajor1->setText(row.Major);
        edtAttester1->setText(row.Attester);
        memNote1->setPlainText(row.Note);
    }

    void Store(TEducationData& row) const
    {
        row.BeginDate = dtpBeginDate1->AsDate();
        row.EndDate = dtpEndDate1->AsDate();
        row.School = edtSchool1->text();
        row.Major = edtMajor1->text();
        row.Attester = edtAttester1->text();
        row.Note = memNote1->toPlainText();
    }

private:
    TqxDateTimePicker* dtpBeginDate1;
    TqxDateTimePicker* dtpEndDate1;
    TqxEdit* edtSchool1;
    TqxEdit* edtMajor1;
    TqxEdit* edtAttester1;
    TqxMemo* memNote1;
};

// Runs the dialog on one page: the page shows a copy of the record, "确定" stores the page into a
// fresh copy and saves that; only a saved copy reaches the caller's record.
template <class TPageWidget, class TRecord, class TSaveFunction>
bool RunPage(TEmpEditOtherFrm::TPage page, TRecord& record, const TSaveFunction& save, QWidget* owner)
{
    // The window lives on the stack for the whole modal run, so the save lambda's references to
    // record, edited, widget and save stay valid.
    TEmpEditOtherFrm window(page, owner);
    auto* widget = new TPageWidget(window.ClientArea());
    // ClientArea already has the box layout set by the dialog constructor, and that is what
    // layout() returns here.
    window.ClientArea()->layout()->addWidget(widget);
    widget->Load(record);
    TRecord edited = record;
    window.SetSave([&] {
        // Each press of 确定 starts again from the caller's record, so whatever a failed save wrote
        // into the copy is not carried into the next try.
        edited = record;
        widget->Store(edited);
        return save(edited);
    });
    // A rejected dialog leaves the caller's record as it was.
    if (ExecModal(window) != QDialog::Accepted)
        return false;
    // The copy handed back includes anything the save function wrote into it, since the row savers
    // take it non-const.
    record = edited;
    return true;
}

} // namespace

TEmpEditOtherFrm::TEmpEditOtherFrm(TPage page, QWidget* owner) : TADlgFrm(owner), FPage(page)
{
    setObjectName(QStringLiteral("EmpEditOtherFrm"));
    setWindowTitle(QStringLiteral("其他"));
    OkBtn1()->setText(QStringLiteral("确定"));
    HelpBtn1()->hide();
    // The page widget that RunPage adds goes into this layout.
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 8);
}

void TEmpEditOtherFrm::accept()
{
    bool saved = false;
    try {
        // Having no save function counts as a failed save.
        saved = FSave && FSave();
    } catch (const EConvertError& e) {
        ShowInfo(e.Message());
        return;
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    } catch (const EAbort&) {
        return;
    }
    // A false from the save keeps the dialog open and shows a critical message.
    if (!saved) {
        Prompter().Ask(TPrompter::Critical, QStringLiteral("保存失败, 记录不存在或被删除"), TPrompter::Ok,
                       TPrompter::Ok);
        return;
    }
    // Only a save that reports true ends the dialog as accepted.
    TADlgFrm::accept();
}

bool TEmpEditOtherFrm::EditOtherInfo(REmployee& employee, const std::function<bool(const REmployee&)>& save,
                                     QWidget* owner)
{
    // The employee pages save through a const record, and the history rows through a mutable one.
    return RunPage<TOtherInfoPage>(OtherInfoPage, employee, save, owner);
}

bool TEmpEditOtherFrm::EditCustomFields(REmployee& employee,
                                        const std::function<bool(const REmployee&)>& save, QWidget* owner)
{
    return RunPage<TCustomFieldsPage>(CustomFieldsPage, employee, save, owner);
}

bool TEmpEditOtherFrm::EditRelationship(TRelationshipData& row,
                                        const std::function<bool(TRelationshipData&)>& save, QWidget* owner)
{
    return RunPage<TRelationshipPage>(RelationshipPage, row, save, owner);
}

bool TEmpEditOtherFrm::EditWorkstory(TWorkstoryData& row, const std::function<bool(TWorkstoryData&)>& save,
                                     QWidget* owner)
{
    return RunPage<TWorkstoryPage>(WorkstoryPage, row, save, owner);
}

bool TEmpEditOtherFrm::EditEducation(TEducationData& row, const std::function<bool(TEducationData&)>& save,
                                     QWidget* owner)
{
    return RunPage<TEducationPage>(EducationPage, row, save, owner);
}
