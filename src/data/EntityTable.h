#pragma once

#include "Database.h"

#include <functional>

class TDataSet;

// Runs body in a transaction that is kept only when body returns true; an exception rolls back and
// reaches the caller.
bool InTransaction(const std::function<bool()>& body);

// The largest key of the table plus one (1 for an empty table). Only inside the transaction that
// inserts the row: other workstations taking a key of the same table wait until it ends.
int NextKey(const QString& table, const QString& keyColumn = QStringLiteral("Id"));

// The statements of one table-backed entity, so that its class-level Save, Delete and
// LoadNeighbour are one line each. Statements name the key parameter after the key column
// (":Id", ":ContractId").
struct TEntityTable
{
    QString Table;         // "rewards"
    QString KeyColumn;     // "Id"; a bracketed name such as "[Key]" is allowed
    QString KeyExpression; // the key in NeighbourSql, "r.Id"; the key column when empty
    QString InsertSql;     // lists the columns and the key, one parameter each
    QString UpdateSql;     // one parameter per column, condition on the key
    QString DeleteSql;     // "delete from rewards where Id=:Id"
    QString NeighbourSql;  // a top-1 select ending in a %s for the key condition

    // Updates when key is above 0, else inserts under NextKey, both in one transaction; true when
    // exactly one row changed (otherwise nothing is kept). After an insert key holds the new key.
    bool Save(int& key, TDBParameters columns) const;
    // True when exactly one row was deleted.
    bool Delete(int key) const;
    // Direction 0 this row, 1 the next, 2 the previous by key. When a row with a key above 0 is
    // found, read copies it from the data set and true is returned; otherwise nothing is read.
    bool LoadNeighbour(int key, int direction, const std::function<void(const TDataSet&)>& read) const;

    QString KeyParameter() const;
};
