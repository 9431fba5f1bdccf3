#pragma once

#include <QString>

// The one row of table Company, held for the whole run.
class TCompany
{
public:
    int Id = 0;
    QString CompanyName;
    QString Manager;
    QString Tel;
    QString Fax;
    QString Address;
    QString Zip;
    QString Profile;

    // Copies the first row of the table; without a row the object holds Id 0 and empty texts.
    void Load();
    bool Exists() const;
    // Updates the row, or inserts it when missing; true when exactly one row changed. Errors
    // propagate.
    bool Save();
};

TCompany& Company();
