#include "report/PdfWriter.h"

#include "report/BerkasKeluaran.h"
#include "report/TrueTypeSubset.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QPainterPath>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <new>
#include <vector>

#include <unistd.h>

namespace report {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("PdfWriter", text);
}

// Page content is compressed at zlib's fastest level: it comes out about an
// eighth larger than at the default level, in well under half the time.
const int kPageCompression = 1;
// Fonts are small and written once.
const int kFontCompression = 6;
// Glyphs whose baselines differ by less than this (device pixels) stand on
// one baseline.
const double kSameBaseline = 1e-3;
// A TJ array is ended after this many strings and numbers, well within what
// readers take.
const int kMaxTjItems = 1000;
// Glyphs of one Type 3 font: codes 0 to 254. After its last glyph each font
// has one named "m", never drawn, 600 thousandths of an em wide: poppler
// reckons the size of a Type 3 font's text from the width of its "m" (as if
// it were 0.6 em), so it reckons every font of a face, and every face, at
// its true size and tells the words of their text apart alike.
const int kType3Glyphs = 255;

// Numbers as PDF writes them, without locale, exponents or allocation: each
// function writes at `o` and returns the end of what it wrote.

// At most 20 characters.
char *formatInt(char *o, long long v)
{
    char tmp[20];
    int i = 20;
    unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
        tmp[--i] = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0)
        *o++ = '-';
    std::memcpy(o, tmp + i, size_t(20 - i));
    return o + (20 - i);
}

// Rounds half away from zero; `v` is well within the range of long long.
long long roundToInt(double v)
{
    return static_cast<long long>(v < 0 ? v - 0.5 : v + 0.5);
}

// `v` rounded to `decimals` (0 to 8) places, without trailing zeros; values
// beyond +-1e9 are taken as that. At most 20 characters.
char *formatReal(char *o, double v, int decimals)
{
    static const double scale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    static const long long iscale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (!std::isfinite(v))
        v = 0;
    v = std::clamp(v, -1e9, 1e9);
    long long q = roundToInt(v * scale[decimals]);
    if (q == 0) {
        *o++ = '0';
        return o;
    }
    if (q < 0) {
        *o++ = '-';
        q = -q;
    }
    o = formatInt(o, q / iscale[decimals]);
    long long frac = q % iscale[decimals];
    if (frac == 0)
        return o;
    o[0] = '.';
    int n = decimals;
    for (int i = n; i >= 1; --i) {
        o[i] = char('0' + frac % 10);
        frac /= 10;
    }
    while (o[n] == '0')
        --n;
    return o + n + 1;
}

// PDF syntax gathered in memory, with numbers formatted without locale,
// exponents or allocation. Its memory is kept when it is cleared.
class Bytes
{
public:
    Bytes() = default;
    ~Bytes() { std::free(m_data); }
    Bytes(const Bytes &) = delete;
    Bytes &operator=(const Bytes &) = delete;

    const char *data() const { return m_data; }
    size_t size() const { return m_size; }
    void clear() { m_size = 0; }
    QByteArray toByteArray() const { return QByteArray(m_data, qsizetype(m_size)); }

    void put(char c)
    {
        if (m_size == m_capacity)
            grow(1);
        m_data[m_size++] = c;
    }
    void put(const char *p, size_t n)
    {
        if (n == 0) // `p` may be null then
            return;
        if (m_size + n > m_capacity)
            grow(n);
        std::memcpy(m_data + m_size, p, n);
        m_size += n;
    }
    void put(const QByteArray &b) { put(b.constData(), size_t(b.size())); }
    void put(const Bytes &b) { put(b.data(), b.size()); }
    template <size_t N>
    void lit(const char (&p)[N])
    {
        put(p, N - 1);
    }

    void num(long long v) { m_size = size_t(formatInt(claim(20), v) - m_data); }
    void real(double v, int decimals = 2) { m_size = size_t(formatReal(claim(20), v, decimals) - m_data); }

    // Room for `n` more bytes: the place to write them, unchecked, before
    // release() with the end of what was written.
    char *claim(size_t n)
    {
        if (m_size + n > m_capacity)
            grow(n);
        return m_data + m_size;
    }
    void release(char *end) { m_size = size_t(end - m_data); }

    void sp() { put(' '); }
    void ref(int object)
    {
        num(object);
        lit(" 0 R");
    }

private:
    void grow(size_t n)
    {
        const size_t capacity = std::max(m_size + n, 2 * m_capacity + 4096);
        char *data = static_cast<char *>(std::realloc(m_data, capacity));
        if (!data)
            throw std::bad_alloc();
        m_data = data;
        m_capacity = capacity;
    }

    char *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// A text string as UTF-16BE with its byte order mark, in hex.
QByteArray textString(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out("<FEFF");
    for (const QChar c : text) {
        const ushort u = c.unicode();
        out.append(hex[u >> 12]).append(hex[(u >> 8) & 0xf]).append(hex[(u >> 4) & 0xf]).append(hex[u & 0xf]);
    }
    out.append('>');
    return out;
}

void hex4(Bytes &b, unsigned v)
{
    static const char hex[] = "0123456789ABCDEF";
    const char out[4] = {hex[(v >> 12) & 0xf], hex[(v >> 8) & 0xf], hex[(v >> 4) & 0xf], hex[v & 0xf]};
    b.put(out, 4);
}

bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// One font face: the fonts of all its sizes share its embedded font.
struct Face {
    QByteArray key;
    TrueTypeFont tt; // valid: embedded as a TrueType subset; otherwise as Type 3 fonts
    QString family;
    QRawFont outlines; // Type 3: the font at 1000 pixels, so a pixel is a thousandth of an em
    bool readable = false; // either way, it can be drawn
    // The character the font maps to each glyph, or 0: what ToUnicode says.
    std::vector<char32_t> unicode;
    // TrueType: by glyph id.
    std::vector<int> widths; // thousandths of an em, as written in /W
    std::vector<bool> used;  // glyphs drawn
    // Type 3: the glyphs drawn, in the order first drawn; the k-th has code
    // k % kType3Glyphs in the face's font k / kType3Glyphs.
    std::vector<quint32> type3Glyphs;
    std::vector<int> type3Widths;   // thousandths of an em, by k
    std::vector<int> type3Index;    // by glyph id: k + 1, or 0 when not drawn yet
    bool referenced = false; // drawn with on some page

    char32_t unicodeOf(quint32 glyph) const { return glyph < unicode.size() ? unicode[glyph] : 0; }
};

// A QRawFont as it was handed over: its face and size.
struct Sized {
    QRawFont font;
    int face = -1;
    double size = 0; // device pixels, as written in Tf
};
} // namespace

struct PdfWriter::Private {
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
    qint64 pos = 0;
    std::vector<qint64> offsets; // by object number
    std::vector<int> pages;      // page objects
    QByteArray mediaBox;
    QByteArray pageMatrix;

    std::unique_ptr<Bytes> page = std::make_unique<Bytes>();
    bool inPage = false;
    // Ended pages being compressed, oldest first: each is written to the
    // file in turn when its compression is done, and drawing waits for the
    // oldest when too many are on the way. Their buffers come back for the
    // pages after them.
    struct PageJob {
        std::unique_ptr<Bytes> content;
        QByteArray compressed;
    };
    std::deque<std::pair<std::shared_ptr<PageJob>, std::future<void>>> compressing;
    std::vector<std::unique_ptr<Bytes>> spare;
    QThreadPool pool;
    size_t maxCompressing = 1;
    // Graphics state of the page being written.
    QRgb fill = 0;
    QRgb stroke = 0;
    bool fillSet = false;
    bool strokeSet = false;
    double lineWidth = -1;
    int cap = -1;
    int tfFace = -1;
    int tfType3 = -1; // which of the face's Type 3 fonts
    double tfSize = 0;
    QRgb textColor = qRgb(0, 0, 0);
    std::vector<bool> fillAlphas = std::vector<bool>(256);
    std::vector<bool> strokeAlphas = std::vector<bool>(256);

    std::vector<Face> faces;
    std::vector<Sized> sized;
    int lastSized = -1;

    enum : int { CatalogObject = 1, PagesObject, ResourcesObject, InfoObject, FirstFreeObject };

    void fail(const QString &why)
    {
        if (error.isEmpty())
            error = why;
    }
    bool drawing() const { return open && error.isEmpty(); }
    // A failed write or sync, from its errno.
    void failWrite(int code)
    {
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
        if (file && file->diskPenuh()) {
            diskFull = true;
            fail(diskFullText());
        } else {
            fail(heading.arg(file ? file->galat() : QString()));
        }
    }
    static QString diskFullText() { return BerkasKeluaran::pesanDiskPenuh(); }

    // Gathers small writes; what is gathered goes to the file in large ones.
    static constexpr size_t kOutChunk = 256 * 1024;
    void write(const char *data, qint64 size)
    {
        if (!error.isEmpty() || size <= 0)
            return;
        out.put(data, size_t(size));
        pos += size;
        if (out.size() >= kOutChunk)
            flush();
    }
    void write(const Bytes &b) { write(b.data(), qint64(b.size())); }
    void write(const QByteArray &b) { write(b.constData(), b.size()); }
    void flush()
    {
        const char *p = out.data();
        size_t left = out.size();
        while (left > 0 && error.isEmpty()) {
            const ssize_t n = ::write(fd, p, left);
            if (n < 0) {
                if (errno != EINTR)
                    failWrite(errno);
                continue;
            }
            p += n;
            left -= size_t(n);
        }
        out.clear();
    }

    int newObject()
    {
        offsets.push_back(0);
        return int(offsets.size() - 1);
    }
    void startObject(int object, Bytes &b)
    {
        offsets[size_t(object)] = pos;
        b.num(object);
        b.lit(" 0 obj\n");
    }
    void writeObject(int object, const Bytes &body)
    {
        Bytes b;
        startObject(object, b);
        b.put(body);
        b.lit("\nendobj\n");
        write(b);
    }
    // A stream object; `dict` holds the entries besides /Length.
    void writeStream(int object, const char *data, qint64 size, const QByteArray &dict)
    {
        Bytes b;
        startObject(object, b);
        b.lit("<< /Length ");
        b.num(size);
        b.sp();
        b.put(dict);
        b.lit(" >>\nstream\n");
        write(b);
        write(data, size);
        write("\nendstream\nendobj\n", 18);
    }
    void writeCompressed(int object, const QByteArray &data, int level, const QByteArray &dict)
    {
        const QByteArray z = qCompress(data, level); // a zlib stream after 4 bytes of length
        writeStream(object, z.constData() + 4, z.size() - 4, QByteArray("/Filter /FlateDecode ") + dict);
    }

    ~Private() { pool.waitForDone(); }

    void startPage();
    void finishPage();
    void writeOldestPage();
    void ensurePage()
    {
        if (!inPage)
            startPage();
    }
    void setFill(QRgb c);
    void setStroke(QRgb c);
    int sizedFor(const QRawFont &font);
    int faceFor(const QRawFont &font);
    static int type3Index(Face &f, quint32 glyph);
    void writeToUnicode(int object, const Face &face, const std::vector<quint32> &codes,
                        const std::vector<quint32> &glyphs, int codeBytes);
    void writeFont(int index, const Face &face, Bytes &fonts);
    void writeType3Fonts(int index, const Face &face, Bytes &fonts);
};

void PdfWriter::Private::startPage()
{
    if (!page) {
        if (spare.empty()) {
            page = std::make_unique<Bytes>();
        } else {
            page = std::move(spare.back());
            spare.pop_back();
        }
    }
    page->clear();
    inPage = true;
    fillSet = strokeSet = false;
    lineWidth = -1;
    cap = -1;
    tfFace = -1;
    page->put(pageMatrix);
}

// Hands the page's content to the pool for compression, and writes the pages
// whose compression is done.
void PdfWriter::Private::finishPage()
{
    inPage = false;
    auto job = std::make_shared<PageJob>();
    job->content = std::move(page);
    auto task = std::make_shared<std::packaged_task<void()>>([job] {
        const Bytes &c = *job->content;
        job->compressed = qCompress(reinterpret_cast<const uchar *>(c.data()), int(c.size()), kPageCompression);
    });
    compressing.emplace_back(job, task->get_future());
    pool.start([task] { (*task)(); });
    while (!compressing.empty()
           && (compressing.size() > maxCompressing
               || compressing.front().second.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
        writeOldestPage();
}

void PdfWriter::Private::writeOldestPage()
{
    const std::shared_ptr<PageJob> job = compressing.front().first;
    compressing.front().second.get();
    compressing.pop_front();
    spare.push_back(std::move(job->content));
    const QByteArray &z = job->compressed; // a zlib stream after 4 bytes of length
    const int content = newObject();
    writeStream(content, z.constData() + 4, z.size() - 4, "/Filter /FlateDecode");
    const int object = newObject();
    Bytes b;
    b.lit("<< /Type /Page /Parent 2 0 R /MediaBox ");
    b.put(mediaBox);
    b.lit(" /Resources 3 0 R /Contents ");
    b.ref(content);
    b.lit(" >>");
    writeObject(object, b);
    pages.push_back(object);
}

// Colour and opacity: each operator only when it changes.
void PdfWriter::Private::setFill(QRgb c)
{
    if (fillSet && c == fill)
        return;
    if (!fillSet || (c & 0xffffff) != (fill & 0xffffff)) {
        page->real(qRed(c) / 255.0, 3);
        page->sp();
        page->real(qGreen(c) / 255.0, 3);
        page->sp();
        page->real(qBlue(c) / 255.0, 3);
        page->lit(" rg\n");
    }
    if (fillSet ? qAlpha(c) != qAlpha(fill) : qAlpha(c) != 255) {
        fillAlphas[size_t(qAlpha(c))] = true;
        page->lit("/f");
        page->num(qAlpha(c));
        page->lit(" gs\n");
    }
    fill = c;
    fillSet = true;
}

void PdfWriter::Private::setStroke(QRgb c)
{
    if (strokeSet && c == stroke)
        return;
    if (!strokeSet || (c & 0xffffff) != (stroke & 0xffffff)) {
        page->real(qRed(c) / 255.0, 3);
        page->sp();
        page->real(qGreen(c) / 255.0, 3);
        page->sp();
        page->real(qBlue(c) / 255.0, 3);
        page->lit(" RG\n");
    }
    if (strokeSet ? qAlpha(c) != qAlpha(stroke) : qAlpha(c) != 255) {
        strokeAlphas[size_t(qAlpha(c))] = true;
        page->lit("/s");
        page->num(qAlpha(c));
        page->lit(" gs\n");
    }
    stroke = c;
    strokeSet = true;
}

int PdfWriter::Private::faceFor(const QRawFont &font)
{
    if (!font.isValid())
        return -1;
    const QByteArray key = font.familyName().toUtf8() + '\0' + font.styleName().toUtf8() + '\0' + font.fontTable("head");
    for (size_t i = 0; i < faces.size(); ++i)
        if (faces[i].key == key)
            return int(i);
    Face f;
    f.key = key;
    f.tt = TrueTypeFont(font);
    f.family = font.familyName();
    if (f.tt.isValid()) {
        const int n = f.tt.glyphCount();
        f.widths.resize(size_t(n));
        for (int g = 0; g < n; ++g)
            f.widths[size_t(g)] = int(std::lround(f.tt.advance(quint32(g)) * 1000.0 / f.tt.unitsPerEm()));
        f.used.assign(size_t(n), false);
        f.readable = true;
    } else {
        f.outlines = font;
        f.outlines.setPixelSize(1000);
        f.readable = f.outlines.isValid();
    }
    f.unicode = characterOfGlyphs(font);
    faces.push_back(std::move(f));
    return int(faces.size() - 1);
}

// The index of `glyph` among the Type 3 glyphs of `f`, taken into them when
// it is drawn for the first time.
int PdfWriter::Private::type3Index(Face &f, quint32 glyph)
{
    if (glyph > 0xffff)
        glyph = 0;
    if (f.type3Index.size() <= glyph)
        f.type3Index.resize(size_t(glyph) + 1, 0);
    int &k = f.type3Index[glyph];
    if (k == 0) {
        f.type3Glyphs.push_back(glyph);
        const QVector<QPointF> advance = f.outlines.advancesForGlyphIndexes(QVector<quint32>{glyph}, QRawFont::UseDesignMetrics);
        f.type3Widths.push_back(advance.isEmpty() ? 0 : int(std::lround(advance.first().x())));
        k = int(f.type3Glyphs.size());
    }
    return k - 1;
}

int PdfWriter::Private::sizedFor(const QRawFont &font)
{
    if (lastSized >= 0 && sized[size_t(lastSized)].font == font)
        return lastSized;
    for (size_t i = 0; i < sized.size(); ++i)
        if (sized[i].font == font)
            return lastSized = int(i);
    Sized s;
    s.font = font;
    s.face = faceFor(font);
    s.size = std::round(font.pixelSize() * 100) / 100;
    sized.push_back(s);
    return lastSized = int(sized.size() - 1);
}

PdfWriter::PdfWriter(const QString &fileName, const QPageLayout &layout, int resolution) : d(new Private)
{
    d->fileName = fileName;
    d->layout = layout;
    d->resolution = resolution;
    // One thread draws; a few compress.
    const int threads = std::clamp(QThread::idealThreadCount() - 1, 1, 4);
    d->pool.setMaxThreadCount(threads);
    d->maxCompressing = size_t(2 * threads);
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
    if (d->open)
        return failed(tr("File PDF sedang ditulis."));
    d->error.clear();
    d->diskFull = false;
    if (!d->layout.isValid() || d->resolution <= 0)
        return failed(tr("Ukuran halaman atau resolusi tidak sah untuk file PDF."));

    d->file = std::make_unique<BerkasKeluaran>(d->fileName);
    if (!d->file->buka()) {
        d->failFile(tr("File PDF tidak dapat dibuat: %1"));
        const QString why = d->error;
        d->file.reset();
        return failed(why);
    }
    d->fd = d->file->handle();
    d->out.clear();
    d->open = true;
    d->pos = 0;
    d->offsets.assign(Private::FirstFreeObject, 0);
    d->pages.clear();
    d->inPage = false;
    // What a document before this one used; the faces stay known.
    for (Face &f : d->faces) {
        f.used.assign(f.used.size(), false);
        f.type3Glyphs.clear();
        f.type3Widths.clear();
        f.type3Index.clear();
        f.referenced = false;
    }
    d->fillAlphas.assign(256, false);
    d->strokeAlphas.assign(256, false);

    // Device pixels to points, y upwards from the bottom of the page: the
    // page as QPdfWriter lays it out, with its size in whole points and its
    // printable area at whole device pixels.
    const QRect full = d->layout.fullRectPoints();
    const QRect paint = d->layout.paintRectPixels(d->resolution);
    const double scale = 72.0 / d->resolution;
    Bytes b;
    b.lit("[0 0 ");
    b.num(full.width());
    b.sp();
    b.num(full.height());
    b.put(']');
    d->mediaBox = b.toByteArray();
    b.clear();
    b.real(scale, 8);
    b.lit(" 0 0 ");
    b.real(-scale, 8);
    b.sp();
    b.real(paint.left() * scale, 4);
    b.sp();
    b.real(full.height() - paint.top() * scale, 4);
    b.lit(" cm\n");
    d->pageMatrix = b.toByteArray();

    d->write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", 15);
    Bytes catalog;
    catalog.lit("<< /Type /Catalog /Pages 2 0 R >>");
    d->writeObject(Private::CatalogObject, catalog);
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
    if (d->inPage)
        d->finishPage();
    d->startPage();
}

void PdfWriter::fillRect(const QRectF &rect, const QColor &c)
{
    if (!d->drawing())
        return;
    const QRectF r = rect.normalized();
    if (!(r.width() > 0 && r.height() > 0) || !finite(r.topLeft()) || !finite(r.bottomRight()))
        return;
    d->ensurePage();
    d->setFill(c.rgba());
    Bytes &b = *d->page;
    b.real(r.x());
    b.sp();
    b.real(r.y());
    b.sp();
    b.real(r.width());
    b.sp();
    b.real(r.height());
    b.lit(" re f\n");
}

void PdfWriter::drawLine(const QLineF &l, const QPen &pen)
{
    if (!d->drawing() || pen.style() == Qt::NoPen || !finite(l.p1()) || !finite(l.p2()))
        return;
    d->ensurePage();
    d->setStroke(pen.color().rgba());
    Bytes &b = *d->page;
    const double width = std::max(0.0, pen.widthF()); // 0: the thinnest line the device draws
    if (width != d->lineWidth) {
        b.real(width, 3);
        b.lit(" w\n");
        d->lineWidth = width;
    }
    const int cap = pen.capStyle() == Qt::FlatCap ? 0 : pen.capStyle() == Qt::RoundCap ? 1 : 2;
    if (cap != d->cap) {
        b.num(cap);
        b.lit(" J\n");
        d->cap = cap;
    }
    b.real(l.x1());
    b.sp();
    b.real(l.y1());
    b.lit(" m ");
    b.real(l.x2());
    b.sp();
    b.real(l.y2());
    b.lit(" l S\n");
}

void PdfWriter::setTextColor(const QColor &c)
{
    d->textColor = c.rgba();
}

namespace {
// A byte of a literal string, escaped where it must be; returns the end of
// what it wrote (at most 2 characters).
inline char *putStringByte(char *o, unsigned char c)
{
    if (c == '(' || c == ')' || c == '\\') {
        *o++ = '\\';
        *o++ = char(c);
    } else if (c == '\r') {
        *o++ = '\\';
        *o++ = 'r';
    } else {
        *o++ = char(c);
    }
    return o;
}

// Whether the glyphs [from, to) of `glyphs`, each read as the character the
// face maps to it, spell `text` exactly.
bool spells(const Face &f, const QVector<quint32> &glyphs, qsizetype from, qsizetype to, QStringView text)
{
    qsizetype p = 0;
    for (qsizetype k = from; k < to; ++k) {
        const char32_t u = f.unicodeOf(glyphs.at(k));
        if (u == 0 || p >= text.size())
            return false;
        char32_t c = text.at(p).unicode();
        if (QChar::isHighSurrogate(c) && p + 1 < text.size() && text.at(p + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(p), text.at(p + 1));
            ++p;
        }
        ++p;
        if (c != u)
            return false;
    }
    return p == text.size();
}
} // namespace

void PdfWriter::drawGlyphs(const QRawFont &font, const QVector<quint32> &glyphs, const QVector<QPointF> &positions,
                           const QString &text, const QVector<GlyphCluster> &clusters)
{
    if (!d->drawing())
        return;
    const qsizetype n = std::min(glyphs.size(), positions.size());
    if (n == 0)
        return;
    const Sized &s = d->sized[size_t(d->sizedFor(font))];
    if (s.face < 0 || !d->faces[size_t(s.face)].readable) {
        d->fail(tr("Huruf \"%1\" tidak dapat disematkan ke file PDF.").arg(font.familyName()));
        return;
    }
    if (!(s.size > 0))
        return;
    Face &f = d->faces[size_t(s.face)];
    const bool type3 = !f.tt.isValid();
    const bool told = clusters.size() >= n;
    f.referenced = true;
    d->ensurePage();
    d->setFill(d->textColor);
    Bytes &b = *d->page;
    b.lit("BT\n");
    // Tf when the font to draw with is not the one set: the face's font, or
    // one of its Type 3 fonts.
    auto useFont = [&](int type3Font) {
        if (d->tfFace == s.face && d->tfType3 == type3Font && d->tfSize == s.size)
            return;
        b.lit("/F");
        b.num(s.face);
        if (type3Font >= 0) {
            b.put('.');
            b.num(type3Font);
        }
        b.sp();
        b.real(s.size);
        b.lit(" Tf\n");
        d->tfFace = s.face;
        d->tfType3 = type3Font;
        d->tfSize = s.size;
    };
    if (!type3)
        useFont(-1);

    // The reader places each glyph one advance (its width) after the one
    // before; where the glyph stands elsewhere a TJ number moves it by the
    // difference, in thousandths of the font size. `x` follows where the
    // reader will place the next glyph, so the rounding of those numbers
    // never adds up.
    const double unit = s.size / 1000.0; // device pixels per thousandth of an em
    const quint32 glyphCount = quint32(f.widths.size());
    bool inRun = false;
    int items = 0;
    double x = 0, y = 0;
    // The most one glyph adds: ending a run and starting the next (5 + 9 +
    // 20 + 1 + 20 + 5 characters) or a number (1 + 20 + 1), the glyph (at
    // most 4), and the end of a marked cluster (5 + 4).
    const size_t mostPerGlyph = 72;
    char *o = b.claim(size_t(n) * mostPerGlyph + 8);
    auto lit = [&o](const char *t, size_t length) {
        std::memcpy(o, t, length);
        o += length;
    };

    // Cluster by cluster: those the face's own characters spell go as they
    // are; any other is marked with the text it stands for.
    const GlyphCluster *cluster = clusters.constData();
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype textSize = text.size();
    const char32_t *unicode = f.unicode.data();
    const quint32 unicodeSize = quint32(f.unicode.size());
    qsizetype plainTo = 0; // the glyphs before it are known to go as they are
    qsizetype spanTo = -1; // the end of the marked cluster being drawn
    for (qsizetype i = 0; i < n; ++i) {
        if (told && i >= plainTo && i >= spanTo) {
            // Mostly one glyph for one character, the font's own: many at
            // a time.
            qsizetype j = i;
            for (; j < n; ++j) {
                const GlyphCluster c = cluster[j];
                if (c.length != 1 || quint64(c.from) >= quint64(textSize) || (j + 1 < n && cluster[j + 1].from == c.from))
                    break;
                const char16_t ch = chars[c.from];
                const quint32 g = glyphs.at(j);
                if (g >= unicodeSize || unicode[g] != ch || ch == 0)
                    break;
            }
            plainTo = j;
            if (j == i) { // the cluster at i
                const GlyphCluster c = cluster[i];
                j = i + 1;
                while (j < n && cluster[j] == c)
                    ++j;
                const qsizetype from = std::clamp<qsizetype>(c.from, 0, textSize);
                const QStringView actual = QStringView(text).mid(from, std::clamp<qsizetype>(c.length, 0, textSize - from));
                if (!actual.isEmpty() && spells(f, glyphs, i, j, actual)) {
                    plainTo = j;
                } else {
                    if (inRun)
                        lit(")]TJ\n", 5);
                    inRun = false;
                    b.release(o);
                    b.lit("/Span<</ActualText<FEFF");
                    for (const QChar ch : actual)
                        hex4(b, ch.unicode());
                    b.lit(">>>BDC\n");
                    o = b.claim(size_t(n - i) * mostPerGlyph + 8);
                    spanTo = j;
                }
            }
        }

        const QPointF &p = positions.at(i);
        if (finite(p)) {
            quint32 g = glyphs.at(i);
            int k = 0;
            double advance;
            if (type3) {
                k = Private::type3Index(f, g);
                if (d->tfFace != s.face || d->tfType3 != k / kType3Glyphs || d->tfSize != s.size) {
                    if (inRun)
                        lit(")]TJ\n", 5);
                    inRun = false;
                    b.release(o);
                    useFont(k / kType3Glyphs);
                    o = b.claim(size_t(n - i) * mostPerGlyph + 8);
                }
                advance = f.type3Widths[size_t(k)];
            } else {
                if (g >= glyphCount)
                    g = 0; // not in the font: drawn as .notdef, as a reader would
                advance = f.widths[g];
                f.used[g] = true;
            }
            const double move = (x - p.x()) / unit;
            if (inRun && std::abs(p.y() - y) <= kSameBaseline && std::abs(move) < 1e7 && items < kMaxTjItems) {
                const long long adjust = roundToInt(move);
                if (adjust != 0) {
                    *o++ = ')';
                    o = formatInt(o, adjust);
                    *o++ = '(';
                    x -= adjust * unit;
                    items += 2;
                }
            } else {
                if (inRun)
                    lit(")]TJ\n", 5);
                lit("1 0 0 -1 ", 9);
                o = formatReal(o, p.x(), 2);
                *o++ = ' ';
                o = formatReal(o, p.y(), 2);
                lit(" Tm[(", 5);
                x = p.x();
                y = p.y();
                inRun = true;
                items = 1;
            }
            // A one-byte code (Type 3) or the glyph id as a two-byte code,
            // in a literal string.
            if (type3) {
                o = putStringByte(o, static_cast<unsigned char>(k % kType3Glyphs));
            } else {
                o = putStringByte(o, static_cast<unsigned char>(g >> 8));
                o = putStringByte(o, static_cast<unsigned char>(g));
            }
            x += advance * unit;
        }
        if (i + 1 == spanTo) {
            if (inRun)
                lit(")]TJ\n", 5);
            inRun = false;
            lit("EMC\n", 4);
        }
    }
    if (inRun)
        lit(")]TJ\n", 5);
    b.release(o);
    b.lit("ET\n");
}

// The map from the codes of a font to text: code i stands for the character
// the face maps to glyphs[i] (a glyph no character maps to is left out:
// where it is drawn, marked content says what it stands for).
void PdfWriter::Private::writeToUnicode(int object, const Face &face, const std::vector<quint32> &codes,
                                        const std::vector<quint32> &glyphs, int codeBytes)
{
    Bytes b;
    b.lit("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
          "1 begincodespacerange\n");
    if (codeBytes == 1)
        b.lit("<00> <FF>\n");
    else
        b.lit("<0000> <FFFF>\n");
    b.lit("endcodespacerange\n");
    std::vector<size_t> mapped;
    for (size_t i = 0; i < codes.size() && i < glyphs.size(); ++i)
        if (face.unicodeOf(glyphs[i]) != 0)
            mapped.push_back(i);
    auto code = [&](quint32 c) {
        static const char hex[] = "0123456789ABCDEF";
        if (codeBytes == 1) {
            const char two[2] = {hex[(c >> 4) & 0xf], hex[c & 0xf]};
            b.put(two, 2);
        } else {
            hex4(b, c);
        }
    };
    // At most 100 mappings a block.
    for (size_t from = 0; from < mapped.size(); from += 100) {
        const size_t to = std::min(mapped.size(), from + 100);
        b.num((long long)(to - from));
        b.lit(" beginbfchar\n");
        for (size_t k = from; k < to; ++k) {
            b.put('<');
            code(codes[mapped[k]]);
            b.lit("> <");
            const char32_t u = face.unicodeOf(glyphs[mapped[k]]);
            if (u > 0xffff) {
                hex4(b, QChar::highSurrogate(u));
                hex4(b, QChar::lowSurrogate(u));
            } else {
                hex4(b, u);
            }
            b.lit(">\n");
        }
        b.lit("endbfchar\n");
    }
    b.lit("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    writeCompressed(object, b.toByteArray(), kFontCompression, QByteArray());
}

// The embedded font of one face: the subset of its font program, its
// descriptor, the CIDFont with the widths of the glyphs drawn, the map back
// to text, and the Type0 font the pages use. Its entry for the resources
// goes into `fonts`.
void PdfWriter::Private::writeFont(int index, const Face &face, Bytes &fonts)
{
    const TrueTypeFont &tt = face.tt;
    const QByteArray program = tt.subset(face.used);
    if (program.isEmpty()) {
        fail(tr("Huruf \"%1\" tidak dapat disematkan ke file PDF.").arg(face.family));
        return;
    }

    // Six capitals that tell this subset from other subsets of the face.
    quint64 h = 14695981039346656037ULL;
    auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 1099511628211ULL;
    };
    for (const char c : face.key)
        mix(uchar(c));
    for (size_t g = 0; g < face.used.size(); ++g)
        if (face.used[g]) {
            mix(uchar(g));
            mix(uchar(g >> 8));
        }
    QByteArray name;
    for (int i = 0; i < 6; ++i, h /= 26)
        name.append(char('A' + h % 26));
    name += '+' + tt.postScriptName();

    const int programObject = newObject();
    Bytes len1;
    len1.lit("/Length1 ");
    len1.num(program.size());
    writeCompressed(programObject, program, kFontCompression, len1.toByteArray());

    const double em = 1000.0 / tt.unitsPerEm();
    auto scaled = [em](int v) { return (long long)std::lround(v * em); };
    const int descriptor = newObject();
    {
        int flags = 4; // symbolic: glyphs are reached by id, not by a standard encoding
        if (tt.isFixedPitch())
            flags |= 1;
        if (tt.isItalic() || tt.italicAngle() != 0)
            flags |= 64;
        // The width of vertical stems, estimated from the weight.
        const double stemV = 50 + std::pow(tt.weightClass() / 65.0, 2);
        Bytes b;
        b.lit("<< /Type /FontDescriptor /FontName /");
        b.put(name);
        b.lit(" /Flags ");
        b.num(flags);
        b.lit(" /FontBBox [");
        b.num(scaled(tt.xMin()));
        b.sp();
        b.num(scaled(tt.yMin()));
        b.sp();
        b.num(scaled(tt.xMax()));
        b.sp();
        b.num(scaled(tt.yMax()));
        b.lit("] /ItalicAngle ");
        b.real(tt.italicAngle());
        b.lit(" /Ascent ");
        b.num(scaled(tt.ascent()));
        b.lit(" /Descent ");
        b.num(scaled(tt.descent()));
        b.lit(" /CapHeight ");
        b.num(scaled(tt.capHeight()));
        b.lit(" /StemV ");
        b.num(std::lround(stemV));
        b.lit(" /FontFile2 ");
        b.ref(programObject);
        b.lit(" >>");
        writeObject(descriptor, b);
    }

    const int cidFont = newObject();
    {
        Bytes b;
        b.lit("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /");
        b.put(name);
        b.lit(" /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ");
        b.ref(descriptor);
        b.lit(" /CIDToGIDMap /Identity /W [");
        // Runs of consecutive glyphs: "first [w w ...]".
        const size_t n = face.used.size();
        for (size_t g = 0; g < n; ++g) {
            if (!face.used[g])
                continue;
            b.put('\n');
            b.num((long long)g);
            b.lit(" [");
            for (bool first = true; g < n && face.used[g]; ++g, first = false) {
                if (!first)
                    b.sp();
                b.num(face.widths[g]);
            }
            b.put(']');
        }
        b.lit("\n] >>");
        writeObject(cidFont, b);
    }

    std::vector<quint32> drawn;
    for (size_t g = 0; g < face.used.size(); ++g)
        if (face.used[g])
            drawn.push_back(quint32(g));
    const int toUnicode = newObject();
    writeToUnicode(toUnicode, face, drawn, drawn, 2);

    const int type0 = newObject();
    {
        Bytes b;
        b.lit("<< /Type /Font /Subtype /Type0 /BaseFont /");
        b.put(name);
        b.lit(" /Encoding /Identity-H /DescendantFonts [");
        b.ref(cidFont);
        b.lit("] /ToUnicode ");
        b.ref(toUnicode);
        b.lit(" >>");
        writeObject(type0, b);
    }
    fonts.lit(" /F");
    fonts.num(index);
    fonts.sp();
    fonts.ref(type0);
}

// The Type 3 fonts of a face whose outlines are not TrueType ones: up to
// kType3Glyphs glyphs each, every glyph the outline of the face's glyph,
// filled in the colour of the text. The glyphs are described with d0 (as
// glyphs that might set their colour, which they do not): readers then fill
// each outline where it stands, as they do TrueType glyphs, instead of
// keeping it as a mask placed at whole pixels. Their entries for the
// resources go into `fonts`.
void PdfWriter::Private::writeType3Fonts(int index, const Face &face, Bytes &fonts)
{
    const size_t count = face.type3Glyphs.size();
    for (size_t first = 0, font = 0; first < count; first += kType3Glyphs, ++font) {
        const size_t last = std::min(count, first + kType3Glyphs);
        Bytes procs, widths, differences;
        QRectF box;
        for (size_t k = first; k < last; ++k) {
            // Glyph space: a thousandth of an em, y upwards.
            const QPainterPath path = face.outlines.pathForGlyph(face.type3Glyphs[k]);
            const QRectF r = path.boundingRect();
            Bytes g;
            g.num(face.type3Widths[k]);
            g.lit(" 0 d0\n");
            for (int e = 0; e < path.elementCount(); ++e) {
                const QPainterPath::Element el = path.elementAt(e);
                const int points = el.isCurveTo() && e + 2 < path.elementCount() ? 3 : 1;
                for (int p = 0; p < points; ++p) {
                    const QPainterPath::Element pt = path.elementAt(e + p);
                    g.real(pt.x, 2);
                    g.sp();
                    g.real(-pt.y, 2);
                    g.sp();
                }
                g.put(el.isMoveTo() ? 'm' : points == 3 ? 'c' : 'l');
                g.put('\n');
                e += points - 1;
            }
            if (!path.isEmpty()) { // a space has nothing to fill
                if (path.fillRule() == Qt::OddEvenFill)
                    g.lit("f*\n");
                else
                    g.lit("f\n");
            }
            box = box.united(QRectF(QPointF(r.left(), -r.bottom()), QPointF(r.right(), -r.top())));
            const int proc = newObject();
            writeCompressed(proc, g.toByteArray(), kFontCompression, QByteArray());
            procs.lit(" /g");
            procs.num((long long)(k - first));
            procs.sp();
            procs.ref(proc);
            widths.sp();
            widths.num(face.type3Widths[k]);
            differences.lit(" /g");
            differences.num((long long)(k - first));
        }
        {
            const int proc = newObject();
            Bytes m;
            m.lit("600 0 d0\n");
            writeCompressed(proc, m.toByteArray(), kFontCompression, QByteArray());
            procs.lit(" /m ");
            procs.ref(proc);
            widths.lit(" 600");
        }
        std::vector<quint32> codes, glyphs;
        for (size_t k = first; k < last; ++k) {
            codes.push_back(quint32(k - first));
            glyphs.push_back(face.type3Glyphs[k]);
        }
        const int toUnicode = newObject();
        writeToUnicode(toUnicode, face, codes, glyphs, 1);

        const int object = newObject();
        Bytes b;
        b.lit("<< /Type /Font /Subtype /Type3 /FontBBox [");
        for (const double v : {box.left(), box.top(), box.right(), box.bottom()}) {
            b.num(std::lround(v));
            b.sp();
        }
        b.lit("] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs <<");
        b.put(procs);
        b.lit(" >> /Encoding << /Type /Encoding /Differences [0");
        b.put(differences);
        b.lit(" /m] >> /FirstChar 0 /LastChar ");
        b.num((long long)(last - first));
        b.lit(" /Widths [");
        b.put(widths);
        b.lit(" ] /Resources << >> /ToUnicode ");
        b.ref(toUnicode);
        b.lit(" >>");
        writeObject(object, b);
        fonts.lit(" /F");
        fonts.num(index);
        fonts.put('.');
        fonts.num((long long)font);
        fonts.sp();
        fonts.ref(object);
    }
}

bool PdfWriter::end(QString *error)
{
    auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        for (auto &job : d->compressing)
            job.second.wait();
        d->compressing.clear();
        d->inPage = false;
        d->file.reset(); // removes what was written
        d->open = false;
        return false;
    };
    if (!d->open)
        return failed(tr("File PDF belum dibuka."));
    if (!d->error.isEmpty())
        return failed(d->error);

    // A document has at least one page, as with QPdfWriter.
    if (!d->inPage && d->pages.empty() && d->compressing.empty())
        d->startPage();
    if (d->inPage)
        d->finishPage();
    while (!d->compressing.empty())
        d->writeOldestPage();

    Bytes fonts;
    for (size_t i = 0; i < d->faces.size(); ++i)
        if (d->faces[i].referenced) {
            if (d->faces[i].tt.isValid())
                d->writeFont(int(i), d->faces[i], fonts);
            else
                d->writeType3Fonts(int(i), d->faces[i], fonts);
        }

    Bytes b;
    b.lit("<< /ProcSet [/PDF /Text] /Font <<");
    b.put(fonts);
    b.lit(" >>");
    bool states = false;
    for (int a = 0; a < 256; ++a) {
        for (const bool isFill : {true, false}) {
            if (!(isFill ? d->fillAlphas : d->strokeAlphas)[size_t(a)])
                continue;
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
    d->writeObject(Private::ResourcesObject, b);

    b.clear();
    b.lit("<< /Type /Pages /Count ");
    b.num((long long)d->pages.size());
    b.lit(" /Kids [");
    for (size_t i = 0; i < d->pages.size(); ++i) {
        b.put(i % 10 ? ' ' : '\n');
        b.ref(d->pages[i]);
    }
    b.lit("\n] >>");
    d->writeObject(Private::PagesObject, b);

    const QDateTime now = QDateTime::currentDateTimeUtc();
    b.clear();
    b.lit("<<");
    if (!d->title.isEmpty()) {
        b.lit(" /Title ");
        b.put(textString(d->title));
    }
    if (!d->creator.isEmpty()) {
        b.lit(" /Creator ");
        b.put(textString(d->creator));
    }
    b.lit(" /CreationDate (D:");
    b.put(now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1());
    b.lit("Z) >>");
    d->writeObject(Private::InfoObject, b);

    const qint64 xref = d->pos;
    b.clear();
    b.lit("xref\n0 ");
    b.num((long long)d->offsets.size());
    b.lit("\n0000000000 65535 f \n");
    for (size_t i = 1; i < d->offsets.size(); ++i) {
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", (long long)d->offsets[i]);
        b.put(entry, 20);
    }
    const QByteArray id = QCryptographicHash::hash(
        d->fileName.toUtf8() + now.toString(Qt::ISODateWithMs).toUtf8() + QByteArray::number(xref), QCryptographicHash::Md5).toHex();
    b.lit("trailer\n<< /Size ");
    b.num((long long)d->offsets.size());
    b.lit(" /Root 1 0 R /Info 4 0 R /ID [<");
    b.put(id);
    b.lit("> <");
    b.put(id);
    b.lit(">] >>\nstartxref\n");
    b.num(xref);
    b.lit("\n%%EOF\n");
    d->write(b);
    d->flush();
    if (!d->error.isEmpty())
        return failed(d->error);
    // Synced to the disk, then put in the target's place.
    if (!d->file->simpan()) {
        d->failFile(tr("File PDF tidak dapat disimpan: %1"));
        return failed(d->error);
    }
    d->file.reset();
    d->open = false;
    return true;
}

bool PdfWriter::isWriting() const
{
    return d->drawing();
}

bool PdfWriter::diskFull() const
{
    return d->diskFull;
}

} // namespace report
