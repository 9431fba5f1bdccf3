#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TComboBox;
class TEdit;
class TEmployeeWhere;
class TgzAccountCombo;

// The filters above the payroll employee lists: department (with everything below it), duty, form
// of employment, keyword, optionally the wage account, and "未设置账套".
class TgzEmpSearchBar : public QWidget
{
    Q_OBJECT

public:
    // The object names the window gives its filters.
    struct TNames
    {
        const char* Dept;
        const char* Duty;
        const char* EmployType;
        const char* Keyword;
        const char* Accounts; // null: no account filter
    };

    TgzEmpSearchBar(const TNames& names, QWidget* parent);

    // Clears the conditions, then sets those of the filters.
    void FillWhere(TEmployeeWhere& where) const;
    bool WithoutAccount() const;
    // Null when the bar has no account filter.
    TgzAccountCombo* Accounts() const { return FAccounts; }
    // Empties every filter.
    void Reset();

    QPushButton* FindButton() const { return Button2; }
    QPushButton* ResetButton() const { return btnReset1; }
    QPushButton* AdvancedButton() const { return Button3; }

private:
    TEdit* FDept;
    TComboBox* FDuty;
    TComboBox* FEmployType;
    QLineEdit* FKeyword;
    TgzAccountCombo* FAccounts = nullptr;
    QCheckBox* chkNoAccount1;
    QPushButton* Button2;
    QPushButton* btnReset1;
    QPushButton* Button3;
};
