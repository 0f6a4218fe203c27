#pragma once

#include "report/PdfWriter.h"

#include <QColor>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QVector>

class QPainter;

namespace report {

// What a page of slips is drawn with: filled rectangles, lines, and glyphs of
// text shaped beforehand, nothing else. One kind draws with a QPainter (the
// preview, a printer), another writes the PDF itself. Coordinates are the
// device pixels of the page's printable area, y downwards, moved by the
// current origin.
class Kanvas
{
public:
    virtual ~Kanvas() = default;

    // Where (0, 0) of what follows lies on the page.
    virtual void setAsal(const QPointF &asal) = 0;
    virtual void isi(const QRectF &r, const QColor &warna) = 0;
    virtual void garis(const QLineF &l, const QPen &pena) = 0;
    // Glyphs of one font at their baseline positions, in one colour, and
    // the text they stand for: glyph i for the characters of `teks` that
    // klaster[i] names (see GlyphCluster).
    virtual void glyph(const QRawFont &font, const QVector<quint32> &glyph, const QVector<QPointF> &posisi,
                       const QColor &warna, const QString &teks, const QVector<GlyphCluster> &klaster) = 0;
};

// Draws with a QPainter onto its device.
class KanvasPainter : public Kanvas
{
public:
    explicit KanvasPainter(QPainter &p);
    ~KanvasPainter() override;

    void setAsal(const QPointF &asal) override;
    void isi(const QRectF &r, const QColor &warna) override;
    void garis(const QLineF &l, const QPen &pena) override;
    void glyph(const QRawFont &font, const QVector<quint32> &glyph, const QVector<QPointF> &posisi,
               const QColor &warna, const QString &teks, const QVector<GlyphCluster> &klaster) override;

private:
    QPainter &m_p;
    QPointF m_asal;
};

} // namespace report
