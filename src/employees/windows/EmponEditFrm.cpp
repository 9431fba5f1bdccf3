/*
 * Shows one employee's profile in a window with two stacked panels. The view panel holds a photo,
 * read-only top fields and a section tree beside section pages; the edit panel holds the basic
 * fields with save and cancel buttons. FEmployees holds the employee shown, and ShowEmployee is
 * the one refresh every save, navigation or cancel goes through: it fills the view fields, leaves
 * edit mode and reshows the current section, whose data loads only when displayed. Saves go
 * through TEmponEditCallbacks when set, otherwise through TEmployeeSet. Section frames, departure,
 * interview, trial and wage-detail handlers come from static registries shared by every profile
 * window and looked up each time a section is shown or acted on.
 */
#include "EmponEditFrm.h"

#include "ComboBox.h"
#include "DatabaseError.h"
#include "Edit.h"
#include "EmpEditOtherFrm.h"
#include "EmpHistoryFra.h"
#include "EmpImagesFra.h"
#include "EmpOptionLabelFra.h"
#include "EmpSaryEditFrm.h"
#include "EmpimgSet.h"
#include "EmpjoinEditFrm.h"
#include "EmployeeList.h"
#include "FormBinder.h"
#include "IdentityNumber.h"
#include "ImageDlgFrm.h"
#include "Operator.h"
#include "OptionEditorFrm.h"
#include "PhotoSet.h"
#include "PickListSet.h"
#include "ProjRep.h"
#include "TreeView.h"
#include "WindowMessages.h"
#include "WorkingData.h"
#include "qxImage.h"
#include "qxLib.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <map>

namespace {

// Shown by placeholder pages and by buttons whose handler has not been registered.
const QString NotFinished = QStringLiteral("此功能尚未完成.");
const QString BasicSection = QStringLiteral("基本信息");
const QString ContractSection = QStringLiteral("合同管理");
const QString PostmoveSection = QStringLiteral("调职记录");
const QString WageSection = QStringLiteral("薪资情况");
const QString InterviewSection = QStringLiteral("面试信息");
const QString JoinSection = QStringLiteral("入职信息");
const QString TrialSection = QStringLiteral("试用记录");
const QString DepartureSection = QStringLiteral("离职记录");
const QString CertificateSection = QStringLiteral("证照资料");
// These four share one place on the window: showing one frees the one shown before.
const QStringList SharedSections = {QStringLiteral("培训记录"), QStringLiteral("考核情况"),
                                    QStringLiteral("休假记录"), QStringLiteral("奖惩记录")};

// Keys of WorkingData captions. The custom fields take consecutive keys from the First values:
// text field S1 uses 101, number field F1 uses 113 and date field D1 uses 116.
constexpr int CodeLabel = 125;
constexpr int DutyLabel = 126;
constexpr int PartyLabel = 127;
constexpr int EmployTypeLabel = 128;
constexpr int FirstTextLabel = 101;
constexpr int FirstNumberLabel = 113;
constexpr int FirstDateLabel = 116;

// PickLists() positions for the edit panel's combos. ReloadPickLists refills the combos from them.
constexpr int FolkList = 0;
constexpr int DiplomaList = 1;
constexpr int DutyList = 2;
constexpr int JobTitleList = 3;
constexpr int MarryList = 4;
constexpr int PartyList = 6;

// The profile's cream background.
const QColor ViewColor(255, 251, 240);

// Function-local statics: one registry for the whole process, created on first use. The setters
// replace entries in them, and a changed entry takes effect the next time any open window shows or
// acts on that section.
std::map<QString, TProfileSectionFactory>& Factories()
{
    static std::map<QString, TProfileSectionFactory> factories;
    return factories;
}

TDepartureEditor& DepartureEditor()
{
    static TDepartureEditor editor;
    return editor;
}

TInterviewSection& Interview()
{
    static TInterviewSection section;
    return section;
}

TTrialSection& Trial()
{
    static TTrialSection section;
    return section;
}

TWageDetailsOpener& WageDetails()
{
    static TWageDetailsOpener opener;
    return opener;
}

// What a field is called on the profile; an unnamed custom field goes by the heading of its box
// on the options' label page.
QString Caption(int keyId)
{
    // A caption set in WorkingData wins. Otherwise the heading of the matching label item is used.
    // With neither, the empty caption comes back.
    const QString caption = WorkingData().Caption(keyId);
    if (!caption.isEmpty())
        return caption;
    for (const TLabelItem& item : TEmpOptionLabelFra::Items()) {
        if (item.KeyId == keyId)
            return item.Heading;
    }
    return caption;
}

QDate DateOf(const QVariant& value)
{
    // Accepts null, a QDate, a QDateTime, or text whose first ten characters are in yyyy-MM-dd
    // form; any later time part is cut off. Text that does not parse gives an invalid QDate, which
    // callers treat as no date.
    if (value.isNull())
        return QDate();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QString DateText(const QVariant& value)
{
    const QDate date = DateOf(value);
    // An invalid or missing date gives empty text rather than a placeholder.
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString NumberText(const QVariant& value)
{
    // A null value gives empty text; otherwise 15 significant digits are kept, so 3000 shows as
    // "3000" and 2.5 as "2.5".
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
}

QString CustomField(QChar kind, int number)
{
    // The letter followed by the 1-based number, for example ('F', 2) gives "F2". These names are
    // both the binder field names and the keys ViewValues fills.
    return QStringLiteral("%1%2").arg(kind).arg(number);
}

// The texts the view panel shows of an employee, by field name.
QVariantMap ViewValues(const REmployee& e)
{
    // Dates become text here because the view boxes are plain text boxes. Stature shows only when
    // above zero, so 0 appears as blank.
    QVariantMap values = {{QStringLiteral("Name"), e.Name},
                          {QStringLiteral("Code"), e.Code},
                          {QStringLiteral("NickName"), e.NickName},
                          {QStringLiteral("Sex"), e.Sex},
                          {QStringLiteral("BirthPlace"), e.BirthPlace},
                          {QStringLiteral("Folk"), e.Folk},
                          {QStringLiteral("Native"), e.Native},
                          {QStringLiteral("Birthday"), DateText(e.Birthday)},
                          {QStringLiteral("Hukou"), e.Hukou},
                          {QStringLiteral("Address"), e.Address},
                          {QStringLiteral("Diploma"), e.Diploma},
                          {QStringLiteral("IsMry"), e.IsMry},
                          {QStringLiteral("Party"), e.Party},
                          {QStringLiteral("DutyDeptName"), e.DutyDeptName},
                          {QStringLiteral("DutyName"), e.DutyName},
                          {QStringLiteral("JobTitle"), e.JobTitle},
                          {QStringLiteral("Tel"), e.Tel},
                          {QStringLiteral("IdCode"), e.IdCode},
                          {QStringLiteral("Degree"), e.Degree},
                          {QStringLiteral("YangBaoId"), e.YangBaoId},
                          {QStringLiteral("YiBaoId"), e.YiBaoId},
                          {QStringLiteral("School"), e.School},
                          {QStringLiteral("GraduateDate"), DateText(e.GraduateDate)},
                          {QStringLiteral("Specialty"), e.Specialty},
                          {QStringLiteral("Religion"), e.Religion},
                          {QStringLiteral("Stature"), e.Stature > 0 ? QString::number(e.Stature) : QString()},
                          {QStringLiteral("Bloodtype"), e.Bloodtype},
                          {QStringLiteral("Milivice"), e.Milivice},
                          {QStringLiteral("Techtitles"), e.Techtitles},
                          {QStringLiteral("Biography"), e.Biography},
                          {QStringLiteral("Training"), e.Training},
                          {QStringLiteral("Rewards"), e.Rewards},
                          {QStringLiteral("OtherNote"), e.OtherNote}};
    // Pointers to members walk the custom fields in order: entry i fills field S(i+1), F(i+1) or
    // D(i+1).
    for (int i = 0; i < REmployee::CustomTexts().size(); ++i)
        values.insert(CustomField(u'S', i + 1), e.*REmployee::CustomTexts()[i]);
    for (int i = 0; i < REmployee::CustomNumbers().size(); ++i)
        values.insert(CustomField(u'F', i + 1), NumberText(e.*REmployee::CustomNumbers()[i]));
    for (int i = 0; i < REmployee::CustomDates().size(); ++i)
        values.insert(CustomField(u'D', i + 1), DateText(e.*REmployee::CustomDates()[i]));
    return values;
}

// The values of the edit panel's fields.
QVariantMap EditValuesOf(const REmployee& e)
{
    // Dates are passed as raw values because the edit panel uses date controls. The keys match
    // FEditFields' field names, which EditedEmployee reads back.
    return {{QStringLiteral("Name"), e.Name},         {QStringLiteral("Code"), e.Code},
            {QStringLiteral("NickName"), e.NickName}, {QStringLiteral("Sex"), e.Sex},
            {QStringLiteral("Folk"), e.Folk},         {QStringLiteral("Diploma"), e.Diploma},
            {QStringLiteral("Native"), e.Native},     {QStringLiteral("Birthday"), e.Birthday},
            {QStringLiteral("JobTitle"), e.JobTitle}, {QStringLiteral("IsMry"), e.IsMry},
            {QStringLiteral("Party"), e.Party},       {QStringLiteral("IdCode"), e.IdCode},
            {QStringLiteral("Tel"), e.Tel},           {QStringLiteral("Hukou"), e.Hukou},
            {QStringLiteral("Address"), e.Address},   {QStringLiteral("BirthPlace"), e.BirthPlace},
            {QStringLiteral("DutyName"), e.DutyName}, {QStringLiteral("Joindate"), e.Joindate},
            {QStringLiteral("TestDate"), e.TestDate}};
}

// Every employee saved from the profile has a probation row, which may hold no more than the
// confirmation date: only a row with probation data is a probation record.
bool HasProbation(const REmpTrial& t)
{
    // The confirmation date is not counted. A row holding only TestDate gives false, so the trial
    // page shows its empty panel with a button to create a record.
    return t.TryId > 0 &&
           (!t.TryJob.isEmpty() || DateOf(t.TryDate1).isValid() || DateOf(t.TryDate2).isValid() ||
            t.TryWage != 0 || !t.TryPlan.isEmpty() || !t.Testman.isEmpty() || !t.TryResult.isEmpty());
}

QLabel* BuddyLabel(QWidget* control)
{
    // Looks only among the direct QLabel children of the control's parent, whose buddy is that
    // control. Without such a label it returns null, and AddCustomLabel then registers nothing.
    for (QLabel* label : control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

QPushButton* NewButton(const QString& caption, const QString& name, QWidget* parent)
{
    // Auto-default is turned off, so the button never takes over the Enter key as a default
    // button.
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// A panel of read-only fields, laid out by the binder, with buttons under them.
QWidget* FieldPanel(TFormBinder& binder, int columns, QWidget* parent,
                    const QList<QPushButton*>& buttons = {})
{
    auto* panel = new QWidget(parent);
    // The binder lays the fields out in the given number of columns and is then made read-only.
    // Every memo is held to 48 pixels so the panels stay compact.
    QGridLayout* grid = binder.Build(panel, columns);
    binder.SetReadOnly(true);
    for (QPlainTextEdit* memo : panel->findChildren<QPlainTextEdit*>())
        memo->setFixedHeight(48);
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(grid);
    if (!buttons.isEmpty()) {
        auto* row = new QHBoxLayout;
        for (QPushButton* button : buttons) {
            // The buttons are re-parented here because callers create them under other widgets.
            button->setParent(panel);
            row->addWidget(button);
        }
        row->addStretch();
        layout->addLayout(row);
    }
    // The final stretch keeps fields and buttons at the top of a taller page.
    layout->addStretch();
    return panel;
}

// Long texts in read-only boxes show their beginning, not where setting them left the cursor.
void ShowFromStart(QWidget* area)
{
    // Only read-only line edits are moved back to the start. Editable boxes keep their cursor.
    for (QLineEdit* edit : area->findChildren<QLineEdit*>()) {
        if (edit->isReadOnly())
            edit->setCursorPosition(0);
    }
}

QString ButtonSuffix(const QString& caption)
{
    // Turns a button caption into an object-name suffix. Both creation captions map to New, so the
    // departure page's create button becomes btnDepartureNew1, and an unknown caption gives an
    // empty suffix.
    static const QHash<QString, QString> suffixes = {{QStringLiteral("修改"), QStringLiteral("Edit")},
                                                     {QStringLiteral("删除"), QStringLiteral("Delete")},
                                                     {QStringLiteral("撤消"), QStringLiteral("Undo")},
                                                     {QStringLiteral("建立"), QStringLiteral("New")},
                                                     {QStringLiteral("离职"), QStringLiteral("New")}};
    return suffixes.value(caption);
}

} // namespace

// A section that shows one record, or without it a text that says so and a button to make one.
struct TEmponEditFrm::TRecordPage
{
    // Stack holds DataPanel and EmptyPanel. NoData shows NoDataText, whose %1 is filled with the
    // employee's name.
    QStackedWidget* Stack = nullptr;
    QWidget* DataPanel = nullptr;
    QWidget* EmptyPanel = nullptr;
    QLabel* NoData = nullptr;
    QString NoDataText;

    void Show(bool hasRecord, const QString& name)
    {
        // The text is refilled on every display, so it names the employee shown now.
        NoData->setText(NoDataText.arg(name));
        Stack->setCurrentWidget(hasRecord ? DataPanel : EmptyPanel);
    }
};

// The place of a section page that a later library supplies.
struct TEmponEditFrm::TSlot
{
    // Page holds the NotFinished label, and ShowSlot adds the factory-made frame beside it. Frame
    // is a QPointer, so it becomes null if the frame is deleted. Section records which section the
    // frame was made for.
    QWidget* Page = nullptr;
    QLabel* NotFinished = nullptr;
    QPointer<TProfileSectionFra> Frame;
    QString Section;
};

TEmponEditCallbacks TEmponEditCallbacks::Of(TEmployeeList& list)
{
    // The lambdas capture the list by reference, so the list must outlive every window given these
    // callbacks.
    TEmponEditCallbacks callbacks;
    callbacks.PostEmployee = [&list](REmployee& e) { return list.PostEmployee(e); };
    callbacks.PostOtherInfo = [&list](const REmployee& e) { return list.PostOtherInfo(e); };
    callbacks.PostCustomFields = [&list](const REmployee& e) { return list.PostCustomFields(e); };
    callbacks.PostJoinInfo = [&list](const REmpjoin& j) { return list.PostJoinInfo(j); };
    callbacks.PostWageInfo = [&list](const REmpjoin& j) { return list.PostWageInfo(j); };
    callbacks.PostDeparture = [&list](REmpback& d) { return list.PostDeparture(d); };
    callbacks.CancelDeparture = [&list](const REmpback& d) { return list.DropDeparture(d); };
    callbacks.DropEmployee = [&list](int id) { return list.DropEmployee(id); };
    callbacks.PriorEmployee = [&list](REmployees& e) { return list.PriorEmployee(e); };
    callbacks.NextEmployee = [&list](REmployees& e) { return list.NextEmployee(e); };
    callbacks.TrialSaved = [&list](const REmpTrial& t) { list.MirrorTrial(t); };
    callbacks.TrialDropped = [&list](int empId) { list.MirrorTrialDeleted(empId); };
    return callbacks;
}

const QStringList& TEmponEditFrm::Sections()
{
    // The order of the section tree's nodes. The certificate section is a tab of the basic page,
    // not a node.
    static const QStringList sections = {BasicSection,      ContractSection,   PostmoveSection,
                                         SharedSections[0], SharedSections[1], SharedSections[2],
                                         SharedSections[3], WageSection,       InterviewSection,
                                         JoinSection,       TrialSection,      DepartureSection};
    return sections;
}

void TEmponEditFrm::SetSectionFactory(const QString& section, TProfileSectionFactory factory)
{
    // An empty factory removes the entry. ShowSlot then shows the not-finished label for that
    // section wherever no frame exists yet.
    if (factory)
        Factories()[section] = std::move(factory);
    else
        Factories().erase(section);
}

void TEmponEditFrm::SetDepartureEditor(TDepartureEditor editor)
{
    DepartureEditor() = std::move(editor);
}

void TEmponEditFrm::SetInterviewSection(TInterviewSection section)
{
    Interview() = std::move(section);
}

void TEmponEditFrm::SetTrialSection(TTrialSection section)
{
    Trial() = std::move(section);
}

void TEmponEditFrm::SetWageDetailsOpener(TWageDetailsOpener opener)
{
    WageDetails() = std::move(opener);
}

TEmponEditFrm::TEmponEditFrm(QWidget* owner)
    : TWinFrm(owner), FContractSlot(std::make_unique<TSlot>()), FPostmoveSlot(std::make_unique<TSlot>()),
      FSharedSlot(std::make_unique<TSlot>()), FCertificateSlot(std::make_unique<TSlot>())
{
    // The wait cursor covers the whole build. It is restored at the end of the constructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName(QStringLiteral("EmponEditFrm"));
    // The shared slot gets no section here, so ShowSlot assigns one the first time a shared
    // section is shown.
    FContractSlot->Section = ContractSection;
    FPostmoveSlot->Section = PostmoveSection;
    FCertificateSlot->Section = CertificateSection;

    // FPanels must exist before the panels are built, because both are created as its children.
    FPanels = new QStackedWidget(this);
    FPanels->setObjectName(QStringLiteral("Panels1"));
    // The edit panel is built before ReloadPickLists, which fills the combos BuildEditPanel
    // registers in FPickCombos.
    pnlView1 = BuildViewPanel();
    pnlEdit1 = BuildEditPanel();
    FPanels->addWidget(pnlView1);
    FPanels->addWidget(pnlEdit1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildToolBar());
    layout->addWidget(FPanels, 1);
    resize(900, 660);

    ReloadPickLists();
    // No employee is shown yet, so this only selects the page. UpdateActions then disables every
    // view action.
    SelectSection(BasicSection);
    UpdateActions();
    QApplication::restoreOverrideCursor();
}

TEmponEditFrm::~TEmponEditFrm() = default;

QWidget* TEmponEditFrm::BuildToolBar()
{
    // Each action calls one slot of this window. Exit goes through close(), so closeEvent still
    // asks about unsaved edits.
    NewAction1 = NewAction("NewAction1", QStringLiteral("新建"), [this] { NewEmployee(); });
    EditAction1 = NewAction("EditAction1", QStringLiteral("修改"), [this] { EditEmployee(); });
    DeleteAction1 = NewAction("DeleteAction1", QStringLiteral("删除"), [this] { DeleteEmployee(); });
    PriorAction1 = NewAction("PriorAction1", QStringLiteral("前一个"), [this] { PriorEmployee(); });
    NextAction1 = NewAction("NextAction1", QStringLiteral("后一个"), [this] { NextEmployee(); });
    RefreshAction1 = NewAction("RefreshAction1", QStringLiteral("刷新"), [this] { RefreshEmployee(); });
    PrintAction1 = NewAction("PrintAction1", QStringLiteral("打印"), [this] { PrintProfile(); });
    OptionAction1 = NewAction("OptionAction1", QStringLiteral("选项"), [this] { EditOptions(); });
    ExitAction1 = NewAction("ExitAction1", QStringLiteral("退出"), [this] { close(); });
    // What works on the employee shown; none of it while the edit panel holds typed data.
    FViewActions = {EditAction1, DeleteAction1, PriorAction1, NextAction1, RefreshAction1, PrintAction1};

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions({NewAction1, EditAction1, DeleteAction1});
    bar->addSeparator();
    bar->addActions({PriorAction1, NextAction1, RefreshAction1});
    bar->addSeparator();
    bar->addActions({PrintAction1, OptionAction1});
    bar->addSeparator();
    bar->addAction(ExitAction1);
    return bar;
}

QWidget* TEmponEditFrm::BuildViewPanel()
{
    // The cream background is set through the palette, which needs setAutoFillBackground to be
    // painted.
    auto* panel = new QWidget(FPanels);
    panel->setObjectName(QStringLiteral("pnlView1"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ViewColor);
    panel->setPalette(palette);

    TreeView1 = new TTreeView(panel);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    FSectionPages = new QStackedWidget(panel);
    FSectionPages->setObjectName(QStringLiteral("pgSections1"));

    // FPageOf maps every section name to its page widget. The four shared sections all map to the
    // same slot page.
    FPageOf.insert(BasicSection, BuildBasicPage());
    FPageOf.insert(ContractSection, AddSlotPage(*FContractSlot));
    FPageOf.insert(PostmoveSection, AddSlotPage(*FPostmoveSlot));
    QWidget* shared = AddSlotPage(*FSharedSlot);
    for (const QString& section : SharedSections)
        FPageOf.insert(section, shared);
    FPageOf.insert(WageSection, BuildWagePage());

    // The interview fields are plain text boxes, because the values come from the registered
    // loader as a map, not from FEmployees.
    FInterviewFields = std::make_unique<TFormBinder>(
        QList<TFormField>{{QStringLiteral("应聘岗位"), QStringLiteral("txtJobName1"), TFieldKind::Text,
                           QStringLiteral("JobName")},
                          {QStringLiteral("面试日期"), QStringLiteral("txtFaceday1"), TFieldKind::Text,
                           QStringLiteral("Faceday")},
                          {QStringLiteral("面试人"), QStringLiteral("txtFaceman1"), TFieldKind::Text,
                           QStringLiteral("Faceman")},
                          {QStringLiteral("审核人"), QStringLiteral("txtCheckman1"), TFieldKind::Text,
                           QStringLiteral("Checkman")},
                          {QStringLiteral("审核日期"), QStringLiteral("txtCheckday1"), TFieldKind::Text,
                           QStringLiteral("Checkday")},
                          {QStringLiteral("审核意见"), QStringLiteral("txtCheckWords1"), TFieldKind::Text,
                           QStringLiteral("CheckWords")},
                          {QStringLiteral("面试内容"), QStringLiteral("memFaceContent1"), TFieldKind::Memo,
                           QStringLiteral("FaceContent")},
                          {QStringLiteral("面试结果"), QStringLiteral("memFaceResult1"), TFieldKind::Memo,
                           QStringLiteral("FaceResult")}});
    // The edit and create buttons call EditInterview, and the delete button calls DropInterview.
    FInterviewPage.reset(AddRecordPage(
        InterviewSection, QStringLiteral("没有 %1 的相关面试信息.\t\t"), "Interview", FInterviewFields.get(),
        {QStringLiteral("修改"), QStringLiteral("删除")}, QStringLiteral("建立"), [this] { EditInterview(); },
        [this] { DropInterview(); }));

    FJoinFields = std::make_unique<TFormBinder>(
        QList<TFormField>{{QStringLiteral("入职日期"), QStringLiteral("txtJoinDate1"), TFieldKind::Text,
                           QStringLiteral("JoinDate")},
                          {QStringLiteral("入职部门"), QStringLiteral("txtJoinDept1"), TFieldKind::Text,
                           QStringLiteral("JoinDeptName")},
                          {QStringLiteral("入职岗位"), QStringLiteral("txtJoinDuty1"), TFieldKind::Text,
                           QStringLiteral("JoinDuty")},
                          {Caption(EmployTypeLabel), QStringLiteral("txtEmployType1"), TFieldKind::Text,
                           QStringLiteral("EmployType")},
                          {QStringLiteral("聘用来源"), QStringLiteral("txtComeFrom1"), TFieldKind::Text,
                           QStringLiteral("ComeFrom")},
                          {QStringLiteral("入职备注"), QStringLiteral("memJoinmarks1"), TFieldKind::Memo,
                           QStringLiteral("Joinmarks")}});
    // No delete handler is passed, so only the edit and create buttons do anything here, and both
    // open EditJoinInfo.
    FJoinPage.reset(AddRecordPage(JoinSection, QStringLiteral("没有 %1 的相关入职信息."), "Join",
                                  FJoinFields.get(), {QStringLiteral("修改")}, QStringLiteral("建立"),
                                  [this] { EditJoinInfo(); }));
    // Registered after AddRecordPage because the field's label exists only once FieldPanel has
    // built the grid.
    AddCustomLabel(FJoinFields->Control(QStringLiteral("txtEmployType1")), EmployTypeLabel);

    FTrialFields = std::make_unique<TFormBinder>(QList<TFormField>{
        {QStringLiteral("试用职位"), QStringLiteral("txtTryJob1"), TFieldKind::Text,
         QStringLiteral("TryJob")},
        {QStringLiteral("试用工资"), QStringLiteral("txtTryWage1"), TFieldKind::Text,
         QStringLiteral("TryWage")},
        {QStringLiteral("试用日期"), QStringLiteral("txtTryDate11"), TFieldKind::Text,
         QStringLiteral("TryDate1")},
        {QStringLiteral("至"), QStringLiteral("txtTryDate21"), TFieldKind::Text, QStringLiteral("TryDate2")},
        {QStringLiteral("转正日期"), QStringLiteral("txtTestDate1"), TFieldKind::Text,
         QStringLiteral("TestDate")},
        {QStringLiteral("考核人"), QStringLiteral("txtTestman1"), TFieldKind::Text,
         QStringLiteral("Testman")},
        {QStringLiteral("试用计划"), QStringLiteral("memTryPlan1"), TFieldKind::Memo,
         QStringLiteral("TryPlan")},
        {QStringLiteral("试用结果"), QStringLiteral("memTryResult1"), TFieldKind::Memo,
         QStringLiteral("TryResult")}});
    // Edit and create call EditTrial, and delete calls DropTrial. All three depend on the trial
    // handlers registered with SetTrialSection.
    FTrialPage.reset(AddRecordPage(
        TrialSection, QStringLiteral("没有 %1 的相关试用信息."), "Trial", FTrialFields.get(),
        {QStringLiteral("修改"), QStringLiteral("删除")}, QStringLiteral("建立"), [this] { EditTrial(); },
        [this] { DropTrial(); }));

    FDepartureFields = std::make_unique<TFormBinder>(QList<TFormField>{
        {QStringLiteral("离职日期"), QStringLiteral("txtDisdate1"), TFieldKind::Text,
         QStringLiteral("Disdate")},
        {QStringLiteral("离职原因"), QStringLiteral("txtDistype1"), TFieldKind::Text,
         QStringLiteral("Distype")},
        {QStringLiteral("批准人"), QStringLiteral("txtDisman1"), TFieldKind::Text, QStringLiteral("Disman")},
        {QStringLiteral("离职描述"), QStringLiteral("memDismarks1"), TFieldKind::Memo,
         QStringLiteral("Dismarks")}});
    // Here the undo caption is wired to onDelete, so it calls UndoDeparture. The create button
    // calls EditDeparture.
    FDeparturePage.reset(AddRecordPage(
        DepartureSection, QStringLiteral("没有 %1 的相关离职信息."), "Departure", FDepartureFields.get(),
        {QStringLiteral("修改"), QStringLiteral("撤消")}, QStringLiteral("离职"), [this] { EditDeparture(); },
        [this] { UndoDeparture(); }));

    for (const QString& section : Sections()) {
        // Each node carries its section name as payload, which the callback passes to ShowSection.
        TreeView1->AddNode(nullptr, section, section,
                           [this](const QVariant& payload) { ShowSection(payload.toString()); });
    }
    TreeView1->setRootIsDecorated(false);
    TreeView1->setMaximumWidth(140);

    auto* splitter = new QSplitter(Qt::Horizontal, panel);
    splitter->addWidget(TreeView1);
    splitter->addWidget(FSectionPages);
    splitter->setStretchFactor(1, 1);
    // Starting widths only: the stretch factor gives any extra width to the pages.
    splitter->setSizes({120, 760});

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(BuildTopArea(panel));
    layout->addWidget(splitter, 1);
    return panel;
}

QWidget* TEmponEditFrm::BuildTopArea(QWidget* parent)
{
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("pnlTop1"));

    // The event filter is installed on both the frame and the image, so a left click on either
    // opens EditPhoto.
    pnlPhoto1 = new QFrame(area);
    pnlPhoto1->setObjectName(QStringLiteral("pnlPhoto1"));
    static_cast<QFrame*>(pnlPhoto1)->setFrameStyle(QFrame::Box | QFrame::Sunken);
    pnlPhoto1->setFixedSize(120, 150);
    pnlPhoto1->setCursor(Qt::PointingHandCursor);
    pnlPhoto1->setToolTip(QStringLiteral("点击修改照片"));
    imgPhoto1 = new TqxImage(pnlPhoto1);
    imgPhoto1->setObjectName(QStringLiteral("imgPhoto1"));
    pnlPhoto1->installEventFilter(this);
    imgPhoto1->installEventFilter(this);

    FTopFields = std::make_unique<TFormBinder>(QList<TFormField>{
        {QStringLiteral("姓名"), QStringLiteral("txtName1"), TFieldKind::Text, QStringLiteral("Name")},
        {Caption(CodeLabel), QStringLiteral("txtCode1"), TFieldKind::Text, QStringLiteral("Code")},
        {QStringLiteral("曾用名"), QStringLiteral("txtNickName1"), TFieldKind::Text,
         QStringLiteral("NickName")},
        {QStringLiteral("性别"), QStringLiteral("txtSex1"), TFieldKind::Text, QStringLiteral("Sex")},
        {QStringLiteral("出生地"), QStringLiteral("txtBirthPlace1"), TFieldKind::Text,
         QStringLiteral("BirthPlace")},
        {QStringLiteral("民族"), QStringLiteral("txtFolk1"), TFieldKind::Text, QStringLiteral("Folk")},
        {QStringLiteral("籍贯"), QStringLiteral("txtNative1"), TFieldKind::Text, QStringLiteral("Native")},
        {QStringLiteral("出生日期"), QStringLiteral("txtBirthday1"), TFieldKind::Text,
         QStringLiteral("Birthday")},
        {QStringLiteral("户口地址"), QStringLiteral("txtHukou1"), TFieldKind::Text, QStringLiteral("Hukou")},
        {QStringLiteral("居住地址"), QStringLiteral("txtAddress1"), TFieldKind::Text,
         QStringLiteral("Address")},
        {QStringLiteral("学历"), QStringLiteral("txtDiploma1"), TFieldKind::Text, QStringLiteral("Diploma")},
        {QStringLiteral("婚姻"), QStringLiteral("txtIsMry1"), TFieldKind::Text, QStringLiteral("IsMry")},
        {Caption(PartyLabel), QStringLiteral("txtParty1"), TFieldKind::Text, QStringLiteral("Party")},
        {QStringLiteral("部门"), QStringLiteral("txtDept1"), TFieldKind::Text,
         QStringLiteral("DutyDeptName")},
        {Caption(DutyLabel), QStringLiteral("txtDutyName1"), TFieldKind::Text, QStringLiteral("DutyName")},
        {QStringLiteral("职称"), QStringLiteral("txtJobTitle1"), TFieldKind::Text,
         QStringLiteral("JobTitle")}});
    // The top fields are laid out in four columns. The custom labels can be registered only after
    // FieldPanel has created them.
    QWidget* fields = FieldPanel(*FTopFields, 4, area);
    AddCustomLabel(FTopFields->Control(QStringLiteral("txtCode1")), CodeLabel);
    AddCustomLabel(FTopFields->Control(QStringLiteral("txtParty1")), PartyLabel);
    AddCustomLabel(FTopFields->Control(QStringLiteral("txtDutyName1")), DutyLabel);

    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlPhoto1, 0, Qt::AlignTop);
    layout->addWidget(fields, 1);
    return area;
}

QWidget* TEmponEditFrm::BuildBasicPage()
{
    // The basic section is a tab widget of its own. Its history tabs load only when selected,
    // through ShowBasicTab.
    PageControl1 = new QTabWidget(FSectionPages);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(BuildOtherItemsTab(), QStringLiteral("其他项目"));
    FFamily = new TEmpHistoryFra(TEmpHistoryFra::Family, PageControl1);
    PageControl1->addTab(FFamily, QStringLiteral("社会关系"));
    FWorkstory = new TEmpHistoryFra(TEmpHistoryFra::Work, PageControl1);
    PageControl1->addTab(FWorkstory, QStringLiteral("工作经历"));
    FEducation = new TEmpHistoryFra(TEmpHistoryFra::Education, PageControl1);
    PageControl1->addTab(FEducation, QStringLiteral("学习经历"));
    PageControl1->addTab(AddSlotPage(*FCertificateSlot), CertificateSection);
    FImages = new TEmpImagesFra(PageControl1);
    PageControl1->addTab(FImages, QStringLiteral("图片信息"));
    PageControl1->addTab(BuildCustomTab(), QStringLiteral("其他备注"));
    // A tab change loads the tab newly shown, such as a history list or the certificate frame.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ShowBasicTab(); });
    FSectionPages->addWidget(PageControl1);
    return PageControl1;
}

QWidget* TEmponEditFrm::BuildOtherItemsTab()
{
    // The captions are given as narrow UTF-8 literals, hence fromUtf8. Object and field names are
    // plain ASCII, hence fromLatin1.
    const auto text = [](const char* caption, const char* name, const char* field) {
        return TFormField{QString::fromUtf8(caption), QString::fromLatin1(name), TFieldKind::Text,
                          QString::fromLatin1(field)};
    };
    const auto memo = [](const char* caption, const char* name, const char* field) {
        return TFormField{QString::fromUtf8(caption), QString::fromLatin1(name), TFieldKind::Memo,
                          QString::fromLatin1(field)};
    };
    FOtherFields = std::make_unique<TFormBinder>(QList<TFormField>{
        text("联系电话", "txtTel1", "Tel"), text("身份证号", "txtIdCode1", "IdCode"),
        text("获得学位", "txtDegree1", "Degree"), text("养保帐号", "txtYangBaoId1", "YangBaoId"),
        text("医保帐号", "txtYiBaoId1", "YiBaoId"), text("毕业学校", "txtSchool1", "School"),
        text("毕业日期", "txtGraduateDate1", "GraduateDate"), text("所学专业", "txtSpecialty1", "Specialty"),
        text("宗教信仰", "txtReligion1", "Religion"), text("身高", "txtStature1", "Stature"),
        text("血型", "txtBloodtype1", "Bloodtype"), text("兵役状况", "txtMilivice1", "Milivice"),
        memo("职称评定", "memTechtitles1", "Techtitles"), memo("简介", "memBiography1", "Biography"),
        memo("培训记录", "memTraining1", "Training"), memo("奖惩", "memRewards1", "Rewards")});
    // Created under this window; FieldPanel re-parents it into the tab's panel.
    QPushButton* edit = NewButton(QStringLiteral("修改"), QStringLiteral("btnEditOther1"), this);
    connect(edit, &QPushButton::clicked, this, &TEmponEditFrm::EditOtherInfo);
    return FieldPanel(*FOtherFields, 3, PageControl1, {edit});
}

QWidget* TEmponEditFrm::BuildCustomTab()
{
    QList<TFormField> fields;
    QList<int> labels;
    // For each custom field: the caption key is firstLabel+i-1, the name is the field plus "1",
    // and the key is recorded in labels at the same index. For two text fields this gives S1 as
    // txtS11 with key 101 and S2 as txtS21 with key 102.
    const auto add = [&](QChar kind, int count, int firstLabel) {
        for (int i = 1; i <= count; ++i) {
            const QString field = CustomField(kind, i);
            fields << TFormField{Caption(firstLabel + i - 1), QStringLiteral("txt%1").arg(field) + u'1',
                                 TFieldKind::Text, field};
            labels << firstLabel + i - 1;
        }
    };
    add(u'S', int(REmployee::CustomTexts().size()), FirstTextLabel);
    add(u'F', int(REmployee::CustomNumbers().size()), FirstNumberLabel);
    add(u'D', int(REmployee::CustomDates().size()), FirstDateLabel);
    fields << TFormField{QStringLiteral("备注"), QStringLiteral("memOtherNote1"), TFieldKind::Memo,
                         QStringLiteral("OtherNote")};
    FCustomFields = std::make_unique<TFormBinder>(fields);
    QPushButton* edit = NewButton(QStringLiteral("修改"), QStringLiteral("btnEditCustom1"), this);
    connect(edit, &QPushButton::clicked, this, &TEmponEditFrm::EditCustomFields);
    QWidget* panel = FieldPanel(*FCustomFields, 3, PageControl1, {edit});
    // labels holds one entry fewer than fields, because the memo is appended last, so the loop
    // stops before the memo.
    for (int i = 0; i < labels.size(); ++i)
        AddCustomLabel(FCustomFields->Control(fields[i].Name), labels[i]);
    return panel;
}

QWidget* TEmponEditFrm::BuildWagePage()
{
    // Display-only copies of the fields TEmpSaryEditFrm edits. ShowWagePage fills them from the
    // stored hiring record.
    FWageFields = std::make_unique<TFormBinder>(QList<TFormField>{
        {QStringLiteral("岗次"), QStringLiteral("txtGangchi1"), TFieldKind::Text, QStringLiteral("Gangchi")},
        {QStringLiteral("岗次标准"), QStringLiteral("txtGangchiBZ1"), TFieldKind::Text,
         QStringLiteral("GangchiBZ")},
        {QStringLiteral("技能"), QStringLiteral("txtJineng1"), TFieldKind::Text, QStringLiteral("Jineng")},
        {QStringLiteral("技能标准"), QStringLiteral("txtJinengBZ1"), TFieldKind::Text,
         QStringLiteral("JinengBZ")},
        {QStringLiteral("工资帐号"), QStringLiteral("txtBankId1"), TFieldKind::Text,
         QStringLiteral("BankId")}});
    QPushButton* edit = NewButton(QStringLiteral("修改"), QStringLiteral("btnEditWage1"), this);
    connect(edit, &QPushButton::clicked, this, &TEmponEditFrm::EditWageInfo);
    QWidget* page = FieldPanel(*FWageFields, 2, FSectionPages, {edit});
    page->setObjectName(QStringLiteral("pgWage1"));

    auto* details = new QHBoxLayout;
    details->addWidget(new QLabel(QStringLiteral("查看该员工的薪资情况,请点击"), page));
    QPushButton* here = NewButton(QStringLiteral("这里"), QStringLiteral("btnWageDetail1"), page);
    connect(here, &QPushButton::clicked, this, &TEmponEditFrm::ShowWageDetails);
    details->addWidget(here);
    details->addStretch();
    // The panel's layout holds the grid at 0, the button row at 1 and the stretch at 2. Inserting
    // at 2 puts the details row under the buttons and above the stretch.
    static_cast<QVBoxLayout*>(page->layout())->insertLayout(2, details);
    FSectionPages->addWidget(page);
    return page;
}

QWidget* TEmponEditFrm::AddSlotPage(TSlot& slot)
{
    // The page starts with only the not-finished label. ShowSlot adds the frame into the same
    // layout later and hides the label.
    slot.Page = new QWidget(FSectionPages);
    slot.NotFinished = new QLabel(NotFinished, slot.Page);
    slot.NotFinished->setObjectName(QStringLiteral("lblNotFinished1"));
    slot.NotFinished->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(slot.Page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(slot.NotFinished);
    FSectionPages->addWidget(slot.Page);
    return slot.Page;
}

TEmponEditFrm::TRecordPage*
TEmponEditFrm::AddRecordPage(const QString& section, const QString& noDataText, const char* name,
                             TFormBinder* binder, const QStringList& dataButtons, const QString& noDataButton,
                             const std::function<void()>& onEdit, const std::function<void()>& onDelete)
{
    // The page is returned as a raw pointer that each caller hands to its own unique_ptr. The
    // widgets themselves belong to FSectionPages.
    auto* page = new TRecordPage;
    page->NoDataText = noDataText;
    page->Stack = new QStackedWidget(FSectionPages);
    // Object names are built from name, for example "Trial" gives the stack pgTrial1 and an edit
    // button btnTrialEdit1.
    page->Stack->setObjectName(QStringLiteral("pg%1").arg(QLatin1String(name)) + u'1');
    const auto button = [&](const QString& caption) {
        QPushButton* b = NewButton(
            caption, QStringLiteral("btn%1%2").arg(QLatin1String(name), ButtonSuffix(caption)) + u'1',
            page->Stack);
        // The edit caption and the create caption call onEdit, and the delete and undo captions
        // call onDelete. Any button left without a handler shows the not-finished message.
        if (onEdit && (caption == QStringLiteral("修改") || caption == noDataButton))
            connect(b, &QPushButton::clicked, this, onEdit);
        else if (onDelete && (caption == QStringLiteral("删除") || caption == QStringLiteral("撤消")))
            connect(b, &QPushButton::clicked, this, onDelete);
        else
            connect(b, &QPushButton::clicked, this, [] { ShowInfo(NotFinished); });
        return b;
    };
    QList<QPushButton*> buttons;
    for (const QString& caption : dataButtons)
        buttons << button(caption);
    page->DataPanel = FieldPanel(*binder, 2, page->Stack, buttons);

    page->EmptyPanel = new QWidget(page->Stack);
    page->NoData = new QLabel(page->EmptyPanel);
    page->NoData->setObjectName(QStringLiteral("lbl%1NoData1").arg(QLatin1String(name)));
    // Made with the stack as parent like the other buttons, then moved into the empty panel.
    QPushButton* create = button(noDataButton);
    create->setParent(page->EmptyPanel);
    auto* row = new QHBoxLayout;
    row->addWidget(page->NoData);
    row->addWidget(create);
    row->addStretch();
    auto* empty = new QVBoxLayout(page->EmptyPanel);
    empty->addLayout(row);
    empty->addStretch();

    page->Stack->addWidget(page->DataPanel);
    page->Stack->addWidget(page->EmptyPanel);
    FSectionPages->addWidget(page->Stack);
    // The page is registered here, so ShowSection finds it by section name.
    FPageOf.insert(section, page->Stack);
    return page;
}

QWidget* TEmponEditFrm::BuildEditPanel()
{
    auto* panel = new QWidget(FPanels);
    panel->setObjectName(QStringLiteral("pnlEdit1"));
    lblEditTitle1 = new QLabel(panel);
    lblEditTitle1->setObjectName(QStringLiteral("lblEditTitle1"));
    QFont title = lblEditTitle1->font();
    title.setPixelSize(18);
    title.setBold(true);
    lblEditTitle1->setFont(title);

    // The last argument names the column that limits the box. An empty column leaves that to the
    // binder's table.
    const auto text = [](const QString& caption, const char* name, const char* field,
                         const QString& column = QString()) {
        return TFormField{
            caption, QString::fromLatin1(name), TFieldKind::Text, QString::fromLatin1(field), 0, {}, column};
    };
    const auto combo = [](const QString& caption, const char* name, const char* field,
                          const QStringList& items = {}, const QString& column = QString()) {
        return TFormField{
            caption, QString::fromLatin1(name), TFieldKind::Combo, QString::fromLatin1(field), 0, items,
            column};
    };
    const auto date = [](const QString& caption, const char* name, const char* field) {
        return TFormField{caption, QString::fromLatin1(name), TFieldKind::Date, QString::fromLatin1(field)};
    };
    // Text boxes take no more than their columns hold: the employee's, else the one named.
    FEditFields = std::make_unique<TFormBinder>(
        QList<TFormField>{
            text(QStringLiteral("姓名"), "edtName1", "Name"),
            text(Caption(CodeLabel), "edtCode1", "Code", QStringLiteral("empjoin.Code")),
            text(QStringLiteral("曾用名"), "edtNickName1", "NickName"),
            combo(QStringLiteral("性别"), "cbxSex1", "Sex", {QStringLiteral("男"), QStringLiteral("女")}),
            combo(QStringLiteral("民族"), "cbxFolk1", "Folk"),
            combo(QStringLiteral("文化程度"), "cbxDiploma1", "Diploma"),
            text(QStringLiteral("籍贯"), "edtNative1", "Native"),
            date(QStringLiteral("出生日期"), "edtBirthday1", "Birthday"),
            combo(QStringLiteral("职称"), "cbxJobTitle1", "JobTitle"),
            combo(QStringLiteral("婚姻状况"), "cbxIsMry1", "IsMry"),
            combo(Caption(PartyLabel), "cbxParty1", "Party"),
            text(QStringLiteral("身份证号"), "edtIdCode1", "IdCode"),
            text(QStringLiteral("联系电话"), "edtTel1", "Tel"),
            text(QStringLiteral("户口地址"), "edtHukou1", "Hukou"),
            text(QStringLiteral("居住地址"), "edtAddress1", "Address"),
            text(QStringLiteral("出生地"), "edtBirthPlace1", "BirthPlace"),
            combo(Caption(DutyLabel), "cbxDutyName1", "DutyName", {}, QStringLiteral("empjoin.DutyName")),
            date(QStringLiteral("入职日期"), "edtJoindate1", "Joindate"),
            date(QStringLiteral("转正日期"), "edtTestDate1", "TestDate")},
        QStringLiteral("employee"));
    auto* fields = new QWidget(panel);
    // The department label and box take grid columns 2 and 3 of the last row, next to the last
    // field.
    QGridLayout* grid = FEditFields->Build(fields, 2);
    // The department sits in the free place beside the last field.
    edtDept1 = new TEdit(fields);
    edtDept1->setObjectName(QStringLiteral("edtDept1"));
    edtDept1->SetKind(TLookupKind::Department);
    auto* deptLabel = new QLabel(QStringLiteral("所在部门"), fields);
    deptLabel->setBuddy(edtDept1);
    const int last = grid->rowCount() - 1;
    grid->addWidget(deptLabel, last, 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(edtDept1, last, 3);
    fields->setLayout(grid);

    // These three are used by name: for the focus after a refused save, for the code label, and
    // for rewriting the identity number.
    edtName1 = static_cast<QLineEdit*>(FEditFields->Control(QStringLiteral("edtName1")));
    edtCode1 = static_cast<QLineEdit*>(FEditFields->Control(QStringLiteral("edtCode1")));
    edtIdCode1 = static_cast<QLineEdit*>(FEditFields->Control(QStringLiteral("edtIdCode1")));
    AddCustomLabel(edtCode1, CodeLabel);
    AddCustomLabel(FEditFields->Control(QStringLiteral("cbxParty1")), PartyLabel);
    AddCustomLabel(FEditFields->Control(QStringLiteral("cbxDutyName1")), DutyLabel);
    // Pairs each combo with its pick-list position so ReloadPickLists can refill them when the
    // lists change.
    for (const auto& [name, list] :
         {std::pair{"cbxFolk1", FolkList}, std::pair{"cbxDiploma1", DiplomaList},
          std::pair{"cbxJobTitle1", JobTitleList}, std::pair{"cbxIsMry1", MarryList},
          std::pair{"cbxParty1", PartyList}, std::pair{"cbxDutyName1", DutyList}})
        FPickCombos << qMakePair(static_cast<QComboBox*>(FEditFields->Control(QLatin1String(name))), list);

    QPushButton* save = NewButton(QStringLiteral("保存"), QStringLiteral("btnSave1"), panel);
    QPushButton* cancel = NewButton(QStringLiteral("取消"), QStringLiteral("btnCancel1"), panel);
    connect(save, &QPushButton::clicked, this, &TEmponEditFrm::SaveEmployee);
    connect(cancel, &QPushButton::clicked, this, &TEmponEditFrm::CancelEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(24, 12, 24, 12);
    layout->addWidget(lblEditTitle1);
    layout->addWidget(fields);
    layout->addLayout(buttons);
    layout->addStretch();
    return panel;
}

void TEmponEditFrm::AddCustomLabel(QWidget* control, int keyId)
{
    if (QLabel* label = BuddyLabel(control))
        FCustomLabels << qMakePair(label, keyId);
}

bool TEmponEditFrm::Editing() const
{
    // The current panel is the edit state; no separate flag is kept.
    return FPanels->currentWidget() == pnlEdit1;
}

QVariantMap TEmponEditFrm::EditValues() const
{
    QVariantMap values = FEditFields->Values();
    // The department key is added so that changing only the department still counts as an edit.
    values.insert(QStringLiteral("DutyDeptId"), edtDept1->Key());
    return values;
}

bool TEmponEditFrm::EditChanged() const
{
    // Compared with the snapshot taken after FillEditPanel loaded the boxes, so loading alone
    // never counts as a change.
    return EditValues() != FEditSnapshot;
}

QString TEmponEditFrm::CurrentSection() const
{
    const TTreeNode* node = TreeView1->CurrentNode();
    // With no node current, the basic section is assumed.
    return node ? node->Payload.toString() : BasicSection;
}

void TEmponEditFrm::SelectSection(const QString& section)
{
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = TreeView1->topLevelItem(i);
        if (item->text(0) != section)
            continue;
        // An item that is already current is shown directly. Otherwise making it current leaves
        // the showing to the node's callback, which calls ShowSection.
        if (TreeView1->currentItem() == item)
            ShowSection(section);
        else
            TreeView1->setCurrentItem(item);
        return;
    }
}

void TEmponEditFrm::ShowSection(const QString& section)
{
    // The page switches even with no employee shown, but nothing is loaded into it until
    // FEmployees.Id is positive.
    FSectionPages->setCurrentWidget(FPageOf.value(section));
    if (FEmployees.Id <= 0)
        return;
    if (section == BasicSection)
        ShowBasicTab();
    else if (section == ContractSection)
        ShowSlot(*FContractSlot, section);
    else if (section == PostmoveSection)
        ShowSlot(*FPostmoveSlot, section);
    else if (SharedSections.contains(section))
        ShowSlot(*FSharedSlot, section);
    else if (section == WageSection)
        ShowWagePage();
    else if (section == InterviewSection)
        ShowInterviewPage();
    else if (section == JoinSection)
        ShowJoinPage();
    else if (section == TrialSection)
        ShowTrialPage();
    else if (section == DepartureSection)
        ShowDeparturePage();
    // Runs after loading, so long texts filled in just now show from their beginning.
    ShowFromStart(pnlView1);
}

void TEmponEditFrm::ShowBasicTab()
{
    if (FEmployees.Id <= 0)
        return;
    // Only the tab on screen is loaded. The others wait until selected.
    QWidget* tab = PageControl1->currentWidget();
    // The history lists load on first display, and again only for another employee.
    for (TEmpHistoryFra* history : {FFamily, FWorkstory, FEducation}) {
        if (tab == history)
            history->ShowEmployee(FEmployees.Id);
    }
    if (tab == FCertificateSlot->Page)
        ShowSlot(*FCertificateSlot, CertificateSection);
}

void TEmponEditFrm::ShowSlot(TSlot& slot, const QString& section)
{
    // When the shared place switches to another section, the old frame is deleted before a new one
    // is made. Deleting a null frame does nothing.
    if (slot.Section != section) {
        delete slot.Frame.data();
        slot.Section = section;
    }
    if (!slot.Frame) {
        // The factory is looked up on every display while no frame exists, so a factory registered
        // later is picked up the next time the section is shown.
        const auto factory = Factories().find(section);
        if (factory != Factories().end()) {
            slot.Frame = factory->second(slot.Page);
            slot.Page->layout()->addWidget(slot.Frame);
        }
    }
    // The label shows exactly while there is no frame.
    slot.NotFinished->setVisible(!slot.Frame);
    if (slot.Frame && FEmployees.Id > 0)
        slot.Frame->SetEmployee(FEmployees);
}

void TEmponEditFrm::ShowWagePage()
{
    // The hiring record is re-read on every display. The wage fields are copied into FEmployees as
    // well, so the kept employee matches what is shown.
    REmpjoin j;
    TEmployeeSet::LoadEmpjoin(FEmployees.Id, j);
    REmployee& e = FEmployees.Employee;
    e.Gangchi = j.Gangchi;
    e.GangchiBZ = j.GangchiBZ;
    e.Jineng = j.Jineng;
    e.JinengBZ = j.JinengBZ;
    e.BankId = j.BankId;
    FWageFields->Load(QVariantMap{{QStringLiteral("Gangchi"), j.Gangchi},
                                  {QStringLiteral("GangchiBZ"), NumberText(j.GangchiBZ)},
                                  {QStringLiteral("Jineng"), j.Jineng},
                                  {QStringLiteral("JinengBZ"), NumberText(j.JinengBZ)},
                                  {QStringLiteral("BankId"), j.BankId}});
}

void TEmponEditFrm::ShowJoinPage()
{
    REmpjoin j;
    // Because of &&, no load happens without a valid join date: the record stays empty, the boxes
    // are blank and the empty panel is shown.
    const bool hired =
        DateOf(FEmployees.Employee.Joindate).isValid() && TEmployeeSet::LoadEmpjoin(FEmployees.Id, j);
    FJoinFields->Load(QVariantMap{{QStringLiteral("JoinDate"), DateText(j.JoinDate)},
                                  {QStringLiteral("JoinDeptName"), j.JoinDeptName},
                                  {QStringLiteral("JoinDuty"), j.JoinDuty},
                                  {QStringLiteral("EmployType"), j.EmployType},
                                  {QStringLiteral("ComeFrom"), j.ComeFrom},
                                  {QStringLiteral("Joinmarks"), j.Joinmarks}});
    FJoinPage->Show(hired, FEmployees.Employee.Name);
}

void TEmponEditFrm::ShowInterviewPage()
{
    QVariantMap values;
    // Without a registered loader, nothing is found and the page shows its empty panel.
    const bool found = Interview().Load && Interview().Load(FEmployees.Employee, values);
    FInterviewFields->Load(values);
    FInterviewPage->Show(found, FEmployees.Employee.Name);
}

void TEmponEditFrm::ShowTrialPage()
{
    const REmpTrial& t = FEmployees.Trial;
    const bool has = HasProbation(t);
    // The wage is blank when there is no probation record, so a row holding only a confirmation
    // date does not show a 0 wage.
    FTrialFields->Load(QVariantMap{{QStringLiteral("TryJob"), t.TryJob},
                                   {QStringLiteral("TryWage"), has ? NumberText(t.TryWage) : QString()},
                                   {QStringLiteral("TryDate1"), DateText(t.TryDate1)},
                                   {QStringLiteral("TryDate2"), DateText(t.TryDate2)},
                                   {QStringLiteral("TestDate"), DateText(t.TestDate)},
                                   {QStringLiteral("Testman"), t.Testman},
                                   {QStringLiteral("TryPlan"), t.TryPlan},
                                   {QStringLiteral("TryResult"), t.TryResult}});
    FTrialPage->Show(has, FEmployees.Employee.Name);
}

void TEmponEditFrm::ShowDeparturePage()
{
    const REmpback& d = FEmployees.Empback;
    FDepartureFields->Load(QVariantMap{{QStringLiteral("Disdate"), DateText(d.Disdate)},
                                       {QStringLiteral("Distype"), d.Distype},
                                       {QStringLiteral("Disman"), d.Disman},
                                       {QStringLiteral("Dismarks"), d.Dismarks}});
    // A departure record exists when its id is positive.
    FDeparturePage->Show(d.Id > 0, FEmployees.Employee.Name);
}

void TEmponEditFrm::ShowPhoto()
{
    imgPhoto1->SetPicture(QPixmap::fromImage(FEmployees.Photo));
}

void TEmponEditFrm::FillViewFields()
{
    // One map feeds all three binders, and each takes only the fields it owns. Trial and departure
    // data already sit in FEmployees; the other sections load on display.
    const QVariantMap values = ViewValues(FEmployees.Employee);
    FTopFields->Load(values);
    FOtherFields->Load(values);
    FCustomFields->Load(values);
    ShowTrialPage();
    ShowDeparturePage();
}

void TEmponEditFrm::ShowEmployee(const REmployees& employees)
{
    // Every save, navigation and edit in this window ends here. The title, fields, photo, images
    // and an existing certificate frame are updated, edit mode is left, and the current section is
    // shown again.
    FEmployees = employees;
    setWindowTitle(FEmployees.Employee.Name);
    FillViewFields();
    ShowPhoto();
    FImages->ShowEmployee(FEmployees.Id);
    if (FCertificateSlot->Frame)
        FCertificateSlot->Frame->SetEmployee(FEmployees);
    SetEditing(false);
    ShowSection(CurrentSection());
}

void TEmponEditFrm::SetEditing(bool editing)
{
    FPanels->setCurrentWidget(editing ? pnlEdit1 : pnlView1);
    // The actions depend on the mode, so they are updated with every switch.
    UpdateActions();
}

void TEmponEditFrm::UpdateActions()
{
    const bool editing = Editing();
    const bool shown = FEmployees.Id > 0;
    // View actions need an employee shown and the view panel. New is off only while editing.
    for (QAction* action : FViewActions)
        action->setEnabled(shown && !editing);
    NewAction1->setEnabled(!editing);
}

void TEmponEditFrm::FillEditPanel(const REmployee& employee)
{
    // The whole employee is kept, so fields the edit panel does not show pass through
    // EditedEmployee unchanged.
    FEditing = employee;
    FEditFields->Load(EditValuesOf(employee));
    edtDept1->SetKeyAndName(employee.DutyDeptId, employee.DutyDeptName, employee.DutyDeptCode);
    // The snapshot is taken last, after the department is set, so EditChanged starts out false.
    FEditSnapshot = EditValues();
}

void TEmponEditFrm::NewEmployee()
{
    // A default REmployee fills the panel with empty fields; the save decides its id.
    FillEditPanel(REmployee());
    lblEditTitle1->setText(QStringLiteral("新建档案"));
    setWindowTitle(QStringLiteral("新职员"));
    SetEditing(true);
    edtName1->setFocus();
}

void TEmponEditFrm::EditEmployee()
{
    // Needs an employee shown and the edit right. Otherwise nothing happens.
    if (FEmployees.Id <= 0 || !CurrentOperator().RequireRight(EditRight, false))
        return;
    FillEditPanel(FEmployees.Employee);
    lblEditTitle1->setText(QStringLiteral("修改档案"));
    SetEditing(true);
    edtName1->setFocus();
}

REmployee TEmponEditFrm::EditedEmployee() const
{
    // Starts from the kept record, so only the panel's fields and the department are replaced.
    REmployee e = FEditing;
    const QVariantMap v = FEditFields->Values();
    const auto text = [&v](const char* field) { return v.value(QLatin1String(field)).toString(); };
    e.Name = text("Name");
    e.Code = text("Code");
    e.NickName = text("NickName");
    e.Sex = text("Sex");
    e.Folk = text("Folk");
    e.Diploma = text("Diploma");
    e.Native = text("Native");
    e.Birthday = v.value(QStringLiteral("Birthday"));
    e.JobTitle = text("JobTitle");
    e.IsMry = text("IsMry");
    e.Party = text("Party");
    e.IdCode = text("IdCode");
    e.Tel = text("Tel");
    e.Hukou = text("Hukou");
    e.Address = text("Address");
    e.BirthPlace = text("BirthPlace");
    e.DutyName = text("DutyName");
    e.Joindate = v.value(QStringLiteral("Joindate"));
    e.TestDate = v.value(QStringLiteral("TestDate"));
    e.DutyDeptId = edtDept1->Key();
    e.DutyDeptCode = edtDept1->Value().Code;
    e.DutyDeptName = edtDept1->Value().Name;
    // The panel has no duty date; without one the save keeps the date a transfer stored.
    e.DutyDate = QVariant();
    return e;
}

bool TEmponEditFrm::CheckIdentityNumber(REmployee& e)
{
    const TIdentityNumber number(e.IdCode);
    // An empty number is accepted with no checks.
    if (number.IsEmpty())
        return true;
    const auto refuse = [this] {
        edtIdCode1->setFocus();
        edtIdCode1->selectAll();
        return false;
    };
    // An invalid number shows its error, returns the focus to the box and selects the text.
    if (!number.IsValid()) {
        ShowInfo(number.Error() + QStringLiteral(", 请检查后重新输入."));
        return refuse();
    }
    // The normalized number replaces both the record's and the box's text.
    e.IdCode = number.Upgraded();
    edtIdCode1->setText(e.IdCode);
    // The birthday and sex are taken from the number only when the user left them empty. Values
    // the user typed are kept.
    if (!DateOf(e.Birthday).isValid()) {
        e.Birthday = number.Birthday();
        static_cast<QDateEdit*>(FEditFields->Control(QStringLiteral("edtBirthday1")))
            ->setDate(number.Birthday());
    }
    if (e.Sex.trimmed().isEmpty()) {
        e.Sex = number.Sex();
        static_cast<QComboBox*>(FEditFields->Control(QStringLiteral("cbxSex1")))->setCurrentText(e.Sex);
    }
    const auto goOn = [](const QString& warning) {
        return Prompter().Ask(TPrompter::Warning, QStringLiteral("\r\n%1, 是否仍然保存?\t").arg(warning),
                              TPrompter::Yes | TPrompter::No, TPrompter::No) == TPrompter::Yes;
    };
    // Conflicts between the number and the birthday or sex, and another holder of the number, are
    // warnings. The user may save anyway; answering No refuses the save.
    const QStringList conflicts = number.Conflicts(e.Birthday, e.Sex);
    if (!conflicts.isEmpty() && !goOn(conflicts.join(QStringLiteral("; "))))
        return refuse();
    const QString holder = IdentityNumberHolder(number, e.Id);
    if (!holder.isEmpty() && !goOn(holder))
        return refuse();
    return true;
}

bool TEmponEditFrm::Post(REmployee& employee)
{
    // The callback, when set, replaces TEmployeeSet::SaveEmployee. Both take the employee by
    // reference, so the save can write back its id.
    return FCallbacks.PostEmployee ? FCallbacks.PostEmployee(employee) : TEmployeeSet::SaveEmployee(employee);
}

bool TEmponEditFrm::SaveEmployee()
{
    // The right is checked again at save time, not only when editing starts.
    if (!CurrentOperator().RequireRight(EditRight, false))
        return false;
    REmployee e = EditedEmployee();
    // The name and code are checked before the identity number, and each failure moves the focus
    // to its box.
    if (e.Name.trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("对不起,姓名必须填写."));
        edtName1->setFocus();
        return false;
    }
    if (e.Code.trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("对不起, %1必须填写.").arg(Caption(CodeLabel)));
        edtCode1->setFocus();
        return false;
    }
    bool saved = false;
    try {
        // The identity check runs inside the same try as the save, so an EDatabaseError from
        // either is shown the same way.
        if (!CheckIdentityNumber(e))
            return false;
        saved = Post(e);
    } catch (const EDatabaseError& error) {
        ShowInfo(error.Message());
    }
    // An exception leaves saved false, so its message is followed by the general failure prompt.
    if (!saved) {
        Prompter().Ask(TPrompter::Critical,
                       QStringLiteral("\r\n对不起, 保存不成功! 记录不存在或编号重复等原因."), TPrompter::Ok,
                       TPrompter::Ok);
        return false;
    }
    REmployees shown;
    // An employee saved into a department the operator may not see is not found again: show what
    // was saved.
    if (!TEmployeeSet::LoadNeighbour(e.Id, 0, shown)) {
        shown = REmployees();
        shown.Employee = e;
        shown.Id = e.Id;
    }
    // A direction of 0 re-reads the employee by id. The fallback shows the record as saved, with
    // nothing else loaded.
    ShowEmployee(shown);
    return true;
}

void TEmponEditFrm::CancelEdit()
{
    // With an employee shown, cancelling just returns to the view and restores the title
    // NewEmployee replaced.
    if (FEmployees.Id > 0) {
        setWindowTitle(FEmployees.Employee.Name);
        SetEditing(false);
        return;
    }
    // Nobody was shown before: an empty profile is of no use.
    FDiscarding = true;
    close();
}

bool TEmponEditFrm::Neighbour(REmployees& employees, int direction)
{
    // Direction 1 steps to the next employee and 2 to the prior. A registered callback takes
    // precedence; otherwise TEmployeeSet steps from the id in employees.
    const auto& callback = direction == 1 ? FCallbacks.NextEmployee : FCallbacks.PriorEmployee;
    if (callback)
        return callback(employees);
    return TEmployeeSet::LoadNeighbour(employees.Id, direction, employees);
}

void TEmponEditFrm::DeleteEmployee()
{
    if (FEmployees.Id <= 0)
        return;
    const QString text = QStringLiteral("\r\n您确定要删除%1的所有信息吗?\t").arg(FEmployees.Employee.Name);
    if (Prompter().Ask(TPrompter::Warning, text, TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) !=
        TPrompter::Ok)
        return;
    // The id is kept before the drop, because the record is no longer valid afterwards.
    const int id = FEmployees.Id;
    const bool dropped =
        FCallbacks.DropEmployee ? FCallbacks.DropEmployee(id) : TEmployeeSet::DeleteEmployee(id);
    if (!dropped)
        return;
    REmployees next = FEmployees;
    // After deleting, the next employee is shown, else the prior one. With neither, the window
    // closes.
    if (Neighbour(next, 1) || Neighbour(next, 2)) {
        ShowEmployee(next);
        return;
    }
    FEmployees = REmployees();
    close();
}

void TEmponEditFrm::PriorEmployee()
{
    REmployees prior = FEmployees;
    // Works on a copy, so a failed step leaves FEmployees unchanged.
    if (FEmployees.Id > 0 && Neighbour(prior, 2))
        ShowEmployee(prior);
}

void TEmponEditFrm::NextEmployee()
{
    REmployees next = FEmployees;
    if (FEmployees.Id > 0 && Neighbour(next, 1))
        ShowEmployee(next);
}

void TEmponEditFrm::RefreshEmployee()
{
    REmployees fresh;
    // A failed re-read leaves the employee shown unchanged.
    if (FEmployees.Id > 0 && TEmployeeSet::LoadNeighbour(FEmployees.Id, 0, fresh))
        ShowEmployee(fresh);
}

void TEmponEditFrm::PrintProfile()
{
    if (FEmployees.Id <= 0)
        return;
    const int id = FEmployees.Id;
    // Seven data sets are opened for this one employee. They are locals, so the report chooser
    // must finish with them before ShowReports returns.
    TEmployeeSet employee;
    employee.Where().EmpIdFld->SetAsInteger(id);
    employee.OpenWhere();
    TPhotoSet photo;
    photo.OpenFor(id);
    TEmpimgSet images;
    images.OpenFor(id);
    const TDBParameters byEmployee = {DBParam(QStringLiteral("EmpId"), id)};
    TQuerySet certificates;
    certificates.Open(QStringLiteral("select * from certificates where EmpId=:EmpId"), byEmployee);
    TQuerySet trainings;
    trainings.Open(QStringLiteral("select * from Trains where TrnEmpid=:EmpId"), byEmployee);
    TQuerySet rewards;
    rewards.Open(QStringLiteral("select * from rewards where EmpId=:EmpId"), byEmployee);
    TQuerySet tests;
    tests.Open(QStringLiteral("select * from tests where EmpId=:EmpId"), byEmployee);
    TProjRep::ShowReports({&employee.DataSet(), &photo.DataSet(), &images.DataSet(), &certificates.DataSet(),
                           &trainings.DataSet(), &rewards.DataSet(), &tests.DataSet()},
                          ReportGroup, windowTitle(), this);
}

// The global EditOptions is named with :: so the call does not reach this member of the same name.
void TEmponEditFrm::EditOptions()
{
    ::EditOptions(TOptionEditorFrm::ProfilePages, this);
}

void TEmponEditFrm::EditPhoto()
{
    // Needs an employee shown and the edit right.
    if (FEmployees.Id <= 0 || !CurrentOperator().RequireRight(EditRight, false))
        return;
    const int id = FEmployees.Id;
    QImage picture = FEmployees.Photo;
    QString ext = QStringLiteral(".jpg");
    // The dialog calls store to save the chosen image. A failure shows a message and returns false
    // to the dialog. The extension argument is not used.
    const auto store = [id](const QImage& chosen, const QString&) {
        bool saved = false;
        try {
            saved = TPhotoSet::Save(id, chosen);
        } catch (const EDatabaseError& error) {
            ShowInfo(error.Message());
        }
        if (!saved)
            Prompter().Ask(TPrompter::Critical, QStringLiteral("\r\n没有成功保存图片信息.\t"), TPrompter::Ok,
                           TPrompter::Ok);
        return saved;
    };
    if (!TImageDlgFrm::Execute(picture, ext, store, this))
        return;
    // Reached only when the dialog reports success: the kept photo is replaced and shown again.
    FEmployees.Photo = picture;
    ShowPhoto();
}

void TEmponEditFrm::EditOtherInfo()
{
    if (FEmployees.Id <= 0 || !CurrentOperator().RequireRight(EditRight, false))
        return;
    // The dialog edits a copy. Only after a successful save are its fields copied back into
    // FEmployees.
    REmployee edited = FEmployees.Employee;
    const auto save = [this](const REmployee& e) {
        return FCallbacks.PostOtherInfo ? FCallbacks.PostOtherInfo(e) : TEmployeeSet::SaveOtherInfo(e);
    };
    if (!TEmpEditOtherFrm::EditOtherInfo(edited, save, this))
        return;
    // Only the fields the other-info dialog covers are copied, so unsaved edits elsewhere in the
    // copy are not taken over.
    REmployee& e = FEmployees.Employee;
    e.GraduateDate = edited.GraduateDate;
    e.School = edited.School;
    e.Specialty = edited.Specialty;
    e.Degree = edited.Degree;
    e.Biography = edited.Biography;
    e.SocialRelation = edited.SocialRelation;
    e.Rewards = edited.Rewards;
    e.Techtitles = edited.Techtitles;
    e.Training = edited.Training;
    e.Milivice = edited.Milivice;
    e.Stature = edited.Stature;
    e.Bloodtype = edited.Bloodtype;
    e.Religion = edited.Religion;
    e.YangBaoId = edited.YangBaoId;
    e.YiBaoId = edited.YiBaoId;
    ShowEmployee(FEmployees);
}

void TEmponEditFrm::EditCustomFields()
{
    if (FEmployees.Id <= 0 || !CurrentOperator().RequireRight(EditRight, false))
        return;
    REmployee edited = FEmployees.Employee;
    const auto save = [this](const REmployee& e) {
        return FCallbacks.PostCustomFields ? FCallbacks.PostCustomFields(e)
                                           : TEmployeeSet::SaveCustomFields(e);
    };
    if (!TEmpEditOtherFrm::EditCustomFields(edited, save, this))
        return;
    REmployee& e = FEmployees.Employee;
    // The custom fields are copied through the same member-pointer lists ViewValues uses, so a new
    // custom field needs no change here.
    for (QString REmployee::*text : REmployee::CustomTexts())
        e.*text = edited.*text;
    for (QVariant REmployee::*number : REmployee::CustomNumbers())
        e.*number = edited.*number;
    for (QVariant REmployee::*date : REmployee::CustomDates())
        e.*date = edited.*date;
    e.OtherNote = edited.OtherNote;
    ShowEmployee(FEmployees);
}

void TEmponEditFrm::EditWageInfo()
{
    if (FEmployees.Id <= 0)
        return;
    const auto save = [this](const REmpjoin& j) {
        return FCallbacks.PostWageInfo ? FCallbacks.PostWageInfo(j) : TEmployeeSet::SaveWageInfo(j);
    };
    // ExecuteFor checks the right and re-reads the hiring record. On success the page re-reads it
    // again to show the saved values.
    if (TEmpSaryEditFrm::ExecuteFor(FEmployees.Id, save, this))
        ShowWagePage();
}

void TEmponEditFrm::EditJoinInfo()
{
    if (FEmployees.Id <= 0)
        return;
    const auto save = [this](const REmpjoin& j) {
        return FCallbacks.PostJoinInfo ? FCallbacks.PostJoinInfo(j) : TEmployeeSet::SaveJoinInfo(j);
    };
    if (!TEmpjoinEditFrm::ExecuteFor(FEmployees.Id, save, this))
        return;
    // The record is re-read because the dialog's copy is not returned. Its join date decides
    // whether ShowJoinPage counts the employee as hired.
    REmpjoin j;
    TEmployeeSet::LoadEmpjoin(FEmployees.Id, j);
    REmployee& e = FEmployees.Employee;
    e.Joindate = j.JoinDate;
    e.EmployType = j.EmployType;
    e.ComeFrom = j.ComeFrom;
    // The hiring window also stores the code, which the top of the profile shows.
    e.Code = j.Code;
    ShowEmployee(FEmployees);
}

void TEmponEditFrm::EditDeparture()
{
    if (FEmployees.Id <= 0)
        return;
    // Without a registered editor the action only reports that it is not finished.
    if (!DepartureEditor()) {
        ShowInfo(NotFinished);
        return;
    }
    // The editor belongs to this window, which it saves through and updates.
    DepartureEditor()(this, FEmployees, [this](REmpback& d) {
        // The editor calls this function to save. It returns false when the save fails, leaving
        // FEmployees untouched; otherwise it updates the departure and JoutId and refreshes the
        // window.
        if (!(FCallbacks.PostDeparture ? FCallbacks.PostDeparture(d) : TEmployeeSet::SaveDeparture(d)))
            return false;
        FEmployees.Empback = d;
        FEmployees.Employee.JoutId = d.Id;
        ShowEmployee(FEmployees);
        return true;
    });
}

void TEmponEditFrm::UndoDeparture()
{
    // A copy is taken so the record stays fixed while the question is open.
    const REmpback departure = FEmployees.Empback;
    if (departure.Id <= 0)
        return;
    if (Prompter().Ask(TPrompter::Question, QStringLiteral("\r\n您确定要撤消离职记录吗?\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return;
    bool cancelled = false;
    try {
        cancelled = FCallbacks.CancelDeparture ? FCallbacks.CancelDeparture(departure)
                                               : TEmployeeSet::CancelDeparture(departure);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    if (!cancelled) {
        ShowInfo(QStringLiteral("操作失败, 数据不完整或其它未知原因."));
        return;
    }
    // Only the employee link is kept in the cleared record, and JoutId is cleared to match.
    FEmployees.Empback = REmpback();
    FEmployees.Empback.EmpId = FEmployees.Id;
    FEmployees.Employee.JoutId = 0;
    ShowEmployee(FEmployees);
}

void TEmponEditFrm::EditInterview()
{
    if (FEmployees.Id <= 0)
        return;
    if (!Interview().Edit) {
        ShowInfo(NotFinished);
        return;
    }
    // The callback reloads the interview page after the editor saves.
    Interview().Edit(this, FEmployees.Employee, [this] { ShowInterviewPage(); });
}

void TEmponEditFrm::DropInterview()
{
    if (FEmployees.Id <= 0)
        return;
    if (!Interview().Drop) {
        ShowInfo(NotFinished);
        return;
    }
    if (Prompter().Ask(TPrompter::Question, QStringLiteral("\r\n您确定要删除面试信息吗?\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return;
    // A successful drop refreshes the whole window, which shows the current section again.
    if (Interview().Drop(FEmployees.Employee))
        ShowEmployee(FEmployees);
}

void TEmponEditFrm::EditTrial()
{
    if (FEmployees.Id <= 0)
        return;
    if (!Trial().Edit) {
        ShowInfo(NotFinished);
        return;
    }
    // The confirmation date is kept in the probation row.
    Trial().Edit(this, FEmployees, [this](const REmpTrial& trial) {
        // Both the probation row and the employee's confirmation date are updated, and the list is
        // told through TrialSaved when that callback is set.
        FEmployees.Trial = trial;
        FEmployees.Employee.TestDate = trial.TestDate;
        if (FCallbacks.TrialSaved)
            FCallbacks.TrialSaved(trial);
        ShowEmployee(FEmployees);
    });
}

void TEmponEditFrm::DropTrial()
{
    if (FEmployees.Id <= 0)
        return;
    if (!Trial().Drop) {
        ShowInfo(NotFinished);
        return;
    }
    if (Prompter().Ask(TPrompter::Question, QStringLiteral("\r\n确定要删除试用信息吗?\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return;
    if (!Trial().Drop(FEmployees.Employee))
        return;
    // The probation row is reset to one that only names the employee, and TestDate is cleared
    // because it lives in that row.
    FEmployees.Trial = REmpTrial();
    FEmployees.Trial.EmpId = FEmployees.Id;
    FEmployees.Employee.TestDate = QVariant();
    if (FCallbacks.TrialDropped)
        FCallbacks.TrialDropped(FEmployees.Id);
    ShowEmployee(FEmployees);
}

void TEmponEditFrm::ShowWageDetails()
{
    // The wage-detail right is checked before anything else, even before looking for an opener.
    if (!CurrentOperator().RequireRight(WageDetailRight, false))
        return;
    // An employee not saved yet has no wage records: nothing to open, as with his other records.
    if (!WageDetails())
        ShowInfo(NotFinished);
    else if (FEmployees.Id > 0)
        WageDetails()(this, FEmployees.Id);
}

void TEmponEditFrm::ReloadPickLists()
{
    for (const auto& [combo, position] : FPickCombos) {
        // The typed text is kept across the refill: the list is cleared and refilled, the
        // selection is set to none, and the old text is put back.
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(TComboBox::ListItems(PickLists().GetList(position)));
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}

void TEmponEditFrm::RefreshLabels()
{
    // Re-reads every registered caption, so custom labels follow a change of options.
    for (const auto& [label, keyId] : FCustomLabels)
        label->setText(Caption(keyId));
}

bool TEmponEditFrm::event(QEvent* event)
{
    // Both message types are handled here and reported as consumed, so they never reach TWinFrm.
    if (event->type() == LabelsChangedMessage) {
        RefreshLabels();
        return true;
    }
    if (event->type() == PickListsChangedMessage) {
        ReloadPickLists();
        return true;
    }
    return TWinFrm::event(event);
}

bool TEmponEditFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the photo frame or the image opens the photo editor, and the
    // event is consumed.
    if ((watched == pnlPhoto1 || watched == imgPhoto1) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        EditPhoto();
        return true;
    }
    return TWinFrm::eventFilter(watched, event);
}

void TEmponEditFrm::closeEvent(QCloseEvent* event)
{
    // FDiscarding skips the question for an empty profile being discarded. It is asked only while
    // editing with changes.
    if (!FDiscarding && Editing() && EditChanged()) {
        const QString text = QStringLiteral("\r职员%1信息已修改, 是否保存?\t\t").arg(edtName1->text());
        switch (Prompter().Ask(TPrompter::Question, text, TPrompter::Yes | TPrompter::No | TPrompter::Cancel,
                               TPrompter::Yes)) {
        case TPrompter::Yes:
            // After Yes the close is always cancelled, whether or not the save succeeded. A
            // successful save returns to the view, and the window stays open.
            SaveEmployee();
            event->ignore();
            return;
        // No closes the window, dropping the edits.
        case TPrompter::No:
            break;
        // Cancel, or any other answer, keeps the window open.
        default:
            event->ignore();
            return;
        }
    }
    TWinFrm::closeEvent(event);
}

void InstallProfileEditor(TEmployeeList& list, QWidget* owner)
{
    // Each call makes a new window parented to owner and wired to the list's callbacks. It is
    // shown first, then switched into a blank edit.
    list.OpenNewEditor = [owner](TEmployeeList& l) {
        auto* window = new TEmponEditFrm(owner);
        window->SetCallbacks(TEmponEditCallbacks::Of(l));
        window->show();
        window->NewEmployee();
    };
    // The employee is loaded before the window is shown, so it appears already filled.
    list.OpenEditor = [owner](TEmployeeList& l, const REmployees& employees) {
        auto* window = new TEmponEditFrm(owner);
        window->SetCallbacks(TEmponEditCallbacks::Of(l));
        window->ShowEmployee(employees);
        window->show();
    };
}
