/*
 * Holds the company's details as one shared object and moves them between it and table Company.
 * Load resets the object and fills it from the first row; Save writes it back, and asks Exists
 * whether to update or insert. After a Load on an empty table, Save inserts with Id 0.
 */
#include "Company.h"

#include "Database.h"
#include "RecordSet.h"

TCompany& Company()
{
    static TCompany company;
    return company;
}

void TCompany::Load()
{
    TRecordSet& set = ScratchSet();
    *this = TCompany();
    // The reset comes first, so an empty table or an Open result of zero or less leaves Id 0 and
    // empty texts instead of values from an earlier Load.
    if (set.Open(QStringLiteral("select * from Company")) <= 0)
        return;
    const TDataSet& row = set.DataSet();
    Id = row.FieldByName(QStringLiteral("Id")).AsInteger();
    CompanyName = row.FieldByName(QStringLiteral("CompanyName")).AsString();
    Manager = row.FieldByName(QStringLiteral("Manager")).AsString();
    Tel = row.FieldByName(QStringLiteral("Tel")).AsString();
    Fax = row.FieldByName(QStringLiteral("Fax")).AsString();
    Address = row.FieldByName(QStringLiteral("Address")).AsString();
    Zip = row.FieldByName(QStringLiteral("Zip")).AsString();
    Profile = row.FieldByName(QStringLiteral("Profile")).AsString();
}

bool TCompany::Exists() const
{
    QSqlQuery query =
        Db().Query(QStringLiteral("select 1 from Company where Id=:Id"), {DBParam(QStringLiteral("Id"), Id)});
    int rows = 0;
    while (query.next())
        ++rows;
    // Only exactly one matching row counts. Zero rows, or two rows with the same Id, return false
    // and make Save insert.
    return rows == 1;
}

bool TCompany::Save()
{
    const TDBParameters params = {DBParam(QStringLiteral("CompanyName"), CompanyName),
                                  DBParam(QStringLiteral("Manager"), Manager),
                                  DBParam(QStringLiteral("Tel"), Tel),
                                  DBParam(QStringLiteral("Fax"), Fax),
                                  DBParam(QStringLiteral("Address"), Address),
                                  DBParam(QStringLiteral("Zip"), Zip),
                                  DBParam(QStringLiteral("Profile"), Profile),
                                  DBParam(QStringLiteral("Id"), Id)};
    const QString statement =
        Exists()
            ? QStringLiteral("update Company set CompanyName=:CompanyName, Manager=:Manager, Tel=:Tel, "
                             "Fax=:Fax, Address=:Address, Zip=:Zip, Profile=:Profile where Id=:Id")
            : QStringLiteral("insert into Company(CompanyName, Manager, Tel, Fax, Address, Zip, Profile, Id) "
                             "values(:CompanyName, :Manager, :Tel, :Fax, :Address, :Zip, :Profile, :Id)");
    // Id is bound in both statements, so the insert stores the object's own Id instead of one the
    // database picks.
    return Db().ExecSql(statement, params) == 1;
}
