#pragma once

#include "ADlgFrm.h"
#include "ZpjobSet.h"

#include <functional>

class TDBGrid;

// Takes the picked project; its answer becomes the dialog's result.
using TZpjobPicked = std::function<int(const RZpjob& job)>;

// "招聘项目": picks one of all projects.
class TZpjobPickFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TZpjobPickFrm(TZpjobPicked onPick, QWidget* owner = nullptr);

    TZpjobSet& Jobs() { return FJobs; }
    TDBGrid* Grid() const { return DBGrid1; }

    // Hands the current project to the handler; nothing on an empty list.
    void accept() override;

    static int Execute(const TZpjobPicked& onPick, QWidget* owner = nullptr);

private:
    TZpjobSet FJobs;
    TZpjobPicked FOnPick;
    TDBGrid* DBGrid1;
};

// Makes the project boxes of the editors open this picker.
void RegisterZpjobPicker();
