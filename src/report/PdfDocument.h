#pragma once

// The document around the pages: numbered objects and where each stands in
// the file, page contents compressed on other threads while the next page
// is drawn, the page tree, the document's information and the cross-
// reference table that ends the file.

#include "report/PdfSyntax.h"

#include <QByteArray>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <future>
#include <memory>
#include <utility>
#include <vector>

namespace report::pdf {

// Where the document's bytes go, in order.
class Sink
{
public:
    virtual ~Sink() = default;
    virtual void write(const char *data, qint64 size) = 0;
    // Bytes written so far: where the next one stands in the file.
    virtual qint64 offset() const = 0;
    void write(const Bytes &b) { write(b.data(), qint64(b.size())); }
};

// Page content is compressed at zlib's fastest level: it comes out about an
// eighth larger than at the default level, in well under half the time.
constexpr int kPageCompression = 1;
// Fonts are small and written once.
constexpr int kFontCompression = 6;

// The numbered objects of the document.
class Objects
{
public:
    enum : int { Catalog = 1, PageTree, Resources, Info, FirstFree };

    explicit Objects(Sink &sink) : m_sink(sink) {}

    // A new document: only the fixed objects are numbered.
    void reset() { m_offsets.assign(FirstFree, 0); }
    int create()
    {
        m_offsets.push_back(0);
        return int(m_offsets.size() - 1);
    }
    void write(int object, const Bytes &body);
    // A stream object; `dict` holds the entries besides /Length.
    void writeStream(int object, const char *data, qint64 size, const QByteArray &dict);
    // `data` compressed with Flate at `level`.
    void writeCompressed(int object, const QByteArray &data, int level, const QByteArray &dict = QByteArray());
    // The cross-reference table and the trailer, with `id` as the file's
    // identifier (hex digits).
    void writeEnd(const QByteArray &id);

private:
    void start(int object, Bytes &b);

    Sink &m_sink;
    std::vector<qint64> m_offsets; // by object number
};

// The pages: each page's content is drawn into a buffer of its own, which
// goes to be compressed when the page ends; the compressed pages are written
// in order as they are done, and drawing waits for the oldest when too many
// are on the way. Their buffers come back for the pages after them.
class Pages
{
public:
    explicit Pages(Objects &objects);
    ~Pages();

    // A new document of pages `mediaBox` ("[0 0 w h]") whose content starts
    // with `matrix` (device pixels to points).
    void reset(const QByteArray &mediaBox, const QByteArray &matrix);
    bool inPage() const { return m_inPage; }
    bool isEmpty() const { return m_objects.empty() && m_compressing.empty() && !m_inPage; }
    // The content of the page being drawn (after start()).
    Bytes &content() { return *m_page; }
    // Ends the page being drawn, if any, and starts the next one.
    void start();
    // Ends the page being drawn (if any) and writes every page still being
    // compressed.
    void finishAll();
    // Waits for the pages being compressed and drops them (after a failure).
    void abandon();
    // The page tree, after finishAll().
    void writeTree();

private:
    struct Job {
        std::unique_ptr<Bytes> content;
        QByteArray compressed;
    };
    void finish();
    void writeOldest();

    Objects &m_doc;
    QByteArray m_mediaBox;
    QByteArray m_matrix;
    std::unique_ptr<Bytes> m_page = std::make_unique<Bytes>();
    bool m_inPage = false;
    std::deque<std::pair<std::shared_ptr<Job>, std::future<void>>> m_compressing;
    std::vector<std::unique_ptr<Bytes>> m_spare;
    std::vector<int> m_objects; // page objects, in order
    QThreadPool m_pool;
    size_t m_maxCompressing = 1;
};

// The document's information dictionary.
void writeInfo(Objects &objects, const QString &title, const QString &creator, const QByteArray &creationDate);

} // namespace report::pdf
