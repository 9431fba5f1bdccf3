#pragma once

#include "AFrm.h"

class QLabel;
class QPushButton;
class QTableWidget;

// The frame the column and sort dialogs share: a two-column list (caption and mark), a hint
// line, "上移(&U)"/"下移(&D)" enabled by the selected row, and "确定(&Y)"/"取消(&Q)".
class TListChoiceFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TListChoiceFrm(QWidget* owner = nullptr);

    int RowCount() const;
    QString Caption(int row) const;
    QString Mark(int row) const;
    int CurrentRow() const;
    void SetCurrentRow(int row);

protected:
    void SetRowCount(int rows);
    void SetRow(int row, const QString& caption, const QString& mark);
    void SetMark(int row, const QString& mark);
    QTableWidget* Grid() const { return FGrid; }

    virtual void RowClicked(int row) { Q_UNUSED(row); }
    virtual void RowDoubleClicked(int row) { Q_UNUSED(row); }
    // What "上移"/"下移" do with the selected row; nothing unless a dialog says so.
    virtual void MoveRow(int from, int to)
    {
        Q_UNUSED(from);
        Q_UNUSED(to);
    }

private:
    void UpdateButtons();
    void MoveCurrent(int step);

    QTableWidget* FGrid;
    QLabel* FHint;
    QPushButton* FUpBtn;
    QPushButton* FDownBtn;
};
