// The payroll lookup and deletion window: searches and pick, Proses, the total
// rule, Hapus, failures, keys and focus, and how it opens.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "app/CaptionMarquee.h"
#include "app/WindowRegistry.h"
#include "data/ModelKueri.h"
#include "payroll/frmUpdateTransaksi.h"
#include "ui/Dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using payroll::frmUpdateTransaksi;

namespace {

// Drives the frmUpdateTransaksi window, which looks up stored payroll rows, shows one row's four
// sums with Proses and deletes every row of a number with Hapus. init builds a new fixture
// database for each test and fills it from kGaji through isi. Each test opens the window with buka
// and works it with keys, clicks and button presses. It then checks the search model, the four sum
// boxes, the messages FakeDialogs records and the rows left in Gaji_Pegawai. Expected table
// contents start from semuaNomor, minus the numbers a delete should remove.
struct Gaji {
    QString nomor, tanggal, nama;
    QVariant jumlahGaji, jmlTunjangan, jmlPotongan, jmlTotal;
};

// Payroll rows: a number with three rows (inserted in the order the key
// returns them), one that shares its prefix, numbers that differ from it only
// by "_" or "%", a row with a Null sum, a stored total that is not the rule's.
const QList<Gaji> kGaji{
    {"P001", "1/08/04", "Budi Santoso", "1860000", "5100000", "150000", "6810000"},
    {"P001", "2/08/04", "Budi Santoso", "1900000", "5200000", "100000", "7000000"},
    {"P001", "3/08/04", "Budi Santoso", "2000000", "5300000", "0", "7300000"},
    {"P0011", "1/08/04", "Budi Hartono", "1000000", "100000", "10000", "1090000"},
    {"P0_1", "1/08/04", "Siti Aminah", "1500000", "200000", "20000", "1680000"},
    {"P00%", "1/08/04", "Ani Lestari", "1200000", "300000", "30000", "1470000"},
    {"P002", "1/08/04", "Dedi Kurnia", "500", QVariant(), "25", "999"},
    {"O'Neil", "1/08/04", "Tom O'Neil", "100", "200", "50", "250"},
};

// Each kGaji entry becomes a 25-value row: number, date and name, then 22 filler "1" values.
// Positions 6, 13, 23 and 24 are overwritten with the salary sum, allowance sum, deduction sum and
// total. These are the positions where the entry window's Simpan test finds the same four sums in
// the row it reads back.
void isi(fixture::Database &db)
{
    for (const Gaji &g : kGaji) {
        QVariantList v{g.nomor, g.tanggal, g.nama};
        // 3 + 22 gives 25 values, indices 0 to 24, so v[24] is the last column.
        for (int i = 0; i < 22; ++i)
            v << QVariant(QStringLiteral("1"));
        // A null QVariant, as for P002's allowance, is inserted as it is, which gives that row a
        // sum without value.
        v[6] = g.jumlahGaji;
        v[13] = g.jmlTunjangan;
        v[23] = g.jmlPotongan;
        v[24] = g.jmlTotal;
        db.insert(QStringLiteral("Gaji_Pegawai"), v);
    }
}

// Every number of kGaji, duplicates kept (P001 three times), sorted so it compares with
// nomorDiTabel and kolomDiGrid whatever order the rows come back in.
QStringList semuaNomor()
{
    QStringList n;
    for (const Gaji &g : kGaji)
        n << g.nomor;
    n.sort();
    return n;
}

} // namespace

class TestFrmUpdateTransaksi : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::Database> db;
    // QPointer clears itself when the window is destroyed, so the Exit tests can wait for !w and
    // cleanup never deletes a dangling pointer.
    QPointer<frmUpdateTransaksi> w;

    // Returns nullptr when Form_Load reports failure or the window never becomes active, and tests
    // wrap the call in QVERIFY. The focus and key tests depend on the window being active.
    frmUpdateTransaksi *buka()
    {
        w = new frmUpdateTransaksi;
        if (!w->Form_Load())
            return nullptr;
        w->show();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        return w;
    }

    // The four sum boxes in one order: salary, allowance, deduction, total; isiKotak fills them in
    // the same order.
    QStringList empatKotak() const
    {
        return {w->txtJumlahGaji->text(), w->txtJmlTunjangan->text(), w->txtJmlPotongan->text(), w->txtTotalGaji->text()};
    }

    void isiKotak(const QStringList &t)
    {
        w->txtJumlahGaji->setText(t.at(0));
        w->txtJmlTunjangan->setText(t.at(1));
        w->txtJmlPotongan->setText(t.at(2));
        w->txtTotalGaji->setText(t.at(3));
    }

    // Clicks the centre of a row's name cell; the click is sent to the viewport because that is
    // where a QTableView takes mouse events.
    void klikBaris(int baris)
    {
        const QModelIndex i = w->modelPencarian()->index(baris, 1);
        QTest::mouseClick(w->DataGrid2->viewport(), Qt::LeftButton, {}, w->DataGrid2->visualRect(i).center());
    }

    // Only looks at rows the model has already fetched; returns -1 when the number is not among
    // them.
    int barisNomor(const QString &nomor)
    {
        for (int r = 0; r < w->modelPencarian()->rowCount(); ++r)
            if (w->modelPencarian()->text(r, QStringLiteral("NoInduk")) == nomor)
                return r;
        return -1;
    }

    // The grid's column scrolled to its end (the grid reads a screen at a
    // time), sorted.
    QStringList kolomDiGrid(int kolom)
    {
        // Pulls every remaining batch, so the list covers the whole search and not just the first
        // screen.
        while (w->modelPencarian()->canFetchMore())
            w->modelPencarian()->fetchMore();
        QStringList n;
        for (int r = 0; r < w->modelPencarian()->rowCount(); ++r)
            n << w->modelPencarian()->index(r, kolom).data().toString();
        n.sort();
        return n;
    }

    // Reads the table straight from the database, apart from the window, so deletes are checked
    // against what is stored.
    QStringList nomorDiTabel()
    {
        QStringList n;
        for (const QVariantList &r : db->rows(QStringLiteral("select NoInduk from Gaji_Pegawai")))
            n << r.at(0).toString();
        n.sort();
        return n;
    }

private slots:
    void initTestCase()
    {
        app::siapkanAplikasi();
        // Numbers and dates then print the same way on every machine for the whole run.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        // A new database per test, so rows deleted in one test are back in the next.
        db = std::make_unique<fixture::Database>();
        isi(*db);
    }

    void cleanup()
    {
        // The window is deleted before the database is reset; w is already null when the window
        // closed itself, and deleting null does nothing.
        delete w;
        db.reset();
    }

    // ---- Opening ---------------------------------------------------------

    void opensEmptyWithTheFocusOnExit()
    {
        // The window's messages go to fake.messages, where tests read their text, title and icon.
        ui::FakeDialogs fake;
        QVERIFY(buka());
        QCOMPARE(w->windowTitle(), QStringLiteral("===  ===  ===    "));
        // The focus starts on Exit; enterOrSpaceRightAfterOpeningCloses relies on this.
        QCOMPARE(QApplication::focusWidget(), w->cmdexit);
        for (QLineEdit *k : w->findChildren<QLineEdit *>())
            QVERIFY2(k->text().isEmpty(), qPrintable(k->objectName()));
        QCOMPARE(w->modelPencarian()->rowCount(), 0);
        QCOMPARE(w->Frame1->title(), QStringLiteral("Penghasilan....."));
        QCOMPARE(w->Frame2->title(), QStringLiteral("Potongan....."));
        QCOMPARE(w->Frame3->title(), QStringLiteral("Tunjangan....."));
        QCOMPARE(w->lblPencarian->text(), QStringLiteral("PENCARIAN"));
        QCOMPARE(w->cmdbaru->text(), QStringLiteral("Hapus"));
        QCOMPARE(w->cmdexit->text(), QStringLiteral("Exit"));
        QVERIFY(w->cbtnProses->text().isEmpty());
        QVERIFY(!w->cbtnProses->icon().isNull());
        // The salary and allowance boxes are read-only, while the deduction and total boxes take
        // typing, which totalRuleOnEveryChange uses.
        QVERIFY(w->txtJumlahGaji->isReadOnly() && w->txtJmlTunjangan->isReadOnly());
        QVERIFY(!w->txtJmlPotongan->isReadOnly() && !w->txtTotalGaji->isReadOnly());
        QCOMPARE(w->lblTotal->text(), QStringLiteral("Jumlah Total Gaji"));
        QCOMPARE(w->lblTotal->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(w->lblTotal->font().bold() && w->lblTotal->font().underline());
        QCOMPARE(w->lblTotal->font().pointSize(), 12);
        QVERIFY(fake.messages.isEmpty());
    }

    void layoutPlacesEachPartWhereItBelongs()
    {
        QVERIFY(buka());
        // Maps each widget's rectangle into window coordinates, so widgets with different parents
        // compare directly.
        auto r = [this](QWidget *c) { return QRect(c->mapTo(w, QPoint()), c->size()); };
        const QRect blok = r(w->txtNama->parentWidget());
        const QRect grid = r(w->DataGrid2), f1 = r(w->Frame1), f2 = r(w->Frame2), f3 = r(w->Frame3);
        const QRect total = r(w->txtTotalGaji), label = r(w->lblTotal), hapus = r(w->cmdbaru), exit = r(w->cmdexit);
        QVERIFY(blok.right() < grid.left());            // search block left, grid right
        QVERIFY(blok.bottom() < f1.top());              // the income frame under the block
        QVERIFY(grid.bottom() < f2.top());              // the deductions under the grid
        QVERIFY(f1.right() < f2.left());
        QVERIFY(f1.bottom() < f3.top() && f3.left() == f1.left());
        QVERIFY(f2.bottom() < label.top() && label.bottom() < total.top()); // the total's label above it
        QVERIFY(total.left() >= f2.left());
        QVERIFY(total.bottom() < hapus.top() && hapus.right() < exit.left());
        // Everything within the client area, nothing cut.
        for (const QRect &k : {blok, grid, f1, f2, f3, total, label, hapus, exit})
            QVERIFY(w->rect().contains(k));
        // A label narrower than its size hint would cut its text; the label's own text names it
        // when this fails.
        for (QLabel *l : w->findChildren<QLabel *>())
            QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
    }

    void doesNotOpenWithoutTheDatabase()
    {
        ui::FakeDialogs fake;
        // With the file removed before the window is built, Form_Load must fail. It shows one
        // Critical message that names the path with native separators.
        QFile::remove(db->path());
        w = new frmUpdateTransaksi;
        QVERIFY(!w->Form_Load());
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().title, QStringLiteral("Gaji.mdb"));
        QCOMPARE(fake.last().icon, ui::Icon::Critical);
        QVERIFY2(fake.last().text.contains(QDir::toNativeSeparators(db->path())), qPrintable(fake.last().text));
    }

    void opensOnceOwnedByTheMainWindow()
    {
        app::daftarSemuaJendela();
        QWidget utama;
        auto &r = app::WindowRegistry::instance();
        ui::Form *a = r.tampilkan(QStringLiteral("frmUpdateTransaksi"), &utama);
        QVERIFY(qobject_cast<frmUpdateTransaksi *>(a));
        QCOMPARE(a->parentWidget(), &utama);
        qobject_cast<frmUpdateTransaksi *>(a)->txtNoInduk->setText(QStringLiteral("tetap"));
        // A second tampilkan returns the same object and the typed text survives, so the registry
        // shows the window again rather than building a new one.
        QCOMPARE(r.tampilkan(QStringLiteral("frmUpdateTransaksi"), &utama), a);
        QCOMPARE(qobject_cast<frmUpdateTransaksi *>(a)->txtNoInduk->text(), QStringLiteral("tetap"));
        QPointer<ui::Form> pertama(a);
        qobject_cast<frmUpdateTransaksi *>(a)->cmdexit->click();
        // The test polls until the QPointer clears after Exit. A later tampilkan then builds a new
        // window with empty boxes.
        QTRY_VERIFY(!pertama);
        ui::Form *b = r.tampilkan(QStringLiteral("frmUpdateTransaksi"), &utama);
        QVERIFY(b);
        QCOMPARE(qobject_cast<frmUpdateTransaksi *>(b)->txtNoInduk->text(), QString());
        delete b;
    }

    void enterOrSpaceRightAfterOpeningCloses_data()
    {
        QTest::addColumn<int>("kunci");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterOrSpaceRightAfterOpeningCloses()
    {
        QFETCH(int, kunci);
        QVERIFY(buka());
        // Right after opening the focus is on Exit, so each of these keys presses it and the
        // window closes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(kunci));
        QTRY_VERIFY(!w);
    }

    void tabOrder()
    {
        QVERIFY(buka());
        // Eleven entries: ten Tab presses walk the whole cycle, and the last entry checks that it
        // wraps back to Exit.
        const QList<QWidget *> urutan{w->cmdexit,       w->cmdbaru,    w->txtTotalGaji, w->txtJmlTunjangan,
                                      w->txtJmlPotongan, w->cbtnProses, w->txtJumlahGaji, w->txtNoInduk,
                                      w->txtNama,       w->DataGrid2,  w->cmdexit};
        for (int i = 0; i + 1 < urutan.size(); ++i) {
            QCOMPARE(QApplication::focusWidget(), urutan.at(i));
            QTest::keyClick(urutan.at(i), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), w->cmdexit);
    }

    // ---- Searches and the pick -------------------------------------------

    void searchListsEveryPayrollRow()
    {
        QVERIFY(buka());
        // Lowercase "budi s" still matches, so the name search ignores case. As a prefix it leaves
        // out the P0011 name, which shares only "Budi".
        QTest::keyClicks(w->txtNama, QStringLiteral("budi s"));
        QCOMPARE(w->modelPencarian()->columnCount(), 2);
        QCOMPARE(w->modelPencarian()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NoInduk"));
        QCOMPARE(w->modelPencarian()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NamaPegawai"));
        // One line per payroll row: the number with three rows three times.
        QCOMPARE(kolomDiGrid(0), (QStringList{"P001", "P001", "P001"}));
        QCOMPARE(kolomDiGrid(1), (QStringList{"Budi Santoso", "Budi Santoso", "Budi Santoso"}));

        // Deleting every character lists every row.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(w->txtNama, Qt::Key_Backspace);
        QCOMPARE(kolomDiGrid(0), semuaNomor());
    }

    void searchPatterns_data()
    {
        QTest::addColumn<QString>("kotak");
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QStringList>("nomor");
        // "p001" also lists P0011: a prefix in any case.
        QTest::newRow("number prefix") << "txtNoInduk" << "p001" << QStringList{"P001", "P001", "P001", "P0011"};
        // "_" matches any one character, so "P0_" lists every number made of P0 and at least one
        // more character, which is all but O'Neil. In sorted order "%" comes before the digits and
        // "_" after them.
        QTest::newRow("underscore acts as a pattern") << "txtNoInduk" << "P0_" << QStringList{"P00%", "P001", "P001", "P001", "P0011", "P002", "P0_1"};
        // A leading "%" matches anything, so the name is found by a part from its middle.
        QTest::newRow("percent inside a name") << "txtNama" << "%Ami" << QStringList{"P0_1"};
        QTest::newRow("a quote is a character") << "txtNama" << "Tom O'" << QStringList{"O'Neil"};
        QTest::newRow("no match") << "txtNama" << "Zz" << QStringList{};
    }
    void searchPatterns()
    {
        QFETCH(QString, kotak);
        QFETCH(QString, ketik);
        QFETCH(QStringList, nomor);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        QTest::keyClicks(w->findChild<QLineEdit *>(kotak), ketik);
        QCOMPARE(kolomDiGrid(0), nomor);
        // None of these inputs, the quote and the wildcards included, raises a message.
        QVERIFY(fake.messages.isEmpty());
    }

    void tabIntoAnEmptyBoxListsEveryRow()
    {
        QVERIFY(buka());
        // Only the release is sent because the search runs on key release. A Tab release on the
        // empty box lists every row.
        QTest::keyRelease(w->txtNoInduk, Qt::Key_Tab);
        QCOMPARE(kolomDiGrid(0), semuaNomor());
    }

    void pickCopiesThePickedRowAlsoAfterProses()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        QTest::keyClicks(w->txtNama, QStringLiteral("Budi"));
        // The order of the "Budi" results is not fixed, so the row is looked up by number.
        int baris = barisNomor(QStringLiteral("P001"));
        QVERIFY(baris >= 0);
        klikBaris(baris);
        QCOMPARE(w->txtNama->text(), QStringLiteral("Budi Santoso"));
        QCOMPARE(w->txtNoInduk->text(), QStringLiteral("P001"));
        QCOMPARE(QApplication::focusWidget(), w->txtNama);
        QVERIFY(w->txtJumlahGaji->text().isEmpty()); // the pick does not run Proses

        w->cbtnProses->click();
        // 1860000 is the salary of the first P001 row inserted, dated 1/08/04.
        QCOMPARE(w->txtJumlahGaji->text(), QStringLiteral("1860000"));
        baris = barisNomor(QStringLiteral("P0011"));
        klikBaris(baris);
        QCOMPARE(w->txtNama->text(), QStringLiteral("Budi Hartono"));
        QCOMPARE(w->txtNoInduk->text(), QStringLiteral("P0011"));

        // By keyboard: Enter on the grid's current row.
        w->DataGrid2->setFocus();
        // Enter picks the grid's current row, here row 0, whichever number the search put first.
        w->DataGrid2->setCurrentIndex(w->modelPencarian()->index(0, 0));
        const QString nomor = w->modelPencarian()->text(0, QStringLiteral("NoInduk"));
        QTest::keyClick(w->DataGrid2, Qt::Key_Return);
        QCOMPARE(w->txtNoInduk->text(), nomor);
        QCOMPARE(QApplication::focusWidget(), w->txtNama);
        QVERIFY(w); // Enter on the grid does not reach Exit
        QVERIFY(fake.messages.isEmpty());
    }

    void pickCopiesANameWithoutValueAsEmptyText()
    {
        ui::FakeDialogs fake;
        // The NULL name must come through as empty text and overwrite what the box held before the
        // pick.
        db->exec(QStringLiteral("update Gaji_Pegawai set NamaPegawai = NULL where NoInduk = 'P002'"));
        QVERIFY(buka());
        QTest::keyClicks(w->txtNoInduk, QStringLiteral("P002"));
        QCOMPARE(w->modelPencarian()->rowCount(), 1);
        w->txtNama->setText(QStringLiteral("sebelumnya"));
        klikBaris(0);
        QCOMPARE(w->txtNama->text(), QString());
        QCOMPARE(w->txtNoInduk->text(), QStringLiteral("P002"));
        QVERIFY(fake.messages.isEmpty());
    }

    // ---- Proses and the total --------------------------------------------

    // Proses shows the sums of the first row of the number and puts that
    // row's number into the box, so that Hapus acts on the rows on screen.
    void prosesFillsFromTheFirstRow_data()
    {
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QStringList>("kotak");
        QTest::addColumn<QString>("nomorSesudah");
        // The values the test puts in the boxes before Proses; cases that find nothing expect them
        // unchanged.
        const QStringList sebelum{"1", "2", "3", "4"};
        QTest::newRow("first of three rows") << "P001" << QStringList{"1860000", "5100000", "150000", "6810000"} << "P001";
        // The lookup ignores case, and the number box is rewritten with the stored "P001".
        QTest::newRow("in another case") << "p001" << QStringList{"1860000", "5100000", "150000", "6810000"} << "P001";
        QTest::newRow("a quote in the number") << "O'Neil" << QStringList{"100", "200", "50", "250"} << "O'Neil";
        // "_" and "%" match other numbers too; the number that is the text comes first.
        QTest::newRow("an underscore is the number itself")
            << "P0_1" << QStringList{"1500000", "200000", "20000", "1680000"} << "P0_1";
        QTest::newRow("a percent sign is the number itself")
            << "P00%" << QStringList{"1200000", "300000", "30000", "1470000"} << "P00%";
        // A pattern that is no number: the first row it matches.
        QTest::newRow("a pattern") << "P0%" << QStringList{"1860000", "5100000", "150000", "6810000"} << "P001";
        // "P00_1" matches only P0011, with "_" standing for its fourth character.
        QTest::newRow("a pattern of one character") << "P00_1" << QStringList{"1000000", "100000", "10000", "1090000"}
                                                     << "P0011";
        // The box of a sum without value is emptied and the filling goes on;
        // the total ends as stored, whatever the rule gave.
        QTest::newRow("a sum without value") << "P002" << QStringList{"500", "", "25", "999"} << "P002";
        // Proses takes no prefix. "P00" is no number and holds no wildcard, so nothing is found,
        // the boxes keep 1 to 4, and no message appears.
        QTest::newRow("part of a number") << "P00" << sebelum << "P00";
        QTest::newRow("no such number") << "X9" << sebelum << "X9";
        QTest::newRow("empty number") << "" << sebelum << "";
    }
    void prosesFillsFromTheFirstRow()
    {
        QFETCH(QString, nomor);
        QFETCH(QStringList, kotak);
        QFETCH(QString, nomorSesudah);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        // Preset boxes show whether Proses overwrote them or left them.
        isiKotak({"1", "2", "3", "4"});
        w->txtNoInduk->setText(nomor);
        w->cbtnProses->click();
        QCOMPARE(empatKotak(), kotak);
        QCOMPARE(w->txtNoInduk->text(), nomorSesudah);
        QVERIFY(fake.messages.isEmpty());
    }

    // Hapus after Proses with a pattern deletes the rows whose sums were on
    // screen, and nothing else.
    void hapusAfterProsesWithAPattern()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        QTest::keyClicks(w->txtNoInduk, QStringLiteral("P0%"));
        w->cbtnProses->click();
        // These are the first P001 row's sums, so Proses turned "P0%" into P001.
        QCOMPARE(empatKotak(), (QStringList{"1860000", "5100000", "150000", "6810000"}));
        w->cmdbaru->click();
        QVERIFY2(fake.messages.isEmpty(), qPrintable(fake.last().text));
        QStringList sisa = semuaNomor();
        // Three removals because all three P001 rows go, including the two whose sums were never
        // shown.
        for (int i = 0; i < 3; ++i)
            sisa.removeOne(QStringLiteral("P001"));
        QCOMPARE(nomorDiTabel(), sisa);
    }

    void totalRuleOnEveryChange()
    {
        QVERIFY(buka());
        // The total follows salary + allowance - deduction on each change: 500 + 0 - 0 = 500, then
        // 500 + 300 - 0 = 800.
        w->txtJumlahGaji->setText(QStringLiteral("500"));
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("500"));
        w->txtJmlTunjangan->setText(QStringLiteral("300"));
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("800"));
        const QStringList total{"798", "780"};
        for (int i = 0; i < 2; ++i) {
            // One character per press: "2" gives 800 - 2 = 798, then "20" gives 800 - 20 = 780.
            QTest::keyClicks(w->txtJmlPotongan, QString(QLatin1Char("20"[i])));
            QCOMPARE(w->txtTotalGaji->text(), total.at(i));
        }
        // Backspace recomputes too: "2" gives 798 again, and then the empty box counts as 0 and
        // gives 800.
        QTest::keyClick(w->txtJmlPotongan, Qt::Key_Backspace);
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("798"));
        QTest::keyClick(w->txtJmlPotongan, Qt::Key_Backspace);
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("800"));

        // No box filters keys; an unreadable deduction counts as far as it reads.
        QTest::keyClicks(w->txtJmlPotongan, QStringLiteral("1x"));
        QCOMPARE(w->txtJmlPotongan->text(), QStringLiteral("1x"));
        // "1x" reads as 1, so 800 - 1 = 799.
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("799"));

        // Typing in the total changes only the total; nothing is stored.
        QTest::keyClicks(w->txtTotalGaji, QStringLiteral("5"));
        // The "5" lands after "799", and nothing is recomputed from the total box.
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("7995"));
        QCOMPARE(w->txtJmlPotongan->text(), QStringLiteral("1x"));
        // No stored row holds the typed total, so typing in the boxes writes nothing to the table.
        QCOMPARE(db->rows(QStringLiteral("select count(*) from Gaji_Pegawai where JmlTotalGaji = '7995'")).at(0).at(0).toInt(), 0);
    }

    // ---- Hapus -----------------------------------------------------------

    void hapusDeletesExactlyTheRowsOfTheNumber_data()
    {
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QStringList>("terhapus");
        // Hapus matches the whole number in any case. Unlike in the search and Proses, "_" and "%"
        // are plain characters here, and blanks are not trimmed.
        QTest::newRow("three rows") << "P001" << QStringList{"P001", "P001", "P001"};
        QTest::newRow("another case") << "p001" << QStringList{"P001", "P001", "P001"};
        QTest::newRow("longer number sharing the prefix") << "P0011" << QStringList{"P0011"};
        QTest::newRow("underscore is a character") << "P0_1" << QStringList{"P0_1"};
        QTest::newRow("percent is a character") << "P00%" << QStringList{"P00%"};
        QTest::newRow("a quote in the number") << "O'Neil" << QStringList{"O'Neil"};
        QTest::newRow("a prefix only") << "P00" << QStringList{};
        QTest::newRow("a pattern") << "P%" << QStringList{};
        QTest::newRow("a blank counts as text") << " " << QStringList{};
        QTest::newRow("a leading blank") << " P001" << QStringList{};
    }
    void hapusDeletesExactlyTheRowsOfTheNumber()
    {
        QFETCH(QString, nomor);
        QFETCH(QStringList, terhapus);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        QTest::keyClicks(w->txtNama, QStringLiteral("Budi"));
        // Proses on P001 fills the four boxes first so the test can see Hapus empty them.
        w->txtNoInduk->setText(QStringLiteral("P001"));
        w->cbtnProses->click();
        // Changing the boxes afterwards shows that Hapus leaves the search boxes as typed and
        // deletes by the number box alone.
        w->txtNama->setText(QStringLiteral("nama"));
        w->txtNoInduk->setText(nomor);
        w->cmdbaru->click();

        QStringList sisa = semuaNomor();
        for (const QString &n : terhapus)
            sisa.removeOne(n);
        QCOMPARE(nomorDiTabel(), sisa);
        // The four sums are emptied; the search boxes stay.
        QCOMPARE(empatKotak(), QStringList(4));
        QCOMPARE(w->txtNama->text(), QStringLiteral("nama"));
        QCOMPARE(w->txtNoInduk->text(), nomor);
        // "Data kosong." exactly when nothing was deleted.
        if (terhapus.isEmpty()) {
            QCOMPARE(fake.messages.size(), 1);
            QCOMPARE(fake.last().text, QStringLiteral("Data kosong."));
            QCOMPARE(fake.last().title, QStringLiteral("Tidak ada record data"));
            QCOMPARE(fake.last().icon, ui::Icon::Information);
        } else {
            QVERIFY(fake.messages.isEmpty());
        }
    }

    void gridRunsItsLastSearchAfterHapus()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        QTest::keyClicks(w->txtNama, QStringLiteral("Budi"));
        // The "Budi" search lists the three P001 rows and P0011.
        QCOMPARE(kolomDiGrid(0), (QStringList{"P001", "P001", "P001", "P0011"}));
        w->txtNoInduk->setText(QStringLiteral("P001"));
        w->cbtnProses->click();
        w->cmdbaru->click();
        // After Hapus the grid runs "Budi" again, and only P0011 is left.
        QCOMPARE(kolomDiGrid(0), QStringList{"P0011"});
        QCOMPARE(w->txtNama->text(), QStringLiteral("Budi"));

        // Proses on the deleted number changes nothing.
        isiKotak({"1", "2", "3", "4"});
        w->cbtnProses->click();
        QCOMPARE(empatKotak(), (QStringList{"1", "2", "3", "4"}));

        // Hapus of it again deletes nothing.
        w->cmdbaru->click();
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().text, QStringLiteral("Data kosong."));
        QCOMPARE(kolomDiGrid(0), QStringList{"P0011"});
    }

    void dataKosongFollowsTheDeleteNotTheLastSearch()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        // The last search found nothing, yet the delete removes a row.
        QTest::keyClicks(w->txtNama, QStringLiteral("Zz"));
        // "Zz" finds nothing, yet the delete of P002 goes ahead and shows no "Data kosong.".
        QCOMPARE(w->modelPencarian()->rowCount(), 0);
        w->txtNoInduk->setText(QStringLiteral("P002"));
        w->cmdbaru->click();
        QVERIFY(fake.messages.isEmpty());
        QVERIFY(!nomorDiTabel().contains(QStringLiteral("P002")));
        // The search run again is still "Zz", so the grid stays empty.
        QCOMPARE(w->modelPencarian()->rowCount(), 0);
    }

    void hapusBeforeAnySearch()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        w->txtNoInduk->setText(QStringLiteral("P0011"));
        w->cmdbaru->click();
        QVERIFY(fake.messages.isEmpty());
        QVERIFY(!nomorDiTabel().contains(QStringLiteral("P0011")));
        QCOMPARE(w->modelPencarian()->rowCount(), 0); // no search to run again
        // The second Hapus finds nothing left for P0011.
        w->cmdbaru->click();
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().text, QStringLiteral("Data kosong."));
    }

    void hapusWithAnEmptyNumber()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        isiKotak({"1", "2", "3", "4"});
        // With an empty number box Hapus stops at the message, and the table and the four boxes
        // stay as they were.
        w->cmdbaru->click();
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().text, QStringLiteral(" No_Induk Tidak Boleh Kosong"));
        QCOMPARE(fake.last().title, QStringLiteral("Perhatian....!!!!!!"));
        QCOMPARE(fake.last().icon, ui::Icon::Information);
        QCOMPARE(nomorDiTabel(), semuaNomor());
        QCOMPARE(empatKotak(), (QStringList{"1", "2", "3", "4"}));
    }

    void hapusWhileTheGridHoldsAnOlderViewOfTheTable()
    {
        // More rows than the grid fetches at once keep its search open; another
        // window then stores a row. The delete still goes through.
        ui::FakeDialogs fake;
        // 600 rows, B0000 to B0599 (arg pads the index to four digits with zeros), more than one
        // fetch brings in, so the grid keeps an unfinished read.
        for (int i = 0; i < 600; ++i)
            db->exec(QStringLiteral("insert into Gaji_Pegawai (NoInduk, Tanggal, NamaPegawai) values (?, '1/08/04', 'Banyak')"),
                     {QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0'))});
        QVERIFY(buka());
        QTest::keyClicks(w->txtNama, QStringLiteral("Banyak"));
        QVERIFY(w->modelPencarian()->canFetchMore());
        // This write goes through the test's own connection while the grid's read is still open.
        QVERIFY(db->exec(QStringLiteral("insert into Gaji_Pegawai (NoInduk, Tanggal) values ('Z1', '1/08/04')")));
        w->txtNoInduk->setText(QStringLiteral("P001"));
        w->cmdbaru->click();
        QVERIFY2(fake.messages.isEmpty(), qPrintable(fake.last().text));
        // All three P001 rows are gone, even with the grid's read pending.
        QCOMPARE(db->rows(QStringLiteral("select count(*) from Gaji_Pegawai where NoInduk = 'P001'")).at(0).at(0).toInt(), 0);
        QVERIFY(w->modelPencarian()->rowCount() > 0);
        // The grid runs "Banyak" again afterwards and lists its rows.
        QCOMPARE(w->modelPencarian()->text(0, QStringLiteral("NamaPegawai")), QStringLiteral("Banyak"));
    }

    // ---- Failures ----------------------------------------------------------

    void aRefusedDeleteIsShownAndChangesNothing()
    {
        ui::FakeDialogs fake;
        // The trigger aborts any delete on the table with the text "ditolak", which must reach the
        // message.
        db->exec(QStringLiteral("create trigger tolak before delete on Gaji_Pegawai begin select raise(abort, 'ditolak'); end"));
        QVERIFY(buka());
        QTest::keyClicks(w->txtNama, QStringLiteral("Budi"));
        w->txtNoInduk->setText(QStringLiteral("P001"));
        w->cbtnProses->click();
        w->cmdbaru->click();
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY2(fake.last().text.contains(QStringLiteral("ditolak")), qPrintable(fake.last().text));
        QCOMPARE(fake.last().title, QStringLiteral("Provider Error"));
        QCOMPARE(fake.last().icon, ui::Icon::Critical);
        QCOMPARE(nomorDiTabel(), semuaNomor());
        // The boxes keep the sums Proses put there when the delete is refused.
        QCOMPARE(empatKotak(), (QStringList{"1860000", "5100000", "150000", "6810000"}));
        QCOMPARE(w->modelPencarian()->rowCount(), 4); // the grid still lists its search
    }

    void aFailingSearchOrProsesIsShown_data()
    {
        QTest::addColumn<QString>("aksi");
        QTest::newRow("search by name") << "txtNama";
        QTest::newRow("search by number") << "txtNoInduk";
        QTest::newRow("Proses") << "cbtnProses";
    }
    void aFailingSearchOrProsesIsShown()
    {
        QFETCH(QString, aksi);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        isiKotak({"1", "2", "3", "4"});
        w->txtNoInduk->setText(QStringLiteral("P001"));
        // Renaming the table after the window opened makes its next query fail, whichever action
        // runs it.
        QVERIFY(db->exec(QStringLiteral("alter table Gaji_Pegawai rename to Gaji_Lama")));
        if (aksi == QLatin1String("cbtnProses"))
            w->cbtnProses->click();
        else
            QTest::keyClicks(w->findChild<QLineEdit *>(aksi), QStringLiteral("P"));
        QVERIFY(!fake.messages.isEmpty());
        QCOMPARE(fake.last().title, QStringLiteral("Provider Error"));
        QCOMPARE(fake.last().icon, ui::Icon::Critical);
        // Each action shows the "Provider Error" message, and the sum boxes keep 1 to 4.
        QVERIFY2(fake.last().text.startsWith(QStringLiteral("Tabel tidak ada di database.")), qPrintable(fake.last().text));
        QCOMPARE(empatKotak(), (QStringList{"1", "2", "3", "4"}));
    }

    // ---- Decoration --------------------------------------------------------

    void captionMarquee()
    {
        QVERIFY(buka());
        // The test calls the two timer slots directly instead of waiting for the intervals to
        // pass.
        app::CaptionMarquee *m = w->marquee();
        QVERIFY(m && m->timer3() && m->timer2());
        QCOMPARE(m->timer3()->interval(), 500);
        QCOMPARE(m->timer2()->interval(), 1000);
        // One Timer3 tick moves the first character of the title to its end.
        m->Timer3_Timer();
        QCOMPARE(w->windowTitle(), QStringLiteral("==  ===  ===    ="));
        // One Timer2 tick does the same to each frame title and gives all three frames one colour.
        m->Timer2_Timer();
        QCOMPARE(w->Frame1->title(), QStringLiteral("enghasilan.....P"));
        QCOMPARE(w->Frame2->title(), QStringLiteral("otongan.....P"));
        QCOMPARE(w->Frame3->title(), QStringLiteral("unjangan.....T"));
        const QColor c = app::CaptionMarquee::foreColor(w->Frame1);
        QVERIFY(c.isValid());
        QCOMPARE(app::CaptionMarquee::foreColor(w->Frame2), c);
        QCOMPARE(app::CaptionMarquee::foreColor(w->Frame3), c);
        // The total's label keeps its red.
        QCOMPARE(w->lblTotal->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
};

QTEST_MAIN(TestFrmUpdateTransaksi)
#include "test_frmUpdateTransaksi.moc"
