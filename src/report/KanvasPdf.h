#pragma once

#include "report/Kanvas.h"

#include <QHash>
#include <QString>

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
               const QColor &warna) override;

    // False once glyphs of a font the writer cannot embed were to be drawn
    // (they are not drawn): the run is then made again through QPainter.
    bool semuaTertanam() const { return m_tertanam; }

private:
    PdfWriter &m_w;
    QPointF m_asal;
    QColor m_warna = Qt::black;
    QHash<QString, bool> m_bisa; // font face -> can be embedded
    QRawFont m_fontTerakhir;     // the font of the last glyphs, and whether it can
    bool m_bisaTerakhir = false;
    bool m_tertanam = true;
    QVector<QPointF> m_posisi; // kept between calls: no allocation per run
};

} // namespace report
