/*
 * Carries worksheet rows into an importer's data set, checks them and stores them all in one
 * transaction. Fill rebuilds the rows and records, by bookmark, each row's sheet row number and
 * any cell text a field rejected. Check turns those rejections, the required and length checks and
 * the derived class's CheckRow and CheckAcrossRows into per-row issues, state texts and new and
 * update counts. Commit refuses while the last check found errors and calls StoreRow for each row
 * between BeginStore and EndStore. Every per-row map is keyed by bookmark, so removing a row has
 * to drop it from each map.
 */
#include "DataImporter.h"

#include "Database.h"
#include "ExcelTable.h"
#include "ImportError.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Labels and column names compare as a user reads them: "姓 名" and "ＩＤ" are "姓名" and "id".
QString MatchKey(const QString& text)
{
    QString key = ImportText(text);
    key.remove(QRegularExpression(QStringLiteral("\\s")));
    return key.toLower();
}

bool IsBlank(const TField& field)
{
    // A null field is blank, and so is a text field holding only spaces; a number field holding
    // zero is not blank.
    return field.IsNull() || (IsTextType(field.DataType()) && field.AsString().trimmed().isEmpty());
}

} // namespace

QList<TImportMapping> TDataImporter::AutoMapping(const QStringList& columnNames)
{
    QList<TImportMapping> mapping;
    for (TField* field : TargetFields()) {
        TImportMapping row{field, -1};
        const QString key = MatchKey(field->DisplayLabel());
        // The first matching column wins. A column is not marked as used, so it may be chosen for
        // several fields.
        for (int c = 0; c < columnNames.size() && row.Column < 0; ++c) {
            if (MatchKey(columnNames[c]) == key)
                row.Column = c;
        }
        mapping << row;
    }
    return mapping;
}

void TDataImporter::Fill(const TExcelTable& sheet, const QList<TImportMapping>& mapping,
                         const TImportProgress& progress)
{
    TDataSet& rows = Rows();
    if (!rows.Active())
        rows.Open();
    // Cancelling first drops an unfinished edit instead of letting it be posted into the new fill.
    rows.Cancel();
    rows.EmptyDataSet();
    // Every per-row map is cleared because the old rows' bookmarks no longer name any row.
    FMapped.clear();
    FSheetRows.clear();
    FRejected.clear();
    FIssues.clear();
    FStates.clear();
    FNewRows = FUpdateRows = 0;
    for (const TImportMapping& m : mapping) {
        if (m.Target && m.Column >= 0)
            FMapped.insert(m.Target->Index());
    }
    const TDataSet& table = sheet.Table();
    const int count = table.RecordCount();
    TProgressStep step(progress, count);
    try {
        TControlsDisabled quiet(rows);
        for (int r = 0; r < count; ++r) {
            step.At(r);
            bool blank = true;
            // A sheet row is skipped only when every table column is empty or spaces, not just the
            // mapped ones. A row whose text sits only in unmapped columns still becomes an empty
            // row.
            for (int c = 0; c < table.FieldCount() && blank; ++c)
                blank = table.TextAt(c, r).trimmed().isEmpty();
            if (blank)
                continue;
            rows.Append();
            // FFillRow is set before SetValue so that RejectValue files rejections under this row.
            FFillRow = rows.Bookmark();
            for (const TImportMapping& m : mapping) {
                if (m.Target && m.Column >= 0 && m.Column < table.FieldCount())
                    SetValue(*m.Target, table.TextAt(m.Column, r));
            }
            rows.Post();
            // Stores the sheet's row number as TExcelTable::SheetRow reports it, so messages can
            // cite the worksheet row.
            FSheetRows.insert(FFillRow, sheet.SheetRow(r));
        }
        FFillRow = -1;
        rows.First();
        step.Done();
    } catch (...) {
        FFillRow = -1;
        rows.Cancel();
        rows.EmptyDataSet();
        FSheetRows.clear();
        FRejected.clear();
        throw;
    }
}

void TDataImporter::SetValue(TField& field, const QString& text)
{
    const QString trimmed = text.trimmed();
    // An empty or whitespace-only cell clears the field and is not a rejection.
    if (trimmed.isEmpty()) {
        field.Clear();
        return;
    }
    double number = 0;
    switch (field.DataType()) {
    case TFieldType::Integer:
        // A whole number under 2e9 in magnitude is accepted. Example: "12.0" gives 12, while
        // "12.5" and "3000000000" are rejected.
        if (ParseImportNumber(trimmed, number) && number == std::floor(number) && std::fabs(number) < 2e9)
            field.SetAsInteger(qint64(number));
        else
            RejectValue(field, text, QStringLiteral("不是有效的整数"));
        break;
    case TFieldType::Float:
        if (ParseImportNumber(trimmed, number))
            field.SetAsFloat(number);
        else
            RejectValue(field, text, QStringLiteral("不是有效的数字"));
        break;
    case TFieldType::DateTime: {
        const QDateTime moment = ParseImportDate(trimmed);
        if (moment.isValid())
            field.SetAsDateTime(moment);
        else
            RejectValue(field, text, QStringLiteral("不是有效的日期"));
        break;
    }
    case TFieldType::Boolean: {
        const QVariant flag = ParseImportBoolean(trimmed);
        if (flag.isNull())
            RejectValue(field, text, QStringLiteral("不是有效的是/否值"));
        else
            field.SetAsBoolean(flag.toBool());
        break;
    }
    // Text and any other type take the trimmed text as is; its length is checked later in
    // CheckCurrentRow.
    default:
        field.SetAsString(trimmed);
        break;
    }
}

void TDataImporter::RejectValue(const TField& field, const QString& text, const QString& why)
{
    // The message joins the field label, the trimmed cell text and the reason. A second rejection
    // of the same field in the same row replaces the first.
    FRejected[FFillRow].insert(
        field.Index(), QStringLiteral("%1: \"%2\" %3").arg(field.DisplayLabel(), text.trimmed(), why));
}

void TDataImporter::AddIssue(TBookmark row, TImportIssue::Level severity, const QString& text)
{
    FIssues[row].append({severity, text});
}

QList<TBookmark> TDataImporter::RowBookmarks()
{
    QList<TBookmark> bookmarks;
    TDataSet& rows = Rows();
    if (!rows.Active())
        return bookmarks;
    rows.Cancel();
    // Walking the rows leaves the data set's cursor past its last row.
    for (rows.First(); !rows.Eof(); rows.Next())
        bookmarks << rows.Bookmark();
    return bookmarks;
}

void TDataImporter::CheckCurrentRow(QList<TImportIssue>& issues)
{
    TDataSet& rows = Rows();
    const TBookmark row = rows.Bookmark();
    // A rejection counts only while the field is still null, so once the user types a value into
    // that cell, the error goes away.
    const QHash<int, QString> rejected = FRejected.value(row);
    for (auto it = rejected.cbegin(); it != rejected.cend(); ++it) {
        if (rows.Field(it.key())->IsNull())
            issues.append({TImportIssue::Error, it.value()});
    }
    for (const TField* field : FRequired) {
        // A required field whose cell was rejected is skipped here, because the rejection already
        // reports it.
        if (IsBlank(*field) && !rejected.contains(field->Index()))
            issues.append({TImportIssue::Error, QStringLiteral("缺少%1").arg(field->DisplayLabel())});
    }
    for (const TField* field : FTargets) {
        // Only text fields with a positive size and a value are measured, in characters of
        // AsString. Example: size 10 with 12 characters gives "…太长: 最多10个字, 现有12个字".
        if (!IsTextType(field->DataType()) || field->Size() <= 0 || field->IsNull())
            continue;
        const qsizetype length = field->AsString().size();
        if (length > field->Size())
            issues.append({TImportIssue::Error, QStringLiteral("%1太长: 最多%2个字, 现有%3个字")
                                                    .arg(field->DisplayLabel())
                                                    .arg(field->Size())
                                                    .arg(length)});
    }
    CheckRow(issues);
}

void TDataImporter::Check(const TImportProgress& progress)
{
    TDataSet& rows = Rows();
    if (!rows.Active())
        return;
    // Posting a pending edit lets the check see the value just typed.
    if (rows.IsEditing())
        rows.Post();
    // Remembers the current row so the cursor can return to it after the walks; -1 when there are
    // no rows.
    const TBookmark current = rows.IsEmpty() ? -1 : rows.Bookmark();
    FIssues.clear();
    FStates.clear();
    FNewRows = FUpdateRows = 0;
    // The target and required fields are read fresh on each check; CheckedFields hands FTargets to
    // derived classes.
    FTargets = TargetFields();
    FRequired = RequiredFields();
    PrepareCheck();
    QHash<TBookmark, QString> actions;
    QHash<TBookmark, bool> updates;
    {
        TControlsDisabled quiet(rows);
        TProgressStep step(progress, rows.RecordCount());
        int position = 0;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            step.At(position++);
            const TBookmark row = rows.Bookmark();
            QList<TImportIssue> issues;
            CheckCurrentRow(issues);
            for (const TImportIssue& issue : issues)
                AddIssue(row, issue.Severity, issue.Text);
            // RowAction and RowUpdates are asked for every row. For a row with errors, StateText
            // drops the action and the update flag is not counted.
            actions.insert(row, RowAction());
            updates.insert(row, RowUpdates());
        }
        // Cross-row checks run after every row was seen, and state texts are built only
        // afterwards, so cross-row issues appear in them.
        CheckAcrossRows();
        for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
            FStates.insert(it.key(), StateText(it.key(), it.value()));
            if (!HasErrors(it.key()))
                ++(updates.value(it.key()) ? FUpdateRows : FNewRows);
        }
        // WriteStates moves the cursor, so the remembered row is restored after it.
        WriteStates();
        if (current >= 0)
            rows.GotoBookmark(current);
        else
            rows.First();
    }
}

QString TDataImporter::StateText(TBookmark row, const QString& action) const
{
    QStringList errors;
    QStringList warnings;
    // Errors hide both the action and the warnings. One error "缺少姓名" gives "错误: 缺少姓名". Action 新增
    // with warning W gives "新增; 提醒: W".
    for (const TImportIssue& issue : FIssues.value(row))
        (issue.Severity == TImportIssue::Error ? errors : warnings) << issue.Text;
    if (!errors.isEmpty())
        return QStringLiteral("错误: ") + errors.join(QStringLiteral("; "));
    if (warnings.isEmpty())
        return action;
    return action + QStringLiteral("; 提醒: ") + warnings.join(QStringLiteral("; "));
}

void TDataImporter::WriteStates()
{
    TField* state = StateField();
    if (!state)
        return;
    TDataSet& rows = Rows();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString text = FStates.value(rows.Bookmark());
        // Rows whose state text is unchanged are not edited. A row with no entry in FStates gets
        // empty text.
        if (state->AsString() == text)
            continue;
        rows.Edit();
        state->SetAsString(text);
        rows.Post();
    }
}

bool TDataImporter::HasErrors(TBookmark row) const
{
    for (const TImportIssue& issue : FIssues.value(row)) {
        if (issue.Severity == TImportIssue::Error)
            return true;
    }
    return false;
}

bool TDataImporter::HasWarnings(TBookmark row) const
{
    for (const TImportIssue& issue : FIssues.value(row)) {
        if (issue.Severity == TImportIssue::Warning)
            return true;
    }
    return false;
}

int TDataImporter::ErrorRowCount() const
{
    int count = 0;
    // Only rows that have entries in FIssues can have errors, so counting over its keys covers
    // every row.
    for (auto it = FIssues.cbegin(); it != FIssues.cend(); ++it)
        count += HasErrors(it.key()) ? 1 : 0;
    return count;
}

QList<TRowIssue> TDataImporter::AllIssues() const
{
    QList<TRowIssue> all;
    // RowBookmarks is not const because it moves the cursor. Issues are listed in the data set's
    // row order rather than in hash order.
    QList<TBookmark> order = const_cast<TDataImporter*>(this)->RowBookmarks();
    for (const TBookmark row : order) {
        for (const TImportIssue& issue : FIssues.value(row))
            all.append({row, FSheetRows.value(row), issue});
    }
    return all;
}

void TDataImporter::DeleteRows(const QList<TBookmark>& bookmarks)
{
    TDataSet& rows = Rows();
    rows.Cancel();
    TControlsDisabled quiet(rows);
    for (const TBookmark row : bookmarks) {
        // A bookmark that is no longer found is still dropped from every map. The counts keep
        // their values until the next Check.
        if (rows.GotoBookmark(row))
            rows.Delete();
        FSheetRows.remove(row);
        FRejected.remove(row);
        FIssues.remove(row);
        FStates.remove(row);
    }
}

bool TDataImporter::Commit(const TImportProgress& progress)
{
    TDataSet& rows = Rows();
    FFailedRow = -1;
    if (rows.Active() && rows.IsEditing())
        rows.Post();
    if (!rows.Active() || rows.IsEmpty())
        throw EImportError(QStringLiteral("没有可导入的数据."));
    // The count comes from the last Check's results.
    const int errors = ErrorRowCount();
    if (errors > 0)
        throw EImportError(QStringLiteral("还有%1行有错误, 请在表格中修改或删除这些行后再导入.").arg(errors));
    TDatabase& db = Db();
    TControlsDisabled quiet(rows);
    TProgressStep step(progress, rows.RecordCount());
    // The transaction begins only after the checks above, so their EImportError needs no rollback.
    db.BeginTrans();
    try {
        BeginStore();
        int position = 0;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            step.At(position++);
            // When a row does not save, its bookmark is kept as FailedRow, EndStore still runs and
            // everything is rolled back.
            if (!StoreRow()) {
                FFailedRow = rows.Bookmark();
                EndStore();
                db.RollbackTrans();
                return false;
            }
        }
        step.Done();
        EndStore();
        db.CommitTrans();
        return true;
    } catch (...) {
        // On an exception the current row is recorded as the failed one.
        FFailedRow = rows.IsEmpty() ? -1 : rows.Bookmark();
        EndStore();
        db.RollbackTrans();
        throw;
    }
}
