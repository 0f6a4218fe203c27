#include "report/Report.h"

#include "data/Koneksi.h"
#include "report/SelectionFormula.h"
#include "report/SlipRenderer.h"
#include "report/SlipSource.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

namespace report {

namespace {
// Everything one run needs, alive as long as its output: for a preview as
// long as the preview window (whose child it becomes), which draws the pages
// again whenever the user changes the page set-up. Members go in reverse
// order: the source before the connection it reads.
struct ReportRun : QObject {
    ReportTemplate templ;
    std::unique_ptr<data::Koneksi> cn;
    SlipSource source;
    SlipRenderer renderer{templ};
    QPrinter printer{QPrinter::HighResolution};
    int pages = 0;
    QString error;

    int draw(QPrinter *target)
    {
        pages = renderer.render(target, source, &error);
        return pages;
    }
};
} // namespace

Report::Report(QWidget *window) : QObject(window), m_window(window) {}

Report::~Report() = default;

void Report::setReportFileName(const QString &path)
{
    m_fileName = path;
    m_template.reset();
}

void Report::reload()
{
    m_template.reset();
}

void Report::setAction(qint16 action)
{
    m_action = action;
    if (action == Run)
        start();
}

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
    const SelectionFormula formula = SelectionFormula::parse(m_formula);
    if (!formula.isValid())
        return fail(formula.errorMessage());
    const ReportTemplate *templ = templateForRun();
    if (!templ)
        return fail(m_error);
    if (m_destination == PdfFile && m_outputFileName.isEmpty())
        return fail(tr("Nama file PDF untuk laporan belum ditentukan."));

    auto run = std::make_unique<ReportRun>();
    run->templ = *templ;
    QString why;
    run->cn = data::BukaKoneksi(&why);
    if (!run->cn)
        return fail(why, true);
    if (!run->source.open(*run->cn, formula))
        return fail(tr("Data gaji tidak dapat dibaca:\n%1").arg(run->source.lastError().description));
    m_lastRows = run->source.count();
    run->renderer.setUpPage(&run->printer);
    run->printer.setDocName(QFileInfo(m_fileName).completeBaseName());
    run->printer.setCreator(QCoreApplication::applicationName());

    switch (m_destination) {
    case PdfFile: {
        run->printer.setOutputFormat(QPrinter::PdfFormat);
        run->printer.setOutputFileName(m_outputFileName);
        if (run->draw(&run->printer) < 0)
            return fail(tr("Laporan tidak dapat dibuat:\n%1\n\n%2").arg(QDir::toNativeSeparators(m_outputFileName), run->error));
        m_lastPages = run->pages;
        break;
    }
    case Printer: {
        QPrintDialog dialog(&run->printer, m_window);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (run->draw(&run->printer) < 0)
            return fail(tr("Laporan tidak dapat dicetak:\n%1").arg(run->error));
        m_lastPages = run->pages;
        break;
    }
    case Preview:
    default: {
        auto *dialog = new QPrintPreviewDialog(&run->printer, m_window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(tr("Pratinjau Laporan - %1").arg(QFileInfo(m_fileName).fileName()));
        // The preview widget, made with the dialog, goes before the run does.
        ReportRun *r = run.release();
        r->setParent(dialog);
        QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [r](QPrinter *p) { r->draw(p); });
        m_preview = dialog;
        if (m_window && m_window->window()->isVisible())
            dialog->resize(m_window->screen() ? m_window->screen()->availableSize() * 0.8 : QSize(900, 700));
        dialog->open(); // draws the pages
        if (r->pages < 0) {
            dialog->close();
            return fail(tr("Laporan tidak dapat dibuat:\n%1").arg(r->error));
        }
        m_lastPages = r->pages;
        break;
    }
    }
    return true;
}

} // namespace report
