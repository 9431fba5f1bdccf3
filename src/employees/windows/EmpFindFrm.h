#pragma once

#include "ADlgFrm.h"
#include "EmployeeWhere.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TEdit;
class TEmployeeSet;
class TqxDateTimePicker;
class TqxEdit;

// Runs a search with the conditions; true when it found something, which closes the search.
using TEmpFindApply = std::function<bool(TEmployeeWhere& where)>;

// "查找": the advanced employee search. Every box starts empty, and an empty box sets no condition.
class TEmpFindFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TEmpFindFrm(TEmpFindApply apply, QWidget* owner = nullptr);

    // Writes the filled-in boxes into where. Raises EConvertError for a number box that holds no
    // number.
    void FillWhere(TEmployeeWhere& where) const;
    // Builds fresh conditions, runs the search and closes when it found something.
    void accept() override;

    // Runs the search window modally.
    static int Execute(TEmpFindApply apply, QWidget* owner = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    QWidget* BuildCommonPage();
    QWidget* BuildDeparturePage();
    QWidget* BuildMorePage();
    void RefreshLabels();

    // The boxes in the order of the conditions they fill.
    struct TTextBox
    {
        QWidget* Control; // QLineEdit or QComboBox
        TField* TEmployeeWhere::*Field;
    };
    struct TNumberBox
    {
        TqxEdit* Control;
        TField* TEmployeeWhere::*Field;
    };
    struct TDateBox
    {
        TqxDateTimePicker* Control;
        TField* TEmployeeWhere::*Field;
    };
    QLineEdit* TextBox(const char* name, TField* TEmployeeWhere::*field, QWidget* parent);
    QComboBox* ComboBox(const char* name, TField* TEmployeeWhere::*field, QWidget* parent, int pickList,
                        const QStringList& items = {});
    TqxEdit* NumberBox(const char* name, TField* TEmployeeWhere::*field, QWidget* parent);
    TqxDateTimePicker* DateBox(const char* name, TField* TEmployeeWhere::*field, QWidget* parent);

    TEmpFindApply FApply;
    std::vector<TTextBox> FTexts;
    std::vector<TNumberBox> FNumbers;
    std::vector<TDateBox> FDates;
    QTabWidget* PageControl1;
    QLabel* lblCode1;
    QLabel* lblEmployType1;
    QLabel* lblDuty1;
    QLabel* lblParty1;
    TEdit* edtDept1;
    QComboBox* cbxBirthMonth1;
    QComboBox* cbxBirthDay1;
    QCheckBox* chkDisyes1;
};

// What both searches do with the conditions after their query ran: says so when nothing was
// found. True when the set holds a row.
bool ReportFound(const TEmployeeSet& set);
bool ReportFound(const TDataSet& rows);
