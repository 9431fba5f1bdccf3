/*
 * Keeps the age bands in a cached set over table agecount. OpenAll loads the bands, and edits stay
 * in the cache. SaveAll and DeleteCurrentRow write them back through the static entity table.
 * CountAges fills the computed Qty column from an employee set.
 */
#include "AgecountSet.h"

#include "EmployeeSet.h"

#include <vector>

const TEntityTable& TAgecountSet::Table()
{
    // Statements used by Save and Delete; Qty appears in none of them, so it stays in the cache.
    static const TEntityTable table{
        QStringLiteral("agecount"),
        QStringLiteral("Id"),
        {},
        QStringLiteral(
            "insert into agecount(Id, ItemName, Agemin, Agemax)values(:Id,:ItemName,:Agemin,:Agemax)"),
        QStringLiteral("update Agecount set ItemName=:ItemName, Agemin=:Agemin, Agemax=:Agemax where Id=:Id"),
        QStringLiteral("delete from agecount where Id=:Id"),
        {}};
    return table;
}

TAgecountSet::TAgecountSet()
{
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"));
    ItemNameFld =
        AddField(TFieldType::WideText, QStringLiteral("ItemName"), 50, true, QStringLiteral("年龄段"));
    AgeminFld = AddField(TFieldType::Integer, QStringLiteral("Agemin"), 0, true, QStringLiteral("年龄下限"));
    AgemaxFld = AddField(TFieldType::Integer, QStringLiteral("Agemax"), 0, true, QStringLiteral("年龄上限"));
    QtyFld = AddField(TFieldType::Integer, QStringLiteral("Qty"), 0, true, QStringLiteral("人数"));
    // The key is the program's and the count is computed: neither is typed in the band grid.
    IdFld->SetReadOnly(true);
    QtyFld->SetReadOnly(true);
}

void TAgecountSet::OpenAll()
{
    Open(QStringLiteral("select * from agecount"));
}

void TAgecountSet::CountAges(const TEmployeeSet& employees)
{
    const TDataSet& source = employees.DataSet();
    // Ages are copied out once, so each band below scans a plain vector.
    const int ageField = employees.AgeFld->Index();
    std::vector<int> ages;
    ages.reserve(size_t(source.RecordCount()));
    for (int row = 0; row < source.RecordCount(); ++row)
        ages.push_back(source.ValueAt(ageField, row).toInt());

    TDataSet& bands = DataSet();
    // Controls stay disabled while every band is walked and edited, and are enabled only after the
    // cursor is back on the first band.
    bands.DisableControls();
    for (bands.First(); !bands.Eof(); bands.Next()) {
        const int low = AgeminFld->AsInteger();
        const int high = AgemaxFld->AsInteger();
        // Counting starts from the band's current Qty, so a second call adds the employees again.
        // Band 20..30 with ages 20, 29 and 30 gains 2, since 30 is not below Agemax.
        int qty = QtyFld->AsInteger();
        for (const int age : ages)
            if (low <= age && age < high)
                ++qty;
        bands.Edit();
        QtyFld->SetAsInteger(qty);
        bands.Post();
    }
    bands.First();
    bands.EnableControls();
}

bool TAgecountSet::DeleteCurrentRow()
{
    TDataSet& bands = DataSet();
    if (!bands.Active() || bands.IsEmpty())
        return false;
    // Pending edits are posted first, so the Id read next is the posted one.
    PostIfEditing();
    const int id = IdFld->AsInteger();
    // A row with Id 0 was never stored: it leaves only the cache and the result is false. A stored
    // row leaves the cache only when the database delete succeeds.
    const bool deleted = id != 0 && Table().Delete(id);
    if (deleted || id == 0)
        bands.Delete();
    return deleted;
}

bool TAgecountSet::SaveAll()
{
    TDataSet& bands = DataSet();
    if (!bands.Active())
        return false;
    PostIfEditing();
    for (bands.First(); !bands.Eof(); bands.Next()) {
        int id = IdFld->AsInteger();
        // Id 0 marks a band not yet stored. Save puts the new key into id, which is written back
        // into the row, so a later SaveAll updates it.
        const bool isNew = id == 0;
        if (!Table().Save(id, {DBParam(QStringLiteral("ItemName"), ItemNameFld->AsString()),
                               DBParam(QStringLiteral("Agemin"), AgeminFld->AsInteger()),
                               DBParam(QStringLiteral("Agemax"), AgemaxFld->AsInteger())}))
            return false;
        if (isNew) {
            bands.Edit();
            IdFld->SetAsInteger(id);
            bands.Post();
        }
    }
    bands.First();
    return true;
}
