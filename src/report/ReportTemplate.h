#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace report {

// A line of free text with places for values: {Column} (a column of
// Gaji_Pegawai), and on the page footer {halaman} and {jumlah_halaman}.
struct TextPiece {
    enum Kind { Literal, Column, Page, PageCount };
    Kind kind = Literal;
    QString literal;
    int column = -1; // index in Gaji_Pegawai's column list
};
using TextLine = QVector<TextPiece>;

// A labelled value: the label and the index of a column of Gaji_Pegawai.
struct LabelledColumn {
    QString label;
    int column = -1;
};

// One thing at the top of a slip, in file order.
struct HeaderItem {
    enum Kind { Title, Subtitle, Text, Field };
    Kind kind = Text;
    TextLine text;       // Title, Subtitle, Text
    LabelledColumn field; // Field
};

// A block of amounts: a heading, its rows and an optional sum line.
struct Section {
    QString title;
    int column = 1; // the slip's column it stands in (1-based)
    QList<LabelledColumn> rows;
    bool hasSum = false;
    LabelledColumn sum;
};

// The report template, read from a text file (see reports/GajiKaryawan.rpt
// for the format). It holds no widget or printer type, so it can be read and
// checked without a window.
struct ReportTemplate {
    enum class Align { Left, Centre, Right };

    // [halaman]
    QString paperName = QStringLiteral("A4");
    QSizeF paperMm{210, 297};
    bool landscape = false;
    double marginMm = 12;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontPt = 8.5;
    double gapMm = 6;
    bool frame = true;
    TextLine footer;
    QString emptyText;

    // [kepala]
    QList<HeaderItem> header;
    Align headerAlign = Align::Left;
    int fieldColumns = 2;

    // [bagian] ..., [total]
    QList<Section> sections;
    QList<LabelledColumn> totals;

    // How many columns the sections stand in (at least 1).
    int columnCount() const;

    // Reads a template from its text. On a fault returns false and says in
    // `error` which line holds what problem ("baris 12: ...").
    bool parse(const QString &text, QString *error);

    // Reads the template file. On a fault returns false with a message that
    // names the file and the problem.
    bool load(const QString &path, QString *error);
};

// The text of a line with the values of one payroll row (its 25 columns in
// table order), and the page number and page count for a footer.
QString expandLine(const TextLine &line, const QStringList &row, int page = 0, int pageCount = 0);

// The known paper names and their sizes in millimetres (portrait).
QStringList paperNames();

} // namespace report
