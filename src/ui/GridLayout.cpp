/*
 * Converts grid column layouts between stored text and column lists, and keeps that text in table
 * syscols, one row per layout id (F02) with the text in F06. Load fetches a layout's text and
 * Apply lays it over a grid's columns; Text writes columns back to text and Save stores it.
 * SplitLines cuts a text into name/value lines, FindLine and FindColumn match names without regard
 * to case, and ReadValue turns one value into visibility and width.
 */
#include "GridLayout.h"

#include "Database.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

struct TLayoutLine
{
    QString Name;
    QString Value;
};

QList<TLayoutLine> SplitLines(const QString& text)
{
    QList<TLayoutLine> lines;
    // Carriage returns are dropped and blank lines skipped, so the CRLF-joined output of Text
    // splits back into one line per column. A row without '=' gets an empty name, which FindLine
    // and FindColumn never match, so it affects no column.
    const QStringList rows = QString(text).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    for (const QString& row : rows) {
        const qsizetype equals = row.indexOf(u'=');
        if (equals < 0)
            lines.append({QString(), row});
        else
            lines.append({row.left(equals).trimmed(), row.mid(equals + 1)});
    }
    return lines;
}

int FindLine(const QList<TLayoutLine>& lines, const QString& name)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].Name.isEmpty() && lines[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int FindColumn(const QList<TGridColumn>& columns, const QString& name)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (!name.isEmpty() && columns[i].FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ReadValue(const QString& value, TGridColumn& column)
{
    static const QRegularExpression words(QStringLiteral("True|False"),
                                          QRegularExpression::CaseInsensitiveOption);
    bool ok = false;
    // Both words are cut before the number is read: "True75" and "False60" give 75, while a value
    // whose rest is not a whole number fails the line. Only "True" then marks the column visible,
    // so a bare "75" reads as hidden.
    const int width = QString(value).remove(words).trimmed().toInt(&ok);
    if (!ok)
        return false;
    column.Visible = value.contains(QLatin1String("True"));
    column.Width = width;
    return true;
}

} // namespace

bool TGridLayout::Apply(QList<TGridColumn>& columns, const QString& text, bool hideUnlisted)
{
    const QList<TLayoutLine> lines = SplitLines(text);
    if (lines.isEmpty())
        return true;
    // The work is done on a copy, so returning false below leaves the caller's columns as they
    // were.
    QList<TGridColumn> result = columns;
    for (TGridColumn& column : result) {
        const int line = FindLine(lines, column.FieldName);
        if (line < 0) {
            if (hideUnlisted)
                column.Visible = false;
        } else if (!ReadValue(lines[line].Value, column)) {
            return false;
        }
    }
    // Listed columns first, in the order of their lines; a line of a field the grid no longer has
    // takes no place.
    int placed = 0;
    for (const TLayoutLine& line : lines) {
        const int from = FindColumn(result, line.Name);
        // from is -1 for a line naming no column, and below placed for a repeated line whose
        // column is already in place; both are skipped. Example: columns A,B,C with lines C then A
        // move C to 0 (C,A,B), then A already sits at 1, giving C,A,B.
        if (from >= placed)
            result.move(from, placed++);
    }
    columns = result;
    return true;
}

QString TGridLayout::Text(const QList<TGridColumn>& columns)
{
    QStringList lines;
    for (const TGridColumn& column : columns) {
        lines << QStringLiteral("%1=%2%3")
                     .arg(column.FieldName, column.Visible ? QStringLiteral("True") : QStringLiteral("False"))
                     .arg(column.Width);
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString TGridLayout::Load(int id, bool* found)
{
    QSqlQuery query = Db().Query(QStringLiteral("select F06 from syscols where F02=:KeyId"),
                                 {DBParam(QStringLiteral("KeyId"), id)});
    // found lets a caller tell a missing row from a stored empty text.
    const bool exists = query.next();
    if (found)
        *found = exists;
    return exists ? query.value(0).toString() : QString();
}

void TGridLayout::Save(int id, const QString& text)
{
    const bool exists = !Db().ScalarValue(QStringLiteral("select 1 from syscols where F02=:Id"),
                                          {DBParam(QStringLiteral("Id"), id)})
                             .isNull();
    if (exists)
        Db().Execute(QStringLiteral("update syscols set F06=:Value where F02=:KeyId"),
                     {DBParam(QStringLiteral("Value"), text), DBParam(QStringLiteral("KeyId"), id)});
    else
        Db().Execute(QStringLiteral("insert into syscols (F02,F06) values (:Id, :S)"),
                     {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("S"), text)});
}
