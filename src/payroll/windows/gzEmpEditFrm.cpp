/*
 * Editor window for one payroll employee, saved, moved and deleted through TgzEmpEditCallbacks so
 * the caller's list stays on the edited row. The constructor builds the actions, the toolbar, the
 * fields from the FFields and FOther tables and the pages. WatchChanges then hooks every edit so
 * that a change calls SetModified(true), which disables browsing and enables Save and Cancel.
 * ShowEmployee loads a record through Fill with FFilling set, so loading is not counted as a
 * change. SaveEmployee goes from right check to ReadEmployee, CheckRequired and Post. closeEvent
 * asks before unsaved changes are lost.
 */
#include "gzEmpEditFrm.h"

#include "ComboBox.h"
#include "Edit.h"
#include "EmpSaryEditFrm.h"
#include "EmpimgSet.h"
#include "EmployeeSet.h"
#include "Operator.h"
#include "PhotoSet.h"
#include "PickListSet.h"
#include "ProjRep.h"
#include "WorkingData.h"
#include "gzAccountCombo.h"
#include "gzAccountempSet.h"
#include "gzToolBar.h"
#include "qxLib.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Caption numbers for WorkingData().Caption, then pick list positions for PickList, then the width
// given to each field.
constexpr int CodeLabel = 125;
constexpr int DutyLabel = 126;
constexpr int DiplomaList = 1;
constexpr int DutyList = 2;
constexpr int JobTitleList = 3;
constexpr int EmployTypeList = 8;
constexpr int GangchiList = 25;
constexpr int GangchiStandardList = 26;
constexpr int JinengList = 27;
constexpr int JinengStandardList = 28;
constexpr int FieldWidth = 180;

// The entries of one pick list, ready to be combo items.
QStringList PickList(int position)
{
    return TComboBox::ListItems(PickLists().GetList(position));
}

// Text, Combo and Date fill TFormField in its member order: label, object name, kind, field key,
// width, items, column. The field key is the name Fill and ReadEmployee use in their value maps.
TFormField Text(const QString& label, const char* name, const char* field, const QString& column = QString())
{
    return {label, QString::fromLatin1(name), TFieldKind::Text, QString::fromLatin1(field), FieldWidth, {},
            column};
}

TFormField Combo(const QString& label, const char* name, const char* field, const QStringList& items,
                 const QString& column = QString())
{
    return {
        label, QString::fromLatin1(name), TFieldKind::Combo, QString::fromLatin1(field), FieldWidth, items,
        column};
}

TFormField Date(const QString& label, const char* name, const char* field)
{
    return {label, QString::fromLatin1(name), TFieldKind::Date, QString::fromLatin1(field), FieldWidth};
}

} // namespace

// Each callback captures the list by reference, so the list must outlive every use of the
// callbacks.
TgzEmpEditCallbacks TgzEmpEditCallbacks::Of(TgzAccountempSet& list)
{
    return {[&list](REmployee& e) { return list.ApplyEmployee(e); },
            [&list](int id, REmployee& e) { return list.PriorEmployee(id, e); },
            [&list](int id, REmployee& e) { return list.NextEmployee(id, e); },
            [&list](int id) { return list.DropEmployee(id); }};
}

TgzEmpEditFrm::TgzEmpEditFrm(TgzEmpEditCallbacks callbacks, QWidget* owner)
    : TWinFrm(owner), FCallbacks(std::move(callbacks)),
      FFields({Text(QStringLiteral("姓名"), "edtName1", "Name"),
               Text(WorkingData().Caption(CodeLabel), "edtCode1", "Code", QStringLiteral("empjoin.Code")),
               Combo(WorkingData().Caption(DutyLabel), "edtDuty1", "DutyName", PickList(DutyList),
                     QStringLiteral("empjoin.DutyName")),
               Date(QStringLiteral("入职日期"), "edtJoinDate1", "Joindate"),
               Text(QStringLiteral("工资帐号"), "edtBankId1", "BankId", QStringLiteral("empjoin.BankId")),
               {QStringLiteral("性别"),
                QStringLiteral("edtSex1"),
                TFieldKind::List,
                QStringLiteral("Sex"),
                FieldWidth,
                {QStringLiteral("男"), QStringLiteral("女")}},
               Combo(QStringLiteral("文化程序"), "edtDiploma1", "Diploma", PickList(DiplomaList)),
               Date(QStringLiteral("出生日期"), "edtBirthday1", "Birthday"),
               Combo(QStringLiteral("职称"), "edtJobTitle1", "JobTitle", PickList(JobTitleList)),
               Text(QStringLiteral("身份证号"), "edtIdCode1", "IdCode"),
               Text(QStringLiteral("联系电话"), "edtTel1", "Tel"),
               Combo(QStringLiteral("聘用方式"), "edtEmployType1", "EmployType", PickList(EmployTypeList),
                     QStringLiteral("empjoin.EmployType"))},
              QStringLiteral("employee")),
      FOther({Combo(QStringLiteral("岗次"), "edtGangchi1", "Gangchi", PickList(GangchiList)),
              Combo(QStringLiteral("岗次标准"), "edtGangchiBZ1", "GangchiBZ", PickList(GangchiStandardList)),
              Combo(QStringLiteral("技能"), "edtJineng1", "Jineng", PickList(JinengList)),
              Combo(QStringLiteral("技能标准"), "edtJinengBZ1", "JinengBZ", PickList(JinengStandardList))},
             QStringLiteral("empjoin"))
{
    setObjectName(QStringLiteral("gzEmpEditFrm"));
    // The window is deleted after it closes, so the caller must not keep a pointer to it past
    // close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* newAction = NewAction("NewAction1", QStringLiteral("新建"), [this] { NewEmployee(); });
    SaveAction1 = NewAction("SaveAction1", QStringLiteral("保存"), [this] { SaveEmployee(); });
    CancelAction1 = NewAction("CancelAction1", QStringLiteral("取消"), [this] { CancelEdit(); });
    auto* prior = NewAction("PriorAction1", QStringLiteral("前一个"), [this] { PriorEmployee(); });
    auto* next = NewAction("NextAction1", QStringLiteral("后一个"), [this] { NextEmployee(); });
    auto* refresh = NewAction("RefreshAction1", QStringLiteral("刷新"), [this] { RefreshEmployee(); });
    DeleteAction1 = NewAction("DeleteAction1", QStringLiteral("删除"), [this] { DeleteEmployee(); });
    auto* print = NewAction("PrintAction1", QStringLiteral("打印"), [this] { PrintEmployee(); });
    auto* exit = NewAction("ExitAction1", QStringLiteral("退出"), [this] { close(); });
    // The actions that are disabled while there are unsaved changes.
    FBrowseActions = {newAction, prior, next, refresh, print, exit};

    auto* bar = new TgzToolBar(this);
    bar->addActions({newAction, SaveAction1, CancelAction1});
    bar->addSeparator();
    bar->addActions({prior, next, refresh});
    bar->addSeparator();
    bar->addActions({DeleteAction1, print});
    bar->addSeparator();
    bar->addAction(exit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(BuildFields());
    layout->addWidget(BuildPages(), 1);
    resize(640, 480);
    // WatchChanges runs after the widgets are built so findChildren sees them all. SetModified
    // needs every action created, because it enables or disables each of them.
    WatchChanges(this);
    SetModified(false);
}

QWidget* TgzEmpEditFrm::BuildFields()
{
    auto* panel = new QWidget(this);
    // The department edit and the account combo go on one extra row below the form's rows, as
    // label and control pairs in columns 0–1 and 2–3.
    QGridLayout* grid = FFields.Build(panel, 2);
    edtDeptName1 = new TEdit(panel);
    edtDeptName1->setObjectName(QStringLiteral("edtDeptName1"));
    edtDeptName1->SetKind(TLookupKind::Department);
    edtDeptName1->setFixedWidth(FieldWidth);
    cmbAccount1 = new TgzAccountCombo(panel);
    cmbAccount1->setObjectName(QStringLiteral("cmbAccount1"));
    cmbAccount1->setFixedWidth(FieldWidth);
    TgzAccountSet accounts;
    // The account choices are read once, when the window is built.
    accounts.OpenAll();
    cmbAccount1->Fill(accounts.Accounts());
    const int row = grid->rowCount();
    for (const auto& [caption, control, column] :
         {std::tuple{QStringLiteral("所在部门"), static_cast<QWidget*>(edtDeptName1), 0},
          std::tuple{QStringLiteral("工资账套"), static_cast<QWidget*>(cmbAccount1), 2}}) {
        auto* label = new QLabel(caption, panel);
        label->setBuddy(control);
        grid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(control, row, column + 1);
    }
    panel->setLayout(grid);
    return panel;
}

QWidget* TgzEmpEditFrm::BuildPages()
{
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    edtBiography1 = new QPlainTextEdit(pages);
    edtBiography1->setObjectName(QStringLiteral("edtBiography1"));
    pages->addTab(edtBiography1, QStringLiteral("个人简介"));
    edtOtherNote1 = new QPlainTextEdit(pages);
    edtOtherNote1->setObjectName(QStringLiteral("edtOtherNote1"));
    pages->addTab(edtOtherNote1, QStringLiteral("备注"));
    auto* other = new QWidget(pages);
    auto* otherLayout = new QVBoxLayout(other);
    otherLayout->addLayout(FOther.Build(other, 2));
    otherLayout->addStretch();
    pages->addTab(other, QStringLiteral("其他"));
    return pages;
}

// Any change of a field puts the editor into the modified state.
void TgzEmpEditFrm::WatchChanges(QWidget* root)
{
    // Changes made by Fill are ignored because FFilling is set then.
    const auto changed = [this] {
        if (!FFilling)
            SetModified(true);
    };
    for (auto* edit : root->findChildren<QLineEdit*>()) {
        // Line edits inside a combo box or date edit are skipped: their owners' signals are
        // connected below, and counting both would connect twice.
        if (!qobject_cast<QComboBox*>(edit->parentWidget()) &&
            !qobject_cast<QDateEdit*>(edit->parentWidget()))
            connect(edit, &QLineEdit::textChanged, this, changed);
    }
    for (auto* box : root->findChildren<QComboBox*>())
        connect(box, &QComboBox::currentTextChanged, this, changed);
    for (auto* date : root->findChildren<QDateEdit*>())
        connect(date, &QDateEdit::dateChanged, this, changed);
    for (auto* memo : root->findChildren<QPlainTextEdit*>())
        connect(memo, &QPlainTextEdit::textChanged, this, changed);
}

void TgzEmpEditFrm::SetModified(bool modified)
{
    FModified = modified;
    for (QAction* action : FBrowseActions)
        action->setEnabled(!modified);
    SaveAction1->setEnabled(modified);
    CancelAction1->setEnabled(modified);
    // Deleting needs a saved employee (Id above 0) and no pending changes.
    DeleteAction1->setEnabled(!modified && FEmployee.Id > 0);
}

void TgzEmpEditFrm::Fill(const REmployee& e)
{
    // FFilling stays true until every control is loaded, so the signals hooked in WatchChanges
    // don't mark the record modified.
    FFilling = true;
    FFields.Load(QVariantMap{{QStringLiteral("Name"), e.Name},
                             {QStringLiteral("Code"), e.Code},
                             {QStringLiteral("DutyName"), e.DutyName},
                             {QStringLiteral("Joindate"), e.Joindate},
                             {QStringLiteral("BankId"), e.BankId},
                             {QStringLiteral("Sex"), e.Sex},
                             {QStringLiteral("Diploma"), e.Diploma},
                             {QStringLiteral("Birthday"), e.Birthday},
                             {QStringLiteral("JobTitle"), e.JobTitle},
                             {QStringLiteral("IdCode"), e.IdCode},
                             {QStringLiteral("Tel"), e.Tel},
                             {QStringLiteral("EmployType"), e.EmployType}});
    FOther.Load(QVariantMap{{QStringLiteral("Gangchi"), e.Gangchi},
                            {QStringLiteral("GangchiBZ"), StandardText(e.GangchiBZ)},
                            {QStringLiteral("Jineng"), e.Jineng},
                            {QStringLiteral("JinengBZ"), StandardText(e.JinengBZ)}});
    // A department id that is not above 0 gives a null key, which CheckRequired reports as a
    // missing department.
    edtDeptName1->SetKeyAndName(e.DutyDeptId.toInt() > 0 ? e.DutyDeptId : QVariant(), e.DutyDeptName,
                                e.DutyDeptCode);
    cmbAccount1->SelectAccount(e.AccountId);
    edtBiography1->setPlainText(e.Biography);
    edtOtherNote1->setPlainText(e.OtherNote);
    FFilling = false;
}

void TgzEmpEditFrm::ShowEmployee(const REmployee& employee)
{
    FEmployee = employee;
    Fill(employee);
    setWindowTitle(employee.Name);
    SetModified(false);
}

void TgzEmpEditFrm::NewEmployee()
{
    FEmployee = REmployee();
    Fill(FEmployee);
    setWindowTitle(QStringLiteral("新建"));
    // A new employee starts as modified, so only Save and Cancel are enabled until it is saved or
    // dropped.
    SetModified(true);
}

bool TgzEmpEditFrm::ReadEmployee(REmployee& e) const
{
    // Starting from the shown record keeps the members the form doesn't edit, such as Id.
    e = FEmployee;
    const QVariantMap values = FFields.Values();
    const auto text = [&values](const char* field) { return values.value(QLatin1String(field)).toString(); };
    e.Name = text("Name").trimmed();
    e.Code = text("Code").trimmed();
    e.DutyName = text("DutyName");
    e.Joindate = values.value(QStringLiteral("Joindate"));
    e.BankId = text("BankId");
    e.Sex = text("Sex");
    e.Diploma = text("Diploma");
    e.Birthday = values.value(QStringLiteral("Birthday"));
    e.JobTitle = text("JobTitle");
    e.IdCode = text("IdCode");
    e.Tel = text("Tel");
    e.EmployType = text("EmployType");
    const QVariantMap other = FOther.Values();
    e.Gangchi = other.value(QStringLiteral("Gangchi")).toString();
    e.Jineng = other.value(QStringLiteral("Jineng")).toString();
    e.DutyDeptId = edtDeptName1->Key();
    // Without a department key, the name and code are cleared rather than taken from the edit.
    e.DutyDeptName = edtDeptName1->Key().isNull() ? QString() : edtDeptName1->Value().Name;
    e.DutyDeptCode = edtDeptName1->Key().isNull() ? QString() : edtDeptName1->Value().Code;
    e.AccountId = cmbAccount1->AccountId();
    // The account name is the combo's text only when an account is chosen; otherwise it is empty.
    e.AcountName = e.AccountId.isNull() ? QString() : cmbAccount1->currentText();
    e.Biography = edtBiography1->toPlainText();
    e.OtherNote = edtOtherNote1->toPlainText();
    // The second standard is read only if the first parsed, because && stops at the first false.
    return ReadStandard(other.value(QStringLiteral("GangchiBZ")).toString(), QStringLiteral("岗次标准"),
                        FOther.Control(QStringLiteral("edtGangchiBZ1")), e.GangchiBZ) &&
           ReadStandard(other.value(QStringLiteral("JinengBZ")).toString(), QStringLiteral("技能标准"),
                        FOther.Control(QStringLiteral("edtJinengBZ1")), e.JinengBZ);
}

bool TgzEmpEditFrm::CheckRequired(const REmployee& e) const
{
    // Reports the missing field and puts the focus on its control; the result is always false, to
    // return from CheckRequired.
    const auto missing = [](const QString& text, QWidget* control) {
        ShowInfo(text);
        control->setFocus();
        return false;
    };
    // The fields are checked in this order: name, code, department; only the first one missing is
    // reported.
    if (e.Name.isEmpty())
        return missing(QStringLiteral("姓名必须填写"), FFields.Control(QStringLiteral("edtName1")));
    if (e.Code.isEmpty())
        return missing(QStringLiteral("%1必须填写").arg(WorkingData().Caption(CodeLabel)),
                       FFields.Control(QStringLiteral("edtCode1")));
    if (e.DutyDeptId.isNull())
        return missing(QStringLiteral("所在部门必须填写"), edtDeptName1);
    return true;
}

bool TgzEmpEditFrm::SaveEmployee()
{
    if (!CurrentOperator().RequireRight(EditRight, false))
        return false;
    REmployee employee;
    if (!ReadEmployee(employee) || !CheckRequired(employee))
        return false;
    // Without a Post callback nothing is saved. Post gets the record by reference, and the record
    // as Post left it is then shown with the modified state cleared.
    if (!FCallbacks.Post || !FCallbacks.Post(employee))
        return false;
    ShowEmployee(employee);
    return true;
}

void TgzEmpEditFrm::CancelEdit()
{
    if (Prompter().Ask(TPrompter::Question, QStringLiteral("\r确定要放弃所做的修改吗?\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return;
    // A new employee that was never saved has no record to go back to, so the window closes.
    // FDiscarding keeps closeEvent from asking to save.
    if (FEmployee.Id <= 0) {
        FDiscarding = true;
        close();
        return;
    }
    // Showing the kept record again drops the typed values and clears the modified state.
    ShowEmployee(FEmployee);
}

void TgzEmpEditFrm::PriorEmployee()
{
    REmployee employee;
    // When the callback is missing or returns false, the shown employee stays.
    if (FCallbacks.Prior && FCallbacks.Prior(FEmployee.Id, employee))
        ShowEmployee(employee);
}

void TgzEmpEditFrm::NextEmployee()
{
    REmployee employee;
    if (FCallbacks.Next && FCallbacks.Next(FEmployee.Id, employee))
        ShowEmployee(employee);
}

void TgzEmpEditFrm::RefreshEmployee()
{
    REmployee employee;
    // Loads the record again from storage by Id; a new, unsaved employee is left as it is.
    if (FEmployee.Id > 0 && TEmployeeSet::LoadEmployee(FEmployee.Id, employee))
        ShowEmployee(employee);
}

void TgzEmpEditFrm::DeleteEmployee()
{
    const int id = FEmployee.Id;
    if (id <= 0 || !FCallbacks.Drop)
        return;
    if (Prompter().Ask(TPrompter::Warning,
                       QStringLiteral("\r\n您确定要删除%1的所有信息吗?\t").arg(FEmployee.Name),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return;
    // The one that follows in the list takes the place, else the one before.
    REmployee following;
    // The neighbour is looked up before Drop, while the id is still in the list. A neighbour with
    // the same id counts as none, and Prior is asked only when Next found nothing.
    const bool hasNext = FCallbacks.Next && FCallbacks.Next(id, following) && following.Id != id;
    if (!hasNext && !(FCallbacks.Prior && FCallbacks.Prior(id, following) && following.Id != id))
        following = REmployee();
    if (!FCallbacks.Drop(id))
        return;
    // With no neighbour the window closes; Delete is enabled only without pending changes, so
    // closing asks nothing.
    if (following.Id > 0)
        ShowEmployee(following);
    else
        close();
}

void TgzEmpEditFrm::PrintEmployee()
{
    const int id = FEmployee.Id;
    if (id <= 0)
        return;
    TEmployeeSet employee;
    // The employee, photo and image sets are all opened for this id and passed together to the
    // report group.
    employee.Where().EmpIdFld->SetAsInteger(id);
    employee.OpenWhere();
    TPhotoSet photo;
    photo.OpenFor(id);
    TEmpimgSet images;
    images.OpenFor(id);
    TProjRep::ShowReports({&employee.DataSet(), &photo.DataSet(), &images.DataSet()}, ReportGroup,
                          windowTitle(), this);
}

void TgzEmpEditFrm::closeEvent(QCloseEvent* event)
{
    // Asks only when there are changes and CancelEdit didn't choose to discard them.
    if (FModified && !FDiscarding) {
        const QString name = FFields.Values().value(QStringLiteral("Name")).toString();
        switch (Prompter().Ask(TPrompter::Question,
                               QStringLiteral("\r职员%1信息已修改, 是否保存?\t\t").arg(name),
                               TPrompter::Yes | TPrompter::No | TPrompter::Cancel, TPrompter::Yes)) {
        case TPrompter::Yes:
            // A failed save, whether from rights, required fields or Post, keeps the window open.
            if (!SaveEmployee()) {
                event->ignore();
                return;
            }
            break;
        case TPrompter::No:
            break;
        // Cancel, or closing the prompt, keeps the window open.
        default:
            event->ignore();
            return;
        }
    }
    TWinFrm::closeEvent(event);
}
