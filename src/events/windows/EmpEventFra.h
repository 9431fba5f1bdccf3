#pragma once

#include "EmponEditFrm.h"
#include "EventList.h"

#include <memory>

class QPushButton;
class TDBGrid;

// A section of the employee profile that lists the events of one kind for the employee shown: the
// grid on the left, "添加", "修改", "删除" and "查询" on the right. Editors opened here move only
// through this employee's events.
class TEmpEventFra : public TProfileSectionFra
{
    Q_OBJECT

public:
    // The horizontal room the buttons keep beside the grid, and their distance from it.
    static constexpr int GridMargin = 60;
    static constexpr int ButtonGap = 30;

    explicit TEmpEventFra(std::unique_ptr<TEventList> list, QWidget* parent = nullptr);
    ~TEmpEventFra() override;

    TEventList& List() { return *FList; }
    TDBGrid* Grid() const { return DBGrid1; }
    const REmployee& Employee() const { return FEmployee; }

    // Lists the employee's events, unless he is the one already listed.
    void SetEmployee(const REmployees& employees) override;

    // The buttons and menu items.
    virtual void AddRecord();
    virtual void EditRecord();
    virtual void DeleteRecord();
    // Opens the kind's list window; nothing here.
    virtual void QueryRecords();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* NewButton(const char* name, const QString& caption, void (TEmpEventFra::*click)());

    std::unique_ptr<TEventList> FList;
    REmployee FEmployee;
    TDBGrid* DBGrid1;
    QList<QPushButton*> FButtons;
};
