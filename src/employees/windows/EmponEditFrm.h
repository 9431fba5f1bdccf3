#pragma once

#include "Employee.h"
#include "WinFrm.h"

#include <QHash>
#include <QPair>
#include <QVariantMap>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class TEdit;
class TEmpHistoryFra;
class TEmpImagesFra;
class TEmployeeList;
class TFormBinder;
class TqxImage;
class TTreeView;

// A page of the profile that a later part of the program supplies (an employee's contracts,
// transfers, certificates, ...). It receives the employee shown when it is shown and again after
// every reload.
class TProfileSectionFra : public QWidget
{
public:
    using QWidget::QWidget;
    virtual void SetEmployee(const REmployees& employees) = 0;
};
using TProfileSectionFactory = std::function<TProfileSectionFra*(QWidget* parent)>;
// Opens the wage records of one employee over owner.
using TWageDetailsOpener = std::function<void(QWidget* owner, int empId)>;
// The departure editor, which a later part of the program supplies: opened over owner on the
// employee's departure, or on a new one while he has none, it saves through save.
using TDepartureEditor = std::function<void(QWidget* owner, const REmployees& employees,
                                            const std::function<bool(REmpback&)>& save)>;
// The interview of "面试信息", which a later part of the program supplies. Load fills what the
// section shows (by field name) and answers whether the employee has an interview; Edit opens the
// interview editor over owner for "建立" and "修改" and calls saved after a save; Drop deletes the
// employee's interview after its own checks, true when it went.
struct TInterviewSection
{
    std::function<bool(const REmployee& employee, QVariantMap& shown)> Load;
    std::function<void(QWidget* owner, const REmployee& employee, const std::function<void()>& saved)> Edit;
    std::function<bool(const REmployee& employee)> Drop;
};

// The probation of "试用记录", which a later part of the program supplies. Edit opens the probation
// editor over owner on the employee's probation row, or on a new one while he has none, and calls
// saved with what it stored; Drop deletes the employee's probation after its own checks, true
// when it went.
struct TTrialSection
{
    std::function<void(QWidget* owner, const REmployees& employees,
                       const std::function<void(const REmpTrial&)>& saved)>
        Edit;
    std::function<bool(const REmployee& employee)> Drop;
};

// What the profile saves and moves through. The employee list hands its own operations, so that
// its grid row follows every change; a missing one falls back to the employee set's class
// operation.
struct TEmponEditCallbacks
{
    std::function<bool(REmployee&)> PostEmployee;
    std::function<bool(const REmployee&)> PostOtherInfo;
    std::function<bool(const REmployee&)> PostCustomFields;
    std::function<bool(const REmpjoin&)> PostJoinInfo;
    std::function<bool(const REmpjoin&)> PostWageInfo;
    std::function<bool(REmpback&)> PostDeparture;
    std::function<bool(const REmpback&)> CancelDeparture;
    std::function<bool(int id)> DropEmployee;
    std::function<bool(REmployees&)> PriorEmployee;
    std::function<bool(REmployees&)> NextEmployee;
    // Told of a probation stored or deleted by the probation editor.
    std::function<void(const REmpTrial&)> TrialSaved;
    std::function<void(int empId)> TrialDropped;

    static TEmponEditCallbacks Of(TEmployeeList& list);
};

// The employee profile: everything the program holds about one person on a view panel, and the
// basic data on an edit panel. Opened by an employee list on its current employee or in new mode.
class TEmponEditFrm : public TWinFrm
{
    Q_OBJECT

public:
    static constexpr int ReportGroup = 14;
    static constexpr int EditRight = 9;
    static constexpr int WageDetailRight = 51;

    explicit TEmponEditFrm(QWidget* owner = MainForm());
    ~TEmponEditFrm() override;

    // The sections of the tree, in their order.
    static const QStringList& Sections();
    // Sections whose page a later library supplies: the six event lists and "证照资料". Until a
    // factory is set the page says that it is not finished; an empty factory removes it.
    static void SetSectionFactory(const QString& section, TProfileSectionFactory factory);
    // Until it is set, "离职" and "修改" of "离职记录" say that they are not finished.
    static void SetDepartureEditor(TDepartureEditor editor);
    // Until it is set, "面试信息" shows no interview and its commands say that they are not finished.
    static void SetInterviewSection(TInterviewSection section);
    // Until it is set, the commands of "试用记录" say that they are not finished.
    static void SetTrialSection(TTrialSection section);
    // Until it is set, "这里" of the wage page says that it is not finished.
    static void SetWageDetailsOpener(TWageDetailsOpener opener);

    void SetCallbacks(TEmponEditCallbacks callbacks) { FCallbacks = std::move(callbacks); }

    const REmployees& Employees() const { return FEmployees; }
    bool Editing() const;
    // Whether the edit panel holds anything else than what it was filled with.
    bool EditChanged() const;
    QString CurrentSection() const;

    void ShowEmployee(const REmployees& employees);
    void SelectSection(const QString& section);

    void NewEmployee();
    void EditEmployee();
    // Checks and saves the edit panel; true when saved, the view panel then shows the employee.
    bool SaveEmployee();
    void CancelEdit();
    void DeleteEmployee();
    void PriorEmployee();
    void NextEmployee();
    void RefreshEmployee();
    void PrintProfile();
    void EditOptions();
    void EditPhoto();
    void EditOtherInfo();
    void EditCustomFields();
    void EditWageInfo();
    void EditJoinInfo();
    // "离职" and "修改" of "离职记录": the departure editor; "撤消" cancels the departure.
    void EditDeparture();
    void UndoDeparture();
    // "建立" and "修改" of "面试信息": the interview editor; "删除" deletes the interview.
    void EditInterview();
    void DropInterview();
    // "建立" and "修改" of "试用记录": the probation editor; "删除" deletes the probation.
    void EditTrial();
    void DropTrial();
    void ShowWageDetails();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct TRecordPage;
    struct TSlot;

    QWidget* BuildToolBar();
    QWidget* BuildViewPanel();
    QWidget* BuildTopArea(QWidget* parent);
    QWidget* BuildBasicPage();
    QWidget* BuildOtherItemsTab();
    QWidget* BuildCustomTab();
    QWidget* BuildWagePage();
    QWidget* BuildEditPanel();
    QWidget* AddSlotPage(TSlot& slot);
    TRecordPage* AddRecordPage(const QString& section, const QString& noDataText, const char* name,
                               TFormBinder* binder, const QStringList& dataButtons,
                               const QString& noDataButton, const std::function<void()>& onEdit = {},
                               const std::function<void()>& onDelete = {});

    void ShowSection(const QString& section);
    void ShowBasicTab();
    void ShowSlot(TSlot& slot, const QString& section);
    void ShowWagePage();
    void ShowJoinPage();
    void ShowInterviewPage();
    void ShowTrialPage();
    void ShowDeparturePage();
    void ShowPhoto();
    void FillViewFields();
    void FillEditPanel(const REmployee& employee);
    void SetEditing(bool editing);
    void UpdateActions();

    REmployee EditedEmployee() const;
    QVariantMap EditValues() const;
    bool CheckIdentityNumber(REmployee& employee);
    bool Post(REmployee& employee);
    bool Neighbour(REmployees& employees, int direction);

    void ReloadPickLists();
    void RefreshLabels();
    void AddCustomLabel(QWidget* control, int keyId);

    TEmponEditCallbacks FCallbacks;
    REmployees FEmployees;
    // The record the edit panel was filled from: what the panel does not show travels back unchanged.
    REmployee FEditing;
    QVariantMap FEditSnapshot;
    bool FDiscarding = false;

    std::unique_ptr<TFormBinder> FTopFields;
    std::unique_ptr<TFormBinder> FOtherFields;
    std::unique_ptr<TFormBinder> FCustomFields;
    std::unique_ptr<TFormBinder> FWageFields;
    std::unique_ptr<TFormBinder> FJoinFields;
    std::unique_ptr<TFormBinder> FInterviewFields;
    std::unique_ptr<TFormBinder> FTrialFields;
    std::unique_ptr<TFormBinder> FDepartureFields;
    std::unique_ptr<TFormBinder> FEditFields;
    std::unique_ptr<TRecordPage> FJoinPage;
    std::unique_ptr<TRecordPage> FInterviewPage;
    std::unique_ptr<TRecordPage> FTrialPage;
    std::unique_ptr<TRecordPage> FDeparturePage;
    std::unique_ptr<TSlot> FContractSlot;
    std::unique_ptr<TSlot> FPostmoveSlot;
    std::unique_ptr<TSlot> FSharedSlot;
    std::unique_ptr<TSlot> FCertificateSlot;
    // The labels that show a custom caption, with the setting of the caption.
    QList<QPair<QLabel*, int>> FCustomLabels;
    // The drop-downs filled from a pick list, with its position.
    QList<QPair<QComboBox*, int>> FPickCombos;

    QStackedWidget* FPanels;
    QWidget* pnlView1;
    QWidget* pnlEdit1;
    QWidget* pnlPhoto1;
    TqxImage* imgPhoto1;
    TTreeView* TreeView1;
    QStackedWidget* FSectionPages;
    QHash<QString, QWidget*> FPageOf;
    QTabWidget* PageControl1;
    TEmpHistoryFra* FFamily;
    TEmpHistoryFra* FWorkstory;
    TEmpHistoryFra* FEducation;
    TEmpImagesFra* FImages;
    QLabel* lblEditTitle1;
    QLineEdit* edtName1;
    QLineEdit* edtCode1;
    QLineEdit* edtIdCode1;
    TEdit* edtDept1;
    QList<QAction*> FViewActions;
    QAction* NewAction1;
    QAction* EditAction1;
    QAction* DeleteAction1;
    QAction* PriorAction1;
    QAction* NextAction1;
    QAction* RefreshAction1;
    QAction* PrintAction1;
    QAction* OptionAction1;
    QAction* ExitAction1;
};

// Makes the list open the profile for "新建" and "打开", saving through the list's callbacks; the
// profiles are owned by owner.
void InstallProfileEditor(TEmployeeList& list, QWidget* owner);
