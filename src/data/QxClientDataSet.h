#pragma once

#include "DataSet.h"

#include <functional>

// Progress of a long loop: the total and the current position (and a hint for the user).
using TCalcProgressEvent = std::function<void(int count, int position)>;
using TProgressEvent = std::function<void(int count, int position, const QString& hint)>;

// An in-memory table filled by code (department tree, statistics), not bound to the connection.
class TQxClientDataSet
{
public:
    TQxClientDataSet();
    virtual ~TQxClientDataSet();
    TQxClientDataSet(const TQxClientDataSet&) = delete;
    TQxClientDataSet& operator=(const TQxClientDataSet&) = delete;

    TDataSet& DataSet() { return FDataSet; }
    const TDataSet& DataSet() const { return FDataSet; }

    TField* AddField(TFieldType type, const QString& name, bool visible = true,
                     const QString& label = QString());
    // A text size above 20 is kept, up to 140; smaller sizes give the default 20.
    TField* AddFieldDef(TFieldType type, const QString& name, int size, bool visible = true,
                        const QString& label = QString());
    // Opens the empty table; calling it again empties the table.
    virtual void CreateDataSet();

    TCalcProgressEvent OnProgress;
    TProgressEvent OnProgress2;
    // Seconds spent by the last long computation.
    double LostTime() const { return FLostTime; }

protected:
    void Progress(int count, int position) const;
    void Progress2(int count, int position, const QString& hint) const;
    void SetLostTime(double seconds) { FLostTime = seconds; }

private:
    TDataSet FDataSet;
    double FLostTime = 0;
};
