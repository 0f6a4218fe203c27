// The data control's current row over Gaji_Pegawai: moves, Find from the
// first row, and the lists that follow the same row order.
#include "Fixture.h"

#include "data/Koneksi.h"
#include "data/ModelKueri.h"
#include "data/Tabel.h"
#include "payroll/TableCursor.h"

#include <QFileInfo>

using payroll::TableCursor;

namespace {
// Employee number, payroll date and name, then 22 columns of "0": 25 values per row.
QVariantList payrollRow(const QString &noInduk, const QString &tanggal, const QString &nama)
{
    QVariantList v{noInduk, tanggal, nama};
    for (int i = 0; i < 22; ++i)
        v << QStringLiteral("0");
    return v;
}

// Rows in the order they were entered: not the order of the key.
struct Table {
    fixture::Database db;
    std::unique_ptr<data::Koneksi> cn;
    TableCursor rs;

    // withRows false leaves Gaji_Pegawai empty; otherwise rows go in as B, A, B, C, while key
    // order would be A, B, B, C.
    explicit Table(bool withRows = true)
    {
        if (withRows) {
            db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("B", "1/01/04", "Budi"));
            db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("A", "1/01/04", "Ani"));
            db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("B", "2/01/04", "Budi Baru"));
            db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("C", "1/01/04", "Citra"));
        }
        // Opened after the inserts, so the connection sees all four rows.
        cn = data::BukaKoneksi();
    }
    // The column name is given in lower case; columns are matched without letter case, as NoInduk
    // and NoSuchColumn show below.
    QString name() const { return rs.text(QStringLiteral("namapegawai")); }
};
} // namespace

class TestTableCursor : public QObject
{
    Q_OBJECT

private slots:
    void movesThroughTheRowsInTableOrder()
    {
        Table t;
        QVERIFY(t.rs.open(*t.cn, data::tabel::GajiPegawai()));
        QVERIFY(t.rs.hasCurrent());
        QCOMPARE(t.name(), QStringLiteral("Budi"));
        QVERIFY(t.rs.movePrevious()); // stays on the first row
        QCOMPARE(t.name(), QStringLiteral("Budi"));
        QStringList seen;
        // Five moves over four rows: the last moveNext still returns true and stays on Citra, so
        // Citra is seen twice.
        for (int i = 0; i < 5; ++i) {
            seen << t.name();
            QVERIFY(t.rs.moveNext());
        }
        // The order in which rows were entered, not the key's.
        QCOMPARE(seen, (QStringList{"Budi", "Ani", "Budi Baru", "Citra", "Citra"}));
        QVERIFY(t.rs.hasCurrent()); // past the last row it stays on it
        QVERIFY(t.rs.movePrevious());
        QCOMPARE(t.name(), QStringLiteral("Budi Baru"));
        QVERIFY(t.rs.moveFirst());
        QCOMPARE(t.rs.text(QStringLiteral("NoInduk")), QStringLiteral("B"));
        QVERIFY(t.rs.moveLast());
        QCOMPARE(t.name(), QStringLiteral("Citra"));
        QCOMPARE(t.rs.text(QStringLiteral("NoSuchColumn")), QString());
    }

    // Each find starts at row one whatever the current row is, so B gives the first Budi, never
    // Budi Baru.
    void findAlwaysStartsAtTheFirstRow()
    {
        Table t;
        QVERIFY(t.rs.open(*t.cn, data::tabel::GajiPegawai()));
        QVERIFY(t.rs.moveLast());
        QVERIFY(t.rs.findFromFirst(QStringLiteral("NoInduk='B'")));
        QCOMPARE(t.name(), QStringLiteral("Budi")); // the first of the two rows of B
        QVERIFY(t.rs.findFromFirst(QStringLiteral("NoInduk='C'")));
        QVERIFY(t.rs.findFromFirst(QStringLiteral("NoInduk='B'")));
        QCOMPARE(t.name(), QStringLiteral("Budi"));
        // Brackets around the column, lower case and blanks around '=' are all accepted.
        QVERIFY(t.rs.findFromFirst(QStringLiteral("[noinduk] = 'A'")));
        QCOMPARE(t.name(), QStringLiteral("Ani"));
        // An employee number is a key without letter case.
        QVERIFY(t.rs.findFromFirst(QStringLiteral("NoInduk='b'")));
        QCOMPARE(t.name(), QStringLiteral("Budi"));
    }

    void findWithoutMatchStandsAtEof()
    {
        Table t;
        QVERIFY(t.rs.open(*t.cn, data::tabel::GajiPegawai()));
        // No match is not an error: lastError stays ok while the cursor stands past the last row.
        QVERIFY(!t.rs.findFromFirst(QStringLiteral("NoInduk='X'")));
        QVERIFY(t.rs.lastError().ok());
        QVERIFY(t.rs.eof());
        QVERIFY(!t.rs.hasCurrent());
        QCOMPARE(t.name(), QString());
        // A whole-value comparison: a prefix does not match.
        QVERIFY(!t.rs.findFromFirst(QStringLiteral("NoInduk=''")));
        QVERIFY(!t.rs.findFromFirst(QStringLiteral("NamaPegawai='Budi%'")));
        // From eof an arrow lands on the last row.
        QVERIFY(t.rs.moveNext());
        QCOMPARE(t.name(), QStringLiteral("Citra"));
    }

    // Each criterion cannot be read, so the find fails with an error rather than a plain no-match.
    void aFailedFindLeavesTheRowWhereItWas_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::newRow("unpaired quote") << "NoInduk='O'Brien'";
        QTest::newRow("unknown column") << "Nomor='B'";
        QTest::newRow("not a criterion") << "NoInduk like 'B%'";
    }
    void aFailedFindLeavesTheRowWhereItWas()
    {
        QFETCH(QString, criterion);
        Table t;
        QVERIFY(t.rs.open(*t.cn, data::tabel::GajiPegawai()));
        // Moves to Ani so the test can show the failed find did not reset to row one.
        QVERIFY(t.rs.moveNext());
        QVERIFY(!t.rs.findFromFirst(criterion));
        QVERIFY(!t.rs.lastError().ok());
        QVERIFY(t.rs.hasCurrent());
        QCOMPARE(t.name(), QStringLiteral("Ani"));
    }

    void aQuoteInTheValueIsFound()
    {
        Table t;
        t.db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("O'B", "1/01/04", "Obi"));
        QVERIFY(t.rs.open(*t.cn, data::tabel::GajiPegawai()));
        // A doubled quote inside the literal stands for one quote, matching "O'B".
        QVERIFY(t.rs.findFromFirst(QStringLiteral("NoInduk='O''B'")));
        QCOMPARE(t.name(), QStringLiteral("Obi"));
    }

    void anEmptyTableHasNoRow()
    {
        Table t(false);
        QVERIFY(t.rs.open(*t.cn, data::tabel::GajiPegawai()));
        // With no rows the cursor is at both bof and eof; moves still return true but never gain a
        // current row.
        QVERIFY(t.rs.bof() && t.rs.eof());
        QVERIFY(t.rs.moveNext());
        QVERIFY(t.rs.movePrevious());
        QVERIFY(t.rs.moveLast());
        QVERIFY(!t.rs.hasCurrent());
        QVERIFY(!t.rs.findFromFirst(QStringLiteral("NoInduk='A'")));
        QVERIFY(t.rs.bof() && t.rs.eof());
    }

    void theColumnListFollowsTheSameOrder()
    {
        Table t;
        QVERIFY(t.rs.open(*t.cn, data::tabel::GajiPegawai()));
        // An unknown column gives a statement with empty SQL.
        QVERIFY(t.rs.columnStatement(QStringLiteral("Nope")).sql.isEmpty());
        data::ModelKueri m;
        // The loop below keeps calling fetchMore until canFetchMore is false, so all rows are read
        // whatever these sizes allow per fetch.
        m.setUkuranBaca(1, 1);
        QVERIFY(m.setStatement(*t.cn, t.rs.columnStatement(QStringLiteral("noinduk")), true));
        while (m.canFetchMore())
            m.fetchMore();
        QStringList numbers;
        for (int r = 0; r < m.rowCount(); ++r)
            numbers << m.text(r, QStringLiteral("NoInduk"));
        // One entry per row, duplicates included, in the order of the rows
        // (the key's index would give A, B, B, C).
        QCOMPARE(numbers, (QStringList{"B", "A", "B", "C"}));
        // The statement selects only the one column asked for.
        QCOMPARE(m.columnCount(), 1);
    }

    // Between two moves or finds nothing is held: another connection folds
    // the log back and truncates it, and the next move reads the table as it
    // is then.
    void nothingIsHeldBetweenTwoMoves()
    {
        Table t;
        QVERIFY(t.rs.open(*t.cn, data::tabel::GajiPegawai()));
        QVERIFY(t.rs.moveNext());
        QCOMPARE(t.name(), QStringLiteral("Ani"));
        QVERIFY(t.rs.findFromFirst(QStringLiteral("NoInduk='C'")));
        // Both writes go through the fixture's own connection, not through the cursor's.
        QVERIFY(t.db.exec(QStringLiteral("update Gaji_Pegawai set NamaPegawai = 'Budi Lagi' where NamaPegawai = 'Budi Baru'")));
        QVERIFY(t.db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("D", "1/01/04", "Dedi")));
        const QList<QVariantList> c = t.db.rows(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        QCOMPARE(c.value(0).value(0).toInt(), 0); // not busy
        // An empty -wal file shows the checkpoint folded and truncated the log, which it could not
        // do if the cursor held a read open.
        QCOMPARE(QFileInfo(t.db.path() + QStringLiteral("-wal")).size(), 0);
        // From C, the fourth row, one step back is the third row, now read with its new name.
        QVERIFY(t.rs.movePrevious());
        QCOMPARE(t.name(), QStringLiteral("Budi Lagi"));
        QVERIFY(t.rs.moveLast());
        QCOMPARE(t.name(), QStringLiteral("Dedi"));
        QVERIFY(t.rs.findFromFirst(QStringLiteral("NoInduk='D'")));
    }

    void aTableThatCannotBeReadFailsToOpen()
    {
        Table t;
        // Dropped through the fixture's connection, so the cursor's connection still opens but
        // cannot read the table.
        QVERIFY(t.db.exec(QStringLiteral("drop table Gaji_Pegawai")));
        QVERIFY(!t.rs.open(*t.cn, data::tabel::GajiPegawai()));
        QVERIFY(!t.rs.isOpen());
        QVERIFY2(t.rs.lastError().description.contains(QStringLiteral("Gaji_Pegawai")),
                 qPrintable(t.rs.lastError().description));
    }
};

QTEST_GUILESS_MAIN(TestTableCursor)
#include "test_table_cursor.moc"
