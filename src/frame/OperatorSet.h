#pragma once

#include "RecordSet.h"

// Every operator except "sa", with the statements that maintain them.
class TOperatorSet : public TRecordSet
{
public:
    TOperatorSet();

    void Load();
    // Each statement's result mirrors into the cache; false when no row changed. An empty
    // password in UpdateOperator keeps the stored one.
    bool AddOperator(const QString& loginId, const QString& password, const QString& rights,
                     const QString& note, const QString& contact, const QString& name);
    bool UpdateOperator(const QString& loginId, const QString& password, const QString& rights,
                        const QString& note, const QString& contact, const QString& name);
    // Removes the operator with its payroll rights, in one transaction.
    bool DeleteOperator(const QString& loginId);
    QStringList LoginIds();
    // Asks the database, so that "sa" and operators added at other workstations count too.
    static bool LoginIdExists(const QString& loginId);

    TField* UserIdField;
    TField* PasswdField;
    TField* NameField;
    TField* ContactField;
    TField* NoteField;
    TField* RightsField;

private:
    void MirrorRow(const QString& loginId, const QString& password, const QString& rights,
                   const QString& note, const QString& contact, const QString& name);
};
