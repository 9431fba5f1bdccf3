#pragma once

#include "CustomWhere.h"
#include "RecordSet.h"

#include <QVariant>

// One recruitment project.
struct RZpjob
{
    int Id = 0;
    QString JobName;
    QString Requirement;
    QString InviteWay;
    QString ForDept;
    int Amount = 0;
    QVariant Confirmday;
    QVariant Beginday;
    QVariant Enday;
    QString Notes;
};

// The conditions of the project list. An Amount bound of 0 or less sets no condition.
class TZpjobWhere : public TCustomWhere
{
public:
    TZpjobWhere();

    TField* IdFld;
    TField* JobNameFld;
    TField* RequirementFld;
    TField* InviteWayFld;
    TField* ForDeptFld;
    TField* Amount1Fld;
    TField* Amount2Fld;
    TField* Confirmday1Fld;
    TField* Confirmday2Fld;
    TField* Beginday1Fld;
    TField* Beginday2Fld;
    TField* Enday1Fld;
    TField* Enday2Fld;
    TField* NotesFld;
};

// "招聘项目": the recruitment projects, a catalogue edited in a modal editor.
class TZpjobSet : public TQuerySet
{
public:
    static constexpr int ReportGroup = 26;
    static constexpr int LayoutId = 19;
    static constexpr int EditRight = 36;
    static constexpr int DeleteRight = 35;

    TZpjobSet();

    TZpjobWhere& Where() { return FWhere; }

    // The projects the conditions find; the record count (-1 after a statement error was shown).
    int OpenWhere();
    RZpjob AsData() const;
    // Updates a stored project, else inserts it under a new key, which it receives. A negative
    // number of people wanted is refused with an EDatabaseError. When the set is open the row
    // follows. True when one row was written.
    bool SaveJob(RZpjob& job);
    // Deletes the current project; its interviews stay but no longer list. True when it went.
    bool DeleteCurrentRow();
    // The recruiting channels in use, one per line.
    static QString InviteWays();

    TField* IdFld;
    TField* JobNameFld;
    TField* RequirementFld;
    TField* InviteWayFld;
    TField* ForDeptFld;
    TField* AmountFld;
    TField* ConfirmdayFld;
    TField* BegindayFld;
    TField* EndayFld;
    TField* NotesFld;

private:
    TZpjobWhere FWhere;
};
