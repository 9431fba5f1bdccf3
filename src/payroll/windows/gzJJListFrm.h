#pragma once

#include "FormBinder.h"
#include "JijianSet.h"
#include "WinFrm.h"

class TDBGrid;
class TTitle1Fra;

// "计件明细表": the piece-work entries found by date, employee, department, product and step.
class TgzJJListFrm : public TWinFrm
{
    Q_OBJECT

public:
    static constexpr int GridLayoutId = 45;

    explicit TgzJJListFrm(QWidget* owner = MainForm());

    TJijianSet& Entries() { return FEntries; }
    TDBGrid* Grid() const { return DBGrid1; }

    // The conditions shown, then the query.
    void btnQuery1Click();
    void btnReset1Click();

private:
    TJijianSet FEntries;
    TFormBinder FSearch;
    TTitle1Fra* Title1Fra1;
    TDBGrid* DBGrid1;
};
