/*
 * A small modal window for editing the age bands in a grid. Rows are edited in place, added with
 * defaults or deleted, and all bands are written back only when the dialog ends through done.
 */
#include "AgecountFrm.h"

#include "DatabaseError.h"
#include "qxLib.h"

#include <QToolBar>
#include <QVBoxLayout>

TAgecountGrid::TAgecountGrid(QWidget* parent) : TqxDBGrid(parent)
{
    SetEditing(true);
}

TAgecountFrm::TAgecountFrm(QWidget* owner) : TaFrm(owner, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AgecountFrm"));
    setWindowTitle(QStringLiteral("年龄段设置"));
    setWindowModality(Qt::ApplicationModal);
    resize(420, 300);
    SetEscapeCloses(true);

    AddAction1 = NewAction("AddAction1", QStringLiteral("  添加  "), [this] {
        TDataSet& rows = FBands.DataSet();
        // A row still being edited is posted first, so Append never starts while another row is
        // unposted; the new band is then posted at once with its name, 20 and 30.
        FBands.PostIfEditing();
        rows.Append();
        FBands.ItemNameFld->SetAsString(QStringLiteral("新的年龄段"));
        FBands.AgeminFld->SetAsInteger(20);
        FBands.AgemaxFld->SetAsInteger(30);
        rows.Post();
    });
    DeleteAction1 = NewAction("DeleteAction1", QStringLiteral("删除"), [this] {
        try {
            // On a database error the message is shown and the row stays in the grid.
            FBands.DeleteCurrentRow();
        } catch (const EDatabaseError& e) {
            ShowInfo(e.Message());
        }
    });
    ExitAction1 = NewAction("ExitAction1", QStringLiteral("退出"), [this] { close(); });

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions({AddAction1, DeleteAction1, ExitAction1});

    FBands.OpenAll();
    DBGrid1 = new TAgecountGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FBands.DataSet());
    DBGrid1->SetLayoutId(10);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(DBGrid1, 1);
}

void TAgecountFrm::done(int result)
{
    try {
        // A false or a database error returns before the base done, which keeps the window open
        // with every row, so no unsaved band is lost.
        if (!FBands.SaveAll())
            return;
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    TaFrm::done(result);
}
