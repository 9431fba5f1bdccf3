#pragma once

#include "DataImporter.h"
#include "EmployeeInserter.h"
#include "EmployeeSet.h"

#include <QHash>
#include <memory>

// Employees taken from a worksheet: new ones, or with UpdateExisting the stored employees with the
// same identity number (or, without one, the same code). Every block of a row is stored: basic data,
// hiring, other information, custom fields and the salary account; new employees in one row per table,
// updates through the employee saves block by block.
class TEmployeeImporter : public TDataImporter
{
public:
    TEmployeeImporter();

    TEmployeeSet& Set() { return FSet; }
    TDataSet& Rows() override { return FSet.DataSet(); }
    QList<TField*> TargetFields() override;
    QList<TField*> RequiredFields() override { return {FSet.NameFld}; }
    // employee.xlsx in the program home, written there from the program's resources when missing.
    QString ExampleFile() override;
    TField* StateField() override { return FStateFld; }
    QString UpdateOption() const override { return QStringLiteral("按身份证号更新已有职员"); }

    // The department names closest to a name that matches none, best first (at most three).
    static QStringList SimilarNames(const QString& name, const QStringList& names);

protected:
    void PrepareCheck() override;
    void CheckRow(QList<TImportIssue>& issues) override;
    void CheckAcrossRows() override;
    QString RowAction() override;
    bool RowUpdates() override;
    bool StoreRow() override;
    void BeginStore() override;
    void EndStore() override;

private:
    struct TStored
    {
        int Id = 0;
        QString Code;
        QString Name;
        QString NumberKey;
    };
    struct TRowKeys
    {
        QString NumberKey;
        int Updates = 0; // the stored employee the row updates
    };
    void ResolveDepartment(QList<TImportIssue>& issues);
    void CheckIdentity(QList<TImportIssue>& issues, TRowKeys& keys);
    void CheckDates(QList<TImportIssue>& issues);
    void MatchStored(QList<TImportIssue>& issues, TRowKeys& keys);
    QString StoredText(int id) const;

    TEmployeeSet FSet;
    TField* FStateFld;
    QHash<int, TStored> FStored;
    QMultiHash<QString, int> FStoredByNumber;
    QMultiHash<QString, int> FStoredByCode;
    QMultiHash<QString, int> FDepartments; // Id by name
    QHash<int, QString> FDepartmentCodes;
    QHash<TBookmark, TRowKeys> FRowKeys;
    std::unique_ptr<TEmployeeInserter> FInserter;
};
