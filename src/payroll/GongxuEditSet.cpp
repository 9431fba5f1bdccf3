/*
 * Holds one product's steps in an in-memory dataset while a dialog edits them. LoadSteps fills the
 * rows from records, the grid, AppendStep or ImportStepNames add rows, and StepsAsArray reads
 * every row back into records for saving. The Id column carries the stored key, so a row added
 * here reads back with Id 0.
 */
#include "GongxuEditSet.h"

#include "CsvReader.h"

#include <QFile>

TGongxuEditSet::TGongxuEditSet()
{
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), false);
    CodeFld = AddFieldDef(TFieldType::WideText, QStringLiteral("Code"), 30, true, QStringLiteral("编号"));
    NameFld = AddFieldDef(TFieldType::WideText, QStringLiteral("Name"), 30, true, QStringLiteral("名称"));
    PriceFld = AddField(TFieldType::Float, QStringLiteral("Price"), true, QStringLiteral("单价"));
    NotesFld = AddFieldDef(TFieldType::WideText, QStringLiteral("Notes"), 50, true, QStringLiteral("备注"));
    CreateDataSet();
}

void TGongxuEditSet::SetAsData(const RGongxu& step)
{
    IdFld->SetAsInteger(step.Id);
    CodeFld->SetAsString(step.Code);
    NameFld->SetAsString(step.Name);
    PriceFld->SetAsFloat(step.Price);
    NotesFld->SetAsString(step.Notes);
}

void TGongxuEditSet::LoadSteps(const RGongxus& steps)
{
    TDataSet& rows = DataSet();
    // Controls stay detached while the rows are replaced, so a bound view is not updated once per
    // appended row.
    TControlsDisabled quiet(rows);
    // Emptying first makes this a replacement rather than an append; an empty list leaves no rows.
    rows.EmptyDataSet();
    for (const RGongxu& step : steps) {
        rows.Append();
        SetAsData(step);
        rows.Post();
    }
    // Without this the cursor would stay on the last appended row.
    rows.First();
}

RGongxus TGongxuEditSet::StepsAsArray()
{
    TDataSet& rows = DataSet();
    // The loop below reads posted row values by index, so an unposted edit in the current row
    // would otherwise be missed.
    if (rows.IsEditing())
        rows.Post();
    RGongxus steps;
    for (int row = 0; row < rows.RecordCount(); ++row) {
        RGongxu step;
        // A row added in the dialog has a null Id, which toInt turns into 0.
        step.Id = rows.ValueAt(IdFld->Index(), row).toInt();
        step.Code = rows.TextAt(CodeFld->Index(), row);
        step.Name = rows.TextAt(NameFld->Index(), row);
        step.Price = rows.ValueAt(PriceFld->Index(), row).toDouble();
        step.Notes = rows.TextAt(NotesFld->Index(), row);
        steps << step;
    }
    return steps;
}

RGongxu TGongxuEditSet::AsData() const
{
    RGongxu step;
    step.Id = IdFld->AsInteger();
    step.Code = CodeFld->AsString();
    step.Name = NameFld->AsString();
    step.Price = PriceFld->AsFloat();
    step.Notes = NotesFld->AsString();
    return step;
}

void TGongxuEditSet::AppendStep(const QString& name)
{
    TDataSet& rows = DataSet();
    rows.Append();
    NameFld->SetAsString(name);
    rows.Post();
}

int TGongxuEditSet::ImportStepNames(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Decode handles the file's encoding; splitting on '\n' leaves any '\r' at line ends, which
    // trimmed() removes below.
    const QStringList lines = TCsvReader::Decode(file.readAll()).split(u'\n');
    int added = 0;
    // One detach for the whole import, instead of one update per appended row.
    TControlsDisabled quiet(DataSet());
    for (const QString& line : lines) {
        const QString name = line.trimmed();
        if (name.isEmpty())
            continue;
        // For example, with a name size of 30 a 40-character line keeps only its first 30
        // characters.
        AppendStep(name.left(NameFld->Size()));
        ++added;
    }
    return added;
}
