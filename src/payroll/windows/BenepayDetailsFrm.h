#pragma once

#include "BenepayConditions.h"
#include "BenepayDetails.h"
#include "WinFrm.h"

class TDBGrid;
class TEdit;

// "福费查询": the welfare lines with their bills, by pay date, item, the bill's department and
// employee.
class TBenepayDetailsFrm : public TWinFrm
{
    Q_OBJECT

public:
    static constexpr int ViewRight = 57;
    static constexpr int GridLayoutId = 53;

    explicit TBenepayDetailsFrm(QWidget* owner = MainForm());

    // Right 57 first; nullptr without it.
    static TBenepayDetailsFrm* Open(QWidget* owner);

    TBenepayDetails& Details() { return FDetails; }
    TDBGrid* Grid() const { return DBGrid1; }

    // An empty field gives no condition; the last day counts whole.
    void btnOpen1Click();
    // Clears every field and queries again.
    void btnReset1Click();

private:
    QWidget* BuildConditions();

    TBenepayDetails FDetails;
    TBenepayConditions FConditions;
    TEdit* edtEmp1;
    TDBGrid* DBGrid1;
};
