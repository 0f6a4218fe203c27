#pragma once

#include "report/ReportTemplate.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QRectF;

namespace report {

class SlipSource;

// Draws the salary slips of a template page by page with a QPainter: as many
// slips on a page as fit one above the other, each in its frame, and the
// page footer. The same code draws into the print preview, onto a printer
// and into a PDF file.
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

    // How many slips stand on one page of `device`, and how many pages
    // `rows` slips take (at least one: an empty report prints one page).
    int slipsPerPage(QPaintDevice *device);
    int pageCount(QPaintDevice *device, int rows);

private:
    enum Role { Normal, Bold, Title, Total, Small, RoleCount };

    // A text shaped once for the device: its glyph runs and width. The
    // slips repeat the same labels thousands of times; drawing them from
    // these saves laying the text out again each time.
    struct Shaped {
        QList<QGlyphRun> runs;
        double width = 0;
        double height = 0;
    };
    // The glyphs of the characters amounts are written with, to draw an
    // amount without laying it out.
    struct Digits {
        QRawFont font;
        quint32 glyph[128] = {};
        double advance[128] = {};
        double baseline = 0;
        bool ok = false;
    };

    const Shaped &shaped(Role role, const QString &text);
    // Draws `text` in `r` aligned as `align` (vertically centred). A
    // `repeated` text is shaped once and kept; an amount goes through the
    // digit glyphs; anything else is laid out as usual.
    void text(QPainter &p, Role role, const QRectF &r, Qt::Alignment align, const QString &text, bool repeated);
    void amount(QPainter &p, Role role, const QRectF &r, const QString &text);

    void measure(QPaintDevice *device);
    double slipHeight() const;
    void drawSlip(QPainter &p, double top, const QStringList &row);
    void drawFooter(QPainter &p, int page, int pages);
    void drawEmpty(QPainter &p);

    const ReportTemplate &m_t;

    // Measured for the device being drawn on, in its pixels.
    double m_mm = 0;       // pixels per millimetre
    double m_width = 0;    // of the printable area
    double m_height = 0;
    double m_row = 0;      // height of a line of amounts
    double m_titleRow = 0; // height of a title line
    double m_pad = 0;      // inside the frame
    double m_footer = 0;   // room kept for the footer
    double m_fieldLabel = 0; // width of the labels of the header fields
    QPaintDevice *m_device = nullptr;
    QFont m_fonts[RoleCount];
    QHash<QString, Shaped> m_shaped[RoleCount];
    Digits m_digits[RoleCount];
};

} // namespace report
