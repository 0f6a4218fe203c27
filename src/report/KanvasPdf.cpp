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
                      const QColor &warna)
{
    if (!(font == m_fontTerakhir)) {
        const QString wajah = font.familyName() + QLatin1Char('|') + font.styleName();
        auto bisa = m_bisa.find(wajah);
        if (bisa == m_bisa.end())
            bisa = m_bisa.insert(wajah, PdfWriter::canEmbed(font));
        m_fontTerakhir = font;
        m_bisaTerakhir = *bisa;
    }
    if (!m_bisaTerakhir) {
        m_tertanam = false;
        return;
    }
    if (warna != m_warna) {
        m_w.setTextColor(warna);
        m_warna = warna;
    }
    if (m_asal.isNull()) {
        m_w.drawGlyphs(font, glyph, posisi);
        return;
    }
    m_posisi.resize(posisi.size());
    for (int i = 0; i < posisi.size(); ++i)
        m_posisi[i] = posisi.at(i) + m_asal;
    m_w.drawGlyphs(font, glyph, m_posisi);
}

} // namespace report
