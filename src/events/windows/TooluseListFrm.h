#pragma once

#include "FormBinder.h"
#include "ToolList.h"
#include "WinFrm.h"

class QLabel;
class TDBGrid;

// "物品管理" (the articles with their quick reminders) or "报表" (the issues found by the conditions).
class TTooluseListFrm : public TWinFrm
{
    Q_OBJECT

public:
    enum TForm
    {
        Articles,
        Report
    };

    explicit TTooluseListFrm(TForm form = Articles, QWidget* owner = nullptr);

    TToolList& Tools() { return FTools; }
    TTooluseList& Issues() { return FIssues; }

    // Articles: the keyword as condition, then the reminder counts.
    void FindButtonClick();
    // Report: the conditions shown, then the query.
    void QueryButtonClick();
    void ResetButtonClick();
    // A report form that lists the issues of one return or reminder choice.
    void OpenReport(int retFlag, int hintFlag);

private:
    void BuildArticles();
    void BuildReport();
    RTool CurrentTool();

    TForm FForm;
    TToolList FTools;
    TTooluseList FIssues;
    TFormBinder FSearch;
    TDBGrid* DBGrid1;
    QLabel* FNotReturned = nullptr;
    QLabel* FThisWeek = nullptr;
    QLabel* FNextWeek = nullptr;
};
