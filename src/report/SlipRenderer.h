#pragma once

#include "report/PdfWriter.h"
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

#include <functional>
#include <unordered_map>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QPrinter;
class QTextLayout;

namespace report {

class Kanvas;
class SlipSource;

// Draws the salary slips of a template page by page: as many slips on a page
// as fit one above the other, each in its frame, and the page footer. The same
// code draws the pages of the preview, onto a printer and into a PDF file,
// through a Kanvas.
//
// Every slip of a report shares its frame, bands, rules and headings; they
// are laid out once per run and drawn from glyphs shaped once. The values of
// each row and the labels beside its amounts are placed per slip from glyphs
// shaped once as well: a label that would run into its amount is shortened
// with an ellipsis first. Amounts, written with a handful of characters, go
// through their glyphs directly. Every text is drawn as glyphs, each with the
// characters of its text it stands for, so that a PDF says exactly what the
// page shows.
//
// A template whose slip is taller than the printable page, or whose amount
// columns are too narrow for an amount, is refused before anything is drawn
// (prepare() says what to change).
class SlipRenderer
{
public:
    explicit SlipRenderer(const ReportTemplate &t) : m_t(t) {}

    // Sets paper, orientation and margins of `printer` from the template.
    void setUpPage(QPrinter *printer) const;

    // Measures everything for the printable area of `device` (a printer, a
    // PDF writer, or any device with the same size and resolution) and lays
    // out what every slip shares. False when a slip does not fit on the page:
    // `why` then says so and what to change in the template.
    bool prepare(QPaintDevice *device, QString *why = nullptr);

    // After prepare(): how many slips stand on one page (at least one), the
    // pages `rows` slips take (at least one, which then says that nothing
    // was selected), and the printable area in the device's pixels.
    int slipsPerPage() const { return m_perPage; }
    int pageCount(int rows) const;
    QSizeF printableSize() const { return QSizeF(m_width, m_height); }

    // After prepare(): draws page `page` of `pages` holding `rows` (at most
    // slipsPerPage(), each the 25 column texts of a payroll row), with the
    // origin at the top-left corner of the printable area and the unit the
    // pixel of the prepared device. A first page without rows shows the
    // template's text for an empty selection.
    void drawPage(Kanvas &k, const QVector<QStringList> &rows, int page, int pages);
    void drawPage(QPainter &p, const QVector<QStringList> &rows, int page, int pages);

    // After prepare(device): draws pages `from` to `to` (0: the last) of the
    // rows of `source` onto `device` (a printer or PDF printer). Returns the
    // number of pages drawn, or -1 when the device cannot be painted on or
    // reading fails (`error` says why).
    int render(QPagedPaintDevice *device, SlipSource &source, QString *error = nullptr, int from = 1, int to = 0);

    // After prepare(&setup): the same pages into the PDF file `fileName`,
    // written by the program's own PDF writer with the paper, margins and
    // resolution of `setup` (a printer set up for PDF): far quicker than a
    // QPainter on a PDF printer, the pages the same. The file replaces one
    // that stood there only when it is complete. On failure `error` is the
    // whole message for the user, naming the file once (a full disk is told
    // as such).
    int savePdf(const QString &fileName, QPrinter &setup, SlipSource &source, QString *error = nullptr, int from = 1,
                int to = 0);
    // Whether `printer` writes a PDF file (printing to a file from the print
    // dialog): its pages then go through savePdf() like any other PDF.
    static bool writesPdfFile(const QPrinter &printer);

private:
    enum Role { Normal, Bold, Title, Total, Small, RoleCount };

    // A text shaped once for the device: its glyph runs, what each glyph of
    // them stands for in the text, its width and height.
    struct Shaped {
        QList<QGlyphRun> runs;
        QList<QVector<GlyphCluster>> clusters; // one per run, one per glyph; none: glyph i stands for character i
        QString text;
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
    // Glyphs gathered into one drawing call per font, with the texts they
    // stand for. A text drawn from several fonts has batches of its own, in
    // its order, so that its glyphs follow each other in a PDF as they do on
    // the line (readers that build lines in the order glyphs are drawn then
    // keep it whole).
    struct GlyphBatch {
        QRawFont font;
        QVector<quint32> glyphs;
        QVector<QPointF> positions;
        QString text;
        QVector<GlyphCluster> clusters;
        bool shared = true; // takes any text of its font
    };
    struct Batches {
        QVector<GlyphBatch> list; // the first `used` are in use; the others keep their memory
        int used = 0;
        // The shared batch of `font`.
        int batch(const QRawFont &font);
        // A new batch of `font` after the others.
        int next(const QRawFont &font, bool shared);
        // A shaped text with its top-left corner at `at`.
        void add(const Shaped &s, const QPointF &at);
        void draw(Kanvas &k, const QColor &colour) const;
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
    // `text` shaped in `role`'s font. Texts of the template stay shaped for the
    // whole run; the values of rows (`sekali`) in a cache of bounded size.
    const Shaped &shaped(Role role, const QString &text, bool sekali = false);
    Shaped shape(Role role, const QString &text);
    void closeUpBoxes(Shaped &s, Role role);
    // `text` as it fits in `width`: itself, or shortened with an ellipsis.
    QString fitted(Role role, const QString &text, double width);
    double amountWidth(Role role, const QString &formatted);
    bool checkFit(QString *why);

    // Lays a slip out at (0, 0). Without a row it records the shared parts
    // into m_background; with one it places that row's values into m_values.
    void layOut(const QStringList *row);
    void placeText(Batches &into, Role role, const QRectF &r, Qt::Alignment align, const QString &text,
                   bool sekali = false);
    void placeShaped(Batches &into, const Shaped &s, const QRectF &r, Qt::Alignment align);
    // A value of a row in `r`, shortened with an ellipsis where it does not fit.
    void placeValue(Batches &into, Role role, const QRectF &r, Qt::Alignment align, const QString &text);
    void placeAmount(Role role, const QRectF &r, const QString &formatted);
    // A labelled amount of one slip: the amount at the right of `r`, the
    // label at its left, shortened where the two would meet.
    void placeAmountLine(Role labelRole, Role amountRole, const QRectF &r, const LabelledColumn &lc, const QString &stored);
    // Draws pages `from`..`to` onto `k`, calling `halamanBaru` before every
    // page but the first (false: it failed). Returns the pages drawn or -1.
    int drawPages(Kanvas &k, SlipSource &source, const std::function<bool()> &halamanBaru, QString *error, int from,
                  int to);
    void drawSlip(Kanvas &k, double top, const QStringList &row);
    void drawFooter(Kanvas &k, int page, int pages);
    void drawEmpty(Kanvas &k);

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
    double m_colon = 0;      // width of the colon after them
    int m_perPage = 1;
    double m_step = 0;       // from one slip's top to the next one's
    QFont m_fonts[RoleCount];
    // Node-based, so that a shaped text stays where it is as others are added.
    std::unordered_map<QString, Shaped> m_shaped[RoleCount];
    QHash<QString, Shaped> m_rowShaped[RoleCount]; // the values of rows, emptied when it grows large
    // The labels of the amount lines, each with its text shaped, by the
    // template's item (found by address, not by hashing the text per slip).
    QHash<const LabelledColumn *, const Shaped *> m_labelShaped[RoleCount];
    QHash<QString, QString> m_payrollDate; // stored payroll date -> as printed
    QHash<QString, QString> m_fitted[RoleCount];   // "<width>|<text>" -> shortened text
    Digits m_digits[RoleCount];
    Background m_background;
    Batches m_values;     // the values of the slip being drawn (in ink)
    Batches m_footerText; // the footer of the page being drawn (in the rule colour)
};

} // namespace report
