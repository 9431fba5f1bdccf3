/*
 * Wraps a TDataSet for tables built in code. Fields are declared through AddField or AddFieldDef,
 * and CreateDataSet opens or empties the table. Subclasses report long loops through Progress and
 * Progress2, which do nothing while the matching callback is unset.
 */
#include "QxClientDataSet.h"

#include <algorithm>

namespace {
constexpr int DefaultTextSize = 20;
constexpr int MaxTextSize = 140;
} // namespace

TQxClientDataSet::TQxClientDataSet() = default;

TQxClientDataSet::~TQxClientDataSet() = default;

TField* TQxClientDataSet::AddField(TFieldType type, const QString& name, bool visible, const QString& label)
{
    return FDataSet.AddField(type, name, 0, visible, label);
}

TField* TQxClientDataSet::AddFieldDef(TFieldType type, const QString& name, int size, bool visible,
                                      const QString& label)
{
    int fieldSize = 0;
    // Text sizes are clamped: 10 gives 20, 50 stays 50, and 300 becomes 140. Non-text fields get
    // size 0.
    if (IsTextType(type))
        fieldSize = size > DefaultTextSize ? std::min(size, MaxTextSize) : DefaultTextSize;
    return FDataSet.AddField(type, name, fieldSize, visible, label);
}

void TQxClientDataSet::CreateDataSet()
{
    if (FDataSet.Active())
        FDataSet.EmptyDataSet();
    else
        FDataSet.Open();
}

void TQxClientDataSet::Progress(int count, int position) const
{
    if (OnProgress)
        OnProgress(count, position);
}

void TQxClientDataSet::Progress2(int count, int position, const QString& hint) const
{
    if (OnProgress2)
        OnProgress2(count, position, hint);
}
