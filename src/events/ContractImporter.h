#pragma once

#include "ContractSet.h"
#include "DataImporter.h"

#include <QMultiHash>

// Contracts taken from a worksheet, each for the employee named in its row. A row needs an
// employee whose name matches exactly one stored employee, and a contract type, as the editor does.
class TContractImporter : public TDataImporter
{
public:
    TContractImporter();

    TContractSet& Set() { return FSet; }
    TDataSet& Rows() override { return FSet.DataSet(); }
    QList<TField*> TargetFields() override;
    QList<TField*> RequiredFields() override { return {FSet.EmpNameFld, FSet.ContractTypeFld}; }
    // contracts.xlsx in the program home, written there from the program's resources when missing.
    QString ExampleFile() override;
    TField* StateField() override { return FStateFld; }

protected:
    // The employee's name also finds his key; a name no employee has leaves the key empty.
    void SetValue(TField& field, const QString& text) override;
    void CheckRow(QList<TImportIssue>& issues) override;
    bool StoreRow() override;

private:
    TContractSet FSet;
    TField* FStateFld;
    // Keys by name, read on the first lookup.
    QMultiHash<QString, int> FEmployees;
    bool FEmployeesRead = false;
};
