/*
 * Asks for the year, month, department and title of a new wage sheet, plus whether to copy last
 * month's data. Editing the year, month or department rewrites the title from all three. On "确定"
 * the dialog checks the fields, builds an RGzMonth and, when copying, requires last month's sheet
 * to exist. It then hands the sheet to the caller's create function, and it keeps that sheet and
 * closes only when the function returns true. Execute runs the dialog on the stack and copies the
 * sheet out on success.
 */
#include "gzMonthNewFrm.h"

#include "DatabaseError.h"
#include "Edit.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An integer box of at most four characters; the month box later narrows this to two.
TqxEdit* NumberBox(const char* name, int value, QWidget* parent)
{
    auto* edit = new TqxEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditType(TEditType::Integer);
    edit->setMaxLength(4);
    edit->setFixedWidth(80);
    edit->SetAsInteger(value);
    return edit;
}

} // namespace

TgzMonthNewFrm::TgzMonthNewFrm(int year, int month, TgzMonthCreate create, QWidget* owner)
    : TADlgFrm(owner), FCreate(std::move(create))
{
    setObjectName(QStringLiteral("gzMonthNewFrm"));
    setWindowTitle(QStringLiteral("新建工资表"));
    OkBtn1()->setText(QStringLiteral("确定"));
    OkBtn1()->setObjectName(QStringLiteral("Button1"));
    HelpBtn1()->hide();

    auto* heading = new QLabel(QStringLiteral("新建工资表,请指定月份"), ClientArea());
    heading->setObjectName(QStringLiteral("lblHeading1"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    edtYear1 = NumberBox("edtYear1", year, ClientArea());
    edtMonth1 = NumberBox("edtMonth1", month, ClientArea());
    edtMonth1->setMaxLength(2);
    edtDept1 = new TEdit(ClientArea());
    edtDept1->setObjectName(QStringLiteral("edtDept1"));
    edtDept1->SetKind(TLookupKind::Department);
    edtDept1->PickButton()->setObjectName(QStringLiteral("btnDept1"));
    edtTitle1 = new QLineEdit(ClientArea());
    edtTitle1->setObjectName(QStringLiteral("edtTitle1"));
    edtTitle1->setMaxLength(30);
    edtTitle1->setMinimumWidth(240);
    edtCopy1 = new QCheckBox(QStringLiteral("复制上月工资数据"), ClientArea());
    edtCopy1->setObjectName(QStringLiteral("edtCopy1"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("年"), edtYear1);
    form->addRow(QStringLiteral("月"), edtMonth1);
    form->addRow(QStringLiteral("部门"), edtDept1);
    form->addRow(QStringLiteral("工资表标题"), edtTitle1);
    form->addRow(QString(), edtCopy1);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(heading);
    layout->addLayout(form);

    // textEdited fires only on typing, not on setText, so the title is also built once by hand
    // below. Any title the operator typed is replaced by the next edit of year, month or
    // department.
    connect(edtYear1, &QLineEdit::textEdited, this, &TgzMonthNewFrm::UpdateTitle);
    connect(edtMonth1, &QLineEdit::textEdited, this, &TgzMonthNewFrm::UpdateTitle);
    connect(edtDept1, &TEdit::ValueChanged, this, &TgzMonthNewFrm::UpdateTitle);
    UpdateTitle();
}

void TgzMonthNewFrm::UpdateTitle()
{
    // The title runs the department name, the year text, 年, the month text and 月工资表 together with
    // no separator, using the boxes' text exactly as typed.
    edtTitle1->setText(
        QStringLiteral("%1%2年%3月工资表").arg(edtDept1->Value().Name, edtYear1->text(), edtMonth1->text()));
}

bool TgzMonthNewFrm::Required(TqxEdit* edit, const QString& message)
{
    // A box holding only spaces counts as empty.
    if (!edit->text().trimmed().isEmpty())
        return true;
    ShowInfo(message);
    edit->setFocus();
    return false;
}

void TgzMonthNewFrm::accept()
{
    if (!Required(edtYear1, QStringLiteral("年份必须填写")) ||
        !Required(edtMonth1, QStringLiteral("月份必须填写")))
        return;
    // A month outside 1 to 12 would make a sheet that no calendar month ever finds again.
    if (edtMonth1->AsInteger() < 1 || edtMonth1->AsInteger() > 12) {
        ShowInfo(QStringLiteral("月份必须在1到12之间"));
        edtMonth1->setFocus();
        return;
    }
    // A new sheet always starts unlocked.
    RGzMonth month;
    month.YearX = edtYear1->AsInteger();
    month.MonthX = edtMonth1->AsInteger();
    month.DeptId = edtDept1->Key();
    month.DeptCode = edtDept1->Value().Code;
    month.DeptName = edtDept1->Value().Name;
    month.Title = edtTitle1->text().trimmed();
    month.Locked = false;
    const bool copy = edtCopy1->isChecked();
    try {
        if (copy) {
            // When copying, the previous month is worked out from the new one and must already
            // have a sheet; otherwise the dialog stays open.
            const RGzMonth previous = TgzMonthSet::PreviousMonth(month);
            if (!TgzMonthSet::MonthExists(previous.YearX, previous.MonthX)) {
                ShowInfo(QStringLiteral("上月工资数据不存在,不能复制."));
                return;
            }
        }
        // The create function gets the sheet by reference, so any change it makes, such as an Id,
        // is what FMonth keeps below; a false result leaves the dialog open.
        if (!FCreate(month, copy))
            return;
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // FMonth is set only after a successful create, so Month() describes a sheet that exists.
    FMonth = month;
    TADlgFrm::accept();
}

bool TgzMonthNewFrm::Execute(int year, int month, TgzMonthCreate create, RGzMonth& created, QWidget* owner)
{
    // The created sheet is written only when the dialog was accepted.
    TgzMonthNewFrm window(year, month, std::move(create), owner);
    if (ExecModal(window) != QDialog::Accepted)
        return false;
    created = window.Month();
    return true;
}
