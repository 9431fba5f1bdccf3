/*
 * Builds a profile section around an event list it owns. A grid is bound to the list's data set,
 * four buttons are stacked to its right, and the same actions are added to the grid's popup menu.
 * SetEmployee filters the list by employee id and reopens it. Add, edit and delete are handed to
 * the list, which works on its current row. Subclasses supply the list and may override
 * QueryRecords.
 */
#include "EmpEventFra.h"

#include "DBGrid.h"

#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>

namespace {
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonSpacing = 8;
} // namespace

TEmpEventFra::TEmpEventFra(std::unique_ptr<TEventList> list, QWidget* parent)
    : TProfileSectionFra(parent), FList(std::move(list))
{
    setObjectName(QStringLiteral("EmpEventFra"));
    FList->SetOwner(this);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FList->DataSet());
    DBGrid1->LoadLayout(FList->Kind().FrameLayoutId);
    connect(DBGrid1, &TqxGrid::DblClick, this, &TEmpEventFra::EditRecord);

    NewButton("btnAdd1", QStringLiteral("添加"), &TEmpEventFra::AddRecord);
    NewButton("btnEdit1", QStringLiteral("修改"), &TEmpEventFra::EditRecord);
    NewButton("btnDelete1", QStringLiteral("删除"), &TEmpEventFra::DeleteRecord);
    NewButton("btnQuery1", QStringLiteral("查询"), &TEmpEventFra::QueryRecords);

    QMenu* menu = DBGrid1->PopupMenuQx();
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("修改")), &QAction::triggered, this, &TEmpEventFra::EditRecord);
    connect(menu->addAction(QStringLiteral("添加")), &QAction::triggered, this, &TEmpEventFra::AddRecord);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("删除...")), &QAction::triggered, this,
            &TEmpEventFra::DeleteRecord);
}

// The list goes before the frame's children, so its editors close first.
TEmpEventFra::~TEmpEventFra()
{
    FList.reset();
}

QPushButton* TEmpEventFra::NewButton(const char* name, const QString& caption, void (TEmpEventFra::*click)())
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->resize(ButtonWidth, ButtonHeight);
    // Calling through the member pointer on this dispatches virtually, so a subclass's override of
    // a handler is the one reached.
    connect(button, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
    FButtons << button;
    return button;
}

void TEmpEventFra::resizeEvent(QResizeEvent* event)
{
    TProfileSectionFra::resizeEvent(event);
    // The grid takes the width less one button and the margin, never below zero. At 600 wide it is
    // 600 - 75 - 60 = 465, and the buttons sit at x = 495, each 33 below the last.
    const int gridWidth = std::max(0, width() - ButtonWidth - GridMargin);
    DBGrid1->setGeometry(0, 0, gridWidth, height());
    int top = 0;
    for (QPushButton* button : FButtons) {
        button->move(gridWidth + ButtonGap, top);
        top += ButtonHeight + ButtonSpacing;
    }
}

void TEmpEventFra::SetEmployee(const REmployees& employees)
{
    // Reloading is skipped only when the same id is asked for and the data set is still open; an
    // inactive set is reopened even for the same employee.
    if (employees.Id == FEmployee.Id && FList->DataSet().Active())
        return;
    FEmployee = employees.Employee;
    // The id is taken from the outer record because the next call compares FEmployee.Id against
    // it.
    FEmployee.Id = employees.Id;
    TEventWhere& where = FList->Where();
    where.Clear();
    where.EmpIdFld->SetAsInteger(employees.Id);
    where.UpdateRecord();
    FList->OpenWhere();
}

void TEmpEventFra::AddRecord()
{
    // Adding is ignored unless the shown employee has a positive id.
    if (FEmployee.Id > 0)
        FList->AddFor(FEmployee);
}

void TEmpEventFra::EditRecord()
{
    FList->EditCurrent();
}

void TEmpEventFra::DeleteRecord()
{
    FList->RemoveCurrent();
}

void TEmpEventFra::QueryRecords() {}
