#pragma once

#include "AFrm.h"
#include "AgecountSet.h"
#include "qxDBGrid.h"

class QAction;

// The band grid: edited in place, with the editor always open.
class TAgecountGrid : public TqxDBGrid
{
    Q_OBJECT

public:
    explicit TAgecountGrid(QWidget* parent = nullptr);
};

// "年龄段设置": the age bands of the statistics, saved as a whole when the window closes.
class TAgecountFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TAgecountFrm(QWidget* owner = nullptr);

    TAgecountSet& Bands() { return FBands; }

    QAction* AddAction1;
    QAction* DeleteAction1;
    QAction* ExitAction1;
    TAgecountGrid* DBGrid1;

protected:
    // Closes only when every band was saved; a failing band keeps the window and all rows.
    void done(int result) override;

private:
    TAgecountSet FBands;
};
