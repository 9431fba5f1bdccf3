#pragma once

#include "ADlgFrm.h"
#include "gzMonthSet.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class TEdit;
class TqxEdit;

// Creates the sheet (and copies last month's values when copy is set); true when it was made.
using TgzMonthCreate = std::function<bool(RGzMonth& month, bool copy)>;

// "新建工资表": the year, month, department and title of a new wage sheet.
class TgzMonthNewFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TgzMonthNewFrm(int year, int month, TgzMonthCreate create, QWidget* owner = nullptr);

    // The sheet as the caller created it.
    const RGzMonth& Month() const { return FMonth; }
    // "确定": year and month are required, a copy needs last month's sheet; the window closes only
    // when the caller created the sheet.
    void accept() override;

    // Runs the window modally; true when a sheet was created, which month then holds.
    static bool Execute(int year, int month, TgzMonthCreate create, RGzMonth& created,
                        QWidget* owner = nullptr);

private:
    void UpdateTitle();
    // A required whole number: false, with the message and the focus on the box, when it is empty.
    bool Required(TqxEdit* edit, const QString& message);

    TgzMonthCreate FCreate;
    RGzMonth FMonth;
    TqxEdit* edtYear1;
    TqxEdit* edtMonth1;
    TEdit* edtDept1;
    QLineEdit* edtTitle1;
    QCheckBox* edtCopy1;
};
