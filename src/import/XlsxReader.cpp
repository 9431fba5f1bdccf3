/*
 * Reads .xlsx packages through QuaZip and QXmlStreamReader into the shared TSheetData form. The
 * constructor opens the zip, and ReadWorkbook collects sheet names, hidden flags, the 1904 flag
 * and each sheet's part path, then loads the shared strings and one date flag per cell style, all
 * before any ReadSheet. ReadSheet streams one worksheet part and turns each cell, by its type
 * attribute, shared-string index or style, into a typed TSheetCell, gathering merged ranges too. A
 * damaged zip entry or broken workbook or sheet XML raises the damaged-workbook error.
 */
#include "XlsxReader.h"

#include "DataSet.h"
#include "ImportError.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

namespace {

// Built-in number formats that show dates or times, the Chinese ones included.
bool BuiltInDateFormat(int id)
{
    // Built-in ids inside these ranges count as dates; every other built-in id does not.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// A format code shows a date when, outside quoted text, escapes and brackets, it uses a date or
// time letter.
bool DateFormatCode(const QString& code)
{
    // These two bracketed codes mark dates outright, though the loop below skips bracketed text.
    if (code.contains(QLatin1String("[$-F800]"), Qt::CaseInsensitive) ||
        code.contains(QLatin1String("[$-F400]"), Qt::CaseInsensitive))
        return true;
    // Quoted text is literal, a backslash, underscore or asterisk hides the next character,
    // bracketed text is skipped, and only the first section before ';' is read: "yyyy-mm-dd" is a
    // date, "0.00\" days\"" is not.
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            ++bracket;
        } else if (c == u']') {
            // A stray ']' cannot push the count below zero.
            bracket = std::max(0, bracket - 1);
        } else if (c == u';') {
            break;
        } else if (bracket == 0 && QStringLiteral("yYmMdDhHsSeE").contains(c)) {
            return true;
        }
    }
    return false;
}

// "_x000D_" and the like stand for characters XML cannot carry.
QString DecodeEscapes(QString text)
{
    // Text without "_x" is returned as is.
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = escape.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(text).mid(last, m.capturedStart() - last);
        // Each match becomes the UTF-16 unit of its four hex digits, so "_x0041_" becomes 'A';
        // text between matches is copied unchanged.
        result += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

// "AB12" as a 0-based row and column; false for anything else.
bool CellPosition(QStringView ref, int& row, int& column)
{
    int c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        // Letters are base 26 with A as 1: "AB12" gives 1 × 26 + 2 = 28, column 27, and row 11.
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    int r = 0;
    const qsizetype digits = i;
    while (i < ref.size() && ref[i].isDigit()) {
        r = r * 10 + (ref[i].unicode() - u'0');
        ++i;
    }
    // Refused without letters, without digits or with anything after the digits, so "$A$1" fails;
    // "A0" passes as row -1, which Put drops.
    if (c == 0 || i == digits || i != ref.size())
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

QStringView Attribute(const QXmlStreamAttributes& attributes, QLatin1StringView name)
{
    // The first attribute with the name wins; a missing attribute and an empty one both give an
    // empty view.
    for (const QXmlStreamAttribute& a : attributes) {
        if (a.name() == name)
            return a.value();
    }
    return {};
}

// Each call of attributes() copies them: an element's are read once.
QStringView Attribute(const QXmlStreamReader& xml, QLatin1StringView name)
{
    return Attribute(xml.attributes(), name);
}

// The text of the <t> elements below the current element, up to its end; phonetic runs are left out.
QString RunText(QXmlStreamReader& xml)
{
    QString text;
    int phonetic = 0;
    // Depth starts at 1 for the current element, so the loop ends at its own end tag; a <t> is
    // read whole by readElementText, which consumes its end tag, so it never changes depth. In
    // <si><t>A</t><rPh><t>x</t></rPh></si> only "A" is kept.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1String("rPh")) {
                ++phonetic;
                ++depth;
            } else if (xml.name() == QLatin1String("t")) {
                const QString part = xml.readElementText();
                if (phonetic == 0)
                    text += part;
            } else {
                ++depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            --depth;
            break;
        default:
            break;
        }
    }
    // Escapes are decoded once, after all runs are joined.
    return DecodeEscapes(text);
}

// A relationship target from the workbook part, as a path inside the package.
QString PackagePath(const QString& target)
{
    // A leading slash is package-absolute; other targets are relative to "xl":
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", "../xl/a.xml" becomes
    // "xl/a.xml".
    if (target.startsWith(u'/'))
        return target.mid(1);
    QStringList parts = QStringLiteral("xl").split(u'/');
    for (const QString& part : target.split(u'/')) {
        if (part == QLatin1String(".."))
            parts.removeLast();
        else if (!part.isEmpty() && part != QLatin1String("."))
            parts << part;
    }
    return parts.join(u'/');
}

} // namespace

// A zip that will not open raises the damaged-workbook error before any part is read.
TXlsxReader::TXlsxReader(const QString& path) : FPath(path), FZip(std::make_unique<QuaZip>(path))
{
    if (!FZip->open(QuaZip::mdUnzip))
        Damaged();
    ReadWorkbook();
}

TXlsxReader::~TXlsxReader() = default;

void TXlsxReader::Damaged() const
{
    throw EImportError(DamagedWorkbookText(FPath));
}

QByteArray TXlsxReader::Part(const QString& name)
{
    // A missing entry gives empty bytes rather than an error, so each caller chooses: no
    // workbook.xml means not a workbook, no sheet part means damaged, and missing strings or
    // styles leave those lists empty. Names match case-insensitively.
    if (!FZip->setCurrentFile(name, QuaZip::csInsensitive))
        return {};
    QuaZipFile file(FZip.get());
    if (!file.open(QIODevice::ReadOnly))
        Damaged();
    QByteArray bytes = file.readAll();
    // A damaged entry shows as a read error or, when it is closed, as a wrong checksum.
    const bool read = file.getZipError() == UNZ_OK;
    file.close();
    if (!read || file.getZipError() != UNZ_OK)
        Damaged();
    return bytes;
}

void TXlsxReader::ReadWorkbook()
{
    const QByteArray workbook = Part(QStringLiteral("xl/workbook.xml"));
    if (workbook.isEmpty())
        throw EImportError(NotWorkbookText(FPath));
    QHash<QString, QString> targets;
    // These defaults stand when the relationships name no such parts.
    QString stringsPart = QStringLiteral("xl/sharedStrings.xml");
    QString stylesPart = QStringLiteral("xl/styles.xml");
    QXmlStreamReader rels(Part(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd()) {
        if (rels.readNext() != QXmlStreamReader::StartElement || rels.name() != QLatin1String("Relationship"))
            continue;
        const QString target = PackagePath(Attribute(rels, QLatin1StringView("Target")).toString());
        const QStringView type = Attribute(rels, QLatin1StringView("Type"));
        // Relationship ids map to package paths, which sheets look up by their id below.
        targets.insert(Attribute(rels, QLatin1StringView("Id")).toString(), target);
        if (type.endsWith(QLatin1String("/sharedStrings")))
            stringsPart = target;
        else if (type.endsWith(QLatin1String("/styles")))
            stylesPart = target;
    }
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("workbookPr")) {
            const QStringView value = Attribute(xml, QLatin1StringView("date1904"));
            // Only "1" or "true" turns on the 1904 system; when the attribute is absent it is
            // false.
            F1904 = value == QLatin1String("1") || value == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            const QStringView state = Attribute(xml, QLatin1StringView("state"));
            FSheets.append({Attribute(xml, QLatin1StringView("name")).toString(),
                            state == QLatin1String("hidden") || state == QLatin1String("veryHidden")});
            // name() is the local name, so the prefixed r:id attribute matches "id"; a sheet
            // without a known relationship falls back to sheetN.xml, N being its 1-based position.
            FSheetParts << targets.value(Attribute(xml, QLatin1StringView("id")).toString(),
                                         QStringLiteral("xl/worksheets/sheet%1.xml").arg(FSheets.size()));
        }
    }
    // Only workbook XML errors are checked here; a broken relationships part just yields fewer
    // targets.
    if (xml.hasError())
        Damaged();
    // Both must be loaded before any ReadSheet: shared-string cells index FStrings and numeric
    // cells index FDateStyles.
    ReadSharedStrings(stringsPart);
    ReadStyles(stylesPart);
}

void TXlsxReader::ReadSharedStrings(const QString& part)
{
    QXmlStreamReader xml(Part(part));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            FStrings << RunText(xml);
    }
    // A premature end is tolerated, which also lets a missing strings part, read as empty input,
    // pass.
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        Damaged();
}

void TXlsxReader::ReadStyles(const QString& part)
{
    QXmlStreamReader xml(Part(part));
    // Maps custom format ids to whether their code shows a date; a custom id overrides the
    // built-in table for that number.
    QHash<int, bool> customDates;
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Checked before the start-element filter, so xf elements outside cellXfs, as in
        // cellStyleXfs, are not collected; the n-th xf of cellXfs is the flag for a cell with s =
        // n.
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
            inCellFormats = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("numFmt")) {
            customDates.insert(Attribute(xml, QLatin1StringView("numFmtId")).toInt(),
                               DateFormatCode(Attribute(xml, QLatin1StringView("formatCode")).toString()));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellFormats = true;
        } else if (inCellFormats && xml.name() == QLatin1String("xf")) {
            const int id = Attribute(xml, QLatin1StringView("numFmtId")).toInt();
            // A custom format is seen only if its numFmt comes earlier in the part than the xf
            // using it.
            FDateStyles.push_back(customDates.contains(id) ? customDates.value(id) : BuiltInDateFormat(id));
        }
    }
}

QList<TSheetInfo> TXlsxReader::Sheets() const
{
    return FSheets;
}

TSheetData TXlsxReader::ReadSheet(int index, const TImportProgress& progress)
{
    // An index out of range gives an empty part name; empty bytes are treated as damage.
    const QByteArray bytes = Part(FSheetParts.value(index));
    if (bytes.isEmpty())
        Damaged();
    TSheetData sheet;
    // Progress counts the part's size, capped at INT_MAX, and each row reports its character
    // offset into the XML.
    TProgressStep step(progress, int(std::min<qint64>(bytes.size(), INT_MAX)));
    QXmlStreamReader xml(bytes);
    int row = -1;
    int column = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("row")) {
            const QStringView r = Attribute(xml, QLatin1StringView("r"));
            // r is 1-based; without it the row follows the last one, so rows lacking r number 0,
            // 1, 2. Column goes back to -1 so an unreferenced first cell lands at 0.
            row = r.isEmpty() ? row + 1 : r.toInt() - 1;
            column = -1;
            step.At(int(xml.characterOffset()));
        } else if (name == QLatin1String("mergeCell")) {
            // "A1:C2" gives Top 0, Left 0, Bottom 1, Right 2; a ref without exactly one ':' or
            // with a bad corner is dropped.
            const QStringList corners = Attribute(xml, QLatin1StringView("ref")).toString().split(u':');
            TSheetRange range;
            if (corners.size() == 2 && CellPosition(corners[0], range.Top, range.Left) &&
                CellPosition(corners[1], range.Bottom, range.Right))
                sheet.Merges.append(range);
        } else if (name == QLatin1String("c")) {
            int cellRow = row;
            // Attributes are copied once, and the views below point into this copy.
            const QXmlStreamAttributes attributes = xml.attributes();
            const QStringView ref = Attribute(attributes, QLatin1StringView("r"));
            // A valid reference sets both the cell's row and column, overriding the row element's
            // number; otherwise the column follows the previous cell's.
            if (ref.isEmpty() || !CellPosition(ref, cellRow, column))
                ++column;
            const QString type = Attribute(attributes, QLatin1StringView("t")).toString();
            const int style = Attribute(attributes, QLatin1StringView("s")).toInt();
            QString value;
            bool inlineText = false;
            // Children are read up to the cell's own end tag; only <v> and <is> are kept, so a
            // formula cell gives its cached value.
            while (!xml.atEnd()) {
                const QXmlStreamReader::TokenType token = xml.readNext();
                if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c"))
                    break;
                if (token != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                } else if (xml.name() == QLatin1String("is")) {
                    value = RunText(xml);
                    inlineText = true;
                }
            }
            TSheetCell cell;
            if (type == QLatin1String("s")) {
                // An index outside FStrings gives empty text, which is not placed.
                cell = {TSheetCell::Text, FStrings.value(value.toInt())};
            } else if (type == QLatin1String("inlineStr") || inlineText || type == QLatin1String("str")) {
                cell = {TSheetCell::Text, DecodeEscapes(value)};
            } else if (type == QLatin1String("b")) {
                cell = {TSheetCell::Boolean,
                        value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
            } else if (type == QLatin1String("e")) {
                cell = {TSheetCell::Error, value};
            } else if (type == QLatin1String("d")) {
                // "2013-03-05T08:30:00" becomes "2013-03-05 08:30:00".
                cell = {TSheetCell::Date, value.replace(u'T', u' ')};
            } else if (!value.isEmpty()) {
                bool ok = false;
                const double number = value.toDouble(&ok);
                // A value that is no number stays text; a number whose style is flagged a date
                // becomes date text in the workbook's system, so 41338 becomes "2013-03-05"; a
                // cell without s takes style 0.
                if (!ok)
                    cell = {TSheetCell::Text, value};
                else if (style >= 0 && size_t(style) < FDateStyles.size() && FDateStyles[size_t(style)])
                    cell = {TSheetCell::Date, ExcelDateText(number, F1904)};
                else
                    cell = {TSheetCell::Number, FloatText(number)};
            }
            // Empty cells and empty text are not placed, so rows end at their last real value.
            if (cell.Type != TSheetCell::Empty && !(cell.Type == TSheetCell::Text && cell.Value.isEmpty()))
                Put(sheet, cellRow, column, std::move(cell));
        }
    }
    // Broken XML fails the whole sheet even after cells were read.
    if (xml.hasError())
        Damaged();
    step.Done();
    return sheet;
}
