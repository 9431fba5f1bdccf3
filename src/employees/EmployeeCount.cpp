/*
 * Counts the rows a TEmployeeSet has loaded, grouped by one attribute at a time, entirely in
 * memory. SetSourceSet fills the item list from a fixed table of (text field, key field) pairs,
 * with captions taken from the source's fields. ListItems hands those captions to a picker.
 * CountBy looks one up, empties the result, fills it through CountGroups or CountAgeBands, then
 * sorts on ItmCde and writes each row's share. CountBy does nothing until a source set has been
 * given.
 */
#include "EmployeeCount.h"

#include "AgecountSet.h"
#include "EmployeeSet.h"

#include <QHash>

namespace {

// Used as both text and key of one item; CountBy sends this item to TAgecountSet instead of
// grouping by a field's value.
const QString AgeField = QStringLiteral("Age");

} // namespace

TEmployeeCount::TEmployeeCount()
{
    // ItmCde holds the group key that CountBy sorts on and gets no caption; Itm, Cnt and Rate
    // carry the captions the grid shows.
    ItmCdeFld = AddFieldDef(TFieldType::WideText, QStringLiteral("ItmCde"), 50, false);
    ItemField = AddFieldDef(TFieldType::WideText, QStringLiteral("Itm"), 50, true, QStringLiteral("项目"));
    CountField = AddField(TFieldType::Integer, QStringLiteral("Cnt"), true, QStringLiteral("人数"));
    RateFld = AddFieldDef(TFieldType::WideText, QStringLiteral("Rate"), 50, true, QStringLiteral("比例"));
    CreateDataSet();
    // AlName is the caption offered to the user, FldName the field whose text labels a group,
    // FldCode the field whose value keys it.
    FItems.AddFieldDef(TFieldType::WideText, QStringLiteral("AlName"), 50);
    FItems.AddFieldDef(TFieldType::WideText, QStringLiteral("FldName"), 50);
    FItems.AddFieldDef(TFieldType::WideText, QStringLiteral("FldCode"), 50);
    FItems.CreateDataSet();
}

void TEmployeeCount::SetSourceSet(TEmployeeSet* source)
{
    FSourceSet = source;
    // Recreating the item set drops the previous items, so calling this again does not duplicate
    // them; with a null source the list stays empty.
    FItems.CreateDataSet();
    if (!source)
        return;
    // Departments are keyed by DutyDeptCode but labelled by DutyDeptName, so two departments with
    // the same name still count apart.
    static const QList<QPair<QString, QString>> fields{
        {QStringLiteral("Sex"), QStringLiteral("Sex")},
        {QStringLiteral("IsMry"), QStringLiteral("IsMry")},
        {QStringLiteral("DutyDeptName"), QStringLiteral("DutyDeptCode")},
        {QStringLiteral("DutyName"), QStringLiteral("DutyName")},
        {QStringLiteral("Folk"), QStringLiteral("Folk")},
        {QStringLiteral("Diploma"), QStringLiteral("Diploma")},
        {QStringLiteral("Degree"), QStringLiteral("Degree")},
        {QStringLiteral("Party"), QStringLiteral("Party")},
        {QStringLiteral("JobTitle"), QStringLiteral("JobTitle")},
        {QStringLiteral("Native"), QStringLiteral("Native")},
        {QStringLiteral("ComeFrom"), QStringLiteral("ComeFrom")},
        {QStringLiteral("Specialty"), QStringLiteral("Specialty")},
        {QStringLiteral("EmployType"), QStringLiteral("EmployType")},
        {AgeField, AgeField}};
    TDataSet& items = Items();
    for (const auto& [text, key] : fields) {
        items.Append();
        // FieldByName is called for every entry, Age included, so each listed name must exist as a
        // field of the source set.
        items.FieldByName(QStringLiteral("AlName"))
            .SetAsString(source->DataSet().FieldByName(text).DisplayLabel());
        items.FieldByName(QStringLiteral("FldName")).SetAsString(text);
        items.FieldByName(QStringLiteral("FldCode")).SetAsString(key);
        items.Post();
    }
}

void TEmployeeCount::ListItems(QStringList& items) const
{
    items.clear();
    const TDataSet& list = FItems.DataSet();
    const int name = list.FieldByName(QStringLiteral("AlName")).Index();
    for (int row = 0; row < list.RecordCount(); ++row)
        if (const QString text = list.TextAt(name, row); !text.isEmpty())
            items << text;
}

QString TEmployeeCount::RateText(int count, int total)
{
    // A share of 3 out of 8 gives 37.5, written as "37.50%"; a total of 0 gives 0.0 rather than
    // dividing by zero.
    const double share = total > 0 ? double(count) / total * 100 : 0.0;
    return QString::asprintf("%.2f%%", share);
}

void TEmployeeCount::CountBy(const QString& itemName)
{
    TDataSet& items = Items();
    // Locate also moves the item cursor onto the match, which is why the FieldByName reads below
    // return that item's field names.
    if (!FSourceSet || !items.Locate(QStringLiteral("AlName"), itemName))
        return;
    const QString textField = items.FieldByName(QStringLiteral("FldName")).AsString();
    const QString keyField = items.FieldByName(QStringLiteral("FldCode")).AsString();

    TDataSet& result = DataSet();
    result.DisableControls();
    result.SetSort(QString());
    result.EmptyDataSet();
    // The item column is headed by the chosen item's caption, for example the caption of Sex.
    ItemField->SetDisplayLabel(itemName);
    if (textField == AgeField)
        CountAgeBands();
    else
        CountGroups(textField, keyField);
    // Text keys sort in Chinese order; the age bands have no key and keep the order read.
    result.SetSort(QStringLiteral("ItmCde"));
    // The denominator is every loaded row, not the sum of the group counts.
    const int total = FSourceSet->DataSet().RecordCount();
    for (result.First(); !result.Eof(); result.Next()) {
        result.Edit();
        RateFld->SetAsString(RateText(CountField->AsInteger(), total));
        result.Post();
    }
    result.First();
    result.EnableControls();
}

void TEmployeeCount::CountGroups(const QString& textField, const QString& keyField)
{
    // Read by position so that the list's cursor and its grid stay where they are.
    const TDataSet& source = FSourceSet->DataSet();
    const int text = source.FieldByName(textField).Index();
    const int key = source.FieldByName(keyField).Index();
    // Maps each key to its index in the three parallel lists, so groups come out in first-seen
    // order and take the text of their first row; keys A, B, A give codes [A, B] and counts [2,
    // 1]. An empty key forms a group of its own.
    QHash<QString, int> rowOfKey;
    QStringList codes;
    QStringList texts;
    QList<int> counts;
    for (int row = 0; row < source.RecordCount(); ++row) {
        const QString code = source.TextAt(key, row);
        auto found = rowOfKey.constFind(code);
        if (found == rowOfKey.cend()) {
            found = rowOfKey.insert(code, int(counts.size()));
            codes << code;
            texts << source.TextAt(text, row);
            counts << 0;
        }
        ++counts[found.value()];
    }
    TDataSet& result = DataSet();
    for (int i = 0; i < counts.size(); ++i) {
        result.Append();
        ItmCdeFld->SetAsString(codes[i]);
        ItemField->SetAsString(texts[i]);
        CountField->SetAsInteger(counts[i]);
        result.Post();
    }
}

void TEmployeeCount::CountAgeBands()
{
    // A fresh band set is opened before CountAges fills it; its rows are copied without an ItmCde.
    TAgecountSet bands;
    bands.OpenAll();
    bands.CountAges(*FSourceSet);
    TDataSet& result = DataSet();
    TDataSet& rows = bands.DataSet();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        result.Append();
        ItemField->SetAsString(bands.ItemNameFld->AsString());
        CountField->SetAsInteger(bands.QtyFld->AsInteger());
        result.Post();
    }
}
