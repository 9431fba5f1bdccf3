#pragma once

#include "ADlgFrm.h"
#include "gzMonthSet.h"

#include <functional>

class TDBGrid;

// Opens the chosen sheet; true when it was loaded.
using TgzMonthChosen = std::function<bool(const RGzMonth& month)>;

// "打开": the sheets the operator may see, newest month first, to choose one.
class TgzMonthOpenFrm : public TADlgFrm
{
    Q_OBJECT

public:
    static constexpr int GridLayoutId = 29;

    // The grid stands on the sheet with the given Id, or on the first row.
    TgzMonthOpenFrm(int currentId, TgzMonthChosen chosen, QWidget* owner = nullptr);

    TgzMonthSet& Months() { return FMonths; }
    TDBGrid* Grid() const { return DBGrid1; }
    // Puts the grid on the newest sheet of that year and month; false when there is none.
    bool LocateYearMonth(int year, int month);
    // "打开" and a double click: hands the current sheet over and closes when it was taken.
    void accept() override;

    static bool Execute(int currentId, TgzMonthChosen chosen, QWidget* owner = nullptr);

private:
    TgzMonthChosen FChosen;
    TgzMonthSet FMonths;
    TDBGrid* DBGrid1;
};
