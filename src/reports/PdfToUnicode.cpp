/*
 * Works on a whole PDF in memory. It collects the objects named by /ToUnicode references, and in
 * each uncompressed one rewrites hex destination codes in the CJK radical blocks to the ideograph
 * that the report font draws with the same glyph. The radical-to-ideograph table is built once
 * from the default report font by comparing glyph indexes. Each replacement swaps four hex digits
 * for four, so nothing after it shifts.
 */
#include "PdfToUnicode.h"

#include "ReportPages.h"

#include <QHash>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <utility>

namespace {

using TCodeMap = QHash<char16_t, char16_t>;

constexpr char16_t RadicalsFirst = 0x2E80; // CJK Radicals Supplement, then Kangxi Radicals
constexpr char16_t RadicalsLast = 0x2FDF;

bool IsRadical(char16_t code)
{
    return code >= RadicalsFirst && code <= RadicalsLast;
}

// Index i of the result belongs to code first + i. The counter is char32_t, so a range ending at
// 0xFFFF could not wrap and loop for ever.
QList<quint32> GlyphsOf(const QRawFont& font, char16_t first, char16_t last)
{
    QString codes;
    for (char32_t code = first; code <= last; ++code)
        codes += QChar(char16_t(code));
    QList<quint32> glyphs(codes.size());
    int count = int(glyphs.size());
    font.glyphIndexesForChars(codes.constData(), int(codes.size()), glyphs.data(), &count);
    return glyphs;
}

// Each radical of the report font that shares its glyph with a unified ideograph, and that ideograph.
TCodeMap RadicalIdeographs()
{
    const QRawFont font = QRawFont::fromFont(QFont(DefaultReportFont));
    QHash<quint32, char16_t> ideographOfGlyph;
    // Scans CJK Extension A, then the main unified block. For a glyph shared by several
    // ideographs, the first one found is kept.
    for (const auto& [first, last] : {std::pair<char16_t, char16_t>{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}}) {
        const QList<quint32> glyphs = GlyphsOf(font, first, last);
        for (int i = 0; i < glyphs.size(); ++i) {
            // Glyph 0 is the font's missing-glyph index, so codes the font lacks never match
            // anything.
            if (glyphs[i] != 0 && !ideographOfGlyph.contains(glyphs[i]))
                ideographOfGlyph.insert(glyphs[i], char16_t(first + i));
        }
    }
    TCodeMap map;
    const QList<quint32> glyphs = GlyphsOf(font, RadicalsFirst, RadicalsLast);
    for (int i = 0; i < glyphs.size(); ++i) {
        const auto found = ideographOfGlyph.constFind(glyphs[i]);
        // A radical the font lacks, or whose glyph no ideograph shares, stays out of the map and
        // is never rewritten.
        if (glyphs[i] != 0 && found != ideographOfGlyph.constEnd())
            map.insert(char16_t(RadicalsFirst + i), *found);
    }
    return map;
}

const TCodeMap& Ideographs()
{
    // Built on first use and kept for the rest of the process.
    static const TCodeMap map = RadicalIdeographs();
    return map;
}

// Rewrites the destination code of one "<xxxx>" token at offset.
void MapToken(QByteArray& pdf, qsizetype offset)
{
    bool ok = false;
    // offset points at '<', and four hex digits follow it.
    const auto code = char16_t(pdf.mid(offset + 1, 4).toUShort(&ok, 16));
    if (!ok || !IsRadical(code))
        return;
    const auto found = Ideographs().constFind(code);
    if (found == Ideographs().constEnd())
        return;
    // Four uppercase, zero-padded digits keep the token's length. For example, 0x5DE5 becomes
    // "5DE5".
    const QByteArray hex = QByteArray::number(*found, 16).toUpper().rightJustified(4, '0');
    pdf.replace(offset + 1, 4, hex);
}

// A map line is "<cid> <unicode>" (bfchar), "<first> <last> <unicode>" or "<first> <last> [<u> ...]"
// (bfrange); only the destinations are code points. A range onto consecutive code points is left.
void MapLine(QByteArray& pdf, qsizetype begin, qsizetype end)
{
    static const QRegularExpression token(QStringLiteral("<[0-9A-Fa-f]{4}>"));
    const QString line = QString::fromLatin1(pdf.mid(begin, end - begin));
    QList<qsizetype> offsets;
    for (auto it = token.globalMatch(line); it.hasNext();)
        offsets << begin + it.next().capturedStart();
    const bool array = line.contains(u'[');
    // A three-token range whose first and last codes differ maps onto consecutive code points.
    // Rewriting its start would move every code in the range, so it is left. A range of one code,
    // where first equals last, can still be mapped.
    const bool consecutiveRange =
        !array && offsets.size() == 3 && pdf.mid(offsets[0], 6) != pdf.mid(offsets[1], 6);
    if (offsets.size() < 2 || consecutiveRange)
        return;
    // In an array range the first two tokens are source codes and all later ones are destinations.
    // Otherwise only the last token is a destination.
    for (qsizetype i = array ? 2 : offsets.size() - 1; i < offsets.size(); ++i)
        MapToken(pdf, offsets[i]);
}

void MapStream(QByteArray& pdf, qsizetype begin, qsizetype end)
{
    for (qsizetype line = begin; line < end;) {
        qsizetype next = pdf.indexOf('\n', line);
        // The stream's end bounds the last line.
        if (next < 0 || next > end)
            next = end;
        // Only lines that start with '<' are map entries. Keyword lines such as the begin and end
        // markers are skipped.
        if (pdf.at(line) == '<')
            MapLine(pdf, line, next);
        line = next + 1;
    }
}

} // namespace

void MapRadicalsToIdeographs(QByteArray& pdf)
{
    static const QByteArray reference("/ToUnicode ");
    QSet<QByteArray> objects;
    for (qsizetype at = pdf.indexOf(reference); at >= 0; at = pdf.indexOf(reference, at + 1)) {
        const qsizetype number = at + reference.size();
        // The object number runs up to the next space. The set keeps a map that several fonts
        // share from being rewritten twice.
        objects.insert(pdf.mid(number, pdf.indexOf(' ', number) - number));
    }
    for (const QByteArray& object : std::as_const(objects)) {
        // Looks for the object header at the start of a line with generation 0.
        const qsizetype start = pdf.indexOf("\n" + object + " 0 obj");
        const qsizetype stream = start < 0 ? -1 : pdf.indexOf("stream\n", start);
        const qsizetype end = stream < 0 ? -1 : pdf.indexOf("endstream", stream);
        // A compressed map cannot be changed in place.
        if (end < 0 || pdf.mid(start, stream - start).contains("/Filter"))
            continue;
        // Adding 7 skips "stream\n" to the first map line.
        MapStream(pdf, stream + 7, end);
    }
}
