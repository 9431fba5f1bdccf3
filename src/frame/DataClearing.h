#pragma once

#include <QStringList>

class TDatabase;

// Wipes the user data for a fresh start. Operators, settings, company data, pick lists, report
// definitions, wage accounts and their items, tool links and the backup settings always stay.
class TDataClearing
{
public:
    enum TScope
    {
        Details,   // the records of events, recruitment, training, payroll and welfare
        Everything // also employees, their own data and the departments
    };

    // The statements of a scope in the order they run: rows before the rows they refer to.
    static QStringList Statements(TDatabase& db, TScope scope);
    // Runs them in one transaction; an error undoes all of them and propagates.
    static void Run(TDatabase& db, TScope scope);
};
