#pragma once

#include "FormBinder.h"
#include "WinFrm.h"
#include "ZpjobSet.h"

class QAction;
class TDBGrid;

// "招聘项目": the recruitment projects, found with the search panel (the list stays empty until
// "查询") and edited in the modal project editor.
class TZpjobListFrm : public TWinFrm
{
    Q_OBJECT

public:
    explicit TZpjobListFrm(QWidget* owner = MainForm());

    TZpjobSet& Jobs() { return FJobs; }
    TDBGrid* Grid() const { return DBGrid1; }

    void QueryButtonClick();
    void ResetButtonClick();
    void NewActionExecute();
    void EditActionExecute();
    void DeleteActionExecute();
    void PrintActionExecute();

private:
    QWidget* BuildSearchPanel();
    void Edit(RZpjob job);

    TZpjobSet FJobs;
    TFormBinder FSearch;
    TDBGrid* DBGrid1;
    QAction* NewAction1;
    QAction* EditAction1;
    QAction* DeleteAction1;
    QAction* PrintAction1;
    QAction* ExitAction1;
};
