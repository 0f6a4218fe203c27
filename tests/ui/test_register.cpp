// The four small registers: positions, allowances, regions and work units.
// What they share runs as one table over the four; their own differences
// (digit-only boxes, Enter chains, tab order) as tables of their own.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "app/CaptionMarquee.h"
#include "app/MDIFrmMain.h"
#include "app/WindowRegistry.h"
#include "data/Koneksi.h"
#include "data/Lokasi.h"
#include "registers/frmDtWilayah.h"
#include "registers/frmJabatan.h"
#include "registers/frmTunjangan.h"
#include "registers/frmUnitKerja.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimer>

#include <functional>
#include <memory>

using registers::RegisterForm;
using Kondisi = RegisterForm::Kondisi;

namespace {

// One entry per register, holding everything the shared tests need to drive and check that window.
// The tests look an entry up by nama, and each field is compared exactly as written, trailing and
// leading spaces included.
struct Anggota {
    QString nama;
    // Returns a new window that has not been loaded yet; buka and the load-failure tests wrap it
    // in a unique_ptr, so the caller owns it.
    std::function<RegisterForm *()> buat;
    // Spliced into SQL text (select, drop, create view), so it must be a plain table name.
    QString tabel;
    QStringList kotak;          // in column order, the key first
    // Tests index rows 0 to 2 only; isiTabel inserts the first n of them in this order.
    QList<QStringList> baris;   // three rows, in the order the table returns them
    // Its key is absent from baris, so the update tests use it as the "no such key" value.
    QStringList baru;           // a row the table does not hold
    QStringList digitOnly;      // the boxes that take digits only
    // The window title and the Frame1 title before the marquee turns them.
    QString caption, captionFrame;
    QStringList label;
    // teksKunciAda is the critical message shown when a save meets an existing key;
    // teksKunciKosong is the message shown when an update is tried with an empty key.
    QString teksKunciAda, teksKunciKosong;
    QString fokusIsi, fokusKosong; // the first focus on a filled and on an empty table
    QStringList tab;               // Tab from the first focus, on a filled table
};

// Built once, on the first call, as a function-local static. The order of its entries fixes the
// order of every data-driven row, and the references that anggota returns stay valid for the whole
// run.
const QList<Anggota> &semuaAnggota()
{
    // Each initializer fills the fields in declaration order. For frmJabatan, txtPGaji and
    // txtNilaigaji are digit-only, and the first focus is cmdexit on both an empty and a filled
    // table. Its tab list has 12 entries and starts and ends on cmdexit, so tabOrder presses Tab
    // 11 times and expects to come round. The regions and work units entries have an empty
    // digitOnly, so all their boxes take free text and must be left-aligned.
    static const QList<Anggota> a{
        {QStringLiteral("frmJabatan"),
         [] { return new registers::frmJabatan; },
         QStringLiteral("Jabatan"),
         {"txtPGaji", "txtJabatan", "txtNilaigaji"},
         {{"1", "Direktur", "5000000"}, {"2", "Kepala Bagian", "3500000"}, {"3", "Staf", "2000000"}},
         {"7", "Kepala Seksi", "1500000"},
         {"txtPGaji", "txtNilaigaji"},
         "Jabatan......",
         "Daftar Jabatan......",
         {"Peringkat Gaji", "Jabatan", "Nilai gaji"},
         "Kode Peringkat_Gaji Sudah Ada ",
         " Peringkat Gaji Tidak Boleh Kosong",
         "cmdexit",
         "cmdexit",
         {"cmdexit", "cmdbaru", "cmdhapus", "cmdubah", "cmdterakhir", "cmdsesudah", "cmdsebelum", "cmdpertama",
          "txtNilaigaji", "txtJabatan", "txtPGaji", "cmdexit"}},
        {QStringLiteral("frmTunjangan"),
         [] { return new registers::frmTunjangan; },
         QStringLiteral("Tunjangan"),
         {"txtPGaji", "txtTransportasi", "txtJabatan", "txtPerumahan"},
         {{"1", "100000", "500000", "700000"}, {"2", "90000", "300000", "500000"}, {"3", "80000", "100000", "300000"}},
         {"7", "150000", "300000", "450000"},
         {"txtPGaji", "txtTransportasi", "txtJabatan", "txtPerumahan"},
         "Daftar Tunjangan....",
         "Pendaftaran Tunjangan...",
         {"Peringkat Gaji", "Transportasi", "Jabatan", "Perumahan"},
         "Kode Peringkat_Gaji Sudah Ada ",
         " Peringkat Gaji Tidak Boleh Kosong",
         "cmdpertama",
         "cmdsimpan",
         {"cmdpertama", "cmdsebelum", "cmdsesudah", "cmdterakhir", "cmdubah", "cmdhapus", "cmdbaru", "cmdexit",
          "txtPerumahan", "txtJabatan", "txtTransportasi", "txtPGaji", "cmdpertama"}},
        {QStringLiteral("frmDtWilayah"),
         [] { return new registers::frmDtWilayah; },
         QStringLiteral("Wilayah"),
         {"txtKodeWilayah", "txtNamaWilayah"},
         {{"W01", "Utara"}, {"W02", "Selatan"}, {"W03", "Timur"}},
         {"W09", "Barat Daya"},
         {},
         "===  ===  ===   ",
         "Wilayah Kerja......",
         {"Kode Wilayah", "Nama Wilayah"},
         "Kode Wilayah Sudah Ada ",
         " Kode Tidak Boleh Kosong",
         "txtKodeWilayah",
         "txtKodeWilayah",
         {"txtKodeWilayah", "txtNamaWilayah", "cmdexit", "cmdbaru", "cmdhapus", "cmdubah", "cmdterakhir",
          "cmdsesudah", "cmdsebelum", "cmdpertama", "txtKodeWilayah"}},
        {QStringLiteral("frmUnitKerja"),
         [] { return new registers::frmUnitKerja; },
         QStringLiteral("Unit_Kerja"),
         {"txtKodeWilayah", "txtNamaWilayah"},
         {{"U01", "Keuangan"}, {"U02", "Personalia"}, {"U03", "Gudang"}},
         {"U09", "Pemasaran"},
         {},
         "===  ===  ===  ",
         "Unit Kerja......",
         {"Kode Unit Kerja", "Nama Wilayah"},
         "Kode Wilayah Sudah Ada ",
         " Kode Tidak Boleh Kosong",
         "cmdpertama",
         "cmdsimpan",
         {"cmdpertama", "cmdsebelum", "cmdsesudah", "cmdterakhir", "cmdubah", "cmdhapus", "cmdbaru", "cmdexit",
          "txtNamaWilayah", "txtKodeWilayah", "cmdpertama"}},
    };
    return a;
}

// Finds an entry by a linear search over the four entries.
const Anggota &anggota(const QString &nama)
{
    for (const Anggota &a : semuaAnggota())
        if (a.nama == nama)
            return a;
    // An unknown name aborts the whole run instead of returning, so control never reaches the end
    // of the function without a result.
    qFatal("unknown register %s", qPrintable(nama));
}

// Wraps each text as a QString variant so the fixture can insert a row of texts.
QVariantList sebagaiNilai(const QStringList &s)
{
    QVariantList v;
    for (const QString &x : s)
        v << x;
    return v;
}

// Inserts the first n sample rows in order, so n must not exceed 3. A failed QVERIFY returns from
// this helper only; the test is still marked as failed.
void isiTabel(fixture::Database &db, const Anggota &a, int n)
{
    for (int i = 0; i < n; ++i)
        QVERIFY(db.insert(a.tabel, sebagaiNilai(a.baris.at(i))));
}

// Every row of the member's table, each as its texts, in the table's order.
QList<QStringList> isiDb(fixture::Database &db, const Anggota &a)
{
    QList<QStringList> out;
    // No order by clause is given, so every comparison with isiDb relies on the table returning
    // rows in insertion order, with columns in the same order as kotak.
    for (const QVariantList &r : db.rows(QStringLiteral("select * from %1").arg(a.tabel))) {
        QStringList s;
        for (const QVariant &v : r)
            s << v.toString();
        out << s;
    }
    return out;
}

// Loads the window and shows it, active, as the main window would.
std::unique_ptr<RegisterForm> buka(const Anggota &a)
{
    // A window whose Form_Load fails is deleted here without ever being shown. The nullptr makes
    // the caller's QVERIFY(w) fail.
    std::unique_ptr<RegisterForm> w(a.buat());
    if (!w->Form_Load())
        return nullptr;
    w->show();
    w->activateWindow();
    // Waits until the window is really active, so that later focus checks see the window's own
    // focus widget and not a stale one.
    if (!QTest::qWaitForWindowActive(w.get()))
        return nullptr;
    return w;
}

// Reads the boxes in kotak order, so the result can be compared directly with a row of baris or
// with a row from isiDb.
QStringList isiKotak(const RegisterForm *w, const Anggota &a)
{
    QStringList s;
    for (const QString &k : a.kotak)
        s << w->findChild<QLineEdit *>(k)->text();
    return s;
}

void aturKotak(RegisterForm *w, const Anggota &a, const QStringList &nilai)
{
    for (int i = 0; i < a.kotak.size(); ++i)
        w->findChild<QLineEdit *>(a.kotak.at(i))->setText(nilai.at(i));
}

// findChild searches recursively, so buttons placed inside Frame1 are found as well.
QPushButton *tombol(const RegisterForm *w, const char *nama)
{
    return w->findChild<QPushButton *>(QLatin1String(nama));
}

// Returns "(none)" when nothing has focus, so a failed comparison prints a readable name instead
// of an empty string.
QString fokus()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)");
}

// A shared _data function for the tests that need only the register's name: one row per register,
// named after it.
void tambahBarisAnggota()
{
    QTest::addColumn<QString>("nama");
    for (const Anggota &a : semuaAnggota())
        QTest::newRow(qPrintable(a.nama)) << a.nama;
}

// The enabled flags and caption every state sets.
void periksaKondisi(const RegisterForm *w, Kondisi k)
{
    const bool jelajah = k == Kondisi::HanyaTampilkan;
    QCOMPARE(int(w->kondisi()), int(k));
    QCOMPARE(tombol(w, "cmdsimpan")->isEnabled(), !jelajah);
    QCOMPARE(tombol(w, "cmdbaru")->text(), k == Kondisi::RecordKosong ? QStringLiteral("Batal") : QStringLiteral("Baru"));
    for (const char *b : {"cmdpertama", "cmdsebelum", "cmdsesudah", "cmdterakhir", "cmdubah", "cmdhapus"})
        QVERIFY2(tombol(w, b)->isEnabled() == jelajah, b);
    QVERIFY(tombol(w, "cmdexit")->isEnabled());
    QVERIFY(tombol(w, "cmdbaru")->isEnabled());
}

// Checks one message recorded by the fake dialogs. The enums are compared as ints so QCOMPARE can
// print them on failure.
void periksaPesan(const ui::Message &m, const QString &text, const QString &title, ui::Icon icon,
                  ui::Buttons buttons = ui::Buttons::Ok)
{
    QCOMPARE(m.text, text);
    QCOMPARE(m.title, title);
    QCOMPARE(int(m.icon), int(icon));
    QCOMPARE(int(m.buttons), int(buttons));
}

void jadikanHanyaBaca(RegisterForm *w)
{
    QSqlQuery q(w->koneksi()->db());
    QVERIFY(q.exec(QStringLiteral("PRAGMA query_only=1")));
}

} // namespace

class TestRegister : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any window opens a connection.
    void initTestCase()
    {
        app::siapkanAplikasi();
        data::Koneksi::setBusyTimeout(200);
    }

    // Two rows per register, one with an empty table and one with all three rows, so eight rows in
    // all.
    void startStates_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<int>("baris");
        for (const Anggota &a : semuaAnggota()) {
            QTest::newRow(qPrintable(a.nama + QStringLiteral(" empty table"))) << a.nama << 0;
            QTest::newRow(qPrintable(a.nama + QStringLiteral(" filled table"))) << a.nama << 3;
        }
    }
    // On an empty table the window starts in RecordKosong with blank boxes; on a filled table it
    // starts browsing and shows the first row. The fake dialogs are installed before the window is
    // opened, so any dialog shown during loading is recorded and would fail the final check.
    void startStates()
    {
        QFETCH(QString, nama);
        QFETCH(int, baris);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        isiTabel(db, a, baris);
        ui::FakeDialogs fake;
        auto w = buka(a);
        QVERIFY(w);
        if (baris == 0) {
            periksaKondisi(w.get(), Kondisi::RecordKosong);
            // Builds one empty string per box to compare against.
            QCOMPARE(isiKotak(w.get(), a), QStringList(a.kotak.size(), QString()));
            QCOMPARE(fokus(), a.fokusKosong);
        } else {
            periksaKondisi(w.get(), Kondisi::HanyaTampilkan);
            QCOMPARE(isiKotak(w.get(), a), a.baris.at(0));
            QCOMPARE(fokus(), a.fokusIsi);
        }
        QVERIFY(fake.messages.isEmpty());
    }

    // Tab walks the window's tab order over the controls that can take the
    // focus (Simpan is disabled while browsing).
    void tabOrder_data() { tambahBarisAnggota(); }
    // seen starts with the first focus, so pressing Tab size−1 times yields a list as long as
    // a.tab. For frmDtWilayah that is 10 presses across 11 entries, ending back on txtKodeWilayah.
    void tabOrder()
    {
        QFETCH(QString, nama);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        isiTabel(db, a, 3);
        auto w = buka(a);
        QVERIFY(w);
        QStringList seen{fokus()};
        for (int i = 1; i < a.tab.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << fokus();
        }
        QCOMPARE(seen, a.tab);
    }

    void layout_data() { tambahBarisAnggota(); }
    // One row is inserted so the window opens while browsing. Equal minimum and maximum sizes mean
    // the window cannot be resized.
    void layout()
    {
        QFETCH(QString, nama);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        isiTabel(db, a, 1);
        auto w = buka(a);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), a.caption);
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w->minimumSize(), w->maximumSize());

        QGroupBox *frame = w->findChild<QGroupBox *>(QStringLiteral("Frame1"));
        QVERIFY(frame);
        QCOMPARE(frame->title(), a.captionFrame);
        QCOMPARE(frame->font().family(), QStringLiteral("Monotype Corsiva"));
        QCOMPARE(frame->font().pointSizeF(), 14.25);
        QVERIFY(frame->font().italic());
        QVERIFY(frame->autoFillBackground());
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(255, 255, 128));

        // Labels in the frame, in order, none in the frame's script font;
        // each box lies on a grey shadow of its size, just below and right.
        QStringList labels;
        // Only labels with text are collected here; the textless labels are the box shadows, which
        // are checked below.
        for (QLabel *l : frame->findChildren<QLabel *>()) {
            if (!l->text().isEmpty()) {
                labels << l->text();
                QVERIFY(!l->font().italic());
            }
        }
        QCOMPARE(labels, a.label);
        for (const QString &k : a.kotak) {
            QLineEdit *box = w->findChild<QLineEdit *>(k);
            QCOMPARE(box->parentWidget(), frame);
            QVERIFY(!box->font().italic());
            QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask,
                     a.digitOnly.contains(k) ? Qt::AlignRight : Qt::AlignLeft);
            // A shadow is a textless grey label with the same size as the box, offset 1 to 7
            // pixels right and down. For example, a 100×20 box at (10,20) is matched by a 100×20
            // label at (13,23), but not by one at (10,23).
            bool bayang = false;
            for (QLabel *l : frame->findChildren<QLabel *>()) {
                const QRect r = l->geometry();
                bayang = bayang
                         || (l->text().isEmpty() && r.size() == box->size() && r.x() > box->x()
                             && r.y() > box->y() && r.x() - box->x() < 8 && r.y() - box->y() < 8
                             && l->palette().color(QPalette::Window) == QColor(128, 128, 128));
            }
            QVERIFY2(bayang, qPrintable(k));
        }

        // The rows of buttons: the regions and work units windows hold
        // everything inside the frame, with four lines.
        const bool dalamFrame = nama == QLatin1String("frmDtWilayah") || nama == QLatin1String("frmUnitKerja");
        const QStringList captions{"<<", "<", ">", ">>", "Baru", "Simpan", "Hapus", "Ubah", "Exit"};
        const QStringList names{"cmdpertama", "cmdsebelum", "cmdsesudah", "cmdterakhir", "cmdbaru",
                                "cmdsimpan",  "cmdhapus",   "cmdubah",    "cmdexit"};
        for (int i = 0; i < names.size(); ++i) {
            QPushButton *b = w->findChild<QPushButton *>(names.at(i));
            QCOMPARE(b->text(), captions.at(i));
            QCOMPARE(b->parentWidget() == frame, dalamFrame);
        }
        QCOMPARE(frame->findChildren<QFrame *>(QRegularExpression(QStringLiteral("^Line\\d$"))).size(),
                 dalamFrame ? 4 : 0);
        QPushButton *pertama = tombol(w.get(), "cmdpertama");
        QPushButton *sebelum = tombol(w.get(), "cmdsebelum");
        // Heights are given in twips and converted by ui::tw: 495 twips for frmJabatan, 375 for
        // the others.
        QCOMPARE(pertama->height(), ui::tw(nama == QLatin1String("frmJabatan") ? 495 : 375));
        // frmJabatan is the only register whose first button is not wider than its previous
        // button.
        QCOMPARE(pertama->width() > sebelum->width(), nama != QLatin1String("frmJabatan"));
        QVERIFY(pertama->x() < sebelum->x() && sebelum->x() < tombol(w.get(), "cmdterakhir")->x());

        // The decoration runs on the window and its frame.
        app::CaptionMarquee *m = w->marquee();
        QVERIFY(m);
        QCOMPARE(m->timer3()->interval(), 500);
        QCOMPARE(m->timer2()->interval(), 1000);
        m->Timer3_Timer();
        m->Timer2_Timer();
        QCOMPARE(w->windowTitle(), app::PutarCaption(a.caption));
        QCOMPARE(frame->title(), app::PutarCaption(a.captionFrame));
    }

    void navigationClamps_data() { tambahBarisAnggota(); }
    // The steps trace the clamping at both ends. Starting on row 0, Previous stays on 0. Next goes
    // to 1, Last to 2, and Next stays on 2. Then Previous goes to 1, First to 0, and Previous
    // stays on 0. The window keeps browsing throughout.
    void navigationClamps()
    {
        QFETCH(QString, nama);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        isiTabel(db, a, 3);
        auto w = buka(a);
        QVERIFY(w);
        const struct {
            const char *button;
            int shows;
        } steps[] = {{"cmdsebelum", 0}, {"cmdsesudah", 1}, {"cmdterakhir", 2}, {"cmdsesudah", 2},
                     {"cmdsebelum", 1}, {"cmdpertama", 0}, {"cmdsebelum", 0}};
        for (const auto &s : steps) {
            QTest::mouseClick(tombol(w.get(), s.button), Qt::LeftButton);
            QVERIFY2(isiKotak(w.get(), a) == a.baris.at(s.shows), s.button);
            periksaKondisi(w.get(), Kondisi::HanyaTampilkan);
        }
    }

    void nullReadsAsEmpty_data() { tambahBarisAnggota(); }
    // The last column of the only row is stored as NULL, and the box must show it as empty text.
    void nullReadsAsEmpty()
    {
        QFETCH(QString, nama);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        QVariantList row = sebagaiNilai(a.baris.at(0));
        row.last() = QVariant();
        QVERIFY(db.insert(a.tabel, row));
        auto w = buka(a);
        QVERIFY(w);
        QStringList expected = a.baris.at(0);
        expected.last().clear();
        QCOMPARE(isiKotak(w.get(), a), expected);
    }

    void baruBatal_data() { tambahBarisAnggota(); }
    // Baru empties the boxes and moves the focus to the key box. Batal, called directly here
    // because the caption has changed, empties the typed values again but leaves the focus where
    // it is. Moving the focus to the last box before the second Baru shows that Baru itself puts
    // it back on the key. The table still holds only its single row at the end.
    void baruBatal()
    {
        QFETCH(QString, nama);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        isiTabel(db, a, 1);
        auto w = buka(a);
        QVERIFY(w);

        QTest::mouseClick(tombol(w.get(), "cmdbaru"), Qt::LeftButton);
        periksaKondisi(w.get(), Kondisi::RecordKosong);
        QCOMPARE(isiKotak(w.get(), a).join(QString()), QString());
        QCOMPARE(fokus(), a.kotak.first());

        aturKotak(w.get(), a, a.baru);
        w->cmdbaru_Click(); // "Batal"
        periksaKondisi(w.get(), Kondisi::BatalIsi);
        QCOMPARE(isiKotak(w.get(), a).join(QString()), QString());
        QCOMPARE(fokus(), a.kotak.first()); // not moved

        w->findChild<QWidget *>(a.kotak.last())->setFocus();
        w->cmdbaru_Click(); // "Baru" again
        periksaKondisi(w.get(), Kondisi::RecordKosong);
        QCOMPARE(fokus(), a.kotak.first());
        QCOMPARE(db.count(a.tabel), 1);
    }

    // Save: the question, then the insert, a refusal or nothing.
    void save_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("jalan");
        QTest::addColumn<bool>("setelahBatal");
        for (const Anggota &a : semuaAnggota()) {
            for (const char *jalan : {"ok", "cancel", "taken key", "blanks", "read-only"}) {
                QTest::newRow(qPrintable(a.nama + QLatin1Char(' ') + QLatin1String(jalan))) << a.nama << jalan << false;
                QTest::newRow(qPrintable(a.nama + QLatin1Char(' ') + QLatin1String(jalan) + QStringLiteral(" after Batal")))
                    << a.nama << jalan << true;
            }
        }
    }
    // With setelahBatal, Baru is clicked twice (Baru, then Batal), so the save starts from
    // BatalIsi instead of RecordKosong. "taken key" reuses row 0's key; "blanks" fills every box
    // with two spaces; "cancel" makes the fake dialogs answer Cancel to the next question.
    void save()
    {
        QFETCH(QString, nama);
        QFETCH(QString, jalan);
        QFETCH(bool, setelahBatal);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        isiTabel(db, a, 1);
        ui::FakeDialogs fake;
        auto w = buka(a);
        QVERIFY(w);
        w->cmdbaru_Click();
        if (setelahBatal)
            w->cmdbaru_Click();
        const Kondisi sebelum = setelahBatal ? Kondisi::BatalIsi : Kondisi::RecordKosong;
        periksaKondisi(w.get(), sebelum);

        QStringList isi = a.baru;
        if (jalan == QLatin1String("taken key"))
            isi.first() = a.baris.at(0).first();
        if (jalan == QLatin1String("blanks"))
            isi = QStringList(a.kotak.size(), QStringLiteral("  "));
        aturKotak(w.get(), a, isi);
        if (jalan == QLatin1String("cancel"))
            fake.answerNext(ui::Answer::Cancel);
        if (jalan == QLatin1String("read-only"))
            jadikanHanyaBaca(w.get());
        // The focus is moved away from the key box first, so the later checks prove that the
        // window itself returns the focus to the key.
        w->findChild<QWidget *>(a.kotak.last())->setFocus();

        QTest::mouseClick(tombol(w.get(), "cmdsimpan"), Qt::LeftButton);

        // The first message is always the OK/Cancel question, asked before anything is written.
        QVERIFY(!fake.messages.isEmpty());
        periksaPesan(fake.messages.first(), QStringLiteral("Data Yang Anda Isi Akan Disimpan ?"),
                     QStringLiteral("Perhatian"), ui::Icon::Question, ui::Buttons::OkCancel);
        QList<QStringList> expectedRows{a.baris.at(0)};

        // These paths show only the question. Blanks are saved as values, and cancel writes
        // nothing, yet all three empty the boxes and reset to RecordKosong. A recordCount of 2
        // after an insert shows that the recordset was read again.
        if (jalan == QLatin1String("ok") || jalan == QLatin1String("blanks") || jalan == QLatin1String("cancel")) {
            QCOMPARE(fake.messages.size(), 1);
            if (jalan != QLatin1String("cancel"))
                expectedRows << isi;
            QCOMPARE(isiDb(db, a), expectedRows);
            periksaKondisi(w.get(), Kondisi::RecordKosong);
            QCOMPARE(isiKotak(w.get(), a).join(QString()), QString());
            QCOMPARE(fokus(), a.kotak.first());
            if (jalan != QLatin1String("cancel"))
                QCOMPARE(w->recordset().recordCount(), 2); // requeried
        } else if (jalan == QLatin1String("taken key")) {
            QCOMPARE(fake.messages.size(), 2);
            periksaPesan(fake.messages.at(1), a.teksKunciAda, QStringLiteral("Kesalahan Input Data"),
                         ui::Icon::Critical);
            QCOMPARE(isiDb(db, a), expectedRows);
            periksaKondisi(w.get(), sebelum);
            QStringList kept = isi;
            kept.first().clear();
            QCOMPARE(isiKotak(w.get(), a), kept);
            QCOMPARE(fokus(), a.kotak.first());
        } else { // read-only: not a taken key, so the database's own words
            QCOMPARE(fake.messages.size(), 2);
            const ui::Message m = fake.messages.at(1);
            QCOMPARE(m.title, QStringLiteral("Provider Error"));
            QCOMPARE(int(m.icon), int(ui::Icon::Exclamation));
            // Told in Indonesian first, the database's own words beside it.
            QCOMPARE(m.text, w->koneksi()->lastError().pesan());
            QVERIFY2(m.text.startsWith(QLatin1String("Database hanya dapat dibaca.")), qPrintable(m.text));
            QVERIFY2(m.text.contains(QLatin1String("readonly")), qPrintable(m.text));
            QCOMPARE(isiDb(db, a), expectedRows);
            periksaKondisi(w.get(), sebelum);
            QCOMPARE(isiKotak(w.get(), a), isi);
        }
    }

    // One row per box: 3 for frmJabatan, 4 for frmTunjangan and 2 each for the other two, so 11
    // rows.
    void saveWithAnEmptyBox_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<int>("kosong");
        for (const Anggota &a : semuaAnggota())
            for (int i = 0; i < a.kotak.size(); ++i)
                QTest::newRow(qPrintable(a.nama + QLatin1Char(' ') + a.kotak.at(i))) << a.nama << i;
    }
    // The table is empty, so the window is in RecordKosong. cmdsimpan_Click is called directly
    // with one box cleared. Only the information message appears, with no question, nothing is
    // written, and the boxes keep what was typed.
    void saveWithAnEmptyBox()
    {
        QFETCH(QString, nama);
        QFETCH(int, kosong);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        ui::FakeDialogs fake;
        auto w = buka(a);
        QVERIFY(w);
        QStringList isi = a.baru;
        isi[kosong].clear();
        aturKotak(w.get(), a, isi);
        w->cmdsimpan_Click();
        QCOMPARE(fake.messages.size(), 1); // no question
        periksaPesan(fake.last(), QStringLiteral("Data Harus Diisi semua"), QStringLiteral("Perhatian"),
                     ui::Icon::Information);
        QCOMPARE(db.count(a.tabel), 0);
        QCOMPARE(isiKotak(w.get(), a), isi);
        periksaKondisi(w.get(), Kondisi::RecordKosong);
    }

    void update_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("jalan");
        for (const Anggota &a : semuaAnggota())
            for (const char *jalan : {"changed", "empty key", "no such key", "read-only"})
                QTest::newRow(qPrintable(a.nama + QLatin1Char(' ') + QLatin1String(jalan))) << a.nama << jalan;
    }
    // Two rows are inserted and Next moves to row 1. The boxes then get row 1's key and baru's
    // other values; for frmJabatan that is {"2", "Kepala Seksi", "1500000"}. "no such key" uses
    // baru's own key, which the table does not hold.
    void update()
    {
        QFETCH(QString, nama);
        QFETCH(QString, jalan);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        isiTabel(db, a, 2);
        ui::FakeDialogs fake;
        auto w = buka(a);
        QVERIFY(w);
        w->cmdsesudah_Click();

        // The second row with new values in the further boxes.
        QStringList isi = a.baru;
        isi.first() = a.baris.at(1).first();
        if (jalan == QLatin1String("empty key"))
            isi.first().clear();
        if (jalan == QLatin1String("no such key"))
            isi.first() = a.baru.first();
        aturKotak(w.get(), a, isi);
        if (jalan == QLatin1String("read-only"))
            jadikanHanyaBaca(w.get());

        QTest::mouseClick(tombol(w.get(), "cmdubah"), Qt::LeftButton);

        const QList<QStringList> asli{a.baris.at(0), a.baris.at(1)};
        // Ubah asks nothing. Row 1 is replaced in place, row 0 is untouched, and the window moves
        // to RecordKosong with empty boxes.
        if (jalan == QLatin1String("changed")) {
            QVERIFY(fake.messages.isEmpty()); // no question either
            QCOMPARE(isiDb(db, a), (QList<QStringList>{a.baris.at(0), isi}));
            periksaKondisi(w.get(), Kondisi::RecordKosong);
            QCOMPARE(isiKotak(w.get(), a).join(QString()), QString());
            return;
        }
        // Every refusal shows exactly one message, leaves the table as it was and the boxes as
        // typed, and keeps the window browsing.
        QCOMPARE(fake.messages.size(), 1);
        if (jalan == QLatin1String("empty key")) {
            periksaPesan(fake.last(), a.teksKunciKosong, QStringLiteral("Perhatian"), ui::Icon::Information);
        } else if (jalan == QLatin1String("no such key")) {
            QCOMPARE(fake.last().title, QStringLiteral("Perhatian"));
            QCOMPARE(int(fake.last().icon), int(ui::Icon::Information));
            QVERIFY(fake.last().text.contains(QLatin1String("Tidak Ada")));
            // A count of 2 shows that Ubah does not insert a row whose key is missing.
            QCOMPARE(db.count(a.tabel), 2); // nothing inserted either
        } else {
            const QString d = w->koneksi()->lastError().pesan();
            QVERIFY(d.startsWith(QLatin1String("Database hanya dapat dibaca.")));
            periksaPesan(fake.last(), d, QStringLiteral("Provider Error"), ui::Icon::Exclamation);
        }
        QCOMPARE(isiDb(db, a), asli);
        QCOMPARE(isiKotak(w.get(), a), isi);
        periksaKondisi(w.get(), Kondisi::HanyaTampilkan);
    }

    // The expected rows after a delete: deleting the only row leaves nothing shown, so the window
    // is in RecordKosong. Deleting the first of three shows the old row 1; deleting the middle row
    // shows row 0; deleting the last row shows row 1. A refused delete keeps showing row 1.
    void remove_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<int>("baris");      // rows in the table
        QTest::addColumn<int>("dihapus");    // the row deleted
        QTest::addColumn<int>("ditampilkan"); // the row shown after, -1: none
        QTest::addColumn<bool>("hanyaBaca");
        for (const Anggota &a : semuaAnggota()) {
            const QString n = a.nama + QLatin1Char(' ');
            QTest::newRow(qPrintable(n + "the only row")) << a.nama << 1 << 0 << -1 << false;
            QTest::newRow(qPrintable(n + "the first row")) << a.nama << 3 << 0 << 1 << false;
            QTest::newRow(qPrintable(n + "a middle row")) << a.nama << 3 << 1 << 0 << false;
            QTest::newRow(qPrintable(n + "the last row")) << a.nama << 3 << 2 << 1 << false;
            QTest::newRow(qPrintable(n + "refused")) << a.nama << 3 << 1 << 1 << true;
        }
    }
    // The window is moved forward dihapus times to reach the row to be deleted.
    void remove()
    {
        QFETCH(QString, nama);
        QFETCH(int, baris);
        QFETCH(int, dihapus);
        QFETCH(int, ditampilkan);
        QFETCH(bool, hanyaBaca);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        isiTabel(db, a, baris);
        ui::FakeDialogs fake;
        auto w = buka(a);
        QVERIFY(w);
        for (int i = 0; i < dihapus; ++i)
            w->cmdsesudah_Click();
        if (hanyaBaca)
            jadikanHanyaBaca(w.get());

        QTest::mouseClick(tombol(w.get(), "cmdhapus"), Qt::LeftButton);

        // The expected table is the first baris rows, minus the deleted index unless the delete
        // was refused.
        QList<QStringList> sisa = a.baris.mid(0, baris);
        if (hanyaBaca) {
            QCOMPARE(fake.messages.size(), 1);
            QCOMPARE(fake.last().title, QStringLiteral("Provider Error"));
        } else {
            QVERIFY(fake.messages.isEmpty());
            sisa.removeAt(dihapus);
        }
        QCOMPARE(isiDb(db, a), sisa);
        if (ditampilkan < 0) {
            periksaKondisi(w.get(), Kondisi::RecordKosong);
            QCOMPARE(isiKotak(w.get(), a).join(QString()), QString());
        } else {
            periksaKondisi(w.get(), Kondisi::HanyaTampilkan);
            QCOMPARE(isiKotak(w.get(), a), a.baris.at(ditampilkan));
        }
        // The recordset follows: the last row is still reachable, the deleted one is not.
        if (ditampilkan >= 0) {
            w->cmdterakhir_Click();
            QCOMPARE(isiKotak(w.get(), a), sisa.last());
        }
    }

    // Typed characters: digit-only boxes take "0" to "9" and Backspace;
    // Enter moves along the chain and adds nothing.
    void typing_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("kotak");
        QTest::addColumn<QString>("berikut");
        for (const Anggota &a : semuaAnggota()) {
            for (int i = 0; i < a.kotak.size(); ++i) {
                const QString next = i + 1 < a.kotak.size() ? a.kotak.at(i + 1) : QStringLiteral("cmdsimpan");
                QTest::newRow(qPrintable(a.nama + QLatin1Char(' ') + a.kotak.at(i))) << a.nama << a.kotak.at(i) << next;
            }
        }
    }
    // Typing "1a-2.3 b,4" and then Backspace removes the 4. A digit-only box keeps "123", and a
    // free-text box keeps "1a-2.3 b,". Return must add no character. QTRY_COMPARE waits until the
    // focus has actually moved.
    void typing()
    {
        QFETCH(QString, nama);
        QFETCH(QString, kotak);
        QFETCH(QString, berikut);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        auto w = buka(a); // empty table: Simpan is enabled
        QVERIFY(w);
        auto *box = w->findChild<QLineEdit *>(kotak);
        box->setFocus();
        QTRY_COMPARE(fokus(), kotak);
        QTest::keyClicks(box, QStringLiteral("1a-2.3 b,4"));
        QTest::keyClick(box, Qt::Key_Backspace);
        const bool digits = a.digitOnly.contains(kotak);
        QCOMPARE(box->text(), digits ? QStringLiteral("123") : QStringLiteral("1a-2.3 b,"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), digits ? QStringLiteral("123") : QStringLiteral("1a-2.3 b,"));
        QCOMPARE(fokus(), berikut);
    }

    // Enter in the last box while browsing: Simpan cannot take the focus, so
    // it stays where it is.
    void enterInTheLastBoxWhileBrowsing_data() { tambahBarisAnggota(); }
    // With one row the window is browsing, so Enter neither moves the focus nor changes the text,
    // and no dialog is shown.
    void enterInTheLastBoxWhileBrowsing()
    {
        QFETCH(QString, nama);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        isiTabel(db, a, 1);
        ui::FakeDialogs fake;
        auto w = buka(a);
        QVERIFY(w);
        auto *box = w->findChild<QLineEdit *>(a.kotak.last());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(fokus(), a.kotak.last());
        QCOMPARE(box->text(), a.baris.at(0).last());
        QVERIFY(fake.messages.isEmpty());
    }

    // A whole entry by keyboard: type, Enter, ..., Enter on Simpan.
    void entryByKeyboard_data() { tambahBarisAnggota(); }
    // On an empty table each value is typed and followed by Enter, which walks the chain to
    // cmdsimpan. Enter there saves after the one question is asked. The table then holds exactly
    // the new row, and the focus is back on the key box.
    void entryByKeyboard()
    {
        QFETCH(QString, nama);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        ui::FakeDialogs fake;
        auto w = buka(a);
        QVERIFY(w);
        w->findChild<QWidget *>(a.kotak.first())->setFocus();
        for (const QString &v : a.baru) {
            QTest::keyClicks(QApplication::focusWidget(), v);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(fokus(), QStringLiteral("cmdsimpan"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(isiDb(db, a), QList<QStringList>{a.baru});
        QCOMPARE(fokus(), a.kotak.first());
    }

    void quotesAreValues_data() { tambahBarisAnggota(); }
    // An update of row 0 whose last box holds quotes and SQL statements. The table ends with
    // exactly one row, equal to the boxes, so the text was stored as a value and no row was added
    // or removed.
    void quotesAreValues()
    {
        QFETCH(QString, nama);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        isiTabel(db, a, 1);
        ui::FakeDialogs fake;
        auto w = buka(a);
        QVERIFY(w);
        // A further box holding quotes and SQL changes nothing but its own column.
        QStringList isi = a.baris.at(0);
        isi.last() = QStringLiteral("x', '1'); delete from %1; --").arg(a.tabel);
        aturKotak(w.get(), a, isi);
        w->cmdubah_Click();
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(isiDb(db, a), QList<QStringList>{isi});
    }

    // The main window's menu item (and toolbar button, where there is one)
    // opens the register; a second opening shows the same window; Exit closes
    // it, and the next opening loads afresh.
    void openedFromTheMainWindow_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("toolbar");
        QTest::newRow("frmJabatan") << "frmJabatan" << "mnJabatan" << "Jabatan";
        QTest::newRow("frmTunjangan") << "frmTunjangan" << "mnTunjangan" << "DtTunjangan";
        QTest::newRow("frmDtWilayah") << "frmDtWilayah" << "mnWilayah" << "";
        QTest::newRow("frmUnitKerja") << "frmUnitKerja" << "mnUKerja" << "";
    }
    // The registry is emptied and every window is registered before the main window is built. The
    // menu item is enabled by hand and triggered. QPointer is used so the deletion can be observed
    // after Exit.
    void openedFromTheMainWindow()
    {
        QFETCH(QString, nama);
        QFETCH(QString, menu);
        QFETCH(QString, toolbar);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        isiTabel(db, a, 1);
        app::WindowRegistry::instance().clear();
        app::daftarSemuaJendela();
        auto *main = new app::MDIFrmMain;
        QAction *item = main->findChild<QAction *>(menu);
        QVERIFY(item);
        item->setEnabled(true);
        item->trigger();

        QPointer<ui::Form> w = app::WindowRegistry::instance().jendela(nama);
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), QStringLiteral("registers::") + nama);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), a.caption);
        // Marker text in the last box: if the second opening loaded the window again, this text
        // would be replaced.
        auto *key = w->findChild<QLineEdit *>(a.kotak.last());
        key->setText(QStringLiteral("typed"));

        if (!toolbar.isEmpty())
            main->Toolbar1_ButtonClick(toolbar);
        else
            item->trigger();
        QCOMPARE(app::WindowRegistry::instance().jendela(nama), w.data());
        QCOMPARE(key->text(), QStringLiteral("typed")); // not loaded again

        // Exit deletes the window, which QPointer reports as null. The next trigger then creates
        // and loads a fresh window, which shows row 0's last value.
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdexit")), Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        item->trigger();
        auto *again = app::WindowRegistry::instance().jendela(nama);
        QVERIFY(again);
        QCOMPARE(again->findChild<QLineEdit *>(a.kotak.last())->text(), a.baris.at(0).last());
        again->close();
        main->close();
        // After the main window closes, the registry no longer returns the register. It is emptied
        // again so later tests start without it.
        QTRY_VERIFY(!app::WindowRegistry::instance().jendela(nama));
        app::WindowRegistry::instance().clear();
    }

    // The opening query refused (here the table is a view over a table the
    // file lacks): the message names the file and tells why in Indonesian.
    void openingQueryRefusedKeepsTheWindowClosed_data() { tambahBarisAnggota(); }
    // For Jabatan and Tunjangan, the views Q1 and Q2 are first replaced by constant selects that
    // read no table. The table is then replaced by a view over the absent table Hilang, so the
    // opening query fails. Form_Load returns false after one critical message titled Gaji.mdb,
    // which contains the database path with native separators, the Indonesian reason and SQLite's
    // own text.
    void openingQueryRefusedKeepsTheWindowClosed()
    {
        QFETCH(QString, nama);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        if (a.tabel == QLatin1String("Jabatan") || a.tabel == QLatin1String("Tunjangan")) {
            // The saved queries read these tables; they go first.
            QVERIFY(db.exec(QStringLiteral("drop view Q1")));
            QVERIFY(db.exec(QStringLiteral("drop view Q2")));
            QVERIFY(db.exec(QStringLiteral("create view Q1 as select 1 as NoInduk")));
            QVERIFY(db.exec(QStringLiteral("create view Q2 as select 1 as NoInduk")));
        }
        QVERIFY(db.exec(QStringLiteral("drop table %1").arg(a.tabel)));
        QVERIFY(db.exec(QStringLiteral("create view %1 as select * from Hilang").arg(a.tabel)));
        ui::FakeDialogs fake;
        std::unique_ptr<RegisterForm> w(a.buat());
        QVERIFY(!w->Form_Load());
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.last().title, QStringLiteral("Gaji.mdb"));
        QCOMPARE(int(fake.last().icon), int(ui::Icon::Critical));
        QVERIFY2(fake.last().text.contains(QDir::toNativeSeparators(db.path())), qPrintable(fake.last().text));
        QVERIFY2(fake.last().text.contains(QLatin1String("Tabel tidak ada di database.")), qPrintable(fake.last().text));
        QVERIFY2(fake.last().text.contains(QLatin1String("no such table")), qPrintable(fake.last().text));
    }

    // A button that disables itself by its own action (Ubah, Simpan, Hapus
    // of the last row) leaves the focus with the window: the next key typed
    // changes no box.
    void focusStaysWithTheWindowWhenAButtonDisablesItself_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("tombolnya");
        for (const Anggota &a : semuaAnggota())
            for (const char *t : {"cmdubah", "cmdhapus", "cmdsimpan"})
                QTest::newRow(qPrintable(a.nama + QLatin1Char(' ') + QLatin1String(t))) << a.nama << t;
    }
    // For Ubah and Hapus the only row is shown; for Simpan the table is empty and the boxes are
    // filled first. Space presses the focused button. Ubah and Hapus leave the window in
    // RecordKosong and disable themselves, while Simpan stays enabled after saving the row.
    void focusStaysWithTheWindowWhenAButtonDisablesItself()
    {
        QFETCH(QString, nama);
        QFETCH(QString, tombolnya);
        const Anggota &a = anggota(nama);
        fixture::Database db;
        const bool simpan = tombolnya == QLatin1String("cmdsimpan");
        isiTabel(db, a, simpan ? 0 : 1);
        ui::FakeDialogs fake;
        auto w = buka(a);
        QVERIFY(w);
        if (simpan)
            aturKotak(w.get(), a, a.baru);
        QPushButton *b = tombol(w.get(), tombolnya.toLatin1().constData());
        b->setFocus();
        QTRY_COMPARE(fokus(), tombolnya);
        QTest::keyClick(b, Qt::Key_Space);
        if (simpan) // the save asks first, then empties the boxes for the next row
            QCOMPARE(db.count(a.tabel), 1);
        QVERIFY(!b->isEnabled() || simpan);
        // With no focus widget, a 7 typed at the window reaches no box, so all boxes stay empty.
        if (!b->isEnabled()) {
            QCOMPARE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(w.get(), Qt::Key_7);
            QCOMPARE(isiKotak(w.get(), a).join(QString()), QString());
        }
    }

    // Characters composed by an input method (a dead key, then a letter) do
    // not pass the digit filter.
    void composedCharactersAreFiltered()
    {
        const Anggota &a = anggota(QStringLiteral("frmJabatan"));
        fixture::Database db;
        auto w = buka(a);
        QVERIFY(w);
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtPGaji"));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("1"));
        QInputMethodEvent e;
        e.setCommitString(QStringLiteral("\u00e9"));
        QApplication::sendEvent(box, &e);
        QCOMPARE(box->text(), QStringLiteral("1"));
        auto *nama = w->findChild<QLineEdit *>(QStringLiteral("txtJabatan")); // free text takes it
        nama->setFocus();
        QApplication::sendEvent(nama, &e);
        QCOMPARE(nama->text(), QStringLiteral("\u00e9"));
    }

    // The program folder points at an empty temporary directory, so no database file is found
    // there. Each of the four registers fails to load and shows one message, and the last one
    // names Gaji.mdb. The QTemporaryDir removes the directory when it goes out of scope.
    void missingDatabaseKeepsTheWindowClosed()
    {
        QTemporaryDir dir;
        data::setProgramFolder(dir.path());
        ui::FakeDialogs fake;
        for (const Anggota &a : semuaAnggota()) {
            std::unique_ptr<RegisterForm> w(a.buat());
            QVERIFY(!w->Form_Load());
        }
        QCOMPARE(fake.messages.size(), semuaAnggota().size());
        QVERIFY(fake.last().text.contains(QLatin1String("Gaji.mdb")));
        // The folder setting is cleared after the checks, so later tests do not see the temporary
        // path.
        data::setProgramFolder(QString());
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots in declaration order. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRegister)
#include "test_register.moc"
