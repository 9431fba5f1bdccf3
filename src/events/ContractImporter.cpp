/*
 * Turns worksheet rows into new contracts in an in-memory contract set, each tied to the employee
 * its name column names. SetValue fills a field and, for the name, looks up the employee key in a
 * name table read once. CheckRow then reports a name with no match or several matches, and
 * StoreRow saves the row.
 */
#include "ContractImporter.h"

#include "ProgramHome.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

TContractImporter::TContractImporter()
{
    FStateFld = FSet.AddField(TFieldType::WideText, QStringLiteral("ImportState"), 0, true,
                              QStringLiteral("检查结果"));
    FStateFld->SetReadOnly(true);
    FSet.DataSet().Open();
}

QList<TField*> TContractImporter::TargetFields()
{
    return {FSet.EmpNameFld,  FSet.ContractNoFld, FSet.ContractNameFld, FSet.ContractTypeFld,
            FSet.SigndateFld, FSet.ValidateFld,   FSet.InvalidateFld,   FSet.ContractmarksFld};
}

QString TContractImporter::ExampleFile()
{
    const QString path = HomeFile(QStringLiteral("contracts.xlsx"));
    if (!QFileInfo::exists(path))
        QFile::copy(QStringLiteral(":/examples/contracts.xlsx"), path);
    // Qt copies a resource file read-only, so the owner is given write access; an empty result
    // means the copy failed.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return QFileInfo::exists(path) ? path : QString();
}

void TContractImporter::SetValue(TField& field, const QString& text)
{
    TDataImporter::SetValue(field, text);
    if (&field != FSet.EmpNameFld)
        return;
    if (!FEmployeesRead) {
        QSqlQuery query = Db().Query(QStringLiteral("select Id, Name from employee"));
        while (query.next())
            FEmployees.insert(query.value(1).toString(), query.value(0).toInt());
        FEmployeesRead = true;
    }
    const QList<int> found = FEmployees.values(field.AsString());
    // Only a single match sets the key: a name shared by two employees clears it, and CheckRow
    // then reports 2 namesakes.
    if (found.size() == 1)
        FSet.EmpIdFld->SetAsInteger(found.first());
    else
        FSet.EmpIdFld->Clear();
}

void TContractImporter::CheckRow(QList<TImportIssue>& issues)
{
    const QString name = FSet.EmpNameFld->AsString();
    if (name.isEmpty() || !FSet.EmpIdFld->IsNull())
        return;
    const qsizetype namesakes = FEmployees.count(name);
    issues << TImportIssue{
        TImportIssue::Error,
        namesakes == 0 ? QStringLiteral("没有名为 %1 的职员").arg(name)
                       : QStringLiteral("有 %1 位职员名为 %2, 无法确定是哪一位").arg(namesakes).arg(name)};
}

bool TContractImporter::StoreRow()
{
    REvent event = FSet.AsEvent();
    // Zeroed so each row is stored as a new contract.
    event.Id = 0;
    return FSet.Kind().Save(event);
}
