#pragma once

#include "report/Kanvas.h"

namespace report {

class PdfWriter;

// Draws onto the pages of the program's own PDF writer.
class KanvasPdf : public Kanvas
{
public:
    explicit KanvasPdf(PdfWriter &w) : m_w(w) {}

    void setAsal(const QPointF &asal) override { m_asal = asal; }
    void isi(const QRectF &r, const QColor &warna) override;
    void garis(const QLineF &l, const QPen &pena) override;
    void glyph(const QRawFont &font, const QVector<quint32> &glyph, const QVector<QPointF> &posisi,
               const QColor &warna, const QString &teks, const QVector<GlyphCluster> &klaster) override;

private:
    PdfWriter &m_w;
    QPointF m_asal;
    QColor m_warna = Qt::black;
    QVector<QPointF> m_posisi; // kept between calls: no allocation per run
};

} // namespace report
