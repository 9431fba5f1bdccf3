#pragma once

#include "DataSet.h"

#include <QAbstractTableModel>
#include <vector>

// Shows a data set to Qt views: one column per visible field, captioned with its display label,
// rows in the data set's current order and filter. Follows every change of the data set (rows
// appended, edited, deleted, reloaded, sorted, filtered) without a new query.
class TDataSetModel : public QAbstractTableModel, private IDataSetObserver
{
    Q_OBJECT

public:
    explicit TDataSetModel(TDataSet* dataSet = nullptr, QObject* parent = nullptr);
    ~TDataSetModel() override;

    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return FDataSet; }
    TField* ColumnField(int column) const;
    // The column showing the field, or -1 when it is hidden.
    int FieldColumn(const TField& field) const;

    // Lets the user type into fields that are neither read-only nor calculated.
    void SetEditable(bool editable) { FEditable = editable; }
    bool Editable() const { return FEditable; }
    // Booleans show as check boxes until texts are given for them.
    void SetBooleanTexts(const QString& trueText, const QString& falseText);

    // Moves the data set's cursor to a view row (0-based).
    void SetCurrentRow(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The data set's current row (0-based, -1 when none).
    void CursorMoved(int row);
    void DataSetStateChanged();

private:
    void DataSetAboutToReset() override;
    void DataSetReset() override;
    void RowsAboutToBeInserted(int first, int last) override;
    void RowsInserted() override;
    void RowsAboutToBeRemoved(int first, int last) override;
    void RowsRemoved() override;
    void RowChanged(int row) override;
    void FieldChanged(const TField& field) override;
    void CurrentRowChanged(int row) override;
    void StateChanged() override;
    void LayoutChanged() override;
    void DataSetDestroyed() override;

    void CollectColumns();
    bool Active() const { return FDataSet && FDataSet->Active(); }

    TDataSet* FDataSet = nullptr;
    std::vector<int> FColumns; // field index per column
    bool FEditable = false;
    bool FBooleanAsText = false;
    QString FTrueText;
    QString FFalseText;
    bool FResetting = false;
};
