#pragma once

#include "report/PdfWriter.h"

#include <QGlyphRun>
#include <QList>
#include <QPair>
#include <QRawFont>
#include <QString>
#include <QVector>

class QTextLayout;

namespace report {

// What each glyph of `runs` (the glyph runs of `layout`, shaped from `text`)
// stands for: per run, per glyph, its cluster's range of `text`; nothing for
// a single run of one glyph for each character, each the font's own. Runs
// of several fonts are put in the order of the text.
//
// Characters that share a glyph are one cluster (a ligature, a letter
// composed with its marks), as are the halves of a character beyond the
// basic plane; a character without a glyph of its own (a soft hyphen, a
// joiner) goes with the one before it, or, first in the text, with the one
// after it. A glyph drawn for a mark in the font of its letter stands for
// that mark alone, so each glyph can tell its own part of the text; a letter
// and its marks drawn from different fonts are one cluster.
QList<QVector<GlyphCluster>> clustersOf(const QTextLayout &layout, QList<QGlyphRun> &runs, const QString &text);

// The characters of graphemes (a letter and its marks) that `layout` draws
// from more than one font, each with the font of
// the grapheme's marks: a font that has the whole grapheme, as a rule, so
// that it can be drawn from one font, marks placed on their letter.
QList<QPair<int, QRawFont>> fontsOfSplitGraphemes(const QTextLayout &layout, const QList<QGlyphRun> &runs,
                                                  const QString &text);

} // namespace report
