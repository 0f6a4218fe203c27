#pragma once

#include "report/ReportTemplate.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace report {

class PreviewWindow;

// The report component: prints the salary slips of the template file for the
// rows of Gaji_Pegawai that its selection formula selects. It reads the
// database itself (its own connection to Gaji.mdb in the program folder, for
// each run) and tells every problem in a message box, never by a crash.
//
// A run: set selectionFormula, set destination, call reload() to have the
// template read afresh, then set action to Run (1), which starts the report.
class Report : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString reportFileName READ reportFileName WRITE setReportFileName)
    Q_PROPERTY(QString selectionFormula READ selectionFormula WRITE setSelectionFormula)
    Q_PROPERTY(qint32 destination READ destination WRITE setDestination)
    Q_PROPERTY(QString outputFileName READ outputFileName WRITE setOutputFileName)
    Q_PROPERTY(qint16 action READ action WRITE setAction)

public:
    // Where a run goes.
    enum Destination : qint32 {
        Printer = 0, // the print dialog, then the printer chosen there
        PdfFile = 1, // straight into the PDF file outputFileName, no window
        Preview = 2, // the preview window (pages, zoom; print or save as PDF from there)
    };
    Q_ENUM(Destination)

    // Writing Run to the action property starts a run.
    enum Action : qint16 {
        NoAction = 0,
        Run = 1,
    };
    Q_ENUM(Action)

    // `window` is the window the report belongs to: the parent of its
    // preview window and of its message boxes.
    explicit Report(QWidget *window);
    ~Report() override;

    QString reportFileName() const { return m_fileName; }
    void setReportFileName(const QString &path);

    QString selectionFormula() const { return m_formula; }
    void setSelectionFormula(const QString &formula) { m_formula = formula; }

    qint32 destination() const { return m_destination; }
    void setDestination(qint32 destination) { m_destination = destination; }

    QString outputFileName() const { return m_outputFileName; }
    void setOutputFileName(const QString &path) { m_outputFileName = path; }

    qint16 action() const { return m_action; }
    // Keeps the value; Run (1) starts the report at once.
    void setAction(qint16 action);

    // Forgets the template read by an earlier run, so that the next run reads
    // the file again (and sees what was edited in it meanwhile).
    Q_INVOKABLE void reload();

    // Runs the report to its destination. False when it could not: the
    // message box has told the user, and errorString() holds the same text.
    bool start();

    QString errorString() const { return m_error; }
    // Rows and pages of the last run that succeeded (for a preview: as laid
    // out for the template's paper).
    int lastRowCount() const { return m_lastRows; }
    int lastPageCount() const { return m_lastPages; }
    // The preview window of the last run, while it is open.
    PreviewWindow *previewWindow() const;

private:
    bool fail(const QString &message, bool critical = false);
    const ReportTemplate *templateForRun();

    QPointer<QWidget> m_window;
    QString m_fileName;
    QString m_formula;
    qint32 m_destination = Preview;
    QString m_outputFileName;
    qint16 m_action = NoAction;
    std::unique_ptr<ReportTemplate> m_template; // read by the first run after reload()
    QString m_error;
    int m_lastRows = 0;
    int m_lastPages = 0;
    QPointer<PreviewWindow> m_preview;
};

} // namespace report
