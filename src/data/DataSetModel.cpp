/*
 * Adapts a TDataSet to Qt's table-model interface and registers itself as the data set's observer,
 * so views follow the data set's changes. FColumns maps each view column to the index of a visible
 * field, and it is rebuilt whenever the data set is swapped, reset or re-laid out. View rows are
 * 0-based while RecNo is 1-based. Edits go through the data set's Edit/Post cycle.
 */
#include "DataSetModel.h"

#include "qxLib.h"

TDataSetModel::TDataSetModel(TDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent)
{
    SetDataSet(dataSet);
}

TDataSetModel::~TDataSetModel()
{
    // Detaching stops the data set from calling back into a destroyed model. If the data set dies
    // first, DataSetDestroyed has already cleared FDataSet.
    if (FDataSet)
        FDataSet->RemoveObserver(this);
}

void TDataSetModel::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == FDataSet)
        return;
    beginResetModel();
    if (FDataSet)
        FDataSet->RemoveObserver(this);
    FDataSet = dataSet;
    if (FDataSet)
        FDataSet->AddObserver(this);
    CollectColumns();
    endResetModel();
}

void TDataSetModel::CollectColumns()
{
    FColumns.clear();
    if (!FDataSet)
        return;
    // Hidden fields get no column, so column numbers and field indexes differ once any field is
    // hidden: with fields 0 to 3 and field 1 hidden, FColumns is {0, 2, 3}.
    for (int f = 0; f < FDataSet->FieldCount(); ++f) {
        if (FDataSet->Field(f)->Visible())
            FColumns.push_back(f);
    }
}

TField* TDataSetModel::ColumnField(int column) const
{
    if (!FDataSet || column < 0 || column >= int(FColumns.size()))
        return nullptr;
    return FDataSet->Field(FColumns[size_t(column)]);
}

int TDataSetModel::FieldColumn(const TField& field) const
{
    for (size_t c = 0; c < FColumns.size(); ++c) {
        if (FColumns[c] == field.Index())
            return int(c);
    }
    return -1;
}

void TDataSetModel::SetBooleanTexts(const QString& trueText, const QString& falseText)
{
    FBooleanAsText = true;
    FTrueText = trueText;
    FFalseText = falseText;
    // Every Boolean cell switches from a check box to text, so the whole table is reported
    // changed. The guard avoids building indexes for an empty table.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TDataSetModel::SetCurrentRow(int row)
{
    // View row 0 becomes SetRecNo(1). A row that is already current is left alone, which avoids a
    // redundant cursor move.
    if (Active() && row >= 0 && row < FDataSet->RecordCount() && row != FDataSet->RecNo() - 1)
        FDataSet->SetRecNo(row + 1);
}

int TDataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !Active() ? 0 : FDataSet->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !Active() || index.row() >= FDataSet->RecordCount() ||
        index.column() >= int(FColumns.size()))
        return {};
    const int field = FColumns[size_t(index.column())];
    const TFieldType type = FDataSet->Field(field)->DataType();
    switch (role) {
    case Qt::DisplayRole:
        if (type == TFieldType::Boolean) {
            // Without texts, a Boolean shows only through CheckStateRole, so DisplayRole stays
            // empty. A null Boolean shows no text either.
            if (!FBooleanAsText || FDataSet->IsNullAt(field, index.row()))
                return {};
            return FDataSet->ValueAt(field, index.row()).toBool() ? FTrueText : FFalseText;
        }
        return FDataSet->TextAt(field, index.row());
    case Qt::EditRole:
        return FDataSet->ValueAt(field, index.row());
    case Qt::CheckStateRole:
        if (type != TFieldType::Boolean || FBooleanAsText)
            return {};
        return FDataSet->ValueAt(field, index.row()).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (IsNumericType(type))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    default:
        return {};
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const TField* field = ColumnField(section);
        return field ? QVariant(field->DisplayLabel()) : QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    const TField* field = index.isValid() ? ColumnField(index.column()) : nullptr;
    if (!field || !FEditable || field->ReadOnly() || field->Calculated())
        return result;
    if (field->DataType() == TFieldType::Boolean && !FBooleanAsText)
        return result | Qt::ItemIsUserCheckable;
    return result | Qt::ItemIsEditable;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Reusing flags() applies the same editability rules the view sees, so a read-only, calculated
    // or out-of-range column is rejected here too.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (role != Qt::EditRole && role != Qt::CheckStateRole)
        return false;
    TField* field = ColumnField(index.column());
    const QVariant stored =
        role == Qt::CheckStateRole ? QVariant(value.value<Qt::CheckState>() == Qt::Checked) : value;
    try {
        // The edit targets the data set's current record, so the cursor is moved to the edited row
        // before Edit, SetValue and Post.
        SetCurrentRow(index.row());
        FDataSet->Edit();
        field->SetValue(stored);
        FDataSet->Post();
        return true;
    } catch (const EDatabaseError& e) {
        // Cancel drops the unfinished edit before the message is shown. Returning false leaves the
        // view showing the old value.
        FDataSet->Cancel();
        ShowInfo(e.Message());
        return false;
    }
}

void TDataSetModel::DataSetAboutToReset()
{
    // FResetting keeps begin/end pairs balanced. A second about-to-reset before DataSetReset is
    // ignored, and DataSetReset without a preceding begin does nothing.
    if (FResetting)
        return;
    FResetting = true;
    beginResetModel();
}

void TDataSetModel::DataSetReset()
{
    if (!FResetting)
        return;
    CollectColumns();
    FResetting = false;
    endResetModel();
}

void TDataSetModel::RowsAboutToBeInserted(int first, int last)
{
    beginInsertRows(QModelIndex(), first, last);
}

void TDataSetModel::RowsInserted()
{
    endInsertRows();
}

void TDataSetModel::RowsAboutToBeRemoved(int first, int last)
{
    beginRemoveRows(QModelIndex(), first, last);
}

void TDataSetModel::RowsRemoved()
{
    endRemoveRows();
}

void TDataSetModel::RowChanged(int row)
{
    if (columnCount() > 0 && row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TDataSetModel::FieldChanged(const TField&)
{
    // Calculated fields may follow the changed one, so the whole row is refreshed.
    RowChanged(FDataSet->RecNo() - 1);
}

void TDataSetModel::CurrentRowChanged(int row)
{
    emit CursorMoved(row);
}

void TDataSetModel::StateChanged()
{
    emit DataSetStateChanged();
}

void TDataSetModel::LayoutChanged()
{
    // During a data-set reset, DataSetReset will rebuild the columns anyway, and a nested
    // beginResetModel here would unbalance the pair.
    if (FResetting)
        return;
    beginResetModel();
    CollectColumns();
    endResetModel();
}

void TDataSetModel::DataSetDestroyed()
{
    beginResetModel();
    // The data set is going away, so it is dropped without RemoveObserver. The destructor then
    // finds FDataSet null.
    FDataSet = nullptr;
    FColumns.clear();
    endResetModel();
}
