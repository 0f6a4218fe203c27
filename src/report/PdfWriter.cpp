/*
 * Writes a PDF document straight to a file descriptor, through a Private object that is itself the
 * pdf::Sink its object writer writes to. begin() opens a BerkasKeluaran and writes the header and
 * catalog through startDocument(). newPage, fillRect, drawLine and drawGlyphs pass their work to
 * pdf::Content only while drawing() holds. end() writes the trailing objects through writeEnd(),
 * flushes the gathered bytes and calls simpan(). Bytes gather in `out` and reach the file once
 * they pass kOutChunk, while pos counts every byte accepted. The first failure is kept in `error`;
 * it stops further writes and drawing, and makes end() discard the file.
 */
#include "report/PdfWriter.h"

#include "report/BerkasKeluaran.h"
#include "report/PdfContent.h"
#include "report/PdfDocument.h"
#include "report/PdfFonts.h"
#include "report/PdfSyntax.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>

#include <cerrno>
#include <memory>

#include <unistd.h>

namespace report {

using pdf::Bytes;

namespace {
// Translates under the "PdfWriter" context, so these messages share one translation context
// although Private is no QObject.
QString tr(const char *text)
{
    return QCoreApplication::translate("PdfWriter", text);
}
} // namespace

// Members are initialised in declaration order, and that order matters here: objects is built from
// *this, pages from objects, and content from pages and fonts. Moving a line would hand a member
// one that is not built yet.
struct PdfWriter::Private : pdf::Sink {
    QString fileName;
    QPageLayout layout;
    int resolution = 0;
    QString title;
    QString creator;

    std::unique_ptr<BerkasKeluaran> file;
    int fd = -1;  // the file's descriptor: written without Qt's buffer, so a failure's cause is known
    Bytes out;    // what goes to the file next
    bool open = false;
    QString error; // the first failure; the file is not kept after one
    bool diskFull = false;
    // Bytes accepted by write() since begin(), including those still waiting in `out`; offset()
    // returns it, so objects get their file positions before the bytes are flushed.
    qint64 pos = 0;

    pdf::Objects objects{*this};
    pdf::Pages pages{objects};
    pdf::Fonts fonts;
    pdf::Content content{pages, fonts};

    void fail(const QString &why)
    {
        // Only the first reason is kept; a later failure is often a consequence of the first and
        // would hide its cause.
        if (error.isEmpty())
            error = why;
    }
    // True from a successful begin() until end() or the first failure.
    bool drawing() const { return open && error.isEmpty(); }
    // A failed write or sync, from its errno.
    void failWrite(int code)
    {
        // Once a failure is recorded, a later write error leaves both the reason and diskFull as
        // they were.
        if (!error.isEmpty())
            return;
        if (BerkasKeluaran::diskPenuh(code)) {
            diskFull = true;
            fail(diskFullText());
        } else {
            fail(tr("File PDF tidak dapat ditulis: %1").arg(BerkasKeluaran::alasanTulis(code)));
        }
    }
    // A failure of the file itself (opening, putting in place).
    void failFile(const QString &heading)
    {
        // The file reports its own state; with no file at all, the heading's %1 is filled with an
        // empty string.
        if (file && file->diskPenuh()) {
            diskFull = true;
            fail(diskFullText());
        } else {
            fail(heading.arg(file ? file->galat() : QString()));
        }
    }
    static QString diskFullText() { return BerkasKeluaran::pesanDiskPenuh(); }
    static QString fontText(const QString &family)
    {
        return tr("Huruf \"%1\" tidak dapat disematkan ke file PDF.").arg(family);
    }

    // Gathers small writes; what is gathered goes to the file in large ones.
    static constexpr size_t kOutChunk = 256 * 1024;
    void write(const char *data, qint64 size) override
    {
        // Writes after a failure, or of no bytes, are dropped, so pos stops growing once an error
        // is recorded.
        if (!error.isEmpty() || size <= 0)
            return;
        out.put(data, size_t(size));
        pos += size;
        // For example, many small writes gather until `out` holds 262144 bytes or more, and then
        // go to the file in one flush.
        if (out.size() >= kOutChunk)
            flush();
    }
    using pdf::Sink::write;
    qint64 offset() const override { return pos; }
    void flush()
    {
        const char *p = out.data();
        size_t left = out.size();
        // ::write may take fewer bytes than offered, so the loop moves p past what was taken and
        // retries the rest; it also ends when failWrite records an error.
        while (left > 0 && error.isEmpty()) {
            const ssize_t n = ::write(fd, p, left);
            if (n < 0) {
                // A write interrupted by a signal is tried again unchanged; any other errno ends
                // the loop through the recorded error.
                if (errno != EINTR)
                    failWrite(errno);
                continue;
            }
            p += n;
            left -= size_t(n);
        }
        // Cleared even after a failure: the bytes are not retried, and later writes are dropped
        // anyway.
        out.clear();
    }

    // The page's size and the matrix from device pixels to points, y
    // upwards from the bottom of the page: the page as QPdfWriter lays it
    // out, with its size in whole points and its printable area at whole
    // device pixels.
    void startDocument();
    // Everything after the pages: fonts, resources, page tree, information
    // and the cross-reference table.
    void writeEnd();
};

void PdfWriter::Private::startDocument()
{
    const QRect full = layout.fullRectPoints();
    const QRect paint = layout.paintRectPixels(resolution);
    // Points per device pixel, for example 72 / 1200 = 0.06 at 1200 dpi.
    const double scale = 72.0 / resolution;
    Bytes b;
    b.lit("[0 0 ");
    b.num(full.width());
    b.sp();
    b.num(full.height());
    b.put(']');
    const QByteArray mediaBox = b.toByteArray();
    b.clear();
    b.real(scale, 8);
    b.lit(" 0 0 ");
    // The negative y scale turns Qt's downward y into the upward y of PDF space.
    b.real(-scale, 8);
    b.sp();
    b.real(paint.left() * scale, 4);
    b.sp();
    // The origin goes to the printable area's top-left corner. For example, with a page 842 points
    // high and paint.top() at 300 pixels at 1200 dpi, it lies at 842 - 300 × 0.06 = 824 points
    // above the bottom.
    b.real(full.height() - paint.top() * scale, 4);
    b.lit(" cm\n");
    // Everything is reset here, so one PdfWriter can write a fresh document after an earlier
    // begin()/end().
    objects.reset();
    pages.reset(mediaBox, b.toByteArray());
    // What a document before this one used; the faces stay known.
    fonts.reset();
    content.reset();

    // The header comes first, so the catalog's offset follows it; 15 is the literal's length
    // without its terminating null.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", 15);
    Bytes catalog;
    catalog.lit("<< /Type /Catalog /Pages 2 0 R >>");
    // The catalog refers to object 2 as its page tree.
    objects.write(pdf::Objects::Catalog, catalog);
}

void PdfWriter::Private::writeEnd()
{
    // The pages are finished before the fonts, resources and tree that follow them are written.
    pages.finishAll();

    Bytes fontEntries;
    QString family;
    if (!fonts.write(objects, fontEntries, &family)) {
        // The family that could not be embedded goes into the message, and nothing further is
        // written; end() then sees the error and drops the file.
        fail(fontText(family));
        return;
    }
    Bytes b;
    b.lit("<< /ProcSet [/PDF /Text /ImageC] /Font <<");
    b.put(fontEntries);
    b.lit(" >>");
    bool states = false;
    // Each alpha from 0 to 255 that content used for filling or stroking gets its own state, /f<a>
    // or /s<a>, with ca or CA equal to a/255. For example, fill alpha 128 gives " /f128 << /ca
    // 0.502 >>".
    for (int a = 0; a < 256; ++a) {
        for (const bool isFill : {true, false}) {
            if (!(isFill ? content.fillAlphas() : content.strokeAlphas())[size_t(a)])
                continue;
            // The /ExtGState dictionary is opened only at the first used alpha, so a document
            // without translucency has none.
            if (!states)
                b.lit(" /ExtGState <<");
            states = true;
            b.lit(isFill ? " /f" : " /s");
            b.num(a);
            b.lit(isFill ? " << /ca " : " << /CA ");
            b.real(a / 255.0, 3);
            b.lit(" >>");
        }
    }
    if (states)
        b.lit(" >>");
    b.lit(" >>");
    objects.write(pdf::Objects::Resources, b);
    pages.writeTree();

    // One instant serves both the Info dictionary's date and the document ID.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    pdf::writeInfo(objects, title, creator, now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1());
    // The ID is the MD5 in hex of the file name, the time to the millisecond and the byte count,
    // so two documents written under one name get different IDs.
    const QByteArray id = QCryptographicHash::hash(
        fileName.toUtf8() + now.toString(Qt::ISODateWithMs).toUtf8() + QByteArray::number(pos), QCryptographicHash::Md5).toHex();
    objects.writeEnd(id);
}

// Only stores the settings; nothing is opened or checked until begin().
PdfWriter::PdfWriter(const QString &fileName, const QPageLayout &layout, int resolution) : d(new Private)
{
    d->fileName = fileName;
    d->layout = layout;
    d->resolution = resolution;
}

PdfWriter::~PdfWriter() = default; // an unfinished file goes with its BerkasKeluaran

void PdfWriter::setTitle(const QString &title)
{
    d->title = title;
}

void PdfWriter::setCreator(const QString &creator)
{
    d->creator = creator;
}

bool PdfWriter::begin(QString *error)
{
    auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // A second begin() while a file is open is refused and leaves that file untouched.
    if (d->open)
        return failed(tr("File PDF sedang ditulis."));
    // Cleared here, so after a failed begin() or end() the same writer can begin again.
    d->error.clear();
    d->diskFull = false;
    if (!d->layout.isValid() || d->resolution <= 0)
        return failed(tr("Ukuran halaman atau resolusi tidak sah untuk file PDF."));

    d->file = std::make_unique<BerkasKeluaran>(d->fileName);
    if (!d->file->buka()) {
        d->failFile(tr("File PDF tidak dapat dibuat: %1"));
        const QString why = d->error;
        // The file is dropped before returning, so a failed begin() leaves no file open.
        d->file.reset();
        return failed(why);
    }
    d->fd = d->file->handle();
    d->out.clear();
    d->open = true;
    // Reset before startDocument(), so the header lies at offset 0.
    d->pos = 0;
    d->startDocument();
    // A failure recorded while the header was written undoes the open and is reported like a
    // failed open.
    if (!d->error.isEmpty()) {
        const QString why = d->error;
        d->file.reset();
        d->open = false;
        return failed(why);
    }
    return true;
}

void PdfWriter::newPage()
{
    if (!d->drawing())
        return;
    d->content.newPage();
}

void PdfWriter::fillRect(const QRectF &rect, const QColor &c)
{
    if (d->drawing())
        d->content.fillRect(rect, c);
}

void PdfWriter::drawLine(const QLineF &l, const QPen &pen)
{
    if (d->drawing())
        d->content.drawLine(l, pen);
}

void PdfWriter::setTextColor(const QColor &c)
{
    d->content.setTextColor(c);
}

void PdfWriter::drawGlyphs(const QRawFont &font, const QVector<quint32> &glyphs, const QVector<QPointF> &positions,
                           const QString &text, const QVector<GlyphCluster> &clusters)
{
    if (!d->drawing() || glyphs.isEmpty() || positions.isEmpty())
        return;
    const pdf::Fonts::Sized &s = d->fonts.sized(font);
    // A face whose outlines cannot be read records a failure instead of drawing, so end() fails.
    // With no face at all, the message names an empty family.
    if (s.face < 0 || !d->fonts.face(s.face).readable()) {
        d->fail(Private::fontText(s.face < 0 ? QString() : d->fonts.face(s.face).family()));
        return;
    }
    d->content.drawGlyphs(s, glyphs, positions, text, clusters);
}

bool PdfWriter::end(QString *error)
{
    // Every failure path leaves no output: the pages are abandoned and the file is dropped.
    auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        d->pages.abandon();
        d->file.reset(); // removes what was written
        d->open = false;
        return false;
    };
    if (!d->open)
        return failed(tr("File PDF belum dibuka."));
    // An earlier failure is reported without writing the end of the document.
    if (!d->error.isEmpty())
        return failed(d->error);

    d->writeEnd();
    // Whatever is still below kOutChunk waits in `out`, so it must reach the file before simpan().
    d->flush();
    if (!d->error.isEmpty())
        return failed(d->error);
    // Synced to the disk, then put in the target's place.
    if (!d->file->simpan()) {
        d->failFile(tr("File PDF tidak dapat disimpan: %1"));
        return failed(d->error);
    }
    // The file is released only after simpan() has succeeded.
    d->file.reset();
    d->open = false;
    return true;
}

bool PdfWriter::isWriting() const
{
    // Identical to drawing(): false before begin(), after end(), or after any failure.
    return d->drawing();
}

bool PdfWriter::diskFull() const
{
    return d->diskFull;
}

} // namespace report
