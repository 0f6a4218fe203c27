// The employee register: its load and the entry tab's states, the number
// box, the position lookup and its pick, the status options, Simpan and the
// stored date; the browse tab's searches; the update tab's pick, Ubah and
// Hapus; and how the window opens.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "app/CaptionMarquee.h"
#include "app/Jam.h"
#include "app/MDIFrmMain.h"
#include "app/WindowRegistry.h"
#include "data/Koneksi.h"
#include "data/Lokasi.h"
#include "data/ModelKueri.h"
#include "payroll/AturanGaji.h"
#include "payroll/frmTransaksi.h"
#include "data/Tanggal.h"
#include "registers/frmDataPeg.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>

#include <memory>

using registers::frmDataPeg;
using Kondisi = frmDataPeg::Kondisi;

namespace {

// These are the titles of the refusal and question messages. The louder title is used when a
// browse-tab search or an update-tab delete is refused for an empty box.
const QString kPerhatian = QStringLiteral("Perhatian");
const QString kPerhatianKeras = QStringLiteral("Perhatian....!!!!!!");

// Budi Santoso's row as stored, in column order, with the entry date written day first. The update
// boxes are compared with this row minus the number, and a refused write must leave the whole row
// unchanged.
const QStringList kBudiSantoso{"01/02/003/AB", "Budi Santoso", "Kepala Seksi", "12", "Islam",
                               "Laki-Laki",    "Kawin",        "2",            "18/06/2004"};

// Positions: grades beginning with 1 and with 2, and one without a name.
// Employees: two named Budi, one without an entry date.
void isi(fixture::Database &db)
{
    // Grades 1, 10 and 12 start with 1, and grades 2 and 21 start with 2, so a grade prefix of 1
    // or 2 lists three rows or two rows. Grade 9 has a null name.
    for (const QVariantList &j : QList<QVariantList>{{"1", "Direktur", "5000000"},
                                                      {"10", "Kepala Bagian", "3500000"},
                                                      {"12", "Kepala Seksi", "2500000"},
                                                      {"2", "Staf", "2000000"},
                                                      {"21", "Staf Ahli", "2100000"},
                                                      {"9", QVariant(), "1000000"}})
        QVERIFY(db.insert(QStringLiteral("Jabatan"), j));
    // Built from kBudiSantoso itself, so the stored row and the constant cannot drift apart.
    QVariantList budi;
    for (const QString &s : kBudiSantoso)
        budi << s;
    QVERIFY(db.insert(QStringLiteral("DataPegawai"), budi));
    // The second Budi shares the first name with Budi Santoso, which lets the tests tell prefix
    // searches from whole-name searches. Siti Aminah is stored with a null entry date.
    QVERIFY(db.insert(QStringLiteral("DataPegawai"),
                      {"01/02/004/AC", "Budi", "Staf", "2", "Islam", "Laki-Laki", "Single", "0", "1/3/1999"}));
    QVERIFY(db.insert(QStringLiteral("DataPegawai"), {"01/02/005/AD", "Siti Aminah", "Direktur", "1", "Kristen",
                                                      "Perempuan", "Kawin", "1", QVariant()}));
    QVERIFY(db.insert(QStringLiteral("DataPegawai"),
                      {"02/01/001/AA", "Bambang", "Staf", "2", "Hindu", "Laki-Laki", "Single", "0", "5/7/1990"}));
}

// Reads one named column from every row of the model. The list is sorted by default, so results
// can be compared whatever order the query returned them in.
QStringList kolom(const data::ModelKueri *m, const QString &nama, bool urut = true)
{
    QStringList s;
    for (int r = 0; r < m->rowCount(); ++r)
        s << m->text(r, nama);
    if (urut)
        s.sort();
    return s;
}

// Returns CK's item texts in list order, unsorted, because the load and refill tests compare the
// order as well.
QStringList daftarCK(const frmDataPeg *w)
{
    QStringList s;
    for (int i = 0; i < w->CK->count(); ++i)
        s << w->CK->itemText(i);
    return s;
}

// Returns the focused widget's object name, or a placeholder when nothing has focus, so a failed
// comparison prints something readable.
QString fokus()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)");
}

// Compares all four fields of a recorded message. The enums are compared as ints so that QCOMPARE
// can print them on failure.
void periksaPesan(const ui::Message &m, const QString &text, const QString &title, ui::Icon icon,
                  ui::Buttons buttons = ui::Buttons::Ok)
{
    QCOMPARE(m.text, text);
    QCOMPARE(m.title, title);
    QCOMPARE(int(m.icon), int(icon));
    QCOMPARE(int(m.buttons), int(buttons));
}

// The state must agree with the buttons. Simpan is disabled only in HanyaTampilkan, and the Baru
// button reads Batal only in RecordKosong.
void periksaKondisi(const frmDataPeg *w, Kondisi k)
{
    QCOMPARE(int(w->kondisi()), int(k));
    QCOMPARE(w->cmdsimpan->isEnabled(), k != Kondisi::HanyaTampilkan);
    QCOMPARE(w->cmdbaru->text(), k == Kondisi::RecordKosong ? QStringLiteral("Batal") : QStringLiteral("Baru"));
}

// The entry tab's eight texts in the order Simpan tests them.
QStringList isiEntry(const frmDataPeg *w)
{
    // The indices into this list are the ones saveWithAnEmptyValue_data gives to each object name.
    return {w->txtNama->text(),          w->txtNoInduk->text(),         w->txtJabatan->text(),
            w->txtPeringkat->text(),     w->cboAgama->currentText(),    w->cboJKelamin->currentText(),
            w->txtStatus->text(),        w->TxtJumlahAnak->text()};
}

void jadikanHanyaBaca(frmDataPeg *w)
{
    QSqlQuery q(w->koneksi()->db());
    QVERIFY(q.exec(QStringLiteral("PRAGMA query_only=1")));
}

// Returns every column as text, with NULL shown as "<null>" so that a missing date differs from an
// empty one. The where clause and its bound values narrow the select.
QList<QStringList> barisPegawai(fixture::Database &db, const QString &where = QString(), const QVariantList &v = {})
{
    QList<QStringList> out;
    for (const QVariantList &r : db.rows(QStringLiteral("select * from DataPegawai ") + where, v)) {
        QStringList s;
        for (const QVariant &x : r)
            s << (x.isNull() ? QStringLiteral("<null>") : x.toString());
        out << s;
    }
    return out;
}

} // namespace

// init gives each test a new database filled by isi, and buka builds and shows a new window over
// it. cleanup destroys the window before the database and resets the locale and the clock that
// some tests change.
class TestFrmDataPeg : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::Database> db;
    std::unique_ptr<frmDataPeg> w;

    // Returns null when Form_Load fails, before the window is shown. It waits until the window is
    // active because the focus checks read QApplication::focusWidget, which is set only for an
    // active window.
    frmDataPeg *buka()
    {
        w = std::make_unique<frmDataPeg>();
        if (!w->Form_Load())
            return nullptr;
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        return w.get();
    }

    // Fills the entry tab, after Baru unless told otherwise.
    void ketikEntry(const QString &nomor, const QString &nama, bool kawin = true, bool baru = true)
    {
        // The number, name and position are typed key by key so their key handlers run. The grade
        // is set with setText, so no key release starts a lookup. Index 0 of the religion list is
        // Islam and index 1 of the sex list is Perempuan, the values the save tests expect to be
        // stored.
        if (baru)
            w->cmdbaru->click();
        QTest::keyClicks(w->txtNoInduk, nomor);
        QTest::keyClicks(w->txtNama, nama);
        QTest::keyClicks(w->txtJabatan, QStringLiteral("Kepala Seksi"));
        w->txtPeringkat->setText(QStringLiteral("12"));
        w->cboAgama->setCurrentIndex(0);
        w->cboJKelamin->setCurrentIndex(1);
        if (kawin) {
            // A real click on OptKawin shows the children box and moves the focus to it, so the 2
            // is typed there.
            QTest::mouseClick(w->OptKawin, Qt::LeftButton);
            QTest::keyClicks(w->TxtJumlahAnak, QStringLiteral("2"));
        }
    }

    void klikJabatan(const QString &peringkat)
    {
        // Finds the lookup row with that grade and clicks the centre of its column-1 cell in the
        // grid's viewport, as a mouse pick would.
        for (int r = 0; r < w->modelJabatan()->rowCount(); ++r) {
            if (w->modelJabatan()->text(r, QStringLiteral("Peringkat_Gaji")) == peringkat) {
                const QModelIndex i = w->modelJabatan()->index(r, 1);
                QTest::mouseClick(w->DataGrid2->viewport(), Qt::LeftButton, {}, w->DataGrid2->visualRect(i).center());
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("grade %1 not listed").arg(peringkat)));
    }

    // Types into the entry tab's picker as a clerk does: Tab into the box
    // (its first field chosen), the keys, then on to Simpan.
    void ketikTanggal(const QString &teks)
    {
        // Focus is given and taken with TabFocusReason, as the Tab key would do. The picker reads
        // the typed text when it loses focus, before Simpan is clicked.
        w->DTPicker1->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w->DTPicker1, teks);
        w->cmdsimpan->setFocus(Qt::TabFocusReason);
    }

    // Picks a number from CK's list, as a click on the item does.
    void pilihNomor(const QString &nomor)
    {
        // Switches to the update tab first. setCurrentIndex alone does not emit activated, so the
        // signal is emitted by hand to run the same handler a user's pick runs.
        w->SSTab1->setCurrentIndex(2);
        const int i = w->CK->findText(nomor);
        QVERIFY2(i >= 0, qPrintable(nomor));
        w->CK->setCurrentIndex(i);
        emit w->CK->activated(i);
    }

private slots:
    void initTestCase()
    {
        app::siapkanAplikasi();
        data::Koneksi::setBusyTimeout(200);
        // Fixes the default locale to en_GB, so the date texts the tests write and expect follow
        // one order. cleanup restores it after the tests that change it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    void init()
    {
        db = std::make_unique<fixture::Database>();
        isi(*db);
    }

    void cleanup()
    {
        w.reset();
        db.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // Hands setSekarang a null QDateTime, after typedDateDecidesTheBonus has set a fixed time.
        app::setSekarang(QDateTime());
    }

    // ---- Load and states ------------------------------------------------------

    void load_data()
    {
        QTest::addColumn<bool>("kosong");
        QTest::newRow("employees") << false;
        QTest::newRow("no employee") << true;
    }
    // With employees, the window opens only showing them, with the focus on Baru. With none, it
    // opens ready for entry with the focus in the number box. Either way no message is shown.
    void load()
    {
        QFETCH(bool, kosong);
        if (kosong)
            QVERIFY(db->exec(QStringLiteral("delete from DataPegawai")));
        ui::FakeDialogs fake;
        QVERIFY(buka());
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("Data Pegawai......."));
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        periksaKondisi(w.get(), kosong ? Kondisi::RecordKosong : Kondisi::HanyaTampilkan);
        QCOMPARE(fokus(), kosong ? QStringLiteral("txtNoInduk") : QStringLiteral("cmdbaru"));

        // Every entry text starts empty apart from the status, Single, and the children count, 0,
        // which match the checked Single option.
        QCOMPARE(isiEntry(w.get()), (QStringList{"", "", "", "", "", "", "Single", "0"}));
        QVERIFY(w->OptiSingle->isChecked());
        QVERIFY(!w->TxtJumlahAnak->isVisible() && !w->lblJumlahAnak->isVisible() && !w->txtStatus->isVisible());
        QCOMPARE(w->DTPicker1->date(), QDate(2004, 6, 18));
        QVERIFY(w->DTPicker1->calendarPopup());
        // The position grid stays empty until a key in the position box or the grade box runs the
        // first lookup.
        QCOMPARE(w->modelJabatan()->rowCount(), 0); // empty until the first lookup

        const QStringList agama{"Islam", "Kristen", "Katholik", "Hindu", "Budha", "Lain-lain"};
        const QStringList kelamin{"Laki-Laki", "Perempuan"};
        for (QComboBox *c : {w->cboAgama, w->Combo1, w->cboJKelamin, w->Combo2}) {
            QStringList item;
            for (int i = 0; i < c->count(); ++i)
                item << c->itemText(i);
            // The update tab's Combo1 and Combo2 carry the same lists as the entry tab's religion
            // and sex boxes.
            QCOMPARE(item, (c == w->cboAgama || c == w->Combo1) ? agama : kelamin);
            QCOMPARE(c->currentText(), QString());
            QVERIFY(c->isEditable());
        }
        QCOMPARE(w->Combo3->itemText(0), QStringLiteral("Kawin"));
        QCOMPARE(w->Combo3->itemText(1), QStringLiteral("Single"));

        // The number list in the order the database returns the rows, nothing chosen.
        QStringList nomor;
        // The numbers are read from the database without sorting, so CK has to follow the select's
        // own row order.
        for (const QVariantList &r : db->rows(QStringLiteral("select NoInduk from DataPegawai")))
            nomor << r.at(0).toString();
        QCOMPARE(daftarCK(w.get()), nomor);
        QCOMPARE(w->CK->currentText(), QString());
        QCOMPARE(w->modelPegawai()->rowCount(), nomor.size());
        // Nine columns, one for each value isi inserts per employee.
        QCOMPARE(w->modelPegawai()->columnCount(), 9);
    }

    void missingDatabaseKeepsTheWindowClosed()
    {
        ui::FakeDialogs fake;
        // Removing the database file makes Form_Load fail. One critical message, titled Gaji.mdb,
        // names the missing path with native separators, and the window is not shown.
        QFile::remove(db->path());
        w = std::make_unique<frmDataPeg>();
        QVERIFY(!w->Form_Load());
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().icon, ui::Icon::Critical);
        QCOMPARE(fake.last().title, QStringLiteral("Gaji.mdb"));
        QVERIFY2(fake.last().text.contains(QDir::toNativeSeparators(db->path())), qPrintable(fake.last().text));
    }

    // Baru and Batal from each state; KondisiRecordKosong keeps the status.
    void baruBatal()
    {
        QVERIFY(buka());
        w->txtNoInduk->setText(QStringLiteral("typed"));
        // Baru from the showing state clears the boxes, so the typed number is gone, and readies
        // entry with the focus in the number box.
        w->cmdbaru->click();
        periksaKondisi(w.get(), Kondisi::RecordKosong);
        QCOMPARE(w->txtNoInduk->text(), QString());
        QCOMPARE(fokus(), QStringLiteral("txtNoInduk"));

        ketikEntry(QStringLiteral("X1"), QStringLiteral("Nama"), true, false);
        w->cboAgama->setFocus();
        // A real click on Batal moves to BatalIsi. It clears the texts but leaves Kawin chosen,
        // with the children box shown and holding 0.
        QTest::mouseClick(w->cmdbaru, Qt::LeftButton); // Batal
        periksaKondisi(w.get(), Kondisi::BatalIsi);
        // "Kawin" stays chosen, the children box shows "0".
        QCOMPARE(isiEntry(w.get()), (QStringList{"", "", "", "", "", "", "Kawin", "0"}));
        QVERIFY(w->OptKawin->isChecked() && w->TxtJumlahAnak->isVisible());

        w->cboAgama->setFocus();
        // cmdbaru_Click is called directly rather than clicked, so the button does not take the
        // focus itself. From BatalIsi the handler moves the focus to the number box. From
        // RecordKosong (Batal) it leaves the focus where it was.
        w->cmdbaru_Click(); // Batal leaves the focus; Baru moves it
        QCOMPARE(fokus(), QStringLiteral("txtNoInduk"));
        periksaKondisi(w.get(), Kondisi::RecordKosong);
        w->cboAgama->setFocus();
        w->cmdbaru_Click();
        QCOMPARE(fokus(), QStringLiteral("cboAgama"));
        periksaKondisi(w.get(), Kondisi::BatalIsi);
    }

    // ---- The number box and the Enter chain ------------------------------------

    void numberBoxEnter_data()
    {
        // Enter in the number box checks only the length. Fewer than twelve characters, empty
        // included, keeps the focus there, while exactly twelve moves it to the name. A thirteenth
        // key is dropped by the 12-character limit, so that row counts as twelve.
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QString>("pesan");
        QTest::addColumn<QString>("fokusSesudah");
        QTest::newRow("eleven") << "00/00/000/A" << "kode anda kurang dari 12" << "txtNoInduk";
        QTest::newRow("empty") << "" << "kode anda kurang dari 12" << "txtNoInduk";
        QTest::newRow("twelve") << "01/02/003/AB" << "Kode anda benar" << "txtNama";
        QTest::newRow("a thirteenth is not typed") << "01/02/003/ABC" << "Kode anda benar" << "txtNama";
    }
    void numberBoxEnter()
    {
        QFETCH(QString, ketik);
        QFETCH(QString, pesan);
        QFETCH(QString, fokusSesudah);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        w->cmdbaru->click();
        QTest::keyClicks(w->txtNoInduk, ketik);
        QCOMPARE(w->txtNoInduk->text(), ketik.left(12));
        QTest::keyClick(w->txtNoInduk, Qt::Key_Return);
        QCOMPARE(fake.messages.size(), 1);
        // Each Enter gives one message with the application's title and no icon. The text itself
        // stays as typed.
        periksaPesan(fake.last(), pesan, ui::applicationTitle(), ui::Icon::None);
        QCOMPARE(fokus(), fokusSesudah);
        QCOMPARE(w->txtNoInduk->text(), ketik.left(12));
    }

    // Enter in the name box moves on, and the release of that Enter runs the
    // lookup in the position box: every position.
    void enterChainRunsTheLookup()
    {
        QVERIFY(buka());
        w->cmdbaru->click();
        w->txtNama->setFocus();
        QTest::keyClicks(w->txtNama, QStringLiteral("Ani"));
        QTest::keyPress(w->txtNama, Qt::Key_Return);
        QCOMPARE(fokus(), QStringLiteral("txtJabatan"));
        // The release goes to the new focus widget, the position box, just as the real key release
        // would reach it. Its handler runs the lookup with the empty text.
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        // Every position with a name: "like" passes over the one without.
        QCOMPARE(w->modelJabatan()->rowCount(), 5);
        QCOMPARE(w->txtNama->text(), QStringLiteral("Ani"));

        // Enter in the position box moves on to the grade box, and the position text stays empty.
        QTest::keyPress(w->txtJabatan, Qt::Key_Return);
        QCOMPARE(fokus(), QStringLiteral("txtPeringkat"));
        QCOMPARE(w->txtJabatan->text(), QString());
        // The grade box has no Enter rule.
        QTest::keyClick(w->txtPeringkat, Qt::Key_Return);
        QCOMPARE(fokus(), QStringLiteral("txtPeringkat"));
    }

    // ---- The position lookup and its pick ----------------------------------------

    void lookup_data()
    {
        QTest::addColumn<QString>("kotak");
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QStringList>("peringkat");
        // Grade searches match the start, so 1 gives 1, 10 and 12 but not 21. Name searches ignore
        // case. A quote simply finds nothing, with no message. An underscore matches any one
        // character, so 1_ gives 10 and 12.
        QTest::newRow("grade 1") << "txtPeringkat" << "1" << QStringList{"1", "10", "12"};
        QTest::newRow("grade 2") << "txtPeringkat" << "2" << QStringList{"2", "21"};
        QTest::newRow("name, any case") << "txtJabatan" << "kepala" << QStringList{"10", "12"};
        QTest::newRow("name, two words") << "txtJabatan" << "Staf A" << QStringList{"21"};
        QTest::newRow("a quote matches nothing") << "txtJabatan" << "Staf'" << QStringList{};
        QTest::newRow("an underscore is any one character") << "txtPeringkat" << "1_" << QStringList{"10", "12"};
    }
    void lookup()
    {
        QFETCH(QString, kotak);
        QFETCH(QString, ketik);
        QFETCH(QStringList, peringkat);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        auto *box = w->findChild<QLineEdit *>(kotak);
        // Typing alone runs the lookup: each key's release searches with the box's current text.
        QTest::keyClicks(box, ketik);
        QCOMPARE(kolom(w->modelJabatan(), QStringLiteral("Peringkat_Gaji")), peringkat);
        QCOMPARE(w->modelJabatan()->columnCount(), 3); // every column of Jabatan
        // An arrow key releases too: the lookup runs again with the same text.
        QTest::keyClick(box, Qt::Key_Left);
        QCOMPARE(kolom(w->modelJabatan(), QStringLiteral("Peringkat_Gaji")), peringkat);
        QVERIFY(fake.messages.isEmpty());
    }

    void pickCopiesPositionAndGrade()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        w->cmdbaru->click();
        w->txtNoInduk->setText(QStringLiteral("X"));
        // Typing 1 lists grades 1, 10 and 12. The pick copies the row's name and grade and sends
        // the focus to the name box, leaving the grid's rows as they were.
        QTest::keyClicks(w->txtPeringkat, QStringLiteral("1"));
        klikJabatan(QStringLiteral("12"));
        QCOMPARE(w->txtJabatan->text(), QStringLiteral("Kepala Seksi"));
        QCOMPARE(w->txtPeringkat->text(), QStringLiteral("12"));
        QCOMPARE(fokus(), QStringLiteral("txtNama"));
        QCOMPARE(kolom(w->modelJabatan(), QStringLiteral("Peringkat_Gaji")), (QStringList{"1", "10", "12"}));

        // Enter in the grid picks its current row.
        w->DataGrid2->setFocus();
        // The grid's Enter picks its current row, here index 0, the same way a click does.
        w->DataGrid2->setCurrentIndex(w->modelJabatan()->index(0, 0));
        const QString grade = w->modelJabatan()->text(0, QStringLiteral("Peringkat_Gaji"));
        QTest::keyClick(w->DataGrid2, Qt::Key_Return);
        QCOMPARE(w->txtPeringkat->text(), grade);
        QCOMPARE(fokus(), QStringLiteral("txtNama"));
        QVERIFY(fake.messages.isEmpty());
    }

    void pickThatFails_data()
    {
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QString>("jabatan");
        // Typing x lists nothing, so the click lands on an empty viewport. Typing 9 lists the
        // position without a name. Either way the pick is refused with one message.
        QTest::newRow("empty grid") << "x" << "dulu";
        QTest::newRow("a position without a name") << "9" << "dulu";
    }
    void pickThatFails()
    {
        QFETCH(QString, ketik);
        QFETCH(QString, jabatan);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        w->txtJabatan->setText(QStringLiteral("dulu"));
        w->txtPeringkat->setFocus();
        QTest::keyClicks(w->txtPeringkat, ketik);
        if (w->modelJabatan()->rowCount() == 0)
            QTest::mouseClick(w->DataGrid2->viewport(), Qt::LeftButton);
        else
            klikJabatan(ketik);
        QCOMPARE(fake.messages.size(), 1);
        periksaPesan(fake.last(), QStringLiteral("data kosong"), kPerhatian, ui::Icon::Exclamation);
        // The boxes keep their values: the preset "dulu" is not overwritten and the grade keeps
        // what was typed. The focus does not move to the name box.
        QCOMPARE(w->txtJabatan->text(), jabatan);
        QCOMPARE(w->txtPeringkat->text(), ketik);
        QVERIFY(fokus() != QLatin1String("txtNama"));
    }

    // The lookup grid's pick reads its own rows, whatever the other tabs
    // searched or loaded since.
    void eachGridKeepsItsOwnRows()
    {
        QVERIFY(buka());
        // The lookup lists grades 2 and 21. A name search on the browse tab and a pick on the
        // update tab then load other rows before the pick on the lookup grid.
        QTest::keyClicks(w->txtPeringkat, QStringLiteral("2"));
        w->SSTab1->setCurrentIndex(1);
        QTest::keyClicks(w->txtCari, QStringLiteral("Siti"));
        pilihNomor(QStringLiteral("01/02/003/AB"));
        w->SSTab1->setCurrentIndex(0);
        klikJabatan(QStringLiteral("21"));
        QCOMPARE(w->txtJabatan->text(), QStringLiteral("Staf Ahli"));
        QCOMPARE(w->txtPeringkat->text(), QStringLiteral("21"));
    }

    // ---- Status and children ------------------------------------------------------

    void statusOptions()
    {
        QVERIFY(buka());
        // Kawin shows the children box and its label, empty and focused, and writes Kawin into the
        // hidden status text that Simpan reads.
        QTest::mouseClick(w->OptKawin, Qt::LeftButton);
        QVERIFY(w->TxtJumlahAnak->isVisible() && w->lblJumlahAnak->isVisible());
        QCOMPARE(w->lblJumlahAnak->text(), QStringLiteral("Jumlah Anak  :"));
        QCOMPARE(w->TxtJumlahAnak->text(), QString());
        QCOMPARE(fokus(), QStringLiteral("TxtJumlahAnak"));
        QCOMPARE(w->txtStatus->text(), QStringLiteral("Kawin"));

        // The children box takes digits only. "1a-2 " leaves 12, and Enter does not move on.
        // Backspace leaves 1, and the 3 makes 13.
        QTest::keyClicks(w->TxtJumlahAnak, QStringLiteral("1a-2 "));
        QTest::keyClick(w->TxtJumlahAnak, Qt::Key_Return);
        QTest::keyClick(w->TxtJumlahAnak, Qt::Key_Backspace);
        QTest::keyClicks(w->TxtJumlahAnak, QStringLiteral("3"));
        QCOMPARE(w->TxtJumlahAnak->text(), QStringLiteral("13"));
        QCOMPARE(fokus(), QStringLiteral("TxtJumlahAnak"));

        // Single hides the box again, resets the count to 0 and writes Single into the status
        // text.
        QTest::mouseClick(w->OptiSingle, Qt::LeftButton);
        QVERIFY(!w->TxtJumlahAnak->isVisible() && !w->lblJumlahAnak->isVisible());
        QCOMPARE(w->TxtJumlahAnak->text(), QStringLiteral("0"));
        QCOMPARE(w->txtStatus->text(), QStringLiteral("Single"));
    }

    // ---- Simpan ----------------------------------------------------------------------

    void saveWithAnEmptyValue_data()
    {
        QTest::addColumn<int>("kosong");
        const QStringList nama{"txtNama",  "txtNoInduk",  "txtJabatan", "txtPeringkat",
                               "cboAgama", "cboJKelamin", "txtStatus",  "TxtJumlahAnak"};
        // Each row is tagged with an object name and carries that name's index in isiEntry's
        // order. The test finds the widget by the tag.
        for (int i = 0; i < nama.size(); ++i)
            QTest::newRow(qPrintable(nama.at(i))) << i;
    }
    void saveWithAnEmptyValue()
    {
        QFETCH(int, kosong);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        ketikEntry(QStringLiteral("X1"), QStringLiteral("Nama"));
        const QString nama = QString::fromLatin1(QTest::currentDataTag());
        // A combo box is emptied through its edit text, and a line edit through setText.
        if (auto *c = w->findChild<QComboBox *>(nama))
            c->setEditText(QString());
        else
            w->findChild<QLineEdit *>(nama)->setText(QString());
        QStringList sebelum = isiEntry(w.get());
        QCOMPARE(sebelum.at(kosong), QString());
        w->cmdsimpan->click();
        // A single message means the check for empty values runs before the save question. Nothing
        // is written, the boxes keep their text and the state stays RecordKosong.
        QCOMPARE(fake.messages.size(), 1); // no question
        periksaPesan(fake.last(), QStringLiteral("Data Harus Diisi semua"), kPerhatian, ui::Icon::Information);
        QCOMPARE(db->count(QStringLiteral("DataPegawai")), 4);
        QCOMPARE(isiEntry(w.get()), sebelum);
        periksaKondisi(w.get(), Kondisi::RecordKosong);
    }

    void save_data()
    {
        QTest::addColumn<QString>("jalan");
        QTest::addColumn<bool>("setelahBatal");
        // Every path runs twice: right after Baru (RecordKosong), and after Baru then Batal
        // (BatalIsi), which must save in the same way.
        for (const char *jalan : {"ok", "cancel", "blanks and a quote", "taken number", "taken in another case",
                                  "read-only"}) {
            QTest::newRow(jalan) << jalan << false;
            QTest::newRow(qPrintable(QLatin1String(jalan) + QStringLiteral(" after Batal"))) << jalan << true;
        }
    }
    void save()
    {
        QFETCH(QString, jalan);
        QFETCH(bool, setelahBatal);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        QString nomor = QStringLiteral("01/02/007/XY");
        QString nama = QStringLiteral("Pegawai Satu");
        // The taken number is Budi Santoso's, used once as stored and once in lower case. The
        // quote and the leading and trailing blanks check that the name is stored exactly as
        // typed.
        if (jalan == QLatin1String("taken number"))
            nomor = kBudiSantoso.first();
        if (jalan == QLatin1String("taken in another case"))
            nomor = kBudiSantoso.first().toLower();
        if (jalan == QLatin1String("blanks and a quote"))
            nama = QStringLiteral("  O'Neil ");
        if (setelahBatal) {
            // ketikEntry below is told not to click Baru again, because that click would leave
            // BatalIsi.
            w->cmdbaru->click(); // Baru
            w->cmdbaru->click(); // Batal
        }
        ketikEntry(nomor, nama, true, !setelahBatal);
        const Kondisi sebelum = setelahBatal ? Kondisi::BatalIsi : Kondisi::RecordKosong;
        periksaKondisi(w.get(), sebelum);
        // The fake dialogs answer the save question with Cancel.
        if (jalan == QLatin1String("cancel"))
            fake.answerNext(ui::Answer::Cancel);
        if (jalan == QLatin1String("read-only"))
            jadikanHanyaBaca(w.get());
        const QStringList diketik = isiEntry(w.get());
        const QList<QStringList> semula = barisPegawai(*db);

        w->cmdsimpan->click();

        QVERIFY(!fake.messages.isEmpty());
        // On every path, the first message is the save question, with OK and Cancel buttons.
        periksaPesan(fake.messages.first(), QStringLiteral("Data Yang Anda Isi Akan Disimpan ?"), kPerhatian,
                     ui::Icon::Question, ui::Buttons::OkCancel);
        if (jalan == QLatin1String("ok") || jalan == QLatin1String("blanks and a quote")
            || jalan == QLatin1String("cancel")) {
            QCOMPARE(fake.messages.size(), 1);
            QList<QStringList> diharapkan = semula;
            // The expected new row holds the typed values, the options ketikEntry chose, and the
            // picker's first day, 2004-06-18, stored in ISO form.
            if (jalan != QLatin1String("cancel"))
                diharapkan << QStringList{nomor,  nama,   "Kepala Seksi", "12", "Islam", "Perempuan",
                                          "Kawin", "2", "2004-06-18"};
            QCOMPARE(barisPegawai(*db), diharapkan);
            // Saving and cancelling end the same way: a new empty entry with Kawin still chosen
            // and 0 children, and the focus in the number box. Cancel writes nothing.
            periksaKondisi(w.get(), Kondisi::RecordKosong);
            QCOMPARE(isiEntry(w.get()), (QStringList{"", "", "", "", "", "", "Kawin", "0"}));
            QCOMPARE(fokus(), QStringLiteral("txtNoInduk"));
        } else if (jalan.startsWith(QLatin1String("taken"))) {
            // The save question comes first, then a critical message. Nothing is written, the
            // state and every box stay, and the number is selected so the next keys replace it.
            QCOMPARE(fake.messages.size(), 2);
            periksaPesan(fake.messages.at(1), QStringLiteral("No Induk Sudah Ada "), QStringLiteral("Kesalahan Input Data"),
                         ui::Icon::Critical);
            QCOMPARE(barisPegawai(*db), semula);
            periksaKondisi(w.get(), sebelum);
            QCOMPARE(isiEntry(w.get()), diketik); // the number stays, selected, to be put right
            QCOMPARE(fokus(), QStringLiteral("txtNoInduk"));
            QCOMPARE(w->txtNoInduk->selectedText(), nomor);

            // A new number saves the row.
            fake.clear();
            // Typing replaces the selected number, and Simpan then stores the row after one
            // question, making five employees.
            QTest::keyClicks(w->txtNoInduk, QStringLiteral("09/09/009/ZZ"));
            w->cmdsimpan->click();
            QCOMPARE(fake.messages.size(), 1);
            QCOMPARE(db->count(QStringLiteral("DataPegawai")), 5);
        } else { // read-only: not a taken number, so the database's own words
            // A read-only refusal shows a Provider Error message carrying SQLite's own text
            // ("readonly") with the Indonesian note. Nothing is written, and the state and the
            // boxes are kept.
            QCOMPARE(fake.messages.size(), 2);
            const ui::Message m = fake.messages.at(1);
            QCOMPARE(m.title, QStringLiteral("Provider Error"));
            QCOMPARE(int(m.icon), int(ui::Icon::Exclamation));
            QVERIFY2(m.text.contains(QLatin1String("readonly")) && m.text.contains(QLatin1String("hanya dapat dibaca")),
                     qPrintable(m.text));
            QCOMPARE(barisPegawai(*db), semula);
            periksaKondisi(w.get(), sebelum);
            QCOMPARE(isiEntry(w.get()), diketik);
        }
    }

    // Text pasted into the boxes is stored on one line.
    void pastedTextIsStoredOnOneLine()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        ketikEntry(QString(), QString());
        // The clipboard holds a newline in the number, and a CR LF and a tab in the name. The
        // texts stored are "PN1 X" and "Budi Santoso ", with each break or tab turned into one
        // blank.
        for (const auto &[kotak, teks] : {std::pair{w->txtNoInduk, QStringLiteral("PN1\nX")},
                                          std::pair{w->txtNama, QStringLiteral("Budi\r\nSantoso\t")}}) {
            QApplication::clipboard()->setText(teks);
            kotak->setFocus();
            QTest::keyClick(kotak, Qt::Key_V, Qt::ControlModifier);
        }
        w->cmdsimpan->click();
        QCOMPARE(fake.messages.size(), 1);
        // Reads the first two columns, number and name, of the row matching both prefixes.
        QCOMPARE(barisPegawai(*db, QStringLiteral("where Nama like 'Budi%' and NoInduk like 'PN1%'")).value(0).mid(0, 2),
                 (QStringList{"PN1 X", "Budi Santoso "}));
    }

    // Simpan with the number box holding fewer than twelve characters saves.
    void saveDoesNotAskForTwelve()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        // K1 has only two characters, yet Simpan saves it after its one question. Without Kawin,
        // the row stores Single and 0 children.
        ketikEntry(QStringLiteral("K1"), QStringLiteral("Pendek"), false);
        w->cmdsimpan->click();
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(barisPegawai(*db, QStringLiteral("where NoInduk = ?"), {"K1"}),
                 (QList<QStringList>{{"K1", "Pendek", "Kepala Seksi", "12", "Islam", "Perempuan", "Single", "0",
                                      "2004-06-18"}}));
    }

    // The entry date, written through either tab under one regional setting,
    // is stored in ISO form and read by the payroll as the same day under
    // every other. On the update tab the text is read in the clerk's
    // regional order (or ISO); a text that reads as no date is refused before
    // anything is written, and an empty box stays allowed.
    void entryDates_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("masukan"); // entry: the picked day (ISO), "" untouched; update: as typed
        QTest::addColumn<QString>("tersimpan"); // null: refused
        QTest::addColumn<QDate>("hari");        // invalid: no day

        // In the entry tab rows, every setting stores the picked 6 May 2011 as 2011-05-06. A
        // picker left alone stores its first day.
        const QDate mei6(2011, 5, 6);
        const QString iso = QStringLiteral("2011-05-06");
        for (const char *l : {"id_ID", "en_US", "de_DE", "ar_EG"})
            QTest::newRow(qPrintable(QStringLiteral("entry, %1, 6 May 2011").arg(QLatin1String(l))))
                << l << "entry" << iso << iso << mei6;
        QTest::newRow("entry, de_DE, untouched") << "de_DE" << "entry" << "" << "2004-06-18" << QDate(2004, 6, 18);

        QTest::newRow("update, id_ID, day first") << "id_ID" << "update" << "06/05/2011" << iso << mei6;
        QTest::newRow("update, id_ID, dashes, short year") << "id_ID" << "update" << "6-5-11" << iso << mei6;
        QTest::newRow("update, id_ID, month's name") << "id_ID" << "update" << "6 Mei 2011" << iso << mei6;
        QTest::newRow("update, id_ID, ISO with blanks") << "id_ID" << "update" << " 2011-05-06 " << iso << mei6;
        QTest::newRow("update, en_US, month first") << "en_US" << "update" << "5/6/2011" << iso << mei6;
        // The same text is read in each setting's own order: under en_US, 06/05/2011 is 5 June and
        // is stored as 2011-06-05.
        QTest::newRow("update, en_US, the same text as in id_ID")
            << "en_US" << "update" << "06/05/2011" << "2011-06-05" << QDate(2011, 6, 5);
        QTest::newRow("update, en_US, month's name") << "en_US" << "update" << "May 6, 2011" << iso << mei6;
        QTest::newRow("update, de_DE, dots") << "de_DE" << "update" << "06.05.2011" << iso << mei6;
        QTest::newRow("update, de_DE, short") << "de_DE" << "update" << "6.5.11" << iso << mei6;
        QTest::newRow("update, ar_EG, Latin digits") << "ar_EG" << "update" << "6/5/2011" << iso << mei6;
        const QLocale ar(QStringLiteral("ar_EG"));
        // The ar_EG box shows dates in that setting's own digits. Reading back what
        // formatTanggalMasuk writes must give the same day.
        QTest::newRow("update, ar_EG, as the box shows it")
            << "ar_EG" << "update" << ar.toString(mei6, data::formatTanggalMasuk(ar)) << iso << mei6;
        QTest::newRow("update, empty box") << "id_ID" << "update" << "" << "" << QDate();

        for (const char *l : {"id_ID", "ar_EG"}) {
            // Refused under both id_ID and ar_EG: 31 February, month 13, and a word. Under en_US,
            // 13/05/2011 would need a thirteenth month. Under de_DE, an ISO text with month 13 is
            // refused too.
            for (const char *t : {"31/02/2011", "13/13/2011", "kemarin"})
                QTest::newRow(qPrintable(QStringLiteral("update, %1, refused: %2").arg(QLatin1String(l), QLatin1String(t))))
                    << l << "update" << t << QString() << QDate();
        }
        QTest::newRow("update, en_US, refused: day first") << "en_US" << "update" << "13/05/2011" << QString() << QDate();
        QTest::newRow("update, de_DE, refused: no 13th month") << "de_DE" << "update" << "2011-13-01" << QString()
                                                                << QDate();
    }
    void entryDates()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, tab);
        QFETCH(QString, masukan);
        QFETCH(QString, tersimpan);
        QFETCH(QDate, hari);
        QLocale::setDefault(QLocale(lokal));
        ui::FakeDialogs fake;
        QVERIFY(buka());

        QString nomor;
        if (tab == QLatin1String("entry")) {
            nomor = QStringLiteral("T1");
            // An empty input leaves the picker at its first day, 2004-06-18.
            if (!masukan.isEmpty())
                w->DTPicker1->setDate(QDate::fromString(masukan, Qt::ISODate));
            ketikEntry(nomor, QStringLiteral("Tanggal"));
            w->cmdsimpan->click();
            QCOMPARE(fake.messages.size(), 1); // the question only
        } else {
            nomor = kBudiSantoso.first();
            pilihNomor(nomor);
            // The update tab's date box is set directly. isiUbah records all the boxes so a
            // refusal can be checked to leave them untouched.
            w->Text5->setText(masukan);
            const QStringList dikotak = w->isiUbah();
            QTest::mouseClick(w->cmdubah, Qt::LeftButton);
            if (tersimpan.isNull()) {
                QCOMPARE(fake.messages.size(), 1);
                const ui::Message m = fake.last();
                QCOMPARE(m.title, kPerhatian);
                QCOMPARE(int(m.icon), int(ui::Icon::Exclamation));
                // It names the text and the form the box takes.
                QVERIFY2(m.text.contains(QLatin1Char('"') + masukan + QLatin1Char('"')), qPrintable(m.text));
                // The refusal quotes the text and shows the first day both in the clerk's form and
                // in ISO form, as examples of what the box accepts.
                QVERIFY2(m.text.contains(data::TampilTanggalMasuk(QDate(2004, 6, 18))), qPrintable(m.text));
                QVERIFY2(m.text.contains(QLatin1String("2004-06-18")), qPrintable(m.text));
                // Nothing written, the boxes kept.
                QCOMPARE(barisPegawai(*db, QStringLiteral("where NoInduk = ?"), {nomor}).value(0), kBudiSantoso);
                QCOMPARE(w->isiUbah(), dikotak);
                QCOMPARE(fokus(), QStringLiteral("Text5"));
                return;
            }
            // An accepted date is written silently, without a question.
            QVERIFY2(fake.messages.isEmpty(), qPrintable(fake.last().text));
        }
        const QStringList baris = barisPegawai(*db, QStringLiteral("where NoInduk = ?"), {nomor}).value(0);
        QCOMPARE(baris.value(8), tersimpan);

        // The payroll reads the same day under every setting.
        for (const char *pembaca : {"id_ID", "en_US", "de_DE", "ar_EG"}) {
            // The stored text is read back under all four settings, and each must give the
            // expected day. value_or turns a missing result into an invalid QDate, which is what
            // the rows without a day expect.
            QLocale::setDefault(QLocale(QLatin1String(pembaca)));
            QCOMPARE(data::BacaTanggalMasuk(tersimpan, QDate(2026, 1, 1)).value_or(QDate()), hari);
        }
    }

    // The long-service bonus of an employee entered under one setting and
    // paid under another: 16 years to the month pays it, a month short does
    // not, whichever of the two settings has the day first.
    void bonusUnderAnotherSetting_data()
    {
        QTest::addColumn<QString>("penulis");
        QTest::addColumn<QString>("pembaca");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QDate>("masuk");
        QTest::addColumn<QString>("widuan");
        // Pay day is 8 May 2027. From 6 May 2011 that is 16 years to the month, and 4500000 is
        // paid. From 5 June 2011 it is 15 years and 11 months, and 0 is paid.
        const QDate mei6(2011, 5, 6), juni5(2011, 6, 5);
        QTest::newRow("id_ID writes 6 May, en_US pays") << "id_ID" << "en_US" << "entry" << mei6 << "4500000";
        QTest::newRow("en_US writes 5 June, id_ID pays") << "en_US" << "id_ID" << "entry" << juni5 << "0";
        QTest::newRow("de_DE writes 6 May, ar_EG pays") << "de_DE" << "ar_EG" << "entry" << mei6 << "4500000";
        QTest::newRow("ar_EG writes 5 June, en_US pays") << "ar_EG" << "en_US" << "entry" << juni5 << "0";
        QTest::newRow("id_ID types 6 May, en_US pays") << "id_ID" << "en_US" << "update" << mei6 << "4500000";
        QTest::newRow("en_US types 5 June, de_DE pays") << "en_US" << "de_DE" << "update" << juni5 << "0";
    }
    void bonusUnderAnotherSetting()
    {
        QFETCH(QString, penulis);
        QFETCH(QString, pembaca);
        QFETCH(QString, tab);
        QFETCH(QDate, masuk);
        QFETCH(QString, widuan);
        QLocale::setDefault(QLocale(penulis));
        ui::FakeDialogs fake;
        QVERIFY(buka());
        QString nomor = kBudiSantoso.first();
        if (tab == QLatin1String("entry")) {
            nomor = QStringLiteral("T1");
            w->DTPicker1->setDate(masuk);
            ketikEntry(nomor, QStringLiteral("Tanggal"));
            w->cmdsimpan->click();
        } else {
            pilihNomor(nomor);
            // TampilTanggalMasuk shows the day as the writer's setting shows it, so the update box
            // reads the typed text in that same setting.
            w->Text5->setText(data::TampilTanggalMasuk(masuk)); // typed as the clerk writes dates
            QTest::mouseClick(w->cmdubah, Qt::LeftButton);
        }
        // The entry tab asks its save question, while Ubah writes without any message.
        QCOMPARE(fake.messages.size(), tab == QLatin1String("entry") ? 1 : 0);
        const QString tersimpan =
            db->rows(QStringLiteral("select TglMasuk from DataPegawai where NoInduk = ?"), {nomor}).value(0).value(0).toString();

        // The bonus is worked out under the other setting, from the pay date as TulisTanggalGaji
        // writes it and from the stored entry date. tanggalTerbaca confirms the stored text was
        // read at all.
        QLocale::setDefault(QLocale(pembaca));
        const QDate gajian(2027, 5, 8);
        const payroll::HasilWiduan h =
            payroll::HitungWiduan(data::TulisTanggalGaji(gajian), tersimpan, QStringLiteral("1500000"), gajian);
        QVERIFY(h.tanggalTerbaca);
        // value_or puts "none" in place of a missing bonus, so a missing value and 0 read
        // differently.
        QCOMPARE(h.widuan.value_or(QStringLiteral("none")), widuan);
    }

    // A pick shows the stored date as the clerk reads and types dates (rows
    // written before in a regional form too), and Ubah straight after it
    // stores that same day in ISO form; a stored text that reads as no date
    // shows as it stands, and Ubah then asks for a date.
    void pickShowsTheDateAsTheClerkTypesIt_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<QString>("tampil");
        QTest::addColumn<QString>("setelahUbah"); // null: refused
        // Stored ISO dates show in the setting's short form. Older regional rows also show as
        // dates: en_US shows 18/06/2004 as 6/18/2004, ja_JP shows 12/01/01 as 2001/01/12, and
        // id_ID shows "20. 5. 3." as 03/05/2020.
        QTest::newRow("id_ID, ISO") << "id_ID" << "2011-05-06" << "06/05/2011" << "2011-05-06";
        QTest::newRow("en_US, ISO") << "en_US" << "2011-05-06" << "5/6/2011" << "2011-05-06";
        QTest::newRow("de_DE, ISO") << "de_DE" << "1961-01-02" << "02.01.1961" << "1961-01-02";
        QTest::newRow("en_GB, an older row") << "en_GB" << "1/3/1999" << "01/03/1999" << "1999-03-01";
        QTest::newRow("en_US, an older row") << "en_US" << "6/18/2004" << "6/18/2004" << "2004-06-18";
        QTest::newRow("en_US, an older day-first row") << "en_US" << "18/06/2004" << "6/18/2004" << "2004-06-18";
        QTest::newRow("ja_JP, an older day-first row") << "ja_JP" << "12/01/01" << "2001/01/12" << "2001-01-12";
        QTest::newRow("id_ID, an older ko_KR row") << "id_ID" << "20. 5. 3." << "03/05/2020" << "2020-05-03";
        // A stored word shows as it stands, and Ubah refuses it. An empty date stays empty, and
        // Ubah writes the empty text back without a message.
        QTest::newRow("id_ID, no date") << "id_ID" << "kemarin" << "kemarin" << QString();
        QTest::newRow("id_ID, empty") << "id_ID" << "" << "" << "";
    }
    void pickShowsTheDateAsTheClerkTypesIt()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, tersimpan);
        QFETCH(QString, tampil);
        QFETCH(QString, setelahUbah);
        QLocale::setDefault(QLocale(lokal));
        const QString nomor = kBudiSantoso.first();
        // TglMasuk is overwritten before the window opens, so the pick reads the test's text.
        QVERIFY(db->exec(QStringLiteral("update DataPegawai set TglMasuk = ? where NoInduk = ?"), {tersimpan, nomor}));
        ui::FakeDialogs fake;
        QVERIFY(buka());
        pilihNomor(nomor);
        QCOMPARE(w->Text5->text(), tampil);
        // Ubah is clicked straight after the pick, without touching the boxes, and stores the
        // shown day in ISO form.
        QTest::mouseClick(w->cmdubah, Qt::LeftButton);
        const QString sekarang =
            db->rows(QStringLiteral("select TglMasuk from DataPegawai where NoInduk = ?"), {nomor}).value(0).value(0).toString();
        if (setelahUbah.isNull()) {
            QCOMPARE(fake.messages.size(), 1);
            QVERIFY2(fake.last().text.contains(QStringLiteral("\"kemarin\"")), qPrintable(fake.last().text));
            QCOMPARE(sekarang, tersimpan);
        } else {
            QVERIFY2(fake.messages.isEmpty(), qPrintable(fake.last().text));
            QCOMPARE(sekarang, setelahUbah);
        }
    }

    // A date typed into the picker as the box shows it, with separators or
    // digits only, is the day stored; a text that is no whole date of an
    // entry date's years stays in the box as typed, and Simpan refuses it
    // naming the text (and the year), storing nothing.
    void pickerTakesTheDateAsTyped_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QString>("tersimpan"); // null: refused
        QTest::addColumn<int>("tahun");          // the year the refusal names; 0: none
        struct Baris { const char *lokal, *ketik; QString tersimpan; int tahun; };
        // Texts of digits only or with separators are read in the setting's order. A two-digit
        // year, as in 1/7/19, becomes 2019, and a day and month alone keep the year shown, 2004.
        // Impossible days and three-digit years are refused without a year. 0011, 1899 and 2554
        // are refused with their year named.
        const QList<Baris> baris{
            {"id_ID", "15/07/2019", "2019-07-15", 0},
            {"id_ID", "15-7-2019", "2019-07-15", 0},
            {"id_ID", "1/12/2020", "2020-12-01", 0},
            {"id_ID", "01/12/2020", "2020-12-01", 0},
            {"id_ID", "1/7/19", "2019-07-01", 0},
            {"id_ID", "15072019", "2019-07-15", 0},
            {"id_ID", "31/07/2019", "2019-07-31", 0},
            {"id_ID", "15/07", "2004-07-15", 0}, // the year shown stays
            {"id_ID", "31/02/2019", QString(), 0},
            {"id_ID", "15/07/201", QString(), 0},
            {"id_ID", "6/5/0011", QString(), 11},
            {"id_ID", "31/12/1899", QString(), 1899},
            {"id_ID", "6/5/2554", QString(), 2554},
            {"en_US", "7/15/2019", "2019-07-15", 0},
            {"en_US", "07152019", "2019-07-15", 0},
            {"en_US", "12/1/2020", "2020-12-01", 0},
            {"en_US", "2/29/2020", "2020-02-29", 0},
            {"en_US", "2/29/2019", QString(), 0},
            {"de_DE", "15.7.2019", "2019-07-15", 0},
            {"de_DE", "15/7/19", "2019-07-15", 0},
            {"de_DE", "1.12.2020", "2020-12-01", 0},
            {"ja_JP", "2019/7/15", "2019-07-15", 0},
            {"ja_JP", "2019-07-15", "2019-07-15", 0},
            {"ja_JP", "20190715", "2019-07-15", 0},
            // A separator of a dot and a blank is one separator.
            {"hr_HR", "05. 07. 2019.", "2019-07-05", 0},
            {"hr_HR", "5. 7. 2019.", "2019-07-05", 0},
            {"hu_HU", "2019. 07. 05.", "2019-07-05", 0},
            {"ko_KR", "2019. 7. 5.", "2019-07-05", 0},
            // A setting whose short form names the month shows digits.
            {"C", "15/07/2019", "2019-07-15", 0},
            {"C", "15072019", "2019-07-15", 0},
            {"C", "31/12/1899", QString(), 1899},
        };
        for (const Baris &b : baris)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(b.lokal), QLatin1String(b.ketik))))
                << b.lokal << b.ketik << b.tersimpan << b.tahun;
    }
    void pickerTakesTheDateAsTyped()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, ketik);
        QFETCH(QString, tersimpan);
        QFETCH(int, tahun);
        QLocale::setDefault(QLocale(lokal));
        ui::FakeDialogs fake;
        QVERIFY(buka());
        ketikEntry(QStringLiteral("T1"), QStringLiteral("Tanggal"));
        // Tabs into the picker, types the text and tabs out, as ketikTanggal does.
        ketikTanggal(ketik);
        // The text is read before Simpan, to capture what the box held after the focus left it.
        const QString tampil = w->DTPicker1->text();
        w->cmdsimpan->click();
        const QList<QStringList> baris = barisPegawai(*db, QStringLiteral("where NoInduk = ?"), {"T1"});
        if (tersimpan.isNull()) {
            // What was typed stays in the box, and nothing is stored.
            QCOMPARE(tampil, ketik);
            QCOMPARE(w->DTPicker1->text(), ketik);
            QVERIFY(baris.isEmpty());
            // There is only one message because the refusal comes before the save question, so no
            // question is asked.
            QCOMPARE(fake.messages.size(), 1);
            const ui::Message m = fake.last();
            QCOMPARE(m.title, kPerhatian);
            QCOMPARE(int(m.icon), int(ui::Icon::Exclamation));
            QVERIFY2(m.text.contains(QLatin1Char('"') + ketik + QLatin1Char('"')), qPrintable(m.text));
            QVERIFY2(m.text.contains(data::TampilTanggalMasuk(QDate(2004, 6, 18))), qPrintable(m.text));
            // A year outside the accepted range leads the message as "Tahun N ". Any other
            // unreadable text gets the "tidak dapat dibaca" wording.
            if (tahun)
                QVERIFY2(m.text.startsWith(QStringLiteral("Tahun %1 ").arg(tahun)), qPrintable(m.text));
            else
                QVERIFY2(m.text.contains(QLatin1String("tidak dapat dibaca")), qPrintable(m.text));
            QCOMPARE(fokus(), QStringLiteral("DTPicker1"));
            return;
        }
        // An accepted text sets the picker's date and is shown again in the full form
        // TampilTanggalMasuk gives, so 1/7/19 does not stay as typed.
        QCOMPARE(w->DTPicker1->date(), QDate::fromString(tersimpan, Qt::ISODate));
        QCOMPARE(tampil, data::TampilTanggalMasuk(w->DTPicker1->date()));
        QCOMPARE(fake.messages.size(), 1); // the question only
        QCOMPARE(baris.value(0).value(8), tersimpan);
    }

    // A date pasted into the picker is the day pasted, or it stays in the box
    // and Simpan refuses it; the day shown before is never stored in its
    // place. The keys paste into the field the Tab selected; the menu's Paste
    // over the whole text, as its Select All leaves it.
    void pickerTakesAPastedDate_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<int>("jalan");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("tersimpan"); // null: refused
        struct Baris { const char *lokal, *teks; QString tersimpan; bool menu; };
        const QList<Baris> baris{
            {"id_ID", "15/07/2019", "2019-07-15", true},
            {"id_ID", " 15-7-2019 ", "2019-07-15", true},
            {"id_ID", "2019-07-15", "2019-07-15", true},
            {"id_ID", "15072019", "2019-07-15", false},
            {"id_ID", "2011-06", QString(), true},
            {"id_ID", "7/15/2019", QString(), true},
            {"en_US", "7/15/2019", "2019-07-15", true},
            {"en_US", "15/07/2019", QString(), true},
        };
        // Each row runs with Ctrl+V and with Shift+Insert. Only the rows marked true also run
        // through the context menu's Paste.
        const char *nama[] = {"Ctrl+V", "Shift+Insert", "menu Paste"};
        for (int jalan = 0; jalan < 3; ++jalan)
            for (const Baris &b : baris)
                if (jalan < 2 || b.menu)
                    QTest::addRow("%s, %s, %s", nama[jalan], b.lokal, b.teks) << b.lokal << jalan << b.teks << b.tersimpan;
    }
    void pickerTakesAPastedDate()
    {
        QFETCH(QString, lokal);
        QFETCH(int, jalan);
        QFETCH(QString, teks);
        QFETCH(QString, tersimpan);
        QLocale::setDefault(QLocale(lokal));
        ui::FakeDialogs fake;
        QVERIFY(buka());
        ketikEntry(QStringLiteral("T1"), QStringLiteral("Tanggal"));
        QApplication::clipboard()->setText(teks);
        w->DTPicker1->setFocus(Qt::TabFocusReason);
        // The picker's inner line edit is needed by the menu route, for selectAll and for its
        // standard context menu.
        QLineEdit *e = w->DTPicker1->findChild<QLineEdit *>();
        QVERIFY(e);
        if (jalan == 0) {
            QTest::keyClick(w->DTPicker1, Qt::Key_V, Qt::ControlModifier);
        } else if (jalan == 1) {
            QTest::keyClick(w->DTPicker1, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            // Everything is selected first, so the menu's Paste replaces the whole text rather
            // than one field. The action is found by its untranslated text "&Paste".
            e->selectAll();
            std::unique_ptr<QMenu> menu(e->createStandardContextMenu());
            QAction *tempel = nullptr;
            for (QAction *a : menu->actions())
                if (a->text().startsWith(QLatin1String("&Paste")))
                    tempel = a;
            QVERIFY(tempel);
            tempel->trigger();
        }
        // Leaving by Tab makes the picker read the pasted text before Simpan is clicked.
        w->cmdsimpan->setFocus(Qt::TabFocusReason);
        w->cmdsimpan->click();
        const QList<QStringList> baris = barisPegawai(*db, QStringLiteral("where NoInduk = ?"), {"T1"});
        // There is exactly one message either way: the save question when the paste was read, or
        // the refusal on its own.
        QCOMPARE(fake.messages.size(), 1);
        if (tersimpan.isNull()) {
            QVERIFY(baris.isEmpty());
            // A refused paste stays in the box without its surrounding blanks.
            QCOMPARE(w->DTPicker1->text(), teks.trimmed());
            QVERIFY2(fake.last().text.contains(QLatin1String("tidak dapat dibaca")), qPrintable(fake.last().text));
            return;
        }
        QCOMPARE(baris.value(0).value(8), tersimpan);
    }

    // A refused text is mended in the box: the field clicked or moved to is
    // typed afresh; a whole date then steps with the arrow keys.
    void pickerIsMendedInTheBox()
    {
        QLocale::setDefault(QLocale(QStringLiteral("id_ID")));
        ui::FakeDialogs fake;
        QVERIFY(buka());
        ketikEntry(QStringLiteral("T1"), QStringLiteral("Tanggal"));
        // 31/02/2019 is refused. The text stays in the box, and the picker's date is still
        // tanggalAwal, untouched by the unreadable text.
        ketikTanggal(QStringLiteral("31/02/2019"));
        w->cmdsimpan->click();
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(w->DTPicker1->text(), QStringLiteral("31/02/2019"));
        QCOMPARE(w->DTPicker1->date(), frmDataPeg::tanggalAwal());

        // A click on the day types it afresh: still no day of February.
        QLineEdit *e = w->DTPicker1->findChild<QLineEdit *>();
        QVERIFY(e);
        // A click 3 pixels inside the text's left margin lands on the day, and the 30 replaces it.
        // The result, 30/02/2019, is still no day of February, so leaving the box keeps both the
        // text and the old date.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->textMargins().left() + 3, e->height() / 2));
        QTest::keyClicks(w->DTPicker1, QStringLiteral("30"));
        QCOMPARE(w->DTPicker1->text(), QStringLiteral("30/02/2019"));
        w->cmdsimpan->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->DTPicker1->text(), QStringLiteral("30/02/2019"));
        QCOMPARE(w->DTPicker1->date(), frmDataPeg::tanggalAwal());
        // Back into the box, on to the month, typed afresh.
        w->DTPicker1->setFocus(Qt::TabFocusReason);
        // Tab selects the day field again, and Right moves to the month. The 3 replaces the month
        // and shows unpadded until the box is left.
        QTest::keyClick(w->DTPicker1, Qt::Key_Right);
        QTest::keyClicks(w->DTPicker1, QStringLiteral("3"));
        QCOMPARE(w->DTPicker1->text(), QStringLiteral("30/3/2019"));
        w->cmdsimpan->setFocus(Qt::TabFocusReason);
        // On leaving the box, 30 March is read, the date is set and the text is reformatted with a
        // two-digit month.
        QCOMPARE(w->DTPicker1->date(), QDate(2019, 3, 30));
        QCOMPARE(w->DTPicker1->text(), QStringLiteral("30/03/2019"));
        // A whole date steps with the arrow keys.
        w->DTPicker1->setFocus(Qt::TabFocusReason);
        // With a whole date in the box, Down steps back one day, to 29 March.
        QTest::keyClick(w->DTPicker1, Qt::Key_Down);
        QCOMPARE(w->DTPicker1->date(), QDate(2019, 3, 29));
        w->cmdsimpan->click();
        // The second message is the save question. The first was the earlier refusal.
        QCOMPARE(fake.messages.size(), 2); // the question
        QCOMPARE(barisPegawai(*db, QStringLiteral("where NoInduk = ?"), {"T1"}).value(0).value(8),
                 QStringLiteral("2019-03-29"));
    }

    // End to end: a date typed into the picker, Simpan, then Proses in the
    // payroll entry window pays the long-service bonus of that day.
    void typedDateDecidesTheBonus_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QString>("widuan");
        // The dates run against 13 December 2026. 15 July 2015 is 11 years and 15 July 1990 is 36.
        // Under de_DE, 1.12.90 is read as 1990, 1.1.2011 falls one month short of 16 years, and
        // 1.12.2010 reaches them to the month.
        QTest::newRow("id_ID, 11 years") << "id_ID" << "15/07/2015" << "0";
        QTest::newRow("id_ID, 36 years") << "id_ID" << "15/07/1990" << "7500000";
        QTest::newRow("en_US, 11 years") << "en_US" << "7/15/2015" << "0";
        QTest::newRow("de_DE, two-digit year") << "de_DE" << "1.12.90" << "7500000";
        QTest::newRow("de_DE, 16 years less a month") << "de_DE" << "1.1.2011" << "0";
        QTest::newRow("de_DE, 16 years to the month") << "de_DE" << "1.12.2010" << "7500000";
    }
    void typedDateDecidesTheBonus()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, ketik);
        QFETCH(QString, widuan);
        // Fixes the time the payroll window reads as now, so the years of service do not depend on
        // the day the test runs.
        app::setSekarang(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        // Adds a Tunjangan row for grade 12, the grade ketikEntry enters.
        QVERIFY(db->insert(QStringLiteral("Tunjangan"), {"12", "50000", "250000", "100000"}));
        QLocale::setDefault(QLocale(lokal));
        ui::FakeDialogs fake;
        QVERIFY(buka());
        ketikEntry(QStringLiteral("T1"), QStringLiteral("Tanggal"));
        ketikTanggal(ketik);
        w->cmdsimpan->click();
        QCOMPARE(fake.messages.size(), 1);
        // The register window is destroyed before the payroll window opens on the same database.
        w.reset();

        auto *t = new payroll::frmTransaksi;
        QVERIFY(t->Form_Load());
        t->show();
        // Proses for T1 adds no message. The base pay, 2500000, comes from the grade-12 row isi
        // put in Jabatan.
        t->txtNoInduk->setText(QStringLiteral("T1"));
        t->cbtnProses->click();
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(t->txtGajiDasar->text(), QStringLiteral("2500000"));
        QCOMPARE(t->txtWiduan->text(), widuan);
        t->close();
        delete t;
    }

    // The update box reads whole dates only, of an entry date's years; any
    // other text is refused naming it (and the year), and nothing is written.
    void updateBoxRefuses_data()
    {
        QTest::addColumn<QString>("lokal");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("tahun"); // the year the refusal names; 0: none
        // Under these four day-first settings, the update box refuses year and month alone, month
        // and year, eight bare digits, and malformed groups, even though the entry picker accepts
        // eight digits.
        for (const char *l : {"id_ID", "de_DE", "en_GB", "nl_NL"}) {
            for (const char *t : {"2011-06", "2011/06", "2004-6", "20110405", "193-79", "1806/2004"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(l), QLatin1String(t)))) << l << t << 0;
        }
        QTest::newRow("en_US 06/2004") << "en_US" << "06/2004" << 0;
        // 12/01/01 typed under ja_JP is refused here, even though a stored row with that text is
        // shown as a date on a pick.
        QTest::newRow("ja_JP 12/01/01") << "ja_JP" << "12/01/01" << 0;
        // Years 11, 1899, 2554 and 405 read as dates but lie outside the years an entry date may
        // have, so the refusal names them.
        QTest::newRow("id_ID 6/5/0011") << "id_ID" << "6/5/0011" << 11;
        QTest::newRow("id_ID 31/12/1899") << "id_ID" << "31/12/1899" << 1899;
        QTest::newRow("id_ID 6/5/2554") << "id_ID" << "6/5/2554" << 2554;
        QTest::newRow("en_US 0405-11-20") << "en_US" << "0405-11-20" << 405;
    }
    void updateBoxRefuses()
    {
        QFETCH(QString, lokal);
        QFETCH(QString, teks);
        QFETCH(int, tahun);
        QLocale::setDefault(QLocale(lokal));
        ui::FakeDialogs fake;
        QVERIFY(buka());
        const QString nomor = kBudiSantoso.first();
        pilihNomor(nomor);
        w->Text5->setText(teks);
        QTest::mouseClick(w->cmdubah, Qt::LeftButton);
        QCOMPARE(fake.messages.size(), 1);
        const QString pesan = fake.last().text;
        QVERIFY2(pesan.contains(QLatin1Char('"') + teks + QLatin1Char('"')), qPrintable(pesan));
        // A named year leads the message as "Tahun N "; otherwise the message says the text cannot
        // be read. Either way Budi Santoso's stored row stays unchanged.
        if (tahun)
            QVERIFY2(pesan.startsWith(QStringLiteral("Tahun %1 ").arg(tahun)), qPrintable(pesan));
        else
            QVERIFY2(pesan.contains(QLatin1String("tidak dapat dibaca")), qPrintable(pesan));
        QCOMPARE(barisPegawai(*db, QStringLiteral("where NoInduk = ?"), {nomor}).value(0), kBudiSantoso);
    }

    // ---- Browse tab --------------------------------------------------------------

    void typedSearches_data()
    {
        QTest::addColumn<QString>("kotak");
        QTest::addColumn<QStringList>("ketik"); // typed one after the other
        QTest::addColumn<QList<QStringList>>("nama");
        // Each key runs a search that uses the box's whole text as a prefix. B lists three names
        // and Bu the two Budis. One Backspace back to B lists three again, and a second one
        // empties the box and lists all four.
        QTest::newRow("name") << "txtCari" << QStringList{"B", "u", "\b", "\b"}
                              << QList<QStringList>{{"Bambang", "Budi", "Budi Santoso"},
                                                    {"Budi", "Budi Santoso"},
                                                    {"Bambang", "Budi", "Budi Santoso"},
                                                    {"Bambang", "Budi", "Budi Santoso", "Siti Aminah"}};
        // Number searches ignore case. 0 matches every number, 01 matches the three 01/ numbers,
        // and 01/02/004/ac matches only Budi's 01/02/004/AC.
        QTest::newRow("number, any case") << "txtReg" << QStringList{"0", "1", "/02/00", "4/ac"}
                                          << QList<QStringList>{{"Bambang", "Budi", "Budi Santoso", "Siti Aminah"},
                                                                {"Budi", "Budi Santoso", "Siti Aminah"},
                                                                {"Budi", "Budi Santoso", "Siti Aminah"},
                                                                {"Budi"}};
        // A typed % acts as the pattern wildcard, so %a lists every name holding an a, which
        // leaves out Budi.
        QTest::newRow("a pattern") << "txtCari" << QStringList{"%a"}
                                   << QList<QStringList>{{"Bambang", "Budi Santoso", "Siti Aminah"}};
    }
    void typedSearches()
    {
        QFETCH(QString, kotak);
        QFETCH(QStringList, ketik);
        QFETCH(QList<QStringList>, nama);
        QVERIFY(buka());
        w->SSTab1->setCurrentIndex(1);
        auto *box = w->findChild<QLineEdit *>(kotak);
        auto *lain = kotak == QLatin1String("txtCari") ? w->txtReg : w->txtCari;
        // The other box is given text first, because a typed search must leave it as it is.
        lain->setText(QStringLiteral("tetap"));
        for (int i = 0; i < ketik.size(); ++i) {
            if (ketik.at(i) == QLatin1String("\b"))
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClicks(box, ketik.at(i));
            QCOMPARE(kolom(w->modelPegawai(), QStringLiteral("Nama")), nama.at(i));
        }
        QCOMPARE(lain->text(), QStringLiteral("tetap"));
    }

    void wholeTextSearches_data()
    {
        QTest::addColumn<QString>("tombol");
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QStringList>("nama");
        // The buttons compare the whole text and ignore case. budi finds Budi but not Budi
        // Santoso, and the start of a name or number finds nothing. B% still works as a pattern.
        QTest::newRow("a whole name") << "cmdCari" << "budi" << QStringList{"Budi"};
        QTest::newRow("the start of a name") << "cmdCari" << "Budi S" << QStringList{};
        QTest::newRow("a whole number") << "cmdReg" << "01/02/005/ad" << QStringList{"Siti Aminah"};
        QTest::newRow("a number's start") << "cmdReg" << "01/02" << QStringList{};
        QTest::newRow("a pattern") << "cmdCari" << "B%" << QStringList{"Bambang", "Budi", "Budi Santoso"};
    }
    void wholeTextSearches()
    {
        QFETCH(QString, tombol);
        QFETCH(QString, ketik);
        QFETCH(QStringList, nama);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        w->SSTab1->setCurrentIndex(1);
        const bool cariNama = tombol == QLatin1String("cmdCari");
        QLineEdit *box = cariNama ? w->txtCari : w->txtReg;
        QLineEdit *lain = cariNama ? w->txtReg : w->txtCari;
        box->setText(ketik);
        // The other box is given text to show that a button search empties it, while the searched
        // box keeps its own text.
        lain->setText(QStringLiteral("dikosongkan"));
        QTest::mouseClick(w->findChild<QPushButton *>(tombol), Qt::LeftButton);
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(kolom(w->modelPegawai(), QStringLiteral("Nama")), nama);
        QCOMPARE(lain->text(), QString());
        QCOMPARE(box->text(), ketik);
    }

    void wholeTextSearchWithAnEmptyBox_data()
    {
        QTest::addColumn<QString>("tombol");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("name") << "cmdCari" << "Nama Pegawai Tidak Boleh Kosong";
        QTest::newRow("number") << "cmdReg" << "No_Induk Tidak Boleh Kosong";
    }
    void wholeTextSearchWithAnEmptyBox()
    {
        QFETCH(QString, tombol);
        QFETCH(QString, pesan);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        w->SSTab1->setCurrentIndex(1);
        const bool cariNama = tombol == QLatin1String("cmdCari");
        QLineEdit *lain = cariNama ? w->txtReg : w->txtCari;
        // Typing Bu into the other box first runs that box's search and leaves a list to compare
        // against.
        QTest::keyClicks(lain, QStringLiteral("Bu"));
        const QStringList sebelum = kolom(w->modelPegawai(), QStringLiteral("NoInduk"));
        QTest::mouseClick(w->findChild<QPushButton *>(tombol), Qt::LeftButton);
        QCOMPARE(fake.messages.size(), 1);
        // With an empty box there is one critical message under the louder title. The focus goes
        // back to the empty box, the other box is emptied anyway, and the list stays as the
        // earlier search left it.
        periksaPesan(fake.last(), pesan, kPerhatianKeras, ui::Icon::Critical);
        QCOMPARE(fokus(), cariNama ? QStringLiteral("txtCari") : QStringLiteral("txtReg"));
        QCOMPARE(lain->text(), QString()); // emptied all the same
        QCOMPARE(kolom(w->modelPegawai(), QStringLiteral("NoInduk")), sebelum);
    }

    // Any change of tab lists every employee again, new ones included; the
    // search box keeps its text; the number list is not refreshed.
    void changeOfTabReloadsTheList()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        w->SSTab1->setCurrentIndex(1);
        QTest::keyClicks(w->txtCari, QStringLiteral("Siti"));
        // Typing Siti narrows the list to one row. Moving to any tab lists all four again, while
        // the search box keeps Siti.
        QCOMPARE(w->modelPegawai()->rowCount(), 1);
        w->SSTab1->setCurrentIndex(2);
        QCOMPARE(w->modelPegawai()->rowCount(), 4);
        w->SSTab1->setCurrentIndex(1);
        QCOMPARE(w->modelPegawai()->rowCount(), 4);
        QCOMPARE(w->txtCari->text(), QStringLiteral("Siti"));

        w->SSTab1->setCurrentIndex(0);
        // An employee saved after load shows in the list on the next tab change. CK, filled at
        // load, does not gain the new number.
        ketikEntry(QStringLiteral("01/02/009/ZZ"), QStringLiteral("Zaenal"));
        w->cmdsimpan->click();
        QCOMPARE(db->count(QStringLiteral("DataPegawai")), 5);
        w->SSTab1->setCurrentIndex(1);
        QVERIFY(kolom(w->modelPegawai(), QStringLiteral("Nama")).contains(QStringLiteral("Zaenal")));
        QVERIFY(!daftarCK(w.get()).contains(QStringLiteral("01/02/009/ZZ")));
    }

    // ---- Update tab --------------------------------------------------------------

    void pickLoadsTheEmployee()
    {
        QVERIFY(buka());
        // The pick fills the update boxes in this order: name, position, grade, religion, sex,
        // status, children and date. Under the en_GB default, the stored 18/06/2004 shows exactly
        // as stored.
        pilihNomor(QStringLiteral("01/02/003/AB"));
        QCOMPARE(w->isiUbah(), kBudiSantoso.mid(1));
        // A column without a value shows as an empty box.
        pilihNomor(QStringLiteral("01/02/005/AD"));
        // A null entry date shows as an empty box.
        QCOMPARE(w->isiUbah(),
                 (QStringList{"Siti Aminah", "Direktur", "1", "Kristen", "Perempuan", "Kawin", "1", ""}));
        // A number deleted since leaves the boxes as they are.
        QVERIFY(db->exec(QStringLiteral("delete from DataPegawai where NoInduk = '01/02/003/AB'")));
        // Picking a number that is no longer in the table leaves the boxes holding Siti Aminah's
        // values, while CK still shows the picked number.
        pilihNomor(QStringLiteral("01/02/003/AB"));
        QCOMPARE(w->isiUbah().first(), QStringLiteral("Siti Aminah"));
        QCOMPARE(w->CK->currentText(), QStringLiteral("01/02/003/AB"));

        // The arrow keys move through the list, loading each number.
        w->CK->setFocus();
        const int i = w->CK->currentIndex();
        QVERIFY(i + 1 < w->CK->count());
        // Down moves CK to the next item, which is loaded as a pick would load it.
        QTest::keyClick(w->CK, Qt::Key_Down);
        const QString berikut = daftarCK(w.get()).at(i + 1);
        QCOMPARE(w->CK->currentText(), berikut);
        QCOMPARE(w->isiUbah().first(),
                 db->rows(QStringLiteral("select Nama from DataPegawai where NoInduk = ?"), {berikut}).value(0).value(0).toString());
        // A number typed and confirmed with Enter is loaded like a picked one.
        w->CK->setEditText(QStringLiteral("02/01/001/AA"));
        // A number typed into CK and confirmed with Enter loads Bambang without any pick from the
        // list.
        QTest::keyClick(w->CK, Qt::Key_Return);
        QCOMPARE(w->isiUbah().first(), QStringLiteral("Bambang"));
    }

    void ubah_data()
    {
        QTest::addColumn<QString>("jalan");
        for (const char *jalan : {"after a pick", "empty number", "typed without a pick", "another number typed",
                                  "twice", "deleted meanwhile", "read-only"})
            QTest::newRow(jalan) << jalan;
    }
    void ubah()
    {
        QFETCH(QString, jalan);
        ui::FakeDialogs fake;
        QVERIFY(buka());
        const QString nomor = QStringLiteral("01/02/003/AB");
        const QList<QStringList> semula = barisPegawai(*db);
        // The children count is left empty, and the date is typed day first, which under en_GB is
        // stored as 2001-01-01. The quote checks that the name goes through intact.
        const QStringList baru{"Budi O'Santoso", "Kepala Seksi", "8", "Islam", "Laki-Laki", "Kawin", "", "1/1/2001"};
        // Only these paths pick Budi Santoso's number first. The others put text into CK without a
        // pick.
        if (jalan != QLatin1String("typed without a pick") && jalan != QLatin1String("empty number"))
            pilihNomor(nomor);
        w->SSTab1->setCurrentIndex(2);
        if (jalan == QLatin1String("empty number"))
            w->CK->setEditText(QString());
        if (jalan == QLatin1String("typed without a pick"))
            w->CK->setEditText(nomor);
        if (jalan == QLatin1String("another number typed"))
            w->CK->setEditText(QStringLiteral("01/02/004/AC"));
        // Each update text box is paired with its index in the baru list. The combo boxes are set
        // just after.
        for (const auto &[k, v] : {std::pair{w->Text1, 0}, std::pair{w->Text3, 1}, std::pair{w->Text4, 2},
                                   std::pair{w->Text6, 6}, std::pair{w->Text5, 7}})
            k->setText(baru.at(v));
        w->Combo1->setEditText(baru.at(3));
        w->Combo2->setEditText(baru.at(4));
        w->Combo3->setEditText(baru.at(5));
        if (jalan == QLatin1String("deleted meanwhile"))
            QVERIFY(db->exec(QStringLiteral("delete from DataPegawai where NoInduk = ?"), {nomor}));
        if (jalan == QLatin1String("read-only"))
            jadikanHanyaBaca(w.get());
        if (jalan == QLatin1String("twice")) {
            // The first Ubah succeeds silently and empties the boxes. The second click then faces
            // boxes that no pick loaded, so it is refused like a typed number.
            QTest::mouseClick(w->cmdubah, Qt::LeftButton);
            QCOMPARE(fake.messages.size(), 0);
            w->Text1->setText(QStringLiteral("Tertimpa"));
        }
        const QString ck = w->CK->currentText();
        const QStringList dikotak = w->isiUbah();
        const QList<QStringList> sebelumUbah = barisPegawai(*db);

        QTest::mouseClick(w->cmdubah, Qt::LeftButton);

        if (jalan == QLatin1String("after a pick")) {
            QVERIFY(fake.messages.isEmpty());
            QList<QStringList> diharapkan = semula;
            // Budi Santoso's row is the first row read back. Its new values replace the old ones,
            // and the number is kept.
            diharapkan[0] = QStringList{nomor} + baru; // an empty box writes the empty text
            diharapkan[0].last() = QStringLiteral("2001-01-01"); // the date in ISO form
            QCOMPARE(barisPegawai(*db), diharapkan);
            // After Ubah, all eight boxes are empty and CK keeps the number.
            QCOMPARE(w->isiUbah(), QStringList(8, QString()));
            QCOMPARE(w->CK->currentText(), nomor);
            return;
        }
        QCOMPARE(fake.messages.size(), 1);
        if (jalan == QLatin1String("empty number")) {
            periksaPesan(fake.last(), QStringLiteral(" NoInduk Tidak Boleh Kosong"), kPerhatian, ui::Icon::Information);
        } else if (jalan == QLatin1String("read-only")) {
            QCOMPARE(fake.last().title, QStringLiteral("Provider Error"));
            QCOMPARE(int(fake.last().icon), int(ui::Icon::Exclamation));
            QVERIFY2(fake.last().text.contains(QLatin1String("readonly")), qPrintable(fake.last().text));
        } else if (jalan == QLatin1String("deleted meanwhile")) {
            periksaPesan(fake.last(), QStringLiteral("No Induk Tidak Ada: data tidak diubah."), kPerhatian,
                         ui::Icon::Information);
        } else { // no pick loaded these boxes from this number
            periksaPesan(fake.last(), QStringLiteral("Pilih dahulu No Induk dari daftar, lalu ubah datanya."),
                         kPerhatian, ui::Icon::Information);
        }
        // Every refusal leaves the table, the boxes and CK exactly as they were before the click.
        QCOMPARE(barisPegawai(*db), sebelumUbah); // nothing written
        QCOMPARE(w->isiUbah(), dikotak);            // the boxes stay
        QCOMPARE(w->CK->currentText(), ck);
    }

    void hapus()
    {
        ui::FakeDialogs fake;
        QVERIFY(buka());
        w->SSTab1->setCurrentIndex(2);
        // Hapus with nothing in CK gives one message and deletes nothing.
        QTest::mouseClick(w->cmdhapus, Qt::LeftButton);
        QCOMPARE(fake.messages.size(), 1);
        periksaPesan(fake.last(), QStringLiteral(" No_Induk Tidak Boleh Kosong"), kPerhatianKeras, ui::Icon::Information);
        QCOMPARE(db->count(QStringLiteral("DataPegawai")), 4);

        // After a pick: deleted without a question or a message; the number
        // stays in the box and in the list.
        fake.clear();
        const QString nomor = QStringLiteral("01/02/004/AC");
        pilihNomor(nomor);
        const QStringList daftar = daftarCK(w.get());
        QTest::mouseClick(w->cmdhapus, Qt::LeftButton);
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(db->rows(QStringLiteral("select 1 from DataPegawai where NoInduk = ?"), {nomor}).size(), 0);
        QCOMPARE(db->count(QStringLiteral("DataPegawai")), 3);
        // The boxes are emptied, while CK's text and its list stay as they were.
        QCOMPARE(w->isiUbah(), QStringList(8, QString()));
        QCOMPARE(w->CK->currentText(), nomor);
        QCOMPARE(daftarCK(w.get()), daftar);

        // Picking it again changes nothing; Hapus then removes no row and says so.
        pilihNomor(nomor);
        QCOMPARE(w->isiUbah(), QStringList(8, QString()));
        // "Data kosong." appears under its own title, because no row with that number remains.
        QTest::mouseClick(w->cmdhapus, Qt::LeftButton);
        QCOMPARE(fake.messages.size(), 1);
        periksaPesan(fake.last(), QStringLiteral("Data kosong."), QStringLiteral("Tidak ada record data"),
                     ui::Icon::Information);

        // A number typed in another case is the same employee.
        fake.clear();
        // The number is typed in lower case, without any pick, and Hapus still deletes Bambang's
        // row.
        w->CK->setEditText(QStringLiteral("02/01/001/aa"));
        QTest::mouseClick(w->cmdhapus, Qt::LeftButton);
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(db->count(QStringLiteral("DataPegawai")), 2);

        // A refused delete says why and deletes nothing.
        pilihNomor(QStringLiteral("01/02/005/AD"));
        // After a pick of Siti's number, the window's connection is made read-only. Hapus then
        // fails with a Provider Error, the count stays at 2 and the boxes stay filled.
        jadikanHanyaBaca(w.get());
        QTest::mouseClick(w->cmdhapus, Qt::LeftButton);
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().title, QStringLiteral("Provider Error"));
        QCOMPARE(db->count(QStringLiteral("DataPegawai")), 2);
        QCOMPARE(w->isiUbah().first(), QStringLiteral("Siti Aminah"));
    }

    // A double-click refills the number list with every current number once.
    void doubleClickRefillsTheNumbers()
    {
        QVERIFY(buka());
        w->SSTab1->setCurrentIndex(2);
        // The table changes after load: one number is deleted and one is added. CK's text is then
        // set to a typed value.
        QVERIFY(db->exec(QStringLiteral("delete from DataPegawai where NoInduk = '01/02/004/AC'")));
        QVERIFY(db->insert(QStringLiteral("DataPegawai"),
                           {"03/00/000/AA", "Baru", "Staf", "2", "Islam", "Laki-Laki", "Single", "0", "1/1/2020"}));
        w->CK->setEditText(QStringLiteral("ketikan"));
        for (int kali = 0; kali < 2; ++kali) {
            // Double-clicks CK's edit field twice, so the second refill shows that no numbers are
            // duplicated. The typed text stays and no row is loaded.
            QTest::mouseDClick(w->CK->lineEdit(), Qt::LeftButton);
            QStringList nomor;
            for (const QVariantList &r : db->rows(QStringLiteral("select NoInduk from DataPegawai")))
                nomor << r.at(0).toString();
            QCOMPARE(daftarCK(w.get()), nomor);
            QCOMPARE(w->CK->currentText(), QStringLiteral("ketikan"));
        }
        QCOMPARE(w->isiUbah(), QStringList(8, QString())); // nothing picked
    }

    // ---- The window -------------------------------------------------------------

    void layout()
    {
        QVERIFY(buka());
        // A minimum equal to the maximum fixes the window's size, and there is no maximize button.
        QCOMPARE(w->size(), ui::twSize(7725, 7200));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w->SSTab1->geometry(), ui::twRect(0, 0, 7695, 6375));
        QCOMPARE(w->SSTab1->count(), 3);
        QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("Entry Dt Pegawai"));
        QCOMPARE(w->SSTab1->tabText(1), QStringLiteral("Lihat DtPegawai"));
        QCOMPARE(w->SSTab1->tabText(2), QStringLiteral("Update Dt Pegawai"));

        // The three tab panels have no frame and are all painted in the same pale colour.
        for (QFrame *panel : {w->Frame1, w->Frame3, w->Frame4}) {
            QCOMPARE(panel->frameShape(), QFrame::NoFrame);
            QVERIFY(panel->autoFillBackground());
            QCOMPARE(panel->palette().color(QPalette::Window), QColor(255, 255, 192));
        }
        QCOMPARE(w->Frame2->title(), QStringLiteral("Status"));
        QCOMPARE(w->Frame2->parentWidget(), w->Frame1);
        QVERIFY(w->Frame2->x() > w->txtNama->geometry().right());
        QCOMPARE(w->lblPetunjuk->text(), QStringLiteral("00/00/000/A"));
        QVERIFY(w->lblPetunjuk->x() > w->txtNoInduk->geometry().right());
        QCOMPARE(w->txtNoInduk->maxLength(), 12);
        QCOMPARE(w->TxtJumlahAnak->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(w->lblDataGrid2->text(), QStringLiteral("Jabatan"));
        QVERIFY(w->DataGrid2->y() > w->Frame1->geometry().bottom());
        QCOMPARE(w->Frame5->title(), QStringLiteral("Pencarian"));
        QCOMPARE(w->DG->size(), ui::twSize(6255, 2655));
        QVERIFY(w->cmdCari->text().isEmpty() && !w->cmdCari->icon().isNull());
        QVERIFY(w->cmdReg->text().isEmpty() && !w->cmdReg->icon().isNull());
        QVERIFY(w->txtCari->alignment() & Qt::AlignRight);
        QVERIFY(w->txtReg->alignment() & Qt::AlignRight);

        // Labels on the panels, in order.
        auto label = [](QWidget *panel) {
            // Collects the texts of each panel's direct-child labels in child order, leaving out
            // empty labels and the number hint.
            QStringList s;
            for (QLabel *l : panel->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
                if (!l->text().isEmpty() && l->objectName() != QLatin1String("lblPetunjuk"))
                    s << l->text();
            return s;
        };
        QCOMPARE(label(w->Frame1), (QStringList{"No.Induk", "Nama", "Jabatan", "Peringkat", "Agama", "J_Kelamin",
                                                "Tanggal Masuk"}));
        QCOMPARE(label(w->Frame4), (QStringList{"No.Induk", "Nama", "Jabatan", "Peringkat", "Agama", "J_Kelamin",
                                                "Status", "Anak", "Tgl Masuk"}));

        // Each box and the picker lie on a grey shadow of their size.
        const QList<QWidget *> berbayang{w->txtNoInduk, w->txtNama, w->txtJabatan, w->txtPeringkat, w->cboAgama,
                                         w->cboJKelamin, w->DTPicker1, w->CK, w->Text1, w->Text3, w->Text4,
                                         w->Combo1, w->Combo2, w->Combo3, w->Text6, w->Text5};
        for (QWidget *k : berbayang) {
            // Each shadow is a label named bayang_ plus the box's name, in the same parent. It is
            // as large as the box, lies 1 to 7 pixels to the right and below, and is grey and
            // empty.
            auto *bayang = k->parentWidget()->findChild<QLabel *>(QStringLiteral("bayang_") + k->objectName());
            QVERIFY2(bayang, qPrintable(k->objectName()));
            QCOMPARE(bayang->size(), k->size());
            QVERIFY(bayang->x() > k->x() && bayang->x() - k->x() < 8);
            QVERIFY(bayang->y() > k->y() && bayang->y() - k->y() < 8);
            QCOMPARE(bayang->palette().color(QPalette::Window), QColor(128, 128, 128));
            QVERIFY(bayang->text().isEmpty());
        }

        // Baru, Simpan and Exit on the entry tab only, left to right, at its bottom.
        QWidget *entry = w->SSTab1->widget(0);
        QCOMPARE(w->cmdbaru->parentWidget(), entry);
        QVERIFY(w->cmdbaru->x() < w->cmdsimpan->x() && w->cmdsimpan->x() < w->cmdexit->x());
        QVERIFY(w->cmdbaru->y() > w->DataGrid2->geometry().bottom());
        QVERIFY(w->cmdbaru->geometry().bottom() < entry->height());
        // There is exactly one Exit button in the whole window.
        QCOMPARE(w->findChildren<QPushButton *>(QStringLiteral("cmdexit")).size(), 1);

        // The caption rotates every 500 ms; there is no frame timer.
        app::CaptionMarquee *m = w->marquee();
        QVERIFY(m);
        QCOMPARE(m->timer3()->interval(), 500);
        QVERIFY(!m->timer2());
        // One caption tick moves the D of "Data Pegawai......." to the end. With no timer2, the
        // Status frame's title does not rotate.
        m->Timer3_Timer();
        QCOMPARE(w->windowTitle(), QStringLiteral("ata Pegawai.......D"));
        QCOMPARE(w->Frame2->title(), QStringLiteral("Status"));
    }

    // The main window's "Data Pegawai" item and its DtPegawai button open
    // one window; Exit closes it, and the next opening loads afresh.
    void openedFromTheMainWindow()
    {
        // The registry is shared across the process, so it is cleared and filled again before this
        // test and cleared at its end, holding only this test's windows.
        app::WindowRegistry::instance().clear();
        app::daftarSemuaJendela();
        auto *main = new app::MDIFrmMain;
        QAction *item = main->findChild<QAction *>(QStringLiteral("mnDtPegawai"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Data Pegawai"));
        // The item is enabled first so the trigger takes effect whatever state the menu item
        // starts in.
        item->setEnabled(true);
        item->trigger();

        QPointer<ui::Form> f = app::WindowRegistry::instance().jendela(QStringLiteral("frmDataPeg"));
        QVERIFY(f);
        auto *dp = qobject_cast<frmDataPeg *>(f.data());
        QVERIFY(dp);
        QVERIFY(dp->isVisible());
        QVERIFY(!dp->parentWidget()); // no owner
        // These changes are made after opening, to show whether the toolbar's opening reloads the
        // window.
        dp->DTPicker1->setDate(QDate(2010, 1, 1));
        dp->SSTab1->setCurrentIndex(1);
        dp->txtCari->setText(QStringLiteral("typed"));

        // The DtPegawai button finds the same window, and the date and the search text are kept.
        main->Toolbar1_ButtonClick(QStringLiteral("DtPegawai"));
        QCOMPARE(app::WindowRegistry::instance().jendela(QStringLiteral("frmDataPeg")), f.data());
        QCOMPARE(dp->txtCari->text(), QStringLiteral("typed")); // not loaded again
        QCOMPARE(dp->DTPicker1->date(), QDate(2010, 1, 1));

        dp->SSTab1->setCurrentIndex(0);
        // Exit sits on the entry tab, so that tab is shown first. The window is destroyed only
        // once the deferred deletion runs, which QTRY_VERIFY waits for.
        QTest::mouseClick(dp->cmdexit, Qt::LeftButton);
        QTRY_VERIFY(f.isNull());
        main->Toolbar1_ButtonClick(QStringLiteral("DtPegawai"));
        auto *again = qobject_cast<frmDataPeg *>(app::WindowRegistry::instance().jendela(QStringLiteral("frmDataPeg")));
        QVERIFY(again);
        // A newly loaded window starts at its first day with an empty search box.
        QCOMPARE(again->DTPicker1->date(), QDate(2004, 6, 18));
        QCOMPARE(again->txtCari->text(), QString());
        again->close();
        main->close();
        // Closes both windows and waits until the registry no longer holds the register.
        QTRY_VERIFY(!app::WindowRegistry::instance().jendela(QStringLiteral("frmDataPeg")));
        app::WindowRegistry::instance().clear();
    }
};

QTEST_MAIN(TestFrmDataPeg)
#include "test_frmDataPeg.moc"
