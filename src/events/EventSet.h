#pragma once

#include "EventWhere.h"
#include "RecordSet.h"

#include <memory>

// The events of one kind joined with their employee's code and name: the fields the kind declares,
// its conditions as Where, and the current row as an event.
class TEventSet : public TRecordSet
{
public:
    // where may be a kind's own builder (with its named condition fields); a plain one otherwise.
    explicit TEventSet(std::shared_ptr<const TEventKind> kind, std::unique_ptr<TEventWhere> where = nullptr);

    const TEventKind& Kind() const { return *FKind; }
    const std::shared_ptr<const TEventKind>& KindPtr() const { return FKind; }
    TEventWhere& Where() { return *FWhere; }

    // Opens the kind's select with the conditions of Where; the record count (-1 after a statement
    // error was shown).
    int OpenWhere();
    QString WhereStatement();
    // How many events the conditions that apply sets find, whatever Where holds.
    int Count(const std::function<void(TEventWhere& where)>& apply) const;

    REvent AsEvent() const { return FKind->ReadRow(DataSet()); }
    // Writes into the current row, which the caller has put into edit or insert state.
    void SetAsEvent(const REvent& event) { FKind->WriteRow(event, DataSet()); }
    // Moves to the row of the key; false when it is not listed.
    bool LocateKey(int key);
    // The event's row shows it: edited when listed, else appended (nothing while closed).
    void MirrorRow(const REvent& event);
    // What a printed list receives, in this order: the rows and the one row of conditions.
    QList<TDataSet*> ReportDataSets();

    TField* KeyFld;
    TField* EmpIdFld;

private:
    std::shared_ptr<const TEventKind> FKind;
    std::unique_ptr<TEventWhere> FWhere;
};

// A kind's set with its plain record R, whose members MembersOf names.
template <class R> class TEventSetOf : public TEventSet
{
public:
    using TEventSet::TEventSet;

    R AsData() const { return MembersOf<R>().FromEvent(AsEvent()); }
    void SetAsData(const R& record) { SetAsEvent(MembersOf<R>().ToEvent(record)); }

protected:
    // The class operations of the kind K on the plain record; a new record receives its key.
    template <class K> static bool SaveAs(R& record)
    {
        REvent event = MembersOf<R>().ToEvent(record);
        if (!K().Save(event))
            return false;
        record = MembersOf<R>().FromEvent(event);
        return true;
    }
    template <class K> static bool LoadAs(int key, int direction, R& record)
    {
        REvent event;
        if (!K().LoadNeighbour(key, direction, event))
            return false;
        record = MembersOf<R>().FromEvent(event);
        return true;
    }
};
