#pragma once

#include "QxClientDataSet.h"

#include <QMetaType>
#include <QString>

// One department as it travels between the set, the tree nodes, the picker and its callers.
struct RDepartment
{
    QString ParentCode;
    QString ParentPath;
    int Id = 0;
    QString Code;
    QString Name;
    QString Manager;
    QString Tel;
    QString Fax;
    QString Address;
    QString Note;
    int FatherIdx = 0;
    QString Path;

    bool IsEmpty() const { return Code.isEmpty(); }
};
Q_DECLARE_METATYPE(RDepartment)

// Every department in code order, kept in memory for the whole run and reloaded after each change.
// Codes add two digits per level, so a department and everything below it share a code prefix.
class TDepartmentSet : public TQxClientDataSet
{
public:
    TDepartmentSet();

    void Reload();
    // Inserts under the record's ParentCode; on success the record receives its Code and Id. False
    // (after a message) when the parent already has a hundred children.
    bool InsertDepartment(RDepartment& department);
    bool UpdateDepartment(const RDepartment& department);
    // Removes the department and everything below it; a database refusal raises EDatabaseError and
    // removes nothing.
    void DeleteBranch(const QString& code);

    RDepartment AsData() const;
    QString NameOfCode(const QString& code) const;
    // How many departments lie below the one with this code, at every level.
    int CountBelow(const QString& code) const;

    // The code a new child of parentCode gets, or empty when the parent is full.
    static QString NextChildCode(const QString& parentCode, const QString& greatestChild);

    TField* IdFld;
    TField* CodeFld;
    TField* NameFld;
    TField* ManagerFld;
    TField* TelFld;
    TField* FaxFld;
    TField* AddressFld;
    TField* NoteFld;
    TField* FatherIndexFld;
    TField* PathFld;
};

// The shared department cache.
TDepartmentSet& Departments();
