/*
 * Writes the PDF's numbered objects to a Sink in file order, noting each one's byte offset for the
 * cross-reference table that writeEnd puts last. Each page's content buffer goes to the thread
 * pool for compression when the page ends. Finished pages are written oldest first, as a content
 * stream and a page object, and their buffers go to a spare list for later pages. writeTree then
 * lists the page objects in order.
 */
#include "report/PdfDocument.h"

#include <QThread>

#include <chrono>
#include <cstdio>

namespace report::pdf {

// ---- objects -------------------------------------------------------------------

void Objects::start(int object, Bytes &b)
{
    // The offset is noted before the header goes into `b`, which the caller writes next, so it
    // points at the header.
    m_offsets[size_t(object)] = m_sink.offset();
    b.num(object);
    b.lit(" 0 obj\n");
}

void Objects::write(int object, const Bytes &body)
{
    Bytes b;
    start(object, b);
    b.put(body);
    b.lit("\nendobj\n");
    m_sink.write(b);
}

void Objects::writeStream(int object, const char *data, qint64 size, const QByteArray &dict)
{
    Bytes b;
    start(object, b);
    b.lit("<< /Length ");
    b.num(size);
    b.sp();
    b.put(dict);
    b.lit(" >>\nstream\n");
    m_sink.write(b);
    m_sink.write(data, size);
    m_sink.write("\nendstream\nendobj\n", 18);
}

void Objects::writeCompressed(int object, const QByteArray &data, int level, const QByteArray &dict)
{
    const QByteArray z = qCompress(data, level); // a zlib stream after 4 bytes of length
    writeStream(object, z.constData() + 4, z.size() - 4, QByteArray("/Filter /FlateDecode ") + dict);
}

void Objects::writeEnd(const QByteArray &id)
{
    const qint64 xref = m_sink.offset();
    Bytes b;
    b.lit("xref\n0 ");
    b.num((long long)m_offsets.size());
    // Object 0 heads the free list; every entry is 20 bytes, a ten-digit offset and a five-digit
    // generation with a space before the newline.
    b.lit("\n0000000000 65535 f \n");
    for (size_t i = 1; i < m_offsets.size(); ++i) {
        char entry[32];
        const int n = std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", (long long)m_offsets[i]);
        // snprintf returns the length it needed, or a negative value on error; the clamp keeps the
        // count within the buffer.
        b.put(entry, size_t(std::clamp(n, 0, int(sizeof entry) - 1)));
    }
    b.lit("trailer\n<< /Size ");
    b.num((long long)m_offsets.size());
    b.lit(" /Root 1 0 R /Info 4 0 R /ID [<");
    b.put(id);
    b.lit("> <");
    b.put(id);
    b.lit(">] >>\nstartxref\n");
    b.num(xref);
    b.lit("\n%%EOF\n");
    m_sink.write(b);
}

void writeInfo(Objects &objects, const QString &title, const QString &creator, const QByteArray &creationDate)
{
    Bytes b;
    b.lit("<<");
    if (!title.isEmpty()) {
        b.lit(" /Title ");
        b.textString(title);
    }
    if (!creator.isEmpty()) {
        b.lit(" /Creator ");
        b.textString(creator);
    }
    b.lit(" /CreationDate (D:");
    b.put(creationDate);
    b.lit("Z) >>");
    objects.write(Objects::Info, b);
}

// ---- pages ---------------------------------------------------------------------

Pages::Pages(Objects &objects) : m_doc(objects)
{
    // One thread draws; a few compress.
    const int threads = std::clamp(QThread::idealThreadCount() - 1, 1, 4);
    // One core is left to the drawing thread and at most four compress: 8 cores give 4 threads, 2
    // give 1; twice that many pages may be queued.
    m_pool.setMaxThreadCount(threads);
    m_maxCompressing = size_t(2 * threads);
}

Pages::~Pages()
{
    m_pool.waitForDone();
}

void Pages::reset(const QByteArray &mediaBox, const QByteArray &matrix)
{
    // Pages of an earlier document that are still compressing are dropped, never written into this
    // one.
    abandon();
    m_mediaBox = mediaBox;
    m_matrix = matrix;
    m_objects.clear();
}

void Pages::start()
{
    if (m_inPage)
        finish();
    // finish() moved the buffer into a job, so a spare one is reused here, or a new one is made
    // when none has come back.
    if (!m_page) {
        if (m_spare.empty()) {
            m_page = std::make_unique<Bytes>();
        } else {
            m_page = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    m_page->clear();
    m_inPage = true;
    m_page->put(m_matrix);
}

// Hands the page's content to the pool for compression, and writes the pages
// whose compression is done.
void Pages::finish()
{
    m_inPage = false;
    auto job = std::make_shared<Job>();
    job->content = std::move(m_page);
    auto task = std::make_shared<std::packaged_task<void()>>([job] {
        const Bytes &c = *job->content;
        job->compressed = qCompress(reinterpret_cast<const uchar *>(c.data()), int(c.size()), kPageCompression);
    });
    m_compressing.emplace_back(job, task->get_future());
    m_pool.start([task] { (*task)(); });
    // Pages are written in order: the oldest once it is done, or, with too many queued, after
    // get() blocks for it; a later page already done waits behind it.
    while (!m_compressing.empty()
           && (m_compressing.size() > m_maxCompressing
               || m_compressing.front().second.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
        writeOldest();
}

void Pages::writeOldest()
{
    const std::shared_ptr<Job> job = m_compressing.front().first;
    m_compressing.front().second.get();
    m_compressing.pop_front();
    m_spare.push_back(std::move(job->content));
    const QByteArray &z = job->compressed; // a zlib stream after 4 bytes of length
    // Numbers are taken at write time, so the objects come out in page order.
    const int content = m_doc.create();
    m_doc.writeStream(content, z.constData() + 4, z.size() - 4, "/Filter /FlateDecode");
    const int object = m_doc.create();
    Bytes b;
    b.lit("<< /Type /Page /Parent 2 0 R /MediaBox ");
    b.put(m_mediaBox);
    b.lit(" /Resources 3 0 R /Contents ");
    b.ref(content);
    b.lit(" >>");
    m_doc.write(object, b);
    m_objects.push_back(object);
}

void Pages::finishAll()
{
    // A document has at least one page, as with QPdfWriter.
    if (isEmpty())
        start();
    if (m_inPage)
        finish();
    while (!m_compressing.empty())
        writeOldest();
}

void Pages::abandon()
{
    for (auto &job : m_compressing)
        job.second.wait();
    m_compressing.clear();
    m_inPage = false;
    if (!m_page)
        m_page = std::make_unique<Bytes>();
}

void Pages::writeTree()
{
    Bytes b;
    b.lit("<< /Type /Pages /Count ");
    b.num((long long)m_objects.size());
    b.lit(" /Kids [");
    for (size_t i = 0; i < m_objects.size(); ++i) {
        // Ten references a line: a newline before the first and before every tenth, a space
        // otherwise.
        b.put(i % 10 ? ' ' : '\n');
        b.ref(m_objects[i]);
    }
    b.lit("\n] >>");
    m_doc.write(Objects::PageTree, b);
}

} // namespace report::pdf
