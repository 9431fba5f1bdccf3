#pragma once

#include "AFrm.h"
#include "ViewList.h"

#include <memory>

class QAction;
class QLabel;
class TDBGrid;
class TDataSet;

// The generic list window: a toolbar, a read-only grid over the list's rows and a status strip.
// Every command goes to the list object it hosts; the window frees itself, and the list, when
// closed.
class TInfoListFrm : public TaFrm
{
    Q_OBJECT

public:
    // rows are the list's own, shown in the grid under the layout id.
    TInfoListFrm(std::unique_ptr<IViewList> list, TDataSet& rows, const QString& caption, int layoutId,
                 QWidget* owner = nullptr);
    ~TInfoListFrm() override;

    IViewList& List() const { return *FList; }
    TDBGrid* Grid() const { return DBGrid1; }
    // The toolbar's command of that caption.
    QAction* Action(const QString& caption) const;

private:
    QAction* NewAction(const char* name, const QString& caption, std::function<void()> execute);
    void ShowCount();

    std::unique_ptr<IViewList> FList;
    TDBGrid* DBGrid1;
    QLabel* lblStatus1;
};
