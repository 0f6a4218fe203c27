/*
 * Runs a report from its settings: the selection formula is checked, the template is loaded once
 * and kept, a connection is opened, and the run then goes to a preview window, a PDF file or the
 * print dialog. A preview hands the connection to a PreviewWindow, which identifies and reads its
 * rows itself. Printing and saving go through a ReportRun that owns the template copy, connection,
 * row source and renderer for that one run. Every failure leaves its message in m_error and tells
 * the user.
 */
#include "report/Report.h"

#include "data/Koneksi.h"
#include "report/PreviewWindow.h"
#include "report/SelectionFormula.h"
#include "report/SlipRenderer.h"
#include "report/SlipSource.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

namespace report {

namespace {
// Everything a run to a printer or a PDF file needs. Members go in reverse
// order: the source before the connection it reads.
struct ReportRun {
    ReportTemplate templ;
    std::unique_ptr<data::Koneksi> cn;
    SlipSource source;
    // Declared after templ so that it is built from an already constructed member.
    SlipRenderer renderer{templ};
    QPrinter printer{QPrinter::HighResolution};
    int pages = 0;
    QString error;

    // A printer whose output is a PDF file, as the print dialog can choose, goes through savePdf
    // to that file; any other is rendered directly. A negative count means failure, with the
    // reason in error.
    int draw(QPrinter *target)
    {
        pages = SlipRenderer::writesPdfFile(*target) ? renderer.savePdf(target->outputFileName(), *target, source, &error)
                                                     : renderer.render(target, source, &error);
        return pages;
    }
};
} // namespace

// m_window may be null; start() checks it before using its screen.
Report::Report(QWidget *window) : QObject(window), m_window(window) {}

Report::~Report() = default;

void Report::setReportFileName(const QString &path)
{
    m_fileName = path;
    // Dropping the cached template makes the next run load the new file.
    m_template.reset();
}

PreviewWindow *Report::previewWindow() const
{
    return m_preview.data();
}

void Report::reload()
{
    m_template.reset();
}

void Report::setAction(qint16 action)
{
    m_action = action;
    // Only Run acts at once; any other value is just stored.
    if (action == Run)
        start();
}

// Always returns false, so callers can end with return fail(...).
bool Report::fail(const QString &message, bool critical)
{
    m_error = message;
    if (critical)
        ui::laporGagalBuka(m_window, message);
    else
        ui::message(m_window, message, QString(), ui::Icon::Exclamation);
    return false;
}

const ReportTemplate *Report::templateForRun()
{
    // On an empty name or a failed load, nothing is cached and m_error holds the reason, so the
    // next run tries again.
    if (!m_template) {
        auto t = std::make_unique<ReportTemplate>();
        if (m_fileName.isEmpty()) {
            m_error = tr("Template laporan belum ditentukan.");
            return nullptr;
        }
        if (!t->load(m_fileName, &m_error))
            return nullptr;
        m_template = std::move(t);
    }
    return m_template.get();
}

bool Report::start()
{
    m_error.clear();
    // The formula is checked before the template is loaded or a connection is opened.
    const SelectionFormula formula = SelectionFormula::parse(m_formula);
    if (!formula.isValid())
        return fail(formula.errorMessage());
    const ReportTemplate *templ = templateForRun();
    if (!templ)
        return fail(m_error);
    if (m_destination == PdfFile && m_outputFileName.isEmpty())
        return fail(tr("Nama file PDF untuk laporan belum ditentukan."));

    QString why;
    std::unique_ptr<data::Koneksi> cn = data::BukaKoneksi(&why);
    if (!cn)
        return fail(why, true);
    const QString path = cn->path();
    // Rows that cannot be read are told as every failed read is; rows gone
    // since they were identified, as such.
    auto gagalBaca = [&](const SlipSource &source, const QString &lainnya) {
        // Checked in this order: deleted rows first; then a source without a read error gets the
        // caller's message, which is empty when opening failed; otherwise the read failure is
        // reported.
        if (source.berubah())
            return fail(tr("Laporan tidak dapat dibuat:\n%1").arg(SlipIndex::pesanBerubah()));
        if (source.lastError().ok())
            return fail(lainnya);
        m_error = ui::pesanGagalBacaLanjut(path, source.lastError());
        ui::laporGagalBacaLanjut(m_window, path, source.lastError());
        return false;
    };

    if (m_destination == Preview) {
        // The window takes the connection; it identifies the rows now and
        // reads each page's rows when it draws it.
        auto *preview = new PreviewWindow(m_window);
        data::DbError unreadable;
        // On success the window owns the connection. On failure it is deleted, and an
        // unreadable-rows error takes priority over why.
        if (!preview->open(*templ, m_fileName, std::move(cn), formula, &why, &unreadable)) {
            delete preview;
            if (!unreadable.ok()) {
                m_error = ui::pesanGagalBacaLanjut(path, unreadable);
                ui::laporGagalBacaLanjut(m_window, path, unreadable);
                return false;
            }
            return fail(why);
        }
        // Takes 80% of the available screen area, e.g. 1920x1040 gives 1536x832, and only when the
        // calling window is shown.
        if (m_window && m_window->window()->isVisible() && m_window->screen())
            preview->resize(m_window->screen()->availableSize() * 0.8);
        preview->setWindowModality(Qt::WindowModal);
        preview->show();
        m_preview = preview;
        m_lastRows = preview->rowCount();
        m_lastPages = preview->pageCount();
        return true;
    }

    auto run = std::make_unique<ReportRun>();
    run->templ = *templ;
    run->cn = std::move(cn);
    // The page is set up before prepare(), which checks the slips against this printer's page.
    run->renderer.setUpPage(&run->printer);
    run->printer.setDocName(QFileInfo(m_fileName).completeBaseName());
    run->printer.setCreator(QCoreApplication::applicationName());
    if (m_destination == PdfFile)
        run->printer.setOutputFormat(QPrinter::PdfFormat);
    // A template whose slips do not fit is told before any output is made.
    if (!run->renderer.prepare(&run->printer, &why))
        return fail(misfitMessage(m_fileName, why));

    if (m_destination == PdfFile) {
        if (!run->source.open(*run->cn, formula))
            return gagalBaca(run->source, QString());
        m_lastRows = run->source.count();
        run->pages = run->renderer.savePdf(m_outputFileName, run->printer, run->source, &run->error);
        if (run->pages < 0)
            return gagalBaca(run->source, run->error);
    } else {
        QPrintDialog dialog(&run->printer, m_window);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Checked again because the dialog may have changed the paper.
        if (!run->renderer.prepare(&run->printer, &why)) // the paper chosen there
            return fail(misfitMessage(m_fileName, why));
        // The rows are identified once the printer is chosen: the report
        // prints the table as it is when printing starts.
        if (!run->source.open(*run->cn, formula))
            return gagalBaca(run->source, QString());
        m_lastRows = run->source.count();
        // Goes through draw() because the dialog may have redirected the output to a PDF file.
        if (run->draw(&run->printer) < 0)
            return gagalBaca(run->source, SlipRenderer::writesPdfFile(run->printer)
                                              ? run->error
                                              : tr("Laporan tidak dapat dicetak:\n%1").arg(run->error));
    }
    // m_lastRows is set as soon as the rows are identified, but m_lastPages only after output
    // succeeded.
    m_lastPages = run->pages;
    return true;
}

} // namespace report
