// The report's selection formula: parsing into bound comparisons, and the
// rows it selects from Gaji_Pegawai (compared as text, sorted for printing).
#include "Fixture.h"

#include "app/Jam.h"
#include "data/Koneksi.h"
#include "report/AmountFormat.h"
#include "report/SelectionFormula.h"
#include "report/SlipIndex.h"
#include "report/SlipSource.h"

#include <QElapsedTimer>

using namespace report;

namespace {
// The formula the printing window builds from its two combos.
QString cetakFormula(const QString &first, const QString &last)
{
    // The quote before "and" and the quote after it have no blank between them, so the parser has
    // to accept "and" right after a closing quote. A quote inside first or last breaks the
    // formula: with first "O'Brien", the text opened at character 26 closes at 28 and "Brien" is
    // left over at 29.
    return QStringLiteral("{ Gaji_Pegawai.NoInduk}>='") + first + QStringLiteral("'") + QStringLiteral("and")
           + QStringLiteral("{Gaji_Pegawai.NoInduk}<='") + last + QStringLiteral("'");
}

// Builds the 25 values of one Gaji_Pegawai row: the number, the date, the name and then 22
// amounts. This matches the checks that row.size() is 25, that row.at(3) is "1000" and that
// row.at(24) is "22000".
QVariantList payrollRow(const QString &noInduk, const QString &tanggal, const QString &nama = QStringLiteral("N"))
{
    QVariantList v{noInduk, tanggal, nama};
    // Twenty-two amounts, each a distinct multiple of 1000: i = 0 gives "1000" at index 3 and i =
    // 21 gives "22000" at index 24, so a misplaced column shows up as a wrong number.
    for (int i = 0; i < 22; ++i)
        v << QString::number(1000 * (i + 1));
    return v;
}
} // namespace

// Covers the path from formula text to report rows: SelectionFormula::parse gives a where clause
// with ? placeholders plus its bound values. SlipSource and SlipIndex run it on a connection from
// data::BukaKoneksi. The amount and date formatters shape what is printed.
class TestSelectionFormula : public QObject
{
    Q_OBJECT

private slots:
    // Two-digit payroll years are placed relative to today.
    void init() { app::setSekarang(QDateTime(QDate(2026, 12, 12), QTime(9, 0))); }
    // Passes a null QDateTime after every test, so a clock that init or a single test set is not
    // left in place for the next test.
    void cleanup() { app::setSekarang(QDateTime()); }

    // Each row gives a formula, the where clause expected with one ? per text and the bound values
    // in that same order, compared as strings.
    void parses_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("values");

        // The glued "'and{" from cetakFormula still reads as the word "and" between two
        // comparisons.
        QTest::newRow("as Cetak builds it") << cetakFormula("0123", "0456")
                                            << "([NoInduk] >= ? and [NoInduk] <= ?)" << QStringList{"0123", "0456"};
        // Empty combos still give two comparisons bound to empty texts, not an empty where clause,
        // so only a row whose number is the empty text matches.
        QTest::newRow("Cetak with empty combos") << cetakFormula("", "")
                                                 << "([NoInduk] >= ? and [NoInduk] <= ?)" << QStringList{"", ""};
        // Only an empty or all-blank formula yields an empty where clause with no values.
        QTest::newRow("empty formula selects every row") << "" << "" << QStringList{};
        QTest::newRow("blanks only") << "  \t " << "" << QStringList{};
        // A doubled quote inside a text stands for one quote in the bound value.
        QTest::newRow("doubled quote") << "{Gaji_Pegawai.NamaPegawai} = 'O''Brien'"
                                       << "[NamaPegawai] = ?" << QStringList{"O'Brien"};
        QTest::newRow("double-quoted text") << "{NoInduk}<>\"a\"\"b\"" << "[NoInduk] <> ?" << QStringList{"a\"b"};
        QTest::newRow("a quote of the other kind inside") << "{NoInduk}='it\"s'" << "[NoInduk] = ?" << QStringList{"it\"s"};
        // Blanks inside the braces, a lower-case table and column name, and an upper-case AND are
        // all accepted, and the column comes out in the spelling [NoInduk].
        QTest::newRow("blanks in the braces, any case")
            << "{  gaji_pegawai.noinduk  } < 'x' AND {Tanggal}>'1'" << "([NoInduk] < ? and [Tanggal] > ?)"
            << QStringList{"x", "1"};
        // Without parentheses, "and" groups first, so the last two comparisons form one inner
        // group.
        QTest::newRow("and binds tighter than or")
            << "{NoInduk}='a' or {NoInduk}='b' and {Tanggal}='c'"
            << "([NoInduk] = ? or ([NoInduk] = ? and [Tanggal] = ?))" << QStringList{"a", "b", "c"};
        QTest::newRow("parentheses")
            << "({NoInduk}='a' or {NoInduk}='b') and {Tanggal}='c'"
            << "(([NoInduk] = ? or [NoInduk] = ?) and [Tanggal] = ?)" << QStringList{"a", "b", "c"};
        // With the text on the left the comparison is turned round: '5' <= {NoInduk} means the
        // column is at least '5', so it is written as [NoInduk] >= ?.
        QTest::newRow("text on the left mirrors the operator")
            << "'5' <= {NoInduk}" << "[NoInduk] >= ?" << QStringList{"5"};
        // What looks like SQL inside a text is only a text to compare with.
        QTest::newRow("SQL inside a text stays a value")
            << "{NoInduk} = 'x'' or ''1''=''1'' --'" << "[NoInduk] = ?" << QStringList{"x' or '1'='1' --"};
        // A semicolon inside quotes is just part of the value, so the where clause holds a single
        // placeholder.
        QTest::newRow("semicolon inside a text") << "{NoInduk}='; drop table Gaji_Pegawai'"
                                                 << "[NoInduk] = ?" << QStringList{"; drop table Gaji_Pegawai"};
    }
    void parses()
    {
        QFETCH(QString, formula);
        QFETCH(QString, where);
        QFETCH(QStringList, values);
        const SelectionFormula f = SelectionFormula::parse(formula);
        // On failure, errorMessage explains why, which keeps a failing data row readable.
        QVERIFY2(f.isValid(), qPrintable(f.errorMessage()));
        QCOMPARE(f.whereClause(), where);
        QStringList got;
        for (const QVariant &v : f.values())
            got << v.toString();
        QCOMPARE(got, values);
    }

    // The position is 1-based and points at the character where reading stopped.
    void refusesWithAClearProblem_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("position");

        // A number with a quote in a combo breaks the formula Cetak builds.
        QTest::newRow("unpaired quote from a combo") << cetakFormula("O'Brien", "Z") << "sisa rumus tidak dimengerti" << 29;
        // Position 13 is the opening quote, so an unclosed text is reported where it began rather
        // than at the end of the formula.
        QTest::newRow("text not closed") << "{NoInduk} = 'abc" << "teks tidak ditutup" << 13;
        // Without "}", the name stops at the blank before ">=", and the error is placed at ">",
        // character 24.
        QTest::newRow("brace not closed") << "{ Gaji_Pegawai.NoInduk >= '1'" << "\"{\" tidak ditutup" << 24;
        // Position 2 is where the name starts inside the braces, so unknown column and unknown
        // table errors point at the name, not at the brace.
        QTest::newRow("unknown column") << "{Gaji_Pegawai.Gaji} = '1'" << "kolom \"Gaji\" tidak ada" << 2;
        QTest::newRow("other table") << "{DataPegawai.Nama} = 'x'" << "tabel \"DataPegawai\" tidak dikenal" << 2;
        // Position 3 is the "}" found where a name should begin.
        QTest::newRow("empty braces") << "{ } = 'x'" << "nama kolom diharapkan" << 3;
        QTest::newRow("no operator") << "{NoInduk} 'x'" << "pembanding" << 11;
        // A "!" at 11 is reported on its own, so "!=" is not a form of "<>".
        QTest::newRow("unknown operator") << "{NoInduk} != 'x'" << "bukan \"!\"" << 11;
        // Position 14 is the "1" of 10: comparisons only take quoted texts.
        QTest::newRow("number without quotes") << "{NoInduk} >= 10" << "teks bertanda petik" << 14;
        // The formula is 12 characters long, so position 13 is one past its end. Running out of
        // input is placed just after the last character.
        QTest::newRow("ends after operator") << "{NoInduk} >=" << "berhenti di tengah" << 13;
        // Both these refusals point at character 1, the start of the comparison.
        QTest::newRow("two columns") << "{NoInduk} = {Tanggal}" << "dua kolom" << 1;
        QTest::newRow("two texts") << "'a' = 'a'" << "dua teks" << 1;
        QTest::newRow("bare word") << "NoInduk = '1'" << "kata \"NoInduk\" tidak dikenal" << 1;
        // A trailing "and" runs past the 17 characters, so it too is placed one past the end.
        QTest::newRow("dangling and") << "{NoInduk}='1' and" << "berhenti di tengah" << 18;
        // An unclosed "(" is reported at the parenthesis itself.
        QTest::newRow("open parenthesis") << "({NoInduk}='1'" << "\"(\" tidak ditutup" << 1;
        QTest::newRow("stray close parenthesis") << "{NoInduk}='1')" << "tanpa kurung buka" << 14;
        // The parse stops at the ";" (character 14) and reports what follows as leftover text, so
        // no second statement can follow a formula.
        QTest::newRow("trailing statement") << "{NoInduk}='1'; delete from Gaji_Pegawai" << "sisa rumus" << 14;
        // "andy" is not taken as "and": the word has to end there, so the leftover starts at the
        // "a", character 14.
        QTest::newRow("and glued to a word") << "{NoInduk}='1'andy{NoInduk}='2'" << "sisa rumus" << 14;
    }
    void refusesWithAClearProblem()
    {
        QFETCH(QString, formula);
        QFETCH(QString, problem);
        QFETCH(int, position);
        const SelectionFormula f = SelectionFormula::parse(formula);
        QVERIFY(!f.isValid());
        QVERIFY2(f.errorString().contains(problem), qPrintable(f.errorString()));
        QCOMPARE(f.errorPosition(), position);
        // A refused formula gives no partial where clause or values that a caller could still run.
        QVERIFY(f.whereClause().isEmpty());
        QVERIFY(f.values().isEmpty());
        // The message names the problem, where it is and the formula.
        QVERIFY(f.errorMessage().contains(f.errorString()));
        QVERIFY(f.errorMessage().contains(QStringLiteral("karakter ke-%1").arg(position)));
        QVERIFY(f.errorMessage().contains(formula));
    }

    void deepNestingIsRefusedNotOverflowed()
    {
        // 5000 nested pairs around one comparison; the parse has to report excess depth and must
        // not recurse until the stack runs out.
        const QString formula = QString(5000, QLatin1Char('(')) + QStringLiteral("{NoInduk}='1'") + QString(5000, QLatin1Char(')'));
        const SelectionFormula f = SelectionFormula::parse(formula);
        QVERIFY(!f.isValid());
        QVERIFY(f.errorString().contains(QStringLiteral("terlalu dalam")));
    }

    // Several rows per number; numbers that sort differently as text and as
    // numbers; a row whose number is the empty text.
    void selectsRowsComparedAsText_data()
    {
        // The fixture rows are compared as text, so "10" comes before "2" and "20" comes after
        // "2".
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("rows"); // "NoInduk Tanggal", in printing order

        // As text "2" is greater than "10", so the range from 2 to 10 is empty.
        QTest::newRow("2 to 10 selects nothing") << cetakFormula("2", "10") << QStringList{};
        // As text, "1" <= "10" <= "2" while "20" > "2". Within one number the dates sort by the
        // day they name: 1/05/04 (January 5) comes before 2/01/04, which comes before 12/01/04.
        QTest::newRow("1 to 2: 1, 10, then 2, all rows of each")
            << cetakFormula("1", "2")
            << QStringList{"1 1/05/04", "1 2/01/04", "1 12/01/04", "10 3/01/04", "10 3/02/04", "2 6/30/99"};
        QTest::newRow("one number, both ends included") << cetakFormula("10", "10")
                                                        << QStringList{"10 3/01/04", "10 3/02/04"};
        // Both bounds are the empty text, so only the row whose NoInduk is exactly "" matches.
        QTest::newRow("empty combos: the row without a number") << cetakFormula("", "") << QStringList{" 1/01/04"};
        QTest::newRow("empty first, last 2: every row up to 2")
            << cetakFormula("", "2")
            << QStringList{" 1/01/04", "1 1/05/04", "1 2/01/04", "1 12/01/04", "10 3/01/04", "10 3/02/04", "2 6/30/99"};
        // The empty last bound sorts before "20", so no row can lie between them.
        QTest::newRow("first 20, last empty: nothing") << cetakFormula("20", "") << QStringList{};
        QTest::newRow("first greater than last") << cetakFormula("3", "1") << QStringList{};
        // With no formula every row is read, including the undated "3 xx" and the number holding a
        // quote.
        QTest::newRow("every row")
            << QString() << QStringList{" 1/01/04", "1 1/05/04", "1 2/01/04", "1 12/01/04", "10 3/01/04", "10 3/02/04",
                                        "2 6/30/99", "20 1/01/04", "3 xx", "O'Brien 1/01/04"};
        QTest::newRow("a quote bound as a value") << "{NoInduk}='O''Brien'" << QStringList{"O'Brien 1/01/04"};
        // "3" <= "O'Brien" <= "Z" as text, while "20" is below "3" and drops out.
        QTest::newRow("lower case sorts after digits and capitals") << cetakFormula("3", "Z")
                                                                    << QStringList{"3 xx", "O'Brien 1/01/04"};
        QTest::newRow("or of two numbers") << "{NoInduk}='20' or {NoInduk} = '2'" << QStringList{"2 6/30/99", "20 1/01/04"};
        // The doubled quotes make the value the literal text 1' or '1'='1, which no NoInduk
        // equals.
        QTest::newRow("a text that looks like SQL selects nothing")
            << "{NoInduk}='1'' or ''1''=''1'" << QStringList{};
    }
    // Each row is checked three ways: read through SlipSource, read again after rewind, and read
    // in pages through SlipIndex.
    void selectsRowsComparedAsText()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, rows);

        fixture::Database db;
        // Inserted out of order: the report sorts by number, then by date.
        for (const auto &[no, tgl] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"10", "3/02/04"}, {"2", "6/30/99"}, {"1", "12/01/04"}, {"3", "xx"}, {"1", "1/05/04"},
                 {"20", "1/01/04"}, {"10", "3/01/04"}, {"1", "2/01/04"}, {"O'Brien", "1/01/04"}, {"", "1/01/04"}})
            QVERIFY(db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow(QLatin1String(no), QLatin1String(tgl))));

        auto cn = data::BukaKoneksi();
        QVERIFY(cn);
        const SelectionFormula f = SelectionFormula::parse(formula);
        QVERIFY2(f.isValid(), qPrintable(f.errorMessage()));
        SlipSource source;
        QVERIFY2(source.open(*cn, f), qPrintable(source.lastError().description));
        // The count is known before any row is read and equals the number of rows next then
        // yields.
        QCOMPARE(source.count(), rows.size());
        QStringList got;
        QStringList row;
        while (source.next(&row)) {
            // Every row carries all 25 columns that payrollRow wrote.
            QCOMPARE(row.size(), 25);
            got << row.at(0) + QLatin1Char(' ') + row.at(1);
        }
        // A next that returns false at the end must not leave an error behind.
        QVERIFY(source.lastError().ok());
        QCOMPARE(got, rows);

        // Reading again gives the same rows.
        QVERIFY(source.rewind());
        int again = 0;
        while (source.next(&row))
            ++again;
        QCOMPARE(again, rows.size());

        // The preview's index finds the same rows in the same order, read a
        // page of two at a time.
        auto cn2 = data::BukaKoneksi();
        SlipIndex index;
        QVERIFY2(index.open(*cn2, f), qPrintable(index.lastError().description));
        QCOMPARE(index.count(), rows.size());
        QStringList paged;
        QVector<QStringList> page;
        // Pages of two over seven rows: the last page holds just one row.
        for (int first = 0; first < index.count(); first += 2) {
            QVERIFY2(index.rows(first, 2, &page), qPrintable(index.lastError().description));
            for (const QStringList &r : page) {
                QCOMPARE(r.size(), 25);
                paged << r.at(0) + QLatin1Char(' ') + r.at(1);
            }
        }
        QCOMPARE(paged, rows);
        // Asking for a page that starts at count succeeds with an empty page; it is not an error.
        QVERIFY(index.rows(index.count(), 2, &page) && page.isEmpty());
    }

    // The index fixes which rows the report holds when it opens and holds no
    // read after that: another window writes unhindered and the log is folded
    // back and truncated between two pages. Each page reads its rows as they
    // are then; a row gone since (or another row under its rowid) is told.
    void theIndexHoldsItsRowsAndReadsThemAsTheyAreNow()
    {
        fixture::Database db;
        // Six rows numbered 0 to 5, named "Nama 0" to "Nama 5", with rowids 1 to 6 in the order
        // inserted.
        for (int i = 0; i < 6; ++i)
            QVERIFY(db.insert(QStringLiteral("Gaji_Pegawai"),
                              payrollRow(QString::number(i), QStringLiteral("1/01/04"), QStringLiteral("Nama %1").arg(i))));
        auto cn = data::BukaKoneksi();
        SlipIndex index;
        // "1" to "4" selects the four rows numbered 1, 2, 3 and 4.
        QVERIFY(index.open(*cn, SelectionFormula::parse(cetakFormula("1", "4"))));
        QCOMPARE(index.count(), 4);
        QVector<QStringList> rows;
        QVERIFY(index.rows(0, 2, &rows));
        const auto names = [&] {
            QStringList n;
            for (const QStringList &r : rows)
                n << r.at(2);
            return n;
        };
        QCOMPARE(names(), (QStringList{"Nama 1", "Nama 2"}));

        // Another window renames and adds rows meanwhile, unhindered.
        QElapsedTimer t;
        t.start();
        // These writes finishing within two seconds show that the open index holds no lock that
        // makes the writer wait.
        QVERIFY(db.exec(QStringLiteral("update Gaji_Pegawai set NamaPegawai = 'Baru' where NoInduk = '3'")));
        QVERIFY(db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow(QStringLiteral("25"), QStringLiteral("1/01/04"))));
        QVERIFY(t.elapsed() < 2000);
        // SQLite's wal_checkpoint returns a row whose first column is 1 when the checkpoint was
        // blocked; 0 means no open reader kept the log from being folded back and truncated.
        const QList<QVariantList> c = db.rows(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        QCOMPARE(c.value(0).value(0).toInt(), 0); // not busy

        // The next page: the rows identified, as they are now.
        QVERIFY2(index.rows(2, 2, &rows), qPrintable(index.lastError().description));
        // Rows 3 and 4 are read as they are now, so the rename shows. Row "25" was added after the
        // index opened and is not among its rows.
        QCOMPARE(names(), (QStringList{"Baru", "Nama 4"}));
        QVERIFY(!index.berubah());

        // A row deleted since: its page says so; the others still read.
        QVERIFY(db.exec(QStringLiteral("delete from Gaji_Pegawai where NoInduk = '2'")));
        // Page 0 holds row 2, which has been deleted, so the whole page fails, berubah turns true
        // and the page comes back empty with the pesanBerubah message.
        QVERIFY(!index.rows(0, 2, &rows));
        QVERIFY(index.berubah());
        QCOMPARE(index.lastError().description, SlipIndex::pesanBerubah());
        QVERIFY(rows.isEmpty());
        // The following page still reads, and berubah is false again: it reflects only the last
        // read.
        QVERIFY(index.rows(2, 2, &rows) && !index.berubah());

        // The last row of the table deleted and another stored: it gets the
        // same rowid, but it is not the row the report holds.
        QVERIFY(db.exec(QStringLiteral("delete from Gaji_Pegawai where NoInduk in ('4', '5', '25')")));
        QVERIFY(db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow(QStringLiteral("4"), QStringLiteral("2/01/04"))));
        QCOMPARE(db.rows(QStringLiteral("select rowid from Gaji_Pegawai where NoInduk = '4'")).value(0).value(0).toInt(), 5);
        // Position 3 was row 4 under rowid 5; the new row under that rowid is still reported as
        // changed.
        QVERIFY(!index.rows(3, 1, &rows));
        QVERIFY(index.berubah());

        // Opened again, it holds the table as it is now.
        index.close();
        QVERIFY(index.open(*cn, SelectionFormula::parse(cetakFormula("1", "4"))));
        QVERIFY(index.rows(0, 9, &rows));
        // Reopened, the range holds rows 1, 3 and the new 4, whose name is the default "N". A page
        // of nine returns only those three rows.
        QCOMPARE(names(), (QStringList{"Nama 1", "Baru", "N"}));
    }

    void rowValuesComeInTableOrderWithNullAsEmpty()
    {
        fixture::Database db;
        QVariantList v = payrollRow(QStringLiteral("7"), QStringLiteral("5/08/04"), QStringLiteral("Budi"));
        v[10] = QVariant(); // Premi
        // The Premi column (index 10) is stored as NULL.
        QVERIFY(db.insert(QStringLiteral("Gaji_Pegawai"), v));
        auto cn = data::BukaKoneksi();
        SlipSource source;
        QVERIFY(source.open(*cn, SelectionFormula::parse(QString())));
        QStringList row;
        QVERIFY(source.next(&row));
        QCOMPARE(row.at(2), QStringLiteral("Budi"));
        QCOMPARE(row.at(3), QStringLiteral("1000"));
        // The NULL comes back as an empty string, and the other columns keep their table
        // positions.
        QCOMPARE(row.at(10), QString());
        QCOMPARE(row.at(24), QStringLiteral("22000"));
        QVERIFY(!source.next(&row));
    }

    void statementsHoldNoFormulaText()
    {
        // In cetakFormula the doubled quote closes nothing, so the bound value is the text A' or
        // 1=1 -- and the formula parses as valid.
        const SelectionFormula f = SelectionFormula::parse(cetakFormula("A'' or 1=1 --", "Z"));
        QVERIFY(f.isValid());
        for (const QString &sql : {SlipIndex::idStatement(f)}) {
            // The statement must hold only placeholders; neither the value nor any quote from the
            // formula may appear in the SQL text.
            QVERIFY2(!sql.contains(QLatin1String("1=1")), qPrintable(sql));
            QVERIFY2(!sql.contains(QLatin1Char('\'')), qPrintable(sql));
            QVERIFY2(sql.contains(QLatin1String("where ([NoInduk] >= ? and [NoInduk] <= ?)")), qPrintable(sql));
        }
    }

    // Stored amounts are printed with "." between thousands and "," before the fraction. Text that
    // cannot be read as one number comes back as stored.
    void amountsPrintTheIndonesianWay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        QTest::newRow("millions") << "1860000" << "1.860.000";
        QTest::newRow("below a thousand") << "900" << "900";
        QTest::newRow("exactly a thousand") << "1000" << "1.000";
        QTest::newRow("six digits") << "100000" << "100.000";
        QTest::newRow("zero") << "0" << "0";
        // An empty amount prints as 0, not as an empty cell.
        QTest::newRow("empty counts 0") << "" << "0";
        // A point or a comma is taken as the decimal separator, and both print as ",".
        QTest::newRow("fraction with a point") << "222222.06" << "222.222,06";
        QTest::newRow("fraction with a comma") << "1530863,08" << "1.530.863,08";
        QTest::newRow("negative") << "-35000" << "-35.000";
        QTest::newRow("leading zeros dropped") << "0050000" << "50.000";
        QTest::newRow("small fraction") << "0.5" << "0,5";
        QTest::newRow("blanks around") << " 1500 " << "1.500";
        QTest::newRow("exponent form as stored") << "1E+15" << "1E+15";
        QTest::newRow("letters as stored") << "abc" << "abc";
        // A second separator makes the text unreadable as a number, so it is printed unchanged.
        QTest::newRow("two separators as stored") << "1.000.000" << "1.000.000";
        QTest::newRow("bare point as stored") << "12." << "12.";
        QTest::newRow("sign only as stored") << "-" << "-";
    }
    void amountsPrintTheIndonesianWay()
    {
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        QCOMPARE(formatAmount(stored), printed);
    }

    // Stored dates are month/day/year. Each readable date gets a positive key, and the keys order
    // the dates by the day they name.
    void datesSortByTheDayTheyName_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("later");
        // Read as month first, "5/08/04" is May 8 and comes before December 1.
        QTest::newRow("month before day") << "5/08/04" << "12/01/04";
        QTest::newRow("across a year") << "12/31/03" << "1/01/04";
        // With init's clock in 2026, "99" is 1999 and "04" is 2004.
        QTest::newRow("two-digit years as the payroll window reads them") << "1/01/99" << "1/01/04";
        // These rows expect 45 and 46 to read as years of this century and 47 on to fall in the
        // last one.
        QTest::newRow("twenty years ahead is still ahead") << "1/01/45" << "1/01/46";
        QTest::newRow("beyond that, the last century") << "1/01/47" << "1/01/99";
        QTest::newRow("four-digit year") << "1/01/2003" << "1/01/04";
        // "-" and "." are accepted as separators, as "/" is.
        QTest::newRow("other separator") << "5-08-04" << "5.09.04";
    }
    void datesSortByTheDayTheyName()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, later);
        QVERIFY(dateSortKey(earlier) > 0);
        QVERIFY(dateSortKey(later) > 0);
        QVERIFY(dateSortKey(earlier) < dateSortKey(later));
    }

    // One rule for two-digit years, the payroll window's: from 2030 on, a
    // payroll of '31 is the newest, not one of 1931.
    void slipsOfOneNumberKeepTheirOrderFrom2030()
    {
        // In 2031, the two-digit years 29, 30 and 31 read as 2029, 2030 and 2031, so the slips
        // keep their date order within one number.
        app::setSekarang(QDateTime(QDate(2031, 6, 1), QTime(9, 0)));
        fixture::Database db;
        for (const char *tgl : {"5/01/31", "12/01/29", "1/01/30"})
            QVERIFY(db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow(QStringLiteral("7"), QLatin1String(tgl))));
        auto cn = data::BukaKoneksi();
        SlipSource source;
        QVERIFY(source.open(*cn, SelectionFormula::parse(QString())));
        QStringList order, row;
        while (source.next(&row))
            order << row.at(1);
        QCOMPARE(order, (QStringList{"12/01/29", "1/01/30", "5/01/31"}));
        // The date in words also goes by month first: "5/01/31" prints as the first of May.
        QCOMPARE(formatPayrollDate(QStringLiteral("5/01/31")), QStringLiteral("1 Mei 2031"));
    }

    void payrollDatesPrintInWords_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        // Month first again: "1/05/27" is January 5, and 27 falls in 2027 under init's 2026 clock.
        QTest::newRow("January 2027, not 1 May") << "1/05/27" << "5 Januari 2027";
        QTest::newRow("last century") << "12/31/99" << "31 Desember 1999";
        QTest::newRow("four-digit year") << "8/17/2004" << "17 Agustus 2004";
        QTest::newRow("other separator") << "5-08-04" << "8 Mei 2004";
        QTest::newRow("not a date, as stored") << "xx" << "xx";
        // February 30 does not exist, so the text is printed as stored rather than rolled into
        // March.
        QTest::newRow("no such day, as stored") << "2/30/04" << "2/30/04";
        QTest::newRow("empty") << "" << "";
    }
    void payrollDatesPrintInWords()
    {
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        QCOMPARE(formatPayrollDate(stored), printed);
    }

    // Long chains of one operator: flat SQL that SQLite takes, read in time
    // proportional to their length.
    void longChainsRun_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("op");
        QTest::newRow("93 or") << 93 << "or";
        QTest::newRow("200 or") << 200 << "or";
        QTest::newRow("2000 or") << 2000 << "or";
        QTest::newRow("20000 or") << 20000 << "or";
        QTest::newRow("5000 and") << 5000 << "and";
    }
    void longChainsRun()
    {
        QFETCH(int, n);
        QFETCH(QString, op);
        fixture::Database db;
        for (const char *no : {"1", "7", "9"})
            QVERIFY(db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow(QLatin1String(no), QStringLiteral("1/01/04"))));
        QStringList parts;
        // With "or", i * 7 % 10 cycles through every digit 0 to 9, so the values 1, 7 and 9 each
        // match one row. With "and", the values 10 to 14 equal no row, so each <> holds. Either
        // way all three rows are selected.
        for (int i = 0; i < n; ++i)
            parts << (op == QLatin1String("or") ? QStringLiteral("{NoInduk}='%1'").arg(i * 7 % 10)
                                                : QStringLiteral("{NoInduk}<>'%1'").arg(i % 5 + 10));
        const SelectionFormula f = SelectionFormula::parse(parts.join(QLatin1Char(' ') + op + QLatin1Char(' ')));
        QVERIFY2(f.isValid(), qPrintable(f.errorMessage()));
        // There is one bound value per comparison, whatever the length of the chain.
        QCOMPARE(f.values().size(), n);
        // No comparison sits deeper than two pairs of parentheses.
        int depth = 0, deepest = 0;
        // The nesting depth is counted from the where clause's parentheses, to check that a chain
        // is written flat and not as one nested pair per operator.
        for (const QChar c : f.whereClause()) {
            depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
            deepest = std::max(deepest, depth);
        }
        QVERIFY2(deepest <= 2, qPrintable(QString::number(deepest)));
        auto cn = data::BukaKoneksi();
        SlipSource source;
        QVERIFY2(source.open(*cn, f), qPrintable(source.lastError().description));
        // Both chain kinds select all three rows, as traced above.
        QCOMPARE(source.count(), op == QLatin1String("or") ? 3 : 3);
    }

    void aShortChainIsWrittenFlat()
    {
        const SelectionFormula f = SelectionFormula::parse(QStringLiteral("{NoInduk}='a' or {NoInduk}='b' or {NoInduk}='c'"));
        // Three "or" comparisons share one pair of parentheses instead of nesting two by two.
        QCOMPARE(f.whereClause(), QStringLiteral("([NoInduk] = ? or [NoInduk] = ? or [NoInduk] = ?)"));
    }

    // The message of a formula that cannot be read carries the formula as it
    // stands, place-holders and all.
    void theErrorMessageShowsTheFormulaAsItStands()
    {
        // "{NoInduk}='1' " is 14 characters long, so the leftover "%1%2" starts at character 15.
        const SelectionFormula f = SelectionFormula::parse(QStringLiteral("{NoInduk}='1' %1%2"));
        QVERIFY(!f.isValid());
        // The "%1%2" stays literal in the message, so it is not filled in by a later QString::arg.
        QCOMPARE(f.errorMessage(), QStringLiteral("Rumus seleksi tidak dapat dibaca: sisa rumus tidak dimengerti: "
                                                  "\"%1%2\" (karakter ke-15).\n\nRumus: {NoInduk}='1' %1%2"));
    }

    void unreadableDatesHaveNoKey_data()
    {
        QTest::addColumn<QString>("text");
        // These cover no date, no numbers, month 13, February 30, two parts, an empty day, a
        // three-digit year, a leading separator and a fourth part.
        for (const char *t : {"", "xx", "13/01/04", "2/30/04", "1/1", "1//04", "1/01/004", "/1/01/04", "1/01/04/5"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void unreadableDatesHaveNoKey()
    {
        QFETCH(QString, text);
        // Key 0 marks a date that cannot be read, which sets it apart from the positive keys of
        // readable dates.
        QCOMPARE(dateSortKey(text), 0);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSelectionFormula)
#include "test_selection_formula.moc"
