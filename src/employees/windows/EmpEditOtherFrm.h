#pragma once

#include "ADlgFrm.h"
#include "EducationSet.h"
#include "Employee.h"
#include "RelationshipSet.h"
#include "WorkstorySet.h"

#include <functional>

// "其他": one page of employee data that the profile does not edit in its own panel — the other
// information, the custom fields or one row of a history list. "确定" hands the page's record to the
// save and closes only when that succeeds; a save that returns false is reported as failed and the
// dialog stays open with the typed data.
class TEmpEditOtherFrm : public TADlgFrm
{
    Q_OBJECT

public:
    enum TPage
    {
        OtherInfoPage,
        CustomFieldsPage,
        RelationshipPage,
        WorkstoryPage,
        EducationPage
    };

    explicit TEmpEditOtherFrm(TPage page, QWidget* owner = nullptr);

    TPage Page() const { return FPage; }
    // Copies the page into the record and stores it; true when stored.
    void SetSave(std::function<bool()> save) { FSave = std::move(save); }

    // Each runs the dialog modally (through ExecModal) on one page, filled from the record; "确定"
    // copies the page into the record, calls save and closes with OK when it returns true. True
    // when saved; the record then holds what was saved.
    static bool EditOtherInfo(REmployee& employee, const std::function<bool(const REmployee&)>& save,
                              QWidget* owner = nullptr);
    static bool EditCustomFields(REmployee& employee, const std::function<bool(const REmployee&)>& save,
                                 QWidget* owner = nullptr);
    static bool EditRelationship(TRelationshipData& row, const std::function<bool(TRelationshipData&)>& save,
                                 QWidget* owner = nullptr);
    static bool EditWorkstory(TWorkstoryData& row, const std::function<bool(TWorkstoryData&)>& save,
                              QWidget* owner = nullptr);
    static bool EditEducation(TEducationData& row, const std::function<bool(TEducationData&)>& save,
                              QWidget* owner = nullptr);

    void accept() override;

private:
    TPage FPage;
    std::function<bool()> FSave;
};
