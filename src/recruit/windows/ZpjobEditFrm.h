#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"
#include "ZpjobSet.h"

#include <functional>

// Stores a project; true when the row was written.
using TZpjobSave = std::function<bool(RZpjob&)>;

// "招聘项目": the modal editor of one recruitment project.
class TZpjobEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    // The largest number of people one project may ask for.
    static constexpr int MaxAmount = 9999;

    explicit TZpjobEditFrm(TZpjobSave onSave, QWidget* owner = nullptr);

    void SetJob(const RZpjob& job);
    const RZpjob& Job() const { return FJob; }

    // Checks the name and the requirement, saves through the callback and closes on success.
    void accept() override;

    // A new project: key 0, one person wanted, the three dates today.
    static RZpjob NewJob();
    // Right 36, then the editor runs modally on job; true when it was saved.
    static bool Execute(RZpjob& job, const TZpjobSave& onSave, QWidget* owner = nullptr);

private:
    TFormBinder FBinder;
    RZpjob FJob;
    TZpjobSave FOnSave;
};
