#pragma once

// The content stream of a page: filled rectangles, lines and glyphs, with
// the graphics state written only where it changes.

#include "report/PdfFonts.h"
#include "report/PdfSyntax.h"
#include "report/PdfWriter.h"

#include <QColor>
#include <QLineF>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QVector>

#include <vector>

namespace report::pdf {

class Pages;

class Content
{
public:
    Content(Pages &pages, Fonts &fonts) : m_pages(pages), m_fonts(fonts) {}

    // A new document.
    void reset();
    // Starts the next page.
    void newPage();

    void fillRect(const QRectF &r, const QColor &c);
    void drawLine(const QLineF &l, const QPen &pen);
    void setTextColor(const QColor &c) { m_textColor = c.rgba(); }
    // Glyphs of the face `sized` names (see PdfWriter::drawGlyphs).
    void drawGlyphs(const Fonts::Sized &sized, const QVector<quint32> &glyphs, const QVector<QPointF> &positions,
                    const QString &text, const QVector<GlyphCluster> &clusters);

    // The opacities used, for the resources: fill (/ca) and stroke (/CA).
    const std::vector<bool> &fillAlphas() const { return m_fillAlphas; }
    const std::vector<bool> &strokeAlphas() const { return m_strokeAlphas; }

private:
    // The page's content, started (with a fresh graphics state) when no
    // page is.
    Bytes &page();
    void setFill(QRgb c);
    void setStroke(QRgb c);
    // `colourOp` sets the colour ("rg" or "RG"), `state` names the opacity's
    // graphics state ("/f" or "/s").
    void setColour(QRgb c, QRgb &current, bool &isSet, std::vector<bool> &alphas, const char *colourOp,
                   const char *state);
    void useFont(Bytes &b, const Fonts::Sized &s, int type3Font);
    bool divideCluster(const Face &f, const QVector<quint32> &glyphs, const QString &text,
                       const QVector<GlyphCluster> &clusters, qsizetype i, qsizetype n, qsizetype *end);

    Pages &m_pages;
    Fonts &m_fonts;
    // Graphics state of the page being written.
    QRgb m_fill = 0;
    QRgb m_stroke = 0;
    bool m_fillSet = false;
    bool m_strokeSet = false;
    double m_lineWidth = -1;
    int m_cap = -1;
    int m_tfFace = -1;
    int m_tfType3 = -1; // which of the face's Type 3 fonts
    double m_tfSize = 0;
    QRgb m_textColor = qRgb(0, 0, 0);
    std::vector<bool> m_fillAlphas = std::vector<bool>(256);
    std::vector<bool> m_strokeAlphas = std::vector<bool>(256);
    std::vector<QStringView> m_pieces; // kept between calls: no allocation per cluster
};

} // namespace report::pdf
