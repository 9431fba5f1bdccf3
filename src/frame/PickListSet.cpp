/*
 * Keeps the options table in one record set shared by the whole process and opened in Key order,
 * so a list is found by its row position (position 0 is record number 1) or by its label. Reads
 * and position lookups run the query only while the set is inactive, and Reload(true) forces a
 * fresh read. Edits go into the cached row with Edit and Post, and reach the table either through
 * WriteList (update, else insert) or through direct inserts that are also appended to the cache,
 * which keeps positions and counts in step. SplitList and JoinList convert between the stored CR
 * LF text and lists of items.
 */
#include "PickListSet.h"

namespace {
const QString LineBreak = QStringLiteral("\r\n");
// Lists used by position carry a single space as their label.
const QString PositionLabel = QStringLiteral(" ");
} // namespace

TPickListSet& PickLists()
{
    // A function-local static, so one set is built on the first call and every caller shares it.
    static TPickListSet lists;
    return lists;
}

TPickListSet::TPickListSet()
{
    KeyFld = AddField(TFieldType::Integer, QStringLiteral("Key"), 0, false);
    LabelFld = AddField(TFieldType::WideText, QStringLiteral("Label"), 50, false);
    ListFld = AddField(TFieldType::Memo, QStringLiteral("List"), 0, false);
}

void TPickListSet::Reload(bool force)
{
    // An inactive set, never opened or whose open failed, is tried again on every call, while an
    // open one is reused until force is given.
    if (force || !DataSet().Active())
        Open(QStringLiteral("select * from options order by [Key]"));
}

bool TPickListSet::MoveToPosition(int position)
{
    Reload();
    // position is zero based and record numbers start at one, so position 2 selects record 3;
    // anything outside 0 to RecordCount()-1 leaves the cursor where it was.
    if (!DataSet().Active() || position < 0 || position >= DataSet().RecordCount())
        return false;
    DataSet().SetRecNo(position + 1);
    return true;
}

QString TPickListSet::GetList(int position)
{
    // An out-of-range position gives the same empty string as an empty list.
    return MoveToPosition(position) ? ListFld->AsString() : QString();
}

void TPickListSet::GetListByLabel(const QString& label, QString& text)
{
    Reload();
    if (DataSet().Active() && DataSet().Locate(QStringLiteral("Label"), label))
        text = ListFld->AsString();
}

void TPickListSet::SetList(int position, const QString& text, bool writeNow)
{
    if (!MoveToPosition(position))
        return;
    DataSet().Edit();
    ListFld->SetAsString(text);
    DataSet().Post();
    // Without writeNow only the cached row changes, and the table gets it when SaveAll writes
    // every cached row.
    if (writeNow)
        WriteList(KeyFld->AsInteger(), LabelFld->AsString(), text);
}

void TPickListSet::SetListByLabel(const QString& label, const QString& text)
{
    Reload();
    if (!DataSet().Active())
        return;
    if (DataSet().Locate(QStringLiteral("Label"), label)) {
        DataSet().Edit();
        ListFld->SetAsString(text);
        DataSet().Post();
        return;
    }
    // The new key comes from the table's maximum, not from the cache: with keys 1 to 4 stored, the
    // new row gets 5.
    const int key = MaxKey() + 1;
    Db().Execute(QStringLiteral("insert into options([Key], [Label], List) values (:Key, :Label, :List)"),
                 {DBParam(QStringLiteral("Key"), key), DBParam(QStringLiteral("Label"), label),
                  DBParam(QStringLiteral("List"), text)});
    // The cache learns the row at once, so the next call finds the label instead of inserting again.
    DataSet().Append();
    KeyFld->SetAsInteger(key);
    LabelFld->SetAsString(label);
    ListFld->SetAsString(text);
    DataSet().Post();
}

void TPickListSet::SaveAll()
{
    Reload();
    if (!DataSet().Active())
        return;
    TControlsDisabled disabled(DataSet());
    // Every cached row is written in Key order, with the label and list the cache holds at that
    // moment.
    for (int row = 0; row < DataSet().RecordCount(); ++row) {
        DataSet().SetRecNo(row + 1);
        WriteList(KeyFld->AsInteger(), LabelFld->AsString(), ListFld->AsString());
    }
}

bool TPickListSet::WriteList(int key, const QString& label, const QString& text)
{
    // An empty label is stored as a single space, which marks a list used by position.
    const QString storedLabel = label.isEmpty() ? PositionLabel : label;
    const TDBParameters params = {DBParam(QStringLiteral("Label"), storedLabel),
                                  DBParam(QStringLiteral("List"), text), DBParam(QStringLiteral("Key"), key)};
    int written = Db().ExecSql(
        QStringLiteral("update options set [Label]=:Label, [List]=:List where [Key]=:Key"), params);
    // An update that touched no row means the key is not in the table, so the same parameters
    // insert it; false only when neither statement wrote exactly one row.
    if (written != 1)
        written = Db().ExecSql(
            QStringLiteral("insert into options([Label], [List], [Key])values(:Label, :List, :Key)"), params);
    return written == 1;
}

int TPickListSet::Count()
{
    Reload();
    return DataSet().Active() ? DataSet().RecordCount() : 0;
}

void TPickListSet::SetCount(int count)
{
    // Only grows: a count at or below the current one does nothing, and lists are never removed
    // here.
    if (Count() >= count || !DataSet().Active())
        return;
    int key = MaxKey();
    // Each pass inserts a row with the next key and an empty list, and appends it to the cache so
    // RecordCount rises by one and the loop ends at count.
    while (DataSet().RecordCount() < count) {
        ++key;
        Db().Execute(QStringLiteral("insert into options([Key], List) values (:Key, :List)"),
                     {DBParam(QStringLiteral("Key"), key), DBParam(QStringLiteral("List"), QString())});
        DataSet().Append();
        KeyFld->SetAsInteger(key);
        ListFld->SetAsString(QString());
        DataSet().Post();
    }
}

int TPickListSet::MaxKey()
{
    TRecordSet& scratch = ScratchSet();
    scratch.Open(QStringLiteral("select max([Key]) from options"));
    // 0 when the query did not open or returned no row, so the first key handed out is then 1.
    return scratch.DataSet().Active() && !scratch.DataSet().IsEmpty()
               ? scratch.DataSet().Field(0)->AsInteger()
               : 0;
}

QStringList TPickListSet::SplitList(const QString& text)
{
    if (text.isEmpty())
        return {};
    // "a\r\nb\r\n" splits into "a", "b" and "", and the empty last item is dropped, giving two
    // items.
    QStringList items = text.split(LineBreak);
    // A final line break ends the last item rather than starting an empty one.
    if (items.size() > 1 && items.last().isEmpty())
        items.removeLast();
    return items;
}

QString TPickListSet::JoinList(const QStringList& items)
{
    // No break follows the last item, so SplitList gives the same items back unless the last item
    // is empty: ["a", ""] joins to "a\r\n" and splits to ["a"].
    return items.join(LineBreak);
}
