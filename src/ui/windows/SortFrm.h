#pragma once

#include "ListChoiceFrm.h"

class TDataSet;

// "排序": the fields of a data set with a direction each; the rows with a direction, top to bottom,
// make the sort. Double-click cycles none, "升序", "降序"; "上移"/"下移" change the priority.
class TSortFrm : public TListChoiceFrm
{
    Q_OBJECT

public:
    explicit TSortFrm(QWidget* owner = nullptr);

    // Rows for every stored field that can be sorted (no blob or memo); only the visible ones
    // unless allFields.
    void Fill(const TDataSet& dataSet, bool allFields);
    // "Name ASC,JoinDate DESC". Setting one marks its fields and moves them to the top in its order.
    QString SortString() const;
    void SetSortString(const QString& sort);
    // The same with the captions and the shown words: "姓名 升序,录用时间 降序".
    QString SortLabels() const;

protected:
    void RowDoubleClicked(int row) override;
    void MoveRow(int from, int to) override;

private:
    struct TRow
    {
        QString FieldName;
        QString Label;
        QString Direction; // "ASC", "DESC" or empty
    };
    void ShowRow(int row);
    QString Joined(bool labels) const;

    QList<TRow> FRows;
};
