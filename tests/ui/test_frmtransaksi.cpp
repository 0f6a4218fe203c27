// The payroll-entry window: search and pick, Proses, the rules on the boxes,
// the keys, Simpan, and how it opens.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "app/CaptionMarquee.h"
#include "app/Jam.h"
#include "app/WindowRegistry.h"
#include "data/ModelKueri.h"
#include "payroll/frmTransaksi.h"
#include "ui/Dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

using payroll::frmTransaksi;

namespace {

// Drives frmTransaksi, the window that looks up employees, computes one employee's pay with Proses
// and stores it with Simpan. init sets the clock to kSaatGajian, 8 May 2004 at 9:30, shown as
// "5/08/04" under the US locale, and builds a database filled by isi. Each test opens the window
// with buka and works it by keys, clicks and buttons. It checks the ten boxes Proses fills through
// teks and kotakProses, the search model, the messages FakeDialogs records, and the rows in
// Gaji_Pegawai. kP001 is what Proses gives for P001.
const QDateTime kSaatGajian(QDate(2004, 5, 8), QTime(9, 30));

// Positions and allowances of two grades, a grade without allowances, a
// grade without a salary value and one with an unreadable value; employees
// that each stop Proses at another step.
void isi(fixture::Database &db)
{
    // Each Jabatan row is a grade code, a name and a base salary; grade 11 has none, and grade 12
    // has a value that does not read as a number.
    db.insert(QStringLiteral("Jabatan"), {"7", "Kepala Seksi", "1500000"});
    db.insert(QStringLiteral("Jabatan"), {"8", "Staf", "1234567"});
    db.insert(QStringLiteral("Jabatan"), {"10", "Tanpa Tunjangan", "1000000"});
    db.insert(QStringLiteral("Jabatan"), {"11", "Tanpa Nilai", QVariant()});
    db.insert(QStringLiteral("Jabatan"), {"12", "Nilai Rusak", "15oo"});
    // For grade 7 Proses shows transport 50000, position 250000 and housing 100000 (kP001), so the
    // three amounts go transport, position, housing.
    db.insert(QStringLiteral("Tunjangan"), {"7", "50000", "250000", "100000"});
    db.insert(QStringLiteral("Tunjangan"), {"8", "40000", "150000", "80000"});
    db.insert(QStringLiteral("Tunjangan"), {"11", "1", "2", "3"});
    db.insert(QStringLiteral("Tunjangan"), {"12", "10", "20", "30"});
    // The values go: number, name, a set 'x', grade, two set texts, status, the count Proses shows
    // in Text10, and the entry date.
    const QString sql = QStringLiteral("insert into DataPegawai values (?, ?, 'x', ?, 'Islam', 'Laki-laki', ?, ?, ?)");
    db.exec(sql, {"P001", "Budi Santoso", "7", "Kawin", "2", "3/1/1985"});
    db.exec(sql, {"P002", "Siti Aminah", "8", "Single", "0", "6/1/1988"});
    db.exec(sql, {"P003", "Budi Hartono", "9", "Kawin", "1", "1/1/1990"});   // no position row
    db.exec(sql, {"P004", "Ani Lestari", "10", "Kawin", "1", "1/1/1990"});   // no allowance row
    db.exec(sql, {"P005", "Dedi Kurnia", "7", "Kawin", "1", QVariant()});     // no entry date
    db.exec(sql, {"P006", "Eka Putri", "7", "kawin", "0", "1/1/1990"});      // unknown status
    db.exec(sql, {"P007", "Fajar Nugroho", "7", "Kawin", "1", "kemarin"});   // unreadable date
    db.exec(sql, {"P008", "Gita Sari", "11", "Kawin", "1", "1/1/1990"});     // no salary value
    db.exec(sql, {"P009", "Hadi Wijaya", "12", "Kawin", "1", "1/1/1990"});   // unreadable base
    db.exec(sql, {"P010", "O'Neil", "8", "Kawin", "3", "2004-01-15"});
    // U2 goes in before U1, so the combo can be seen to keep the database's order rather than a
    // sorted one.
    db.insert(QStringLiteral("Unit_Kerja"), {"U2", "Keuangan"});
    db.insert(QStringLiteral("Unit_Kerja"), {"U1", "Umum"});
    db.insert(QStringLiteral("Wilayah"), {"W1", "Jawa Timur"});
}

// The texts of the given boxes, in the same order.
QStringList teks(const QList<QLineEdit *> &kotak)
{
    QStringList t;
    for (QLineEdit *k : kotak)
        t << k->text();
    return t;
}

// The boxes Proses fills, in the order they are listed.
QList<QLineEdit *> kotakProses(const frmTransaksi *w)
{
    return {w->txtGajiDasar, w->txtIGDasar, w->txtIPensiunan, w->txtJumlahGaji, w->txtTRumah,
            w->txtTTransport, w->txtTJabatan, w->txtBahanPokok, w->txtWiduan, w->txtJmlTunjangan};
}

// For P001 (grade 7, Kawin, 2, entered 3/1/1985), 270000 and 90000 are 18% and 6% of 1500000, and
// 1860000 is their sum with it. 5100000 is 100000 + 50000 + 250000 + 200000 + 4500000, and 4500000
// = 3 × 1500000 after 19 years and 2 months.
const QStringList kP001{"1500000", "270000", "90000", "1860000", "100000", "50000", "250000", "200000", "4500000", "5100000"};

} // namespace

class TestFrmTransaksi : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::Database> db;
    // QPointer clears itself when the window is destroyed, which lets Exit tests wait for !w and
    // cleanup delete it.
    QPointer<frmTransaksi> w;

    // Returns nullptr when Form_Load fails or the window never becomes active; focus and key tests
    // need the active window.
    frmTransaksi *buka()
    {
        w = new frmTransaksi;
        if (!w->Form_Load())
            return nullptr;
        w->show();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        return w;
    }

    // setText sends no key events, so no search runs; only Proses acts on the number.
    void pilihNomor(const QString &nomor)
    {
        w->txtNoInduk->setText(nomor);
        w->cbtnProses->click();
    }

    void klikBaris(int baris)
    {
        // Clicks the centre of a row's name cell through the viewport, where the table view takes
        // mouse events.
        const QModelIndex i = w->modelPencarian()->index(baris, 1);
        QTest::mouseClick(w->DataGrid2->viewport(), Qt::LeftButton, {}, w->DataGrid2->visualRect(i).center());
    }

    // Only rows already fetched are searched; -1 when the number is absent.
    int barisNomor(const QString &nomor)
    {
        for (int r = 0; r < w->modelPencarian()->rowCount(); ++r)
            if (w->modelPencarian()->text(r, QStringLiteral("NoInduk")) == nomor)
                return r;
        return -1;
    }

    // Every row of the search, also those the grid has not read yet.
    int semuaBaris()
    {
        // Pulls each remaining batch so the count covers the whole search.
        while (w->modelPencarian()->canFetchMore())
            w->modelPencarian()->fetchMore();
        return w->modelPencarian()->rowCount();
    }

    // Every number in the search, fetched in full and sorted so order does not matter.
    QStringList nomorDiGrid()
    {
        semuaBaris();
        QStringList n;
        for (int r = 0; r < w->modelPencarian()->rowCount(); ++r)
            n << w->modelPencarian()->text(r, QStringLiteral("NoInduk"));
        n.sort();
        return n;
    }

private slots:
    void initTestCase()
    {
        app::siapkanAplikasi();
        // Dates and decimals print the US way unless a test sets another locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        // The clock is set before the database and the window exist, so Form_Load sees 8 May 2004.
        app::setSekarang(kSaatGajian);
        db = std::make_unique<fixture::Database>();
        isi(*db);
    }

    void cleanup()
    {
        delete w;
        db.reset();
        // Tests that switch to German or Indonesian leave US English for the next test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void loadsEmptyWithTodayAndTheLists()
    {
        QVERIFY(buka());
        QCOMPARE(w->windowTitle(), QStringLiteral("Transaksi...."));
        // kSaatGajian with the US separator; payrollDateUsesTheRegionalSeparator shows the German
        // one.
        QCOMPARE(w->txtTglKeluar->text(), QStringLiteral("5/08/04"));
        QCOMPARE(w->Combo1->count(), 2);
        QCOMPARE(w->Combo1->itemText(0), QStringLiteral("U2")); // as the database returns them
        QCOMPARE(w->Combo2->count(), 1);
        QCOMPARE(w->Combo1->currentText(), QString());
        QCOMPARE(w->Combo2->currentText(), QString());
        for (QLineEdit *k : w->findChildren<QLineEdit *>())
            QVERIFY2(k->text().isEmpty() || k == w->txtTglKeluar, qPrintable(k->objectName()));
        QCOMPARE(w->modelPencarian()->rowCount(), 0);
        // These boxes and Command1 are hidden, and Command3 sits below the window's bottom edge.
        for (QWidget *h : std::initializer_list<QWidget *>{w->txtTglKeluar, w->txtTglMasuk, w->Text9, w->Text10, w->Text13,
                                                         w->Text14, w->Command1})
            QVERIFY2(!h->isVisible(), qPrintable(h->objectName()));
        QVERIFY(w->Command3->geometry().top() >= w->height());
        QCOMPARE(w->Frame1->title(), QStringLiteral("Penghasilan....."));
        QCOMPARE(w->Frame2->title(), QStringLiteral("Potongan....."));
        QCOMPARE(w->Frame3->title(), QStringLiteral("Tunjangan....."));
        QCOMPARE(w->lblPencarian->text(), QStringLiteral("PENCARIAN"));
    }

    void doesNotOpenWithoutTheDatabase()
    {
        ui::FakeDialogs fake;
        // With the file removed first, Form_Load fails with one Critical message naming the path
        // in native separators.
        QFile::remove(db->path());
        w = new frmTransaksi;
        QVERIFY(!w->Form_Load());
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().icon, ui::Icon::Critical);
        QVERIFY2(fake.last().text.contains(QDir::toNativeSeparators(db->path())), qPrintable(fake.last().text));
    }

    void payrollDateUsesTheRegionalSeparator()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(buka());
        // The German locale changes only the separator.
        QCOMPARE(w->txtTglKeluar->text(), QStringLiteral("5.08.04"));
    }

    void payrollDateStaysAcrossMidnight()
    {
        ui::FakeDialogs fake;
        // The window opens one minute before midnight and the clock moves to the next day before
        // Proses and Simpan. The stored row and the box still read 5/08/04, the date from when the
        // window opened.
        app::setSekarang(QDateTime(QDate(2004, 5, 8), QTime(23, 59)));
        QVERIFY(buka());
        app::setSekarang(QDateTime(QDate(2004, 5, 9), QTime(0, 5)));
        pilihNomor(QStringLiteral("P001"));
        // Each amount box left empty gets "0", so Simpan's check for empty boxes passes.
        for (QLineEdit *k : w->kotakJumlah())
            if (k->text().isEmpty())
                QTest::keyClicks(k, QStringLiteral("0"));
        w->cmdsimpan->click();
        const auto rows = db->rows(QStringLiteral("select Tanggal from Gaji_Pegawai"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("5/08/04"));
        QCOMPARE(w->txtTglKeluar->text(), QStringLiteral("5/08/04"));
    }

    void opensOnceOwnedFromTheMenuAndFreeFromTheToolbar()
    {
        app::daftarSemuaJendela();
        QWidget utama;
        auto &r = app::WindowRegistry::instance();
        ui::Form *a = r.tampilkan(QStringLiteral("frmTransaksi"), &utama);
        QVERIFY(qobject_cast<frmTransaksi *>(a));
        QCOMPARE(a->parentWidget(), &utama);
        qobject_cast<frmTransaksi *>(a)->txtNama->setText(QStringLiteral("tetap"));
        // Asked without an owner, tampilkan returns the open window with its typed name. After
        // Exit, a new window comes with no parent.
        QCOMPARE(r.tampilkan(QStringLiteral("frmTransaksi")), a);
        QCOMPARE(qobject_cast<frmTransaksi *>(a)->txtNama->text(), QStringLiteral("tetap"));
        QPointer<ui::Form> pertama(a);
        qobject_cast<frmTransaksi *>(a)->cmdexit->click();
        QTRY_VERIFY(!pertama);
        ui::Form *b = r.tampilkan(QStringLiteral("frmTransaksi"));
        QVERIFY(b);
        QCOMPARE(b->parentWidget(), nullptr);
        QCOMPARE(qobject_cast<frmTransaksi *>(b)->txtNama->text(), QString());
        delete b;
    }

    void searchListsByPrefixOnEveryKeyRelease()
    {
        QVERIFY(buka());
        // "Bu" matches two names by prefix, and "di S" narrows it to P001.
        QTest::keyClicks(w->txtNama, QStringLiteral("Bu"));
        QCOMPARE(nomorDiGrid(), (QStringList{"P001", "P003"}));
        QTest::keyClicks(w->txtNama, QStringLiteral("di S"));
        QCOMPARE(nomorDiGrid(), (QStringList{"P001"}));
        QCOMPARE(w->modelPencarian()->columnCount(), 3);
        QCOMPARE(w->modelPencarian()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NoInduk"));
        QCOMPARE(w->modelPencarian()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nama"));
        QCOMPARE(w->modelPencarian()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Peringkat"));

        // Deleting every character lists everyone.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(w->txtNama, Qt::Key_Backspace);
        // Six backspaces clear "Budi S"; the empty box lists all ten employees.
        QCOMPARE(semuaBaris(), 10);
    }

    void searchPatterns_data()
    {
        QTest::addColumn<QString>("kotak");
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QStringList>("nomor");
        // As a prefix, "P00" lists nine numbers; P010 starts with "P01".
        QTest::newRow("number prefix") << "txtNoInduk" << "P00" << QStringList{"P001", "P002", "P003", "P004", "P005", "P006", "P007", "P008", "P009"};
        QTest::newRow("percent inside") << "txtNama" << "%Ami" << QStringList{"P002"};
        // "_" stands for the first letter, and "%" at the front matches from inside the name.
        QTest::newRow("underscore") << "txtNama" << "_udi" << QStringList{"P001", "P003"};
        QTest::newRow("a quote is a character") << "txtNama" << "O'N" << QStringList{"P010"};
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
        QCOMPARE(nomorDiGrid(), nomor);
        QVERIFY(fake.messages.isEmpty());
    }

    void tabIntoAnEmptyBoxListsEveryone()
    {
        QVERIFY(buka());
        // A Tab release on the empty box lists all ten employees.
        QTest::keyRelease(w->txtNoInduk, Qt::Key_Tab);
        QCOMPARE(semuaBaris(), 10);
    }

    void pickCopiesThePickedRowEvenAfterProses()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        QTest::keyClicks(w->txtNama, QStringLiteral("Budi"));
        klikBaris(barisNomor(QStringLiteral("P001")));
        QCOMPARE(w->txtNama->text(), QStringLiteral("Budi Santoso"));
        QCOMPARE(w->txtNoInduk->text(), QStringLiteral("P001"));
        QCOMPARE(QApplication::focusWidget(), w->txtNama);
        QVERIFY(w->txtGajiDasar->text().isEmpty()); // the pick does not run Proses

        w->cbtnProses->click();
        // Proses fills from the picked P001, and a later pick still copies its row.
        QCOMPARE(w->txtGajiDasar->text(), QStringLiteral("1500000"));
        klikBaris(barisNomor(QStringLiteral("P003")));
        QCOMPARE(w->txtNama->text(), QStringLiteral("Budi Hartono"));
        QCOMPARE(w->txtNoInduk->text(), QStringLiteral("P003"));
        QVERIFY(fake.messages.isEmpty());
    }

    void pickCopiesAColumnWithoutValueAsEmptyText()
    {
        ui::FakeDialogs fake;
        // A register row with only a number and a NULL name; the pick must show the name as empty
        // text.
        db->exec(QStringLiteral("insert into DataPegawai (NoInduk, Nama) values ('P099', NULL)"));
        QVERIFY(buka());
        QTest::keyClicks(w->txtNoInduk, QStringLiteral("P099"));
        QCOMPARE(w->modelPencarian()->rowCount(), 1);
        w->txtNama->setText(QStringLiteral("sebelumnya"));
        klikBaris(0);
        QCOMPARE(w->txtNama->text(), QString());
        QCOMPARE(w->txtNoInduk->text(), QStringLiteral("P099"));
        QVERIFY(fake.messages.isEmpty());
    }

    void fullRowAndEveryKeystroke()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        pilihNomor(QStringLiteral("P001"));
        QCOMPARE(teks(kotakProses(w)), kP001);
        // Status, count, entry date, and then 19 years and 2 months from 3/1/1985 to 8 May 2004,
        // with the date read month first.
        QCOMPARE((QStringList{w->Text9->text(), w->Text10->text(), w->txtTglMasuk->text(), w->Text13->text(), w->Text14->text()}),
                 (QStringList{"Kawin", "2", "3/1/1985", "19", "2"}));
        QCOMPARE(w->txtJmlPotongan->text(), QString()); // nothing typed yet
        // 1860000 + 5100000 = 6960000, with no deduction yet.
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("6960000"));

        const QStringList jumlah{"1", "10", "100"};
        const QStringList total{"6959999", "6959990", "6959900"};
        for (int i = 0; i < 3; ++i) {
            // One character per press: the deduction sum becomes 1, 10, 100, and the total 6960000
            // minus it.
            QTest::keyClicks(w->txtDinas, QString(QLatin1Char("100"[i])));
            QCOMPARE(w->txtJmlPotongan->text(), jumlah.at(i));
            QCOMPARE(w->txtTotalGaji->text(), total.at(i));
        }
        for (int i = 2; i >= 0; --i) {
            QTest::keyClick(w->txtDinas, Qt::Key_Backspace);
            // After the last backspace the deduction sum shows "0", not empty.
            QCOMPARE(w->txtJmlPotongan->text(), i > 0 ? jumlah.at(i - 1) : QStringLiteral("0"));
            QCOMPARE(w->txtTotalGaji->text(), i > 0 ? total.at(i - 1) : QStringLiteral("6960000"));
        }

        // 100000 + 50000 = 150000 in deductions, and 6960000 - 150000 = 6810000.
        QTest::keyClicks(w->txtDinas, QStringLiteral("100000"));
        QTest::keyClicks(w->txtZakat, QStringLiteral("50000"));
        QCOMPARE(w->txtJmlPotongan->text(), QStringLiteral("150000"));
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("6810000"));

        // The premium joins the allowance sum at once.
        QTest::keyClicks(w->txtPremi, QStringLiteral("25"));
        QCOMPARE(w->txtJmlTunjangan->text(), QStringLiteral("5100025"));
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("6810025"));

        // Proses again for the same employee gives the same amounts.
        w->cbtnProses->click();
        // The first nine boxes come back the same; the allowance sum still holds the premium.
        QCOMPARE(teks(kotakProses(w)).mid(0, 9), kP001.mid(0, 9));
        QCOMPARE(w->txtJmlTunjangan->text(), QStringLiteral("5100025"));
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("6810025"));
        QVERIFY(fake.messages.isEmpty());
    }

    void aDeductionInAFreshWindowGivesANegativeTotal()
    {
        QVERIFY(buka());
        // Without Proses every sum starts at 0, so one deduction of 5 gives a total of -5.
        // Backspace clears it before the next box, so each box is tried alone.
        for (QLineEdit *k : w->kotakPotongan()) {
            QTest::keyClicks(k, QStringLiteral("5"));
            QCOMPARE(w->txtJmlPotongan->text(), QStringLiteral("5"));
            QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("-5"));
            QTest::keyClick(k, Qt::Key_Backspace);
        }
    }

    void typedDeductionSumAndTotal()
    {
        QVERIFY(buka());
        pilihNomor(QStringLiteral("P001"));
        // The deduction sum takes anything typed; the total follows it.
        QTest::keyClicks(w->txtJmlPotongan, QStringLiteral("x"));
        QCOMPARE(w->txtJmlPotongan->text(), QStringLiteral("x"));
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("6960000"));
        w->txtJmlPotongan->clear();
        QTest::keyClicks(w->txtJmlPotongan, QStringLiteral("60000"));
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("6900000"));
        // A total typed over stays until a sum changes.
        w->txtTotalGaji->clear();
        QTest::keyClicks(w->txtTotalGaji, QStringLiteral("1a"));
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("1a"));
        // A key in one deduction box recomputes the sum from the nine boxes: 7 replaces the typed
        // 60000 and the typed total, giving 6960000 - 7 = 6959993.
        QTest::keyClicks(w->txtBtn, QStringLiteral("7"));
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("6959993"));
    }

    void digitsOnlyAndTheEnterChain()
    {
        QVERIFY(buka());
        // The premium, the nine deductions, and the total only as the last Enter target;
        // typedDeductionSumAndTotal shows that the total takes letters.
        const QList<QLineEdit *> rantai{w->txtPremi, w->txtDinas, w->txtZakat, w->txtQurban, w->txtBtn, w->txtBRI,
                                        w->txtSP, w->txtDWanita, w->txtKoperasi, w->txtLainlain, w->txtTotalGaji};
        for (int i = 0; i + 1 < rantai.size(); ++i) {
            rantai.at(i)->setFocus();
            // Only digits get in: "1a-2.3 4" leaves "1234", and Enter moves the focus without
            // changing the text.
            QTest::keyClicks(rantai.at(i), QStringLiteral("1a-2.3 4"));
            QCOMPARE(rantai.at(i)->text(), QStringLiteral("1234"));
            QTest::keyClick(rantai.at(i), Qt::Key_Backspace);
            QCOMPARE(rantai.at(i)->text(), QStringLiteral("123"));
            QTest::keyClick(rantai.at(i), Qt::Key_Return);
            QCOMPARE(rantai.at(i)->text(), QStringLiteral("123"));
            QCOMPARE(QApplication::focusWidget(), rantai.at(i + 1));
        }
        // The search boxes take anything and Enter does not move.
        w->txtNama->setFocus();
        QTest::keyClicks(w->txtNama, QStringLiteral("a-1."));
        QTest::keyClick(w->txtNama, Qt::Key_Return);
        QCOMPARE(w->txtNama->text(), QStringLiteral("a-1."));
        QCOMPARE(QApplication::focusWidget(), w->txtNama);
    }

    void prosesForASecondEmployeeKeepsTypedAmounts()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        pilihNomor(QStringLiteral("P001"));
        QTest::keyClicks(w->txtPremi, QStringLiteral("10000"));
        QTest::keyClicks(w->txtDinas, QStringLiteral("100000"));
        pilihNomor(QStringLiteral("P002"));
        // P002: 18% and 6% of 1234567 are 222222.06 and 74074.02, and their sum with it is
        // 1530863.08. The allowances 80000 + 40000 + 150000 + 50000 + 0 and the typed premium
        // 10000 make 330000. Read month first, 6/1/1988 is 15 years and 11 months before the
        // payroll date, and the widuan shows 0.
        QCOMPARE(teks(kotakProses(w)),
                 (QStringList{"1234567", "222222.06", "74074.02", "1530863.08", "80000", "40000", "150000", "50000", "0", "330000"}));
        QCOMPARE(w->txtPremi->text(), QStringLiteral("10000"));
        QCOMPARE(w->txtDinas->text(), QStringLiteral("100000"));
        QCOMPARE(w->txtJmlPotongan->text(), QStringLiteral("100000"));
        // 1530863.08 + 330000 - 100000 = 1760863.08.
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("1760863.08"));
        // nomorDiproses follows the latest Proses.
        QCOMPARE(w->nomorDiproses(), QStringLiteral("P002"));
        QVERIFY(fake.messages.isEmpty());
    }

    void decimalCommaRegion()
    {
        // Comma decimals, and dates read day first.
        QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        QVERIFY(buka());
        pilihNomor(QStringLiteral("P002"));
        QCOMPARE(w->txtIGDasar->text(), QStringLiteral("222222,06"));
        QCOMPARE(w->txtIPensiunan->text(), QStringLiteral("74074,02"));
        QCOMPARE(w->txtJumlahGaji->text(), QStringLiteral("1530863,08"));
        // Here the entry date 6/1/1988 reads day first: 16 years and 4 months,
        // so the bonus 3703701 joins the allowances.
        QCOMPARE(w->txtJmlTunjangan->text(), QStringLiteral("4023701"));
        // 1530863.08 + 4023701 = 5554564.08, where 4023701 = 320000 + 3 × 1234567.
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("5554564,08"));
    }

    // A Proses that finds no row says "data kosong"; a field without a value
    // reads as the empty text and the filling goes on; an entry date that
    // cannot be read is told. Whatever is left empty keeps Simpan from
    // storing the row.
    void prosesThatStopsLeavesNoStaleAmounts_data()
    {
        QTest::addColumn<QString>("nomor");
        QTest::addColumn<QStringList>("kotak");
        QTest::addColumn<QString>("pesan"); // the message shown, or none
        // Ten empty texts: every Proses box emptied.
        const QStringList kosong(10);
        const QString e;
        const QString dataKosong = QStringLiteral("data kosong");
        // %1 is the date text as stored, empty for a missing date.
        const QString tanggal = QStringLiteral("Tanggal masuk pegawai tidak dapat dibaca: \"%1\"\nWiduan tidak dapat dihitung.");
        QTest::newRow("part of a number") << "P00" << kosong << dataKosong;
        QTest::newRow("no such number") << "X999" << kosong << dataKosong;
        QTest::newRow("empty number") << "" << kosong << dataKosong;
        QTest::newRow("no row of Q1") << "P003" << kosong << dataKosong;
        // P008 has no base salary, so the four salary boxes are empty, while the allowances give 3
        // + 1 + 2 + 150000 + 0 = 150006.
        QTest::newRow("no salary value: the allowances still filled")
            << "P008" << QStringList{e, e, e, e, "3", "1", "2", "150000", "0", "150006"} << e;
        // P004 has a salary row but no allowance row, so all six allowance boxes are empty and
        // "data kosong" is shown.
        QTest::newRow("no row of Q2")
            << "P004" << QStringList{"1000000", "180000", "60000", "1240000", e, e, e, e, e, e} << dataKosong;
        QTest::newRow("no entry date")
            << "P005" << QStringList{"1500000", "270000", "90000", "1860000", "100000", "50000", "250000", "150000", e, "550000"}
            << tanggal.arg(QString());
        // Lowercase 'kawin' is no known status, so the staples box is empty: 100000 + 50000 +
        // 250000 + 0 = 400000.
        QTest::newRow("unknown status")
            << "P006" << QStringList{"1500000", "270000", "90000", "1860000", "100000", "50000", "250000", e, "0", "400000"} << e;
        QTest::newRow("unreadable entry date")
            << "P007" << QStringList{"1500000", "270000", "90000", "1860000", "100000", "50000", "250000", "150000", e, "550000"}
            << tanggal.arg(QStringLiteral("kemarin"));
        // "15oo" is shown as it stands, the three salary figures after it stay empty, and the
        // allowances still fill: 30 + 10 + 20 + 150000 + 0 = 150060.
        QTest::newRow("unreadable base")
            << "P009" << QStringList{"15oo", e, e, e, "30", "10", "20", "150000", "0", "150060"} << e;
    }
    void prosesThatStopsLeavesNoStaleAmounts()
    {
        QFETCH(QString, nomor);
        QFETCH(QStringList, kotak);
        QFETCH(QString, pesan);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        // P001 is processed first, with a premium and 1 in each of the nine deductions, so any
        // amount a second Proses failed to clear would show.
        pilihNomor(QStringLiteral("P001"));
        QTest::keyClicks(w->txtPremi, QStringLiteral("0"));
        for (QLineEdit *k : w->kotakPotongan())
            QTest::keyClicks(k, QStringLiteral("1"));
        QCOMPARE(w->nomorDiproses(), QStringLiteral("P001"));

        pilihNomor(nomor);
        QCOMPARE(teks(kotakProses(w)), kotak);
        QCOMPARE(fake.messages.size(), pesan.isEmpty() ? 0 : 1);
        if (!pesan.isEmpty()) {
            QCOMPARE(fake.last().text, pesan);
            QCOMPARE(fake.last().title, QStringLiteral("Perhatian"));
            QCOMPARE(fake.last().icon, ui::Icon::Exclamation);
        }
        // Typed amounts stay; the sums follow what is left.
        QCOMPARE(w->txtPremi->text(), QStringLiteral("0"));
        // Nine deductions of 1 give 9.
        QCOMPARE(w->txtJmlPotongan->text(), QStringLiteral("9"));

        fake.clear();
        // Every case leaves at least one Proses box empty, so Simpan refuses and stores nothing.
        w->cmdsimpan->click();
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().text, QStringLiteral("Data Harus Diisi semua"));
        QCOMPARE(db->count(QStringLiteral("Gaji_Pegawai")), 0);
    }

    void staplesAndBonusOnTheirOwnButtons()
    {
        QVERIFY(buka());
        w->txtNoInduk->setText(QStringLiteral("P002"));
        // Command3 fills only the staples box, here 50000 for P002.
        w->Command3->click();
        QCOMPARE(w->txtBahanPokok->text(), QStringLiteral("50000"));
        QCOMPARE(w->txtJmlTunjangan->text(), QString()); // nothing else runs
        w->txtTglMasuk->setText(QStringLiteral("5/1/1988"));
        // Command1 works from the entry date alone: 5/1/1988 to 8 May 2004 is 16 years and 0
        // months.
        w->Command1->click();
        QCOMPARE(w->txtWiduan->text(), QString()); // no base salary yet
        QCOMPARE(w->Text13->text(), QStringLiteral("16"));
        QCOMPARE(w->Text14->text(), QStringLiteral("0"));
    }

    void simpanStoresTheRowInColumnOrder()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        QTest::keyClicks(w->txtNama, QStringLiteral("Budi S"));
        // Row 0 of "Budi S" is P001, its only match.
        klikBaris(0);
        w->cbtnProses->click();
        QTest::keyClicks(w->txtPremi, QStringLiteral("0"));
        // The first two deduction boxes get 100000 and 50000 and the other seven get 0, for a sum
        // of 150000.
        const QStringList potongan{"100000", "50000", "0", "0", "0", "0", "0", "0", "0"};
        for (int i = 0; i < 9; ++i)
            QTest::keyClicks(w->kotakPotongan().at(i), potongan.at(i));
        w->cmdsimpan->click();

        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().text, QStringLiteral("Data Yang Anda Isi Akan Disimpan ?"));
        QCOMPARE(fake.last().title, QStringLiteral("Perhatian"));
        QCOMPARE(fake.last().icon, ui::Icon::Question);
        QCOMPARE(fake.last().buttons, ui::Buttons::OkCancel);
        const auto rows = db->rows(QStringLiteral("select * from Gaji_Pegawai"));
        QCOMPARE(rows.size(), 1);
        QStringList disimpan;
        for (const QVariant &v : rows.at(0))
            disimpan << v.toString();
        // 25 columns: number, date and name; the seven boxes from base salary to position
        // allowance; the premium 0; staples, widuan and allowance sum; the nine deductions; their
        // sum; and the total 6960000 - 150000 = 6810000.
        QCOMPARE(disimpan, (QStringList{"P001", "5/08/04", "Budi Santoso"} + kP001.mid(0, 7) + QStringList{"0"}
                            + kP001.mid(7) + potongan + QStringList{"150000", "6810000"}));
        QCOMPARE(QApplication::focusWidget(), w->txtNoInduk);
        QCOMPARE(w->txtNoInduk->text(), QStringLiteral("P001"));
        // One row: the "Budi S" search run again.
        QCOMPARE(w->modelPencarian()->rowCount(), 1); // the grid shows its search afresh

        // The same employee on the same day again: refused, the number emptied.
        fake.clear();
        // The question comes first and then the refusal, hence two messages; the number box is
        // emptied and the amounts stay.
        w->cmdsimpan->click();
        QCOMPARE(fake.messages.size(), 2);
        QCOMPARE(fake.last().text, QStringLiteral("No Induk Sudah Ada "));
        QCOMPARE(fake.last().title, QStringLiteral("Kesalahan Input Data"));
        QCOMPARE(fake.last().icon, ui::Icon::Critical);
        QCOMPARE(w->txtNoInduk->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w->txtNoInduk);
        QCOMPARE(w->txtTotalGaji->text(), QStringLiteral("6810000"));
        QCOMPARE(db->count(QStringLiteral("Gaji_Pegawai")), 1);
    }

    // Simpan stores the processed employee's number and name, whatever was
    // typed or picked before: the name comes from the register with Proses.
    void simpanStoresTheProcessedEmployeesName_data()
    {
        QTest::addColumn<QString>("dipilih"); // the name typed and picked first, or none
        QTest::addColumn<QString>("diketik"); // the number typed then
        QTest::addColumn<QString>("nomor");   // stored
        QTest::addColumn<QString>("nama");    // stored
        QTest::newRow("after another employee was saved") << "Budi S" << "P002" << "P002" << "Siti Aminah";
        QTest::newRow("in a freshly opened window") << "" << "P002" << "P002" << "Siti Aminah";
        // "p010" is stored as P010, the case in the register.
        QTest::newRow("a number in another case") << "" << "p010" << "P010" << "O'Neil";
        QTest::newRow("an underscore is the number itself") << "" << "A_1" << "A_1" << "Garis Bawah";
        QTest::newRow("a percent sign is the number itself") << "" << "A%1" << "A%1" << "Persen";
    }
    void simpanStoresTheProcessedEmployeesName()
    {
        QFETCH(QString, dipilih);
        QFETCH(QString, diketik);
        QFETCH(QString, nomor);
        QFETCH(QString, nama);
        const QString sql = QStringLiteral("insert into DataPegawai values (?, ?, 'x', ?, 'Islam', 'Laki-laki', 'Kawin', '0', '1/1/1990')");
        // Sorted before them, A01 and A11 also match "A_1" and "A%1" as patterns.
        db->exec(sql, {"A01", "Nol Satu", "7"});
        db->exec(sql, {"A11", "Sebelas", "7"});
        db->exec(sql, {"A_1", "Garis Bawah", "8"});
        db->exec(sql, {"A%1", "Persen", "8"});
        ui::FakeDialogs fake;
        QVERIFY(buka());
        // Fills each empty amount box with 0 and presses Simpan, so only the question is shown.
        auto simpan = [&] {
            for (QLineEdit *k : w->kotakJumlah())
                if (k->text().isEmpty())
                    QTest::keyClicks(k, QStringLiteral("0"));
            w->cmdsimpan->click();
        };
        if (!dipilih.isEmpty()) {
            QTest::keyClicks(w->txtNama, dipilih);
            klikBaris(0);
            w->cbtnProses->click();
            simpan();
            QCOMPARE(db->count(QStringLiteral("Gaji_Pegawai")), 1);
            // The number box is cleared so the next number is typed into an empty box.
            w->txtNoInduk->clear();
        }
        QTest::keyClicks(w->txtNoInduk, diketik);
        w->cbtnProses->click();
        QCOMPARE(w->txtNama->text(), nama);
        // Grade 8 employees have base 1234567, grade 7 employees 1500000.
        const QString base = nama == QLatin1String("Siti Aminah") || nama == QLatin1String("O'Neil")
                                     || nama == QLatin1String("Garis Bawah") || nama == QLatin1String("Persen")
                                 ? QStringLiteral("1234567")
                                 : QStringLiteral("1500000");
        QCOMPARE(w->txtGajiDasar->text(), base);
        fake.clear();
        simpan();
        QCOMPARE(fake.messages.size(), 1); // the question only
        // The stored row is found by name, so its number and base salary show which register row
        // Proses used.
        const auto rows = db->rows(QStringLiteral("select NoInduk, NamaPegawai, Gaji_Dasar from Gaji_Pegawai where NamaPegawai = ?"), {nama});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).at(0).toString(), nomor);
        QCOMPARE(rows.at(0).at(1).toString(), nama);
        QCOMPARE(rows.at(0).at(2).toString(), base);
    }

    // k01 and K01 are one employee number: the register refuses the second.
    void anEmployeeNumberIsOneKeyInAnyCase()
    {
        QSqlQuery q(db->db());
        // A lowercase copy of P001 is refused; either the native error code or a UNIQUE text in
        // the message counts.
        QVERIFY(!q.exec(QStringLiteral("insert into DataPegawai (NoInduk) values ('p001')")));
        QVERIFY(q.lastError().nativeErrorCode() == QLatin1String("1555")
                || q.lastError().databaseText().contains(QLatin1String("UNIQUE")));
        // The ten employees from isi remain.
        QCOMPARE(db->count(QStringLiteral("DataPegawai")), 10);
    }

    // A grid that has read only part of a long list keeps no read that stops
    // the window's own save, or keeps a later search on old rows, after
    // another window has written.
    void aLongSearchListHoldsNothingBack()
    {
        // The 600 rows Q0000 to Q0599 go in as one transaction.
        QVERIFY(db->exec(QStringLiteral("begin")));
        for (int i = 0; i < 600; ++i)
            db->exec(QStringLiteral("insert into DataPegawai values (?, ?, 'x', '7', 'Islam', 'Laki-laki', 'Kawin', '0', '1/1/1990')"),
                     {QStringLiteral("Q%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Banyak %1").arg(i)});
        QVERIFY(db->exec(QStringLiteral("commit")));
        ui::FakeDialogs fake;
        QVERIFY(buka());
        QTest::keyClicks(w->txtNama, QStringLiteral("Banyak"));
        QVERIFY(w->modelPencarian()->canFetchMore()); // read in part
        // Two writes through the test's own connection while the grid's read is unfinished.
        db->insert(QStringLiteral("Unit_Kerja"), {"U9", "Lain"}); // another window writes
        db->exec(QStringLiteral("insert into DataPegawai values ('Z1', 'Zaenal', 'x', '7', 'Islam', 'Laki-laki', 'Kawin', '0', '1/1/1990')"));

        pilihNomor(QStringLiteral("P001"));
        for (QLineEdit *k : w->kotakJumlah())
            if (k->text().isEmpty())
                QTest::keyClicks(k, QStringLiteral("0"));
        w->cmdsimpan->click();
        QCOMPARE(fake.messages.size(), 1); // the question, no failure
        QCOMPARE(db->count(QStringLiteral("Gaji_Pegawai")), 1);

        // Typing "Z", clearing and typing "Zae" runs new searches, which must see the Z1 row
        // written above.
        QTest::keyClicks(w->txtNama, QStringLiteral("Z"));
        w->txtNama->clear();
        QTest::keyClicks(w->txtNama, QStringLiteral("Zae"));
        QCOMPARE(nomorDiGrid(), QStringList{QStringLiteral("Z1")});
    }

    void simpanNeedsEveryAmount()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        pilihNomor(QStringLiteral("P001"));
        // The focus starts on Dinas, and a refused Simpan must leave it there.
        w->txtDinas->setFocus();
        w->cmdsimpan->click();
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().text, QStringLiteral("Data Harus Diisi semua"));
        QCOMPARE(fake.last().title, QStringLiteral("Perhatian"));
        QCOMPARE(fake.last().icon, ui::Icon::Information);
        QCOMPARE(QApplication::focusWidget(), w->txtDinas);

        // Empty: the premium, the nine deductions and their sum. With 0 typed
        // into each deduction only the premium is missing; then it may go.
        QList<QLineEdit *> kosong;
        for (QLineEdit *k : w->kotakJumlah())
            if (k->text().isEmpty())
                kosong << k;
        QCOMPARE(kosong, QList<QLineEdit *>{w->txtPremi} + w->kotakPotongan() + QList<QLineEdit *>{w->txtJmlPotongan});
        // Zeros in the nine deductions also make their sum 0, so only the premium stays empty.
        for (QLineEdit *k : w->kotakPotongan())
            QTest::keyClicks(k, QStringLiteral("0"));
        w->cmdsimpan->click();
        QCOMPARE(fake.last().text, QStringLiteral("Data Harus Diisi semua"));
        QCOMPARE(fake.messages.size(), 2);
        QTest::keyClicks(w->txtPremi, QStringLiteral("0"));
        // The next question is answered with Cancel.
        fake.answerNext(ui::Answer::Cancel);
        w->cmdsimpan->click();
        QCOMPARE(fake.last().text, QStringLiteral("Data Yang Anda Isi Akan Disimpan ?"));

        // Cancel stores nothing, keeps the boxes and puts the focus on the number.
        QCOMPARE(db->count(QStringLiteral("Gaji_Pegawai")), 0);
        QCOMPARE(QApplication::focusWidget(), w->txtNoInduk);
        QCOMPARE(teks(kotakProses(w)), kP001);
        QCOMPARE(w->txtNoInduk->text(), QStringLiteral("P001"));
    }

    void simpanRefusesANumberNotProcessed_data()
    {
        QTest::addColumn<QString>("diproses");
        QTest::addColumn<QString>("disimpan");
        QTest::addColumn<QString>("pesan");
        const QString sama = QStringLiteral("No Induk harus sama dengan No Induk yang diproses: P001");
        QTest::newRow("another number typed") << "P001" << "P002" << sama;
        QTest::newRow("number emptied") << "P001" << "" << sama;
        // Proses on "P00_" takes P001, so the same "P00_" in the box differs from the processed
        // number.
        QTest::newRow("pattern processed") << "P00_" << "P00_" << sama;
        QTest::newRow("nothing processed") << "" << "P001" << "No Induk Harus Diproses Dahulu";
    }
    void simpanRefusesANumberNotProcessed()
    {
        QFETCH(QString, diproses);
        QFETCH(QString, disimpan);
        QFETCH(QString, pesan);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        if (!diproses.isEmpty()) {
            pilihNomor(diproses);
            QCOMPARE(w->txtGajiDasar->text(), QStringLiteral("1500000")); // like finds P001
        }
        for (QLineEdit *k : w->kotakJumlah())
            if (k->text().isEmpty())
                k->setText(QStringLiteral("0"));
        w->txtNoInduk->setText(disimpan);
        w->cmdsimpan->click();
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().text, pesan);
        QCOMPARE(fake.last().title, QStringLiteral("Perhatian"));
        QCOMPARE(fake.last().icon, ui::Icon::Information);
        QCOMPARE(db->count(QStringLiteral("Gaji_Pegawai")), 0);
    }

    void simpanReportsOtherFailuresAsTheDatabaseSays()
    {
        ui::FakeDialogs fake;
        // The trigger aborts any insert into Gaji_Pegawai with "disk penuh".
        db->exec(QStringLiteral("create trigger tolak before insert on Gaji_Pegawai begin select raise(abort, 'disk penuh'); end"));
        QVERIFY(buka());
        pilihNomor(QStringLiteral("P001"));
        for (QLineEdit *k : w->kotakJumlah())
            if (k->text().isEmpty())
                QTest::keyClicks(k, QStringLiteral("0"));
        w->cmdsimpan->click();
        // The question and then the error; the number box keeps P001.
        QCOMPARE(fake.messages.size(), 2);
        QVERIFY2(fake.last().text.contains(QStringLiteral("disk penuh")), qPrintable(fake.last().text));
        QCOMPARE(fake.last().title, QStringLiteral("Provider Error"));
        QCOMPARE(w->txtNoInduk->text(), QStringLiteral("P001"));
        QCOMPARE(db->count(QStringLiteral("Gaji_Pegawai")), 0);
    }

    void unitAndRegionNames()
    {
        QVERIFY(buka());
        w->Combo1->setFocus();
        // The combo starts with no current item, so the first Down selects U2, and Text1 shows
        // that unit's name.
        QTest::keyClick(w->Combo1, Qt::Key_Down);
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("U2"));
        QCOMPARE(w->Text1->text(), QStringLiteral("Keuangan"));
        QTest::keyClick(w->Combo1, Qt::Key_Down);
        QCOMPARE(w->Text1->text(), QStringLiteral("Umum"));
        w->Combo2->setFocus();
        QTest::keyClick(w->Combo2, Qt::Key_Down);
        QCOMPARE(w->Text2->text(), QStringLiteral("Jawa Timur"));
        // Choosing a region leaves the unit name in Text1.
        QCOMPARE(w->Text1->text(), QStringLiteral("Umum"));
    }

    void baruDoesNothingAndExitCloses()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        pilihNomor(QStringLiteral("P001"));
        const QStringList sebelum = teks(w->kotakJumlah());
        // Baru changes no amount and shows no message.
        w->cmdbaru->click();
        QCOMPARE(teks(w->kotakJumlah()), sebelum);
        QVERIFY(fake.messages.isEmpty());
        w->cmdexit->click();
        QTRY_VERIFY(!w);
    }

    void captionMarquee()
    {
        QVERIFY(buka());
        // The test calls the two timer slots directly instead of waiting for the intervals.
        app::CaptionMarquee *m = w->marquee();
        QVERIFY(m && m->timer3() && m->timer2());
        QCOMPARE(m->timer3()->interval(), 500);
        QCOMPARE(m->timer2()->interval(), 1000);
        // One Timer3 tick moves the title's first character to its end.
        m->Timer3_Timer();
        QCOMPARE(w->windowTitle(), QStringLiteral("ransaksi....T"));
        // One Timer2 tick does the same to each frame title and gives the three frames one colour.
        m->Timer2_Timer();
        QCOMPARE(w->Frame1->title(), QStringLiteral("enghasilan.....P"));
        QCOMPARE(w->Frame2->title(), QStringLiteral("otongan.....P"));
        QCOMPARE(w->Frame3->title(), QStringLiteral("unjangan.....T"));
        const QColor c = app::CaptionMarquee::foreColor(w->Frame1);
        QVERIFY(c.isValid());
        QCOMPARE(app::CaptionMarquee::foreColor(w->Frame2), c);
        QCOMPARE(app::CaptionMarquee::foreColor(w->Frame3), c);
    }
};

QTEST_MAIN(TestFrmTransaksi)
#include "test_frmtransaksi.moc"
