/*
 * Passes rectangles, lines and glyph runs to the PdfWriter, shifted by the origin set last; the
 * text colour goes to the writer only when it differs from the one sent before.
 */
#include "report/KanvasPdf.h"

#include "report/PdfWriter.h"

namespace report {

void KanvasPdf::isi(const QRectF &r, const QColor &warna)
{
    m_w.fillRect(r.translated(m_asal), warna);
}

void KanvasPdf::garis(const QLineF &l, const QPen &pena)
{
    m_w.drawLine(l.translated(m_asal), pena);
}

void KanvasPdf::glyph(const QRawFont &font, const QVector<quint32> &glyph, const QVector<QPointF> &posisi,
                      const QColor &warna, const QString &teks, const QVector<GlyphCluster> &klaster)
{
    if (warna != m_warna) {
        m_w.setTextColor(warna);
        m_warna = warna;
    }
    // An origin of (0, 0) leaves the positions as they are, so they go through without a copy.
    if (m_asal.isNull()) {
        m_w.drawGlyphs(font, glyph, posisi, teks, klaster);
        return;
    }
    m_posisi.resize(posisi.size());
    for (int i = 0; i < posisi.size(); ++i)
        m_posisi[i] = posisi.at(i) + m_asal;
    m_w.drawGlyphs(font, glyph, m_posisi, teks, klaster);
}

} // namespace report
