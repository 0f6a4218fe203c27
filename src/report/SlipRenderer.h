#pragma once

#include "report/ReportTemplate.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QLineF>
#include <QPen>
#include <QRawFont>
#include <QRectF>
#include <QStringList>
#include <QVector>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QPrinter;

namespace report {

class SlipSource;

// Draws the salary slips of a template page by page with a QPainter: as many
// slips on a page as fit one above the other, each in its frame, and the
// page footer. The same code draws into the print preview, onto a printer
// and into a PDF file.
//
// Every slip of a report shares its frame, bands, rules, headings and labels;
// they are laid out once per run and drawn from glyphs shaped once. Only the
// values of each row are laid out per slip, and the amounts, written with a
// handful of characters, go through their glyphs directly. Thousands of
// slips print in seconds.
class SlipRenderer
{
public:
    explicit SlipRenderer(const ReportTemplate &t) : m_t(t) {}

    // Sets paper, orientation and margins of `printer` from the template.
    void setUpPage(QPrinter *printer) const;

    // Draws every row of `source`, read again from its first row, onto
    // `device` (a printer or PDF writer). Returns the number of pages, or -1
    // when the device cannot be painted on or reading fails (`error` says why).
    int render(QPagedPaintDevice *device, SlipSource &source, QString *error = nullptr);

private:
    // How many slips stand on one page of `device` (at least one); measures
    // everything for that device first.
    int slipsPerPage(QPaintDevice *device);

    enum Role { Normal, Bold, Title, Total, Small, RoleCount };

    // A text shaped once for the device: its glyph runs, width and height.
    struct Shaped {
        QList<QGlyphRun> runs;
        double width = 0;
        double height = 0;
    };
    // The glyphs of the characters amounts are written with.
    struct Digits {
        QRawFont font;
        quint32 glyph[128] = {};
        double advance[128] = {};
        double baseline = 0;
        double height = 0;
        bool ok = false;
    };
    // Glyphs gathered into one drawing call per font.
    struct GlyphBatch {
        QRawFont font;
        QVector<quint32> glyphs;
        QVector<QPointF> positions;
    };
    struct Batches {
        QVector<GlyphBatch> list;
        GlyphBatch &batch(const QRawFont &font);
        void add(const QGlyphRun &run, const QPointF &at);
        void draw(QPainter &p) const;
        void clear();
    };
    // What every slip shares, drawn at the slip's top-left corner.
    struct Background {
        struct Fill {
            QRectF rect;
            QColor colour;
        };
        struct Line {
            QLineF line;
            QPen pen;
        };
        QVector<Fill> fills;
        QVector<Line> lines;
        Batches text;
    };

    void measure(QPaintDevice *device);
    double slipHeight() const;
    const Shaped &shaped(Role role, const QString &text);

    // Lays a slip out at (0, 0). Without a row it records the shared parts
    // into m_background; with one it draws that row's values.
    void layOut(const QStringList *row, QPainter *p);
    void placeText(Batches &into, Role role, const QRectF &r, Qt::Alignment align, const QString &text);
    void drawText(QPainter &p, Role role, const QRectF &r, Qt::Alignment align, const QString &text);
    void placeAmount(QPainter &p, Role role, const QRectF &r, const QString &stored);
    void drawSlip(QPainter &p, double top, const QStringList &row);
    void drawFooter(QPainter &p, int page, int pages);
    void drawEmpty(QPainter &p);

    const ReportTemplate &m_t;

    // Measured for the device being drawn on, in its pixels.
    QPaintDevice *m_device = nullptr;
    double m_mm = 0;         // pixels per millimetre
    double m_width = 0;      // of the printable area
    double m_height = 0;
    double m_row = 0;        // height of a line of amounts
    double m_titleRow = 0;   // height of a title line
    double m_pad = 0;        // inside the frame
    double m_footer = 0;     // room kept for the footer
    double m_fieldLabel = 0; // width of the labels of the header fields
    QFont m_fonts[RoleCount];
    QHash<QString, Shaped> m_shaped[RoleCount];
    Digits m_digits[RoleCount];
    Background m_background;
    Batches m_values; // the amounts of the slip being drawn
};

} // namespace report
