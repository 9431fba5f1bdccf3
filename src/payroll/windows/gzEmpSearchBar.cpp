/*
 * Builds the employee filter bar as a two-row grid of captioned controls and turns their values
 * into employee conditions. Each label is the buddy of the control to its right. Row 0 holds
 * department, duty and employment type. Row 1 holds the keyword, the account combo when one is
 * named, and a strip with the no-account checkbox and the find, reset and advanced buttons.
 * FillWhere copies the text filters into a TEmployeeWhere, while the window reads the account
 * choice and WithoutAccount on its own.
 */
#include "gzEmpSearchBar.h"

#include "ComboBox.h"
#include "Edit.h"
#include "EmployeeWhere.h"
#include "WorkingData.h"
#include "gzAccountCombo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int DutyList = 2;
constexpr int EmployTypeList = 8;
constexpr int EmployTypeLabel = 128;
constexpr int FilterWidth = 160;

} // namespace

TgzEmpSearchBar::TgzEmpSearchBar(const TNames& names, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlSearch1"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    int row = 0;
    int column = 0;
    // The caption goes in the current column and the control in the next, so each call advances
    // column by two. On row 0 this gives label 0 / control 1, label 2 / control 3 and label 4 /
    // control 5. Row and column are captured by reference, so resetting them below moves later
    // calls to row 1.
    const auto add = [&](const QString& caption, QWidget* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        grid->addWidget(label, row, column++, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(control, row, column++);
    };
    FDept = new TEdit(this);
    FDept->SetKind(TLookupKind::Department);
    FDept->setFixedWidth(FilterWidth);
    add(QStringLiteral("部门"), FDept, names.Dept);
    FDuty = new TComboBox(this);
    FDuty->setEditable(true);
    FDuty->BindPickList(DutyList);
    FDuty->setFixedWidth(FilterWidth);
    add(QStringLiteral("职务"), FDuty, names.Duty);
    FEmployType = new TComboBox(this);
    FEmployType->setEditable(true);
    FEmployType->BindPickList(EmployTypeList);
    FEmployType->setFixedWidth(FilterWidth);
    add(WorkingData().Caption(EmployTypeLabel), FEmployType, names.EmployType);
    row = 1;
    column = 0;
    FKeyword = new QLineEdit(this);
    FKeyword->setFixedWidth(FilterWidth);
    add(QStringLiteral("关键字"), FKeyword, names.Keyword);
    // Without an account name FAccounts stays null, so the action strip starts at column 2 instead
    // of column 4.
    if (names.Accounts) {
        FAccounts = new TgzAccountCombo(this);
        FAccounts->setFixedWidth(FilterWidth);
        add(QStringLiteral("账套"), FAccounts, names.Accounts);
    }
    chkNoAccount1 = new QCheckBox(QStringLiteral("未设置账套"), this);
    chkNoAccount1->setObjectName(QStringLiteral("chkNoAccount1"));
    auto* actions = new QHBoxLayout;
    // Column is wherever add left it, and a column span of -1 stretches the strip to the grid's
    // last column.
    grid->addLayout(actions, row, column, 1, -1);
    actions->addWidget(chkNoAccount1);
    const auto button = [&](const QString& caption, const char* name) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(QLatin1String(name));
        // A focused button does not become the default button, so Return is handled only through
        // the keyword connection below.
        pushButton->setAutoDefault(false);
        actions->addWidget(pushButton);
        return pushButton;
    };
    Button2 = button(QStringLiteral("查找"), "Button2");
    btnReset1 = button(QStringLiteral("重置"), "btnReset1");
    Button3 = button(QStringLiteral("高级"), "Button3");
    actions->addStretch();
    // One empty column after the last used one takes the spare width, which keeps the filters
    // packed to the left.
    grid->setColumnStretch(grid->columnCount(), 1);
    // Return in the keyword box searches as if find were clicked.
    connect(FKeyword, &QLineEdit::returnPressed, Button2, &QPushButton::click);
    connect(btnReset1, &QPushButton::clicked, this, &TgzEmpSearchBar::Reset);
}

// A department is passed only when one is chosen; a null key gives an empty code. The text filters
// are trimmed, so text made only of spaces counts as empty. UpdateRecord is called last, after all
// four fields are set.
void TgzEmpSearchBar::FillWhere(TEmployeeWhere& where) const
{
    where.Clear();
    where.DeptCodeFld->SetAsString(FDept->Key().isNull() ? QString() : FDept->Value().Code);
    where.DutyFld->SetAsString(FDuty->currentText().trimmed());
    where.EmployTypeFld->SetAsString(FEmployType->currentText().trimmed());
    where.KeywordFld->SetAsString(FKeyword->text().trimmed());
    where.UpdateRecord();
}

bool TgzEmpSearchBar::WithoutAccount() const
{
    return chkNoAccount1->isChecked();
}

void TgzEmpSearchBar::Reset()
{
    FDept->Clear();
    // The combos are editable, so setting the index to -1 alone would leave typed text behind;
    // clearEditText removes it.
    FDuty->setCurrentIndex(-1);
    FDuty->clearEditText();
    FEmployType->setCurrentIndex(-1);
    FEmployType->clearEditText();
    FKeyword->clear();
    // The account combo is cleared only when this bar created one.
    if (FAccounts)
        FAccounts->setCurrentIndex(-1);
    chkNoAccount1->setChecked(false);
}
