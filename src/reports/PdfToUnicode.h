#pragma once

#include <QByteArray>

// Qt's PDF writer tells readers which character each glyph stands for by the first code point that
// the font maps to the glyph. CJK fonts draw a Kangxi radical (U+2F2F) and the ideograph (U+5DE5 工)
// with one glyph, and the radicals come first, so copied or searched text would hold radicals. This
// rewrites those entries of the uncompressed ToUnicode maps to the ideographs, in place: each entry
// keeps its length, so the file's object offsets stay valid.
void MapRadicalsToIdeographs(QByteArray& pdf);
