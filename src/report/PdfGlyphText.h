#pragma once

// The text of glyphs: what a reader extracts from what is drawn.
//
// Every code of an embedded font tells one text (its ToUnicode entry), so a
// reader that reads only the codes gets the text of each glyph. The glyphs
// of a cluster each tell a character of its text, in order, where there are
// as many glyphs as characters; otherwise the first glyph tells the whole
// text and the others nothing. Where that does not read as the font's own
// glyphs do (marks or letters drawn in another order than they are written,
// a character drawn with several glyphs) the cluster is marked with its text
// as /ActualText as well, which the readers that know it take instead of
// the codes. An empty /ActualText is never written.

#include "report/PdfSyntax.h"

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace report::pdf {

class Face;
class Objects;

// How the `count` glyphs of one cluster tell its `text`: each the piece of
// `text` written into pieces[i] (empty: nothing). Returns whether the
// cluster must be marked with /ActualText as well, because its pieces read
// in the order of the glyphs are not `text`.
bool divideText(const Face &face, const quint32 *glyphs, int count, QStringView text, QStringView *pieces);

// Starts and ends marked content telling `text` (never empty).
void beginActualText(Bytes &b, QStringView text);
void endActualText(Bytes &b);

// The ToUnicode map of a font whose codes are `codeBytes` (1 or 2) bytes:
// each pair a code and its text; a code of no text is mapped to nothing.
void writeToUnicode(Objects &objects, int object, const std::vector<std::pair<unsigned, QStringView>> &codes,
                    int codeBytes);

} // namespace report::pdf
