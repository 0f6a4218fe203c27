// The account editor: its layout, states and buttons, the save and delete
// rules (the lock-out and duplicate refusals included), the search, the input
// rules and keyboard, and the gate of the main window's Setting.
#include "Fixture.h"

#include "access/GerbangSetting.h"
#include "access/HakAkses.h"
#include "access/Sandi.h"
#include "access/frmGantiLogin.h"
#include "access/frmLogin.h"
#include "app/Aplikasi.h"
#include "app/CaptionMarquee.h"
#include "app/MDIFrmMain.h"
#include "app/WindowRegistry.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

using access::frmGantiLogin;
using Keadaan = access::frmGantiLogin::Keadaan;

namespace {

const QString kNamaA = QStringLiteral("admin0001");
const QString kNamaB = QStringLiteral("budisanto");
const QString kNamaC = QStringLiteral("citra2024");
const QString kSandi = QStringLiteral("rahasia01");
const QString kJudul = QStringLiteral("frmGantiLogin");

void hapusTertunda()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The rights string granting exactly the positions whose character in `pola`
// is '1' (positions beyond the pattern are denied).
QString hak(const QString &pola)
{
    access::DaftarHak d{};
    for (int i = 0; i < pola.size() && i < access::JumlahHak; ++i)
        d[size_t(i)] = pola.at(i) == QLatin1Char('1');
    return access::SusunHakAkses(d);
}

// Every right, and every right but 16.
const QString kSemua = QStringLiteral("11111111111111111");
const QString kTanpa16 = QStringLiteral("11111111111111101");

QString kode(const QString &teks)
{
    return *access::SandikanLogin(teks);
}

frmGantiLogin *terbuka()
{
    return qobject_cast<frmGantiLogin *>(app::WindowRegistry::instance().jendela(kJudul));
}

// What the rights boxes show, as a pattern of '1' and '0'.
QString centang(const frmGantiLogin *w)
{
    QString s;
    for (int n = 1; n <= access::JumlahHak; ++n)
        s += w->check(n)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Types `teks` key by key; a character beyond ASCII arrives as a key with
// that text, as a keyboard layout that has it would send it.
void ketik(QWidget *w, const QString &teks)
{
    for (const QChar c : teks) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// How a test reaches SIMPAN.
enum Cara { KlikCepat, TabEnter, Insert };

// The ways text reaches a box besides typing it.
enum Jalan { ShiftInsert, CtrlV, SeleksiX, MenuTempel, Jatuhkan, InputMethod };

// Puts `teks` into `box` by `jalan`, where the caret stands.
void masukkan(QLineEdit *box, Jalan jalan, const QString &teks)
{
    QClipboard *papan = QApplication::clipboard();
    switch (jalan) {
    case ShiftInsert:
        papan->setText(teks);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case CtrlV:
        papan->setText(teks);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case SeleksiX:
        if (papan->supportsSelection())
            papan->setText(teks, QClipboard::Selection);
        QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, box->rect().center());
        break;
    case MenuTempel: {
        papan->setText(teks);
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        QAction *tempel = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().startsWith(QLatin1String("&Paste")))
                tempel = a;
        QVERIFY(tempel);
        QVERIFY(tempel->isEnabled());
        tempel->trigger();
        break;
    }
    case Jatuhkan: {
        QMimeData mime;
        mime.setText(teks);
        const QPoint p = box->rect().center();
        QDragEnterEvent e1(p, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &e1);
        QDropEvent e2(QPointF(p), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &e2);
        break;
    }
    case InputMethod: {
        QInputMethodEvent e;
        e.setCommitString(teks);
        QApplication::sendEvent(box, &e);
        break;
    }
    }
}

void lepasFokus()
{
    if (QWidget *f = QApplication::focusWidget())
        f->clearFocus();
}

} // namespace

class TestFrmGantiLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::Database> db;
    std::unique_ptr<ui::FakeDialogs> fake;

    void akun(const QString &nama, const QString &sandi, const QString &pola)
    {
        QVERIFY(db->insert(QStringLiteral("login"), {QVariant(), kode(nama), kode(sandi), hak(pola)}));
    }

    // Opens the editor as the registry does (past the gate) and waits until it
    // is the active window, so that focus changes send their events.
    frmGantiLogin *buka()
    {
        auto *w = qobject_cast<frmGantiLogin *>(app::WindowRegistry::instance().tampilkan(kJudul));
        if (w && !QTest::qWaitForWindowActive(w))
            return nullptr;
        return w;
    }

    QList<QVariantList> baris()
    {
        return db->rows(QStringLiteral("select IdLogin, User, Sandi, HakAkses from login order by IdLogin"));
    }

    // A sign-in through File > Login's window; true when it succeeded (no
    // message).
    bool masuk(const QString &nama, const QString &sandi)
    {
        auto *login =
            qobject_cast<access::frmLogin *>(app::WindowRegistry::instance().tampilkan(QStringLiteral("frmLogin")));
        if (!login)
            return false;
        const qsizetype n = fake->messages.size();
        login->txtUserName->setText(nama);
        login->txtPassword->setText(sandi);
        login->cmdOK->click();
        hapusTertunda();
        return fake->messages.size() == n;
    }

    static void isi(frmGantiLogin *w, const QString &nama, const QString &sandi, const QString &cek)
    {
        w->Text1->setText(nama);
        w->Text2->setText(sandi);
        w->Text3->setText(cek);
    }

    static void setelCentang(frmGantiLogin *w, const QString &pola)
    {
        for (int n = 1; n <= access::JumlahHak; ++n)
            w->check(n)->setChecked(pola.at(n - 1) == QLatin1Char('1'));
    }

    // Every column of the window's state table: buttons, captions, boxes, ticks and focus.
    static void periksaKeadaan(frmGantiLogin *w, Keadaan k)
    {
        QCOMPARE(w->keadaan(), k);
        const bool jelajah = k == Keadaan::TelusurAwal || k == Keadaan::Telusur;
        for (QPushButton *b : {w->PERTAMA, w->SEBELUM, w->SESUDAH, w->TERAKHIR})
            QCOMPARE(b->isEnabled(), jelajah);
        QCOMPARE(w->SIMPAN->isEnabled(), !jelajah);
        QCOMPARE(w->UBAH->isEnabled(), jelajah);
        QCOMPARE(w->HAPUS->isEnabled(), jelajah);
        QCOMPARE(w->CARI->isEnabled(), jelajah);
        QCOMPARE(w->KELUAR->isEnabled(), jelajah || k == Keadaan::TabelKosong);
        QVERIFY(w->BARU->isEnabled());
        const char *baru = k == Keadaan::TelusurAwal ? "BARU"
                           : k == Keadaan::Telusur   ? "&BARU"
                           : k == Keadaan::Ubah      ? "BATAL"
                                                     : "&BATAL";
        QCOMPARE(w->BARU->text(), QLatin1String(baru));
        if (k == Keadaan::TelusurAwal)
            QCOMPARE(w->UBAH->text(), QStringLiteral("UBAH"));
        if (k == Keadaan::Telusur)
            QCOMPARE(w->UBAH->text(), QStringLiteral("&UBAH"));
        for (QLineEdit *box : {w->Text1, w->Text2, w->Text3}) {
            QCOMPARE(box->isReadOnly(), jelajah);
            QVERIFY(box->isEnabled()); // locked boxes still take the focus
        }
        for (int n = 1; n <= access::JumlahHak; ++n)
            QCOMPARE(w->check(n)->isEnabled(), !jelajah);
    }

    static void periksaTampil(frmGantiLogin *w, const QString &nama, const QString &sandi, const QString &pola)
    {
        QCOMPARE(w->Text1->text(), nama);
        QCOMPARE(w->Text2->text(), sandi);
        QCOMPARE(w->Text3->text(), sandi);
        QCOMPARE(centang(w), pola);
    }

private slots:
    void initTestCase()
    {
        app::siapkanAplikasi();
        app::daftarSemuaJendela();
    }

    void init()
    {
        db = std::make_unique<fixture::Database>();
        fake = std::make_unique<ui::FakeDialogs>();
        access::lupakanHakAksesMasuk();
    }

    void cleanup()
    {
        if (frmGantiLogin *w = terbuka())
            w->close();
        for (const char *lain : {"frmLogin"})
            if (ui::Form *f = app::WindowRegistry::instance().jendela(QLatin1String(lain)))
                f->close();
        hapusTertunda();
        QCoreApplication::processEvents(); // leave checks still posted
        fake.reset();
        db.reset();
        access::lupakanHakAksesMasuk();
    }

    // ------------------------------------------------------------ layout

    void layout()
    {
        akun(kNamaA, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Ganti Login...."));
        QVERIFY(!w->parentWidget());
        QCOMPARE(w->size(), ui::twSize(5640, 5745));
        QVERIFY(w->maximumWidth() > w->width()); // it can be resized
        QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);

        QCOMPARE(w->Text1->echoMode(), QLineEdit::Normal);
        QCOMPARE(w->Text2->echoMode(), QLineEdit::Password);
        QCOMPARE(w->Text3->echoMode(), QLineEdit::Password);
        QStringList labels;
        for (int i = 1; i <= 3; ++i)
            labels << w->findChild<QLabel *>(QStringLiteral("Label%1").arg(i))->text();
        QCOMPARE(labels, (QStringList{"Nama User", "Password", "Cek Password"}));

        // The rights frame: borderless, its colour, three headings over their
        // columns, and Check16 in sight under a heading of its own.
        QCOMPARE(w->Frame1->frameShape(), QFrame::NoFrame);
        QCOMPARE(w->Frame1->palette().color(QPalette::Window), QColor(192, 192, 255));
        QVERIFY(w->Frame1->autoFillBackground());
        auto judul = [&](const char *nama) { return w->Frame1->findChild<QLabel *>(QLatin1String(nama)); };
        QCOMPARE(judul("lblInputDataUtama")->text(), QStringLiteral("Input Data Utama"));
        QCOMPARE(judul("lblTransaksi")->text(), QStringLiteral("Transaksi"));
        QCOMPARE(judul("lblLaporan")->text(), QStringLiteral("Laporan"));
        QCOMPARE(judul("lblSetting")->text(), QStringLiteral("Setting"));

        const char *const captions[17] = {
            "&A. Data Pegawai",  "&B. Jabatan",        "&C. Daftar Tunjangan", "&D. Wilayah",
            "&E. Unit Kerja",    "&F. Toolbar",        "&G. Transaksi",        "&H. Cetak",
            "&I. ",              "&J. Transaksi",      "&K. Daftar Pasien",    "&L. Daftar Ruangan",
            "&M. Paket Makanan", "&N. Status Makanan", "&O. Unit Dapur",       "&P. Tambah User",
            "&P. Menu Makanan"};
        const QRect frame = w->Frame1->rect();
        for (int n = 1; n <= 17; ++n) {
            QCheckBox *c = w->check(n);
            QCOMPARE(c->objectName(), QStringLiteral("Check%1").arg(n));
            QCOMPARE(c->text(), QLatin1String(captions[n - 1]));
            QCOMPARE(c->parentWidget(), w->Frame1);
            QVERIFY(c->isVisible()); // part of the window even when out of sight
            const bool terlihat = n <= 8 || n == 16;
            QCOMPARE(frame.contains(c->geometry()), terlihat);
            if (!terlihat)
                QVERIFY2(c->y() >= frame.height(), qPrintable(c->objectName())); // below the lower edge
        }
        // Columns: Check1 to Check5 top to bottom under "Input Data Utama",
        // Check7 over Check6 under "Transaksi", Check8 under "Laporan".
        for (int n = 1; n < 5; ++n) {
            QCOMPARE(w->check(n)->x(), w->check(n + 1)->x());
            QVERIFY(w->check(n)->y() < w->check(n + 1)->y());
        }
        QVERIFY(judul("lblInputDataUtama")->y() < w->check(1)->y());
        QCOMPARE(w->check(7)->x(), w->check(6)->x());
        QVERIFY(w->check(7)->y() < w->check(6)->y());
        QVERIFY(judul("lblTransaksi")->x() <= w->check(7)->x() && w->check(7)->x() > w->check(1)->x());
        QVERIFY(w->check(8)->x() > w->check(7)->x());
        QVERIFY(judul("lblLaporan")->y() < w->check(8)->y());
        QVERIFY(judul("lblSetting")->y() < w->check(16)->y() && w->check(8)->y() < judul("lblSetting")->y());

        // The buttons: two rows, the arrows in 12-point bold.
        QCOMPARE(w->PERTAMA->text(), QStringLiteral("<<"));
        QCOMPARE(w->SEBELUM->text(), QStringLiteral("<"));
        QCOMPARE(w->SESUDAH->text(), QStringLiteral(">"));
        QCOMPARE(w->TERAKHIR->text(), QStringLiteral(">>"));
        for (QPushButton *b : {w->PERTAMA, w->SEBELUM, w->SESUDAH, w->TERAKHIR}) {
            QCOMPARE(b->font().pointSizeF(), 12.0);
            QVERIFY(b->font().bold());
            QCOMPARE(b->parentWidget(), w->Frame2);
            QCOMPARE(b->y(), w->PERTAMA->y());
        }
        QCOMPARE(w->CARI->text(), QStringLiteral("CARI"));
        QCOMPARE(w->HAPUS->text(), QStringLiteral("HAPUS"));
        QCOMPARE(w->CARI->y(), w->PERTAMA->y());
        QCOMPARE(w->HAPUS->y(), w->PERTAMA->y());
        QCOMPARE(w->SIMPAN->text(), QStringLiteral("SIMPAN"));
        QCOMPARE(w->KELUAR->text(), QStringLiteral("KELUAR"));
        for (QPushButton *b : {w->BARU, w->SIMPAN, w->UBAH, w->KELUAR}) {
            QVERIFY(b->y() > w->PERTAMA->y());
            QCOMPARE(b->y(), w->BARU->y());
            QVERIFY(!b->font().bold());
        }
        QVERIFY(w->rect().contains(w->Frame2->geometry()));

        // The legend: below the opening size, so only an enlarged window shows it.
        QVERIFY(w->Frame3->y() >= w->height());
        const struct {
            const char *kunci, *teks;
        } legenda[] = {{"Home", " - <<"},      {"PageUp", " - <"},        {"PageDown", " - >"},
                       {"End", " - >>"},       {"F4", " - Exit"},         {"F1", " - Baru"},
                       {"Esc", " - Batal"},    {"Insert", " - Simpan"},   {"Del", " - Hapus"},
                       {"F2", " - Ubah"},      {"F12", " - Cari"},        {"F6", " - Kursor Naik"},
                       {"F7", " - Kursor Turun"}};
        for (const auto &l : legenda) {
            auto *k = w->Frame3->findChild<QLabel *>(QStringLiteral("lblKunci") + QLatin1String(l.kunci));
            auto *t = w->Frame3->findChild<QLabel *>(QStringLiteral("lblTeks") + QLatin1String(l.kunci));
            QVERIFY2(k && t, l.kunci);
            QCOMPARE(k->text(), QLatin1String(l.kunci));
            QVERIFY(k->font().bold());
            QCOMPARE(t->text(), QLatin1String(l.teks));
            QVERIFY(!t->font().bold());
            QCOMPARE(t->y(), k->y());
        }
        QCOMPARE(w->Frame3->findChildren<QLabel *>().size(), 26);

        // The caption timer only: "Ganti Login...." every 500 ms, no frame timer.
        QVERIFY(w->marquee());
        QCOMPARE(w->marquee()->timer3()->interval(), 500);
        QVERIFY(w->marquee()->timer3()->isActive());
        QVERIFY(!w->marquee()->timer2());
        w->marquee()->Timer3_Timer();
        QCOMPARE(w->windowTitle(), QStringLiteral("anti Login....G"));
    }

    void placedOnEveryActivation()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        QCOMPARE(w->pos(), ui::twPoint(2300, 800));
        w->move(10, 10);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
        QCOMPARE(w->pos(), ui::twPoint(2300, 800));
    }

    void tabOrderAndFirstFocus()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        QCOMPARE(QApplication::focusWidget(), w->Text1);
        const QList<QWidget *> urutan{
            w->Text1,     w->Text2,     w->Text3,     w->KELUAR,    w->CARI,      w->HAPUS,     w->UBAH,
            w->SIMPAN,    w->BARU,      w->TERAKHIR,  w->SESUDAH,   w->SEBELUM,   w->PERTAMA,   w->check(17),
            w->check(16), w->check(15), w->check(9),  w->check(10), w->check(12), w->check(13), w->check(14),
            w->check(11), w->check(1),  w->check(2),  w->check(3),  w->check(6),  w->check(7),  w->check(8),
            w->check(5),  w->check(4),  w->Text1};
        for (int i = 0; i + 1 < urutan.size(); ++i) {
            QWidget *n = urutan.at(i)->nextInFocusChain();
            while (n->focusPolicy() == Qt::NoFocus)
                n = n->nextInFocusChain();
            QVERIFY2(n == urutan.at(i + 1), qPrintable(urutan.at(i)->objectName() + " -> " + n->objectName()));
        }

        // Tab skips what is disabled: from BARU on an empty table it passes
        // through the hidden boxes before it reaches Check1.
        w->BARU->setFocus();
        const QList<QWidget *> tab{w->check(17), w->check(16), w->check(15), w->check(9),  w->check(10),
                                   w->check(12), w->check(13), w->check(14), w->check(11), w->check(1),
                                   w->check(2),  w->check(3),  w->check(6),  w->check(7),  w->check(8),
                                   w->check(5),  w->check(4),  w->Text1};
        for (QWidget *berikut : tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), berikut);
        }
    }

    // ------------------------------------------------------------ states

    void opensEmptyTable()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        periksaKeadaan(w, Keadaan::TabelKosong);
        // No lock-out: the first account starts with the right to open Setting.
        periksaTampil(w, QString(), QString(), QStringLiteral("00000000000000010"));
        QVERIFY(!w->Text1->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), w->Text1);
    }

    void opensOnTheFirstRow()
    {
        akun(kNamaA, kSandi, QStringLiteral("10100001"));
        akun(kNamaB, QStringLiteral("sandiKu99"), kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        periksaKeadaan(w, Keadaan::TelusurAwal);
        periksaTampil(w, kNamaA, kSandi, QStringLiteral("10100001000000000"));
        QCOMPARE(w->Text2->displayText(), QStringLiteral("*********"));
        QCOMPARE(QApplication::focusWidget(), w->Text1);
        QVERIFY(fake->messages.isEmpty());
    }

    void stateTransitions()
    {
        akun(kNamaA, kSandi, kSemua);
        akun(kNamaB, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        periksaKeadaan(w, Keadaan::TelusurAwal);

        // browse -> new account: emptied, unlocked, cleared, focus in Text1.
        w->SESUDAH->click();
        w->BARU->click();
        periksaKeadaan(w, Keadaan::LoginBaru);
        periksaTampil(w, QString(), QString(), QString(17, QLatin1Char('0')));
        QCOMPARE(QApplication::focusWidget(), w->Text1);

        // new account -> browse (cancel): the row current before shows again.
        isi(w, QStringLiteral("dibuang01"), kSandi, kSandi);
        w->BARU->click();
        periksaKeadaan(w, Keadaan::Telusur);
        periksaTampil(w, kNamaB, kSandi, kSemua);

        // browse -> browse (navigation).
        w->PERTAMA->click();
        periksaKeadaan(w, Keadaan::Telusur);
        QCOMPARE(w->Text1->text(), kNamaA);

        // browse -> edit: unlocked, keeping the row and its ticks, focus in Text2.
        w->UBAH->click();
        periksaKeadaan(w, Keadaan::Ubah);
        periksaTampil(w, kNamaA, kSandi, kSemua);
        QCOMPARE(QApplication::focusWidget(), w->Text2);

        // edit -> browse (cancel): the stored row again.
        w->Text1->setText(QStringLiteral("berubah01"));
        w->check(3)->setChecked(false);
        w->BARU->click();
        periksaKeadaan(w, Keadaan::Telusur);
        periksaTampil(w, kNamaA, kSandi, kSemua);

        // new account and edit -> browse by a save.
        w->BARU->click();
        isi(w, kNamaC, kSandi, kSandi);
        w->check(16)->setChecked(true);
        w->SIMPAN->click();
        periksaKeadaan(w, Keadaan::Telusur);
        w->UBAH->click();
        w->SIMPAN->click();
        periksaKeadaan(w, Keadaan::Telusur);

        // browse -> empty table: deleting every row.
        for (int sisa = 3; sisa > 1; --sisa) {
            w->PERTAMA->click();
            w->HAPUS->click();
            QCOMPARE(db->count(QStringLiteral("login")), sisa - 1);
            periksaKeadaan(w, Keadaan::Telusur);
        }
        w->HAPUS->click();
        periksaKeadaan(w, Keadaan::TabelKosong);
        QCOMPARE(db->count(QStringLiteral("login")), 0);

        // empty table -> empty table: cancel empties the boxes and the ticks again.
        isi(w, QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("ghi"));
        w->check(1)->setChecked(true);
        w->check(16)->setChecked(false);
        w->BARU->click();
        periksaKeadaan(w, Keadaan::TabelKosong);
        periksaTampil(w, QString(), QString(), QStringLiteral("00000000000000010"));

        // empty table -> browse: a save.
        isi(w, kNamaA, kSandi, kSandi);
        w->SIMPAN->click();
        periksaKeadaan(w, Keadaan::Telusur);
        QVERIFY(fake->messages.isEmpty());

        // browse, empty table -> closed.
        QPointer<frmGantiLogin> guard(w);
        w->KELUAR->click();
        hapusTertunda();
        QVERIFY(!guard);
    }

    void navigationClamps()
    {
        akun(kNamaA, kSandi, kSemua);
        akun(kNamaB, kSandi, kSemua);
        akun(kNamaC, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->SEBELUM->click(); // "<" on the first row shows it again
        QCOMPARE(w->Text1->text(), kNamaA);
        w->SESUDAH->click();
        QCOMPARE(w->Text1->text(), kNamaB);
        w->TERAKHIR->click();
        QCOMPARE(w->Text1->text(), kNamaC);
        w->SESUDAH->click(); // ">" on the last row shows it again
        QCOMPARE(w->Text1->text(), kNamaC);
        w->SEBELUM->click();
        QCOMPARE(w->Text1->text(), kNamaB);
        w->PERTAMA->click();
        QCOMPARE(w->Text1->text(), kNamaA);
        periksaKeadaan(w, Keadaan::TelusurAwal); // navigation keeps the state
    }

    // ------------------------------------------------------------ save

    void saveWithAnEmptyBox_data()
    {
        QTest::addColumn<int>("kosong");
        QTest::newRow("Text1") << 1;
        QTest::newRow("Text2") << 2;
        QTest::newRow("Text3") << 3;
    }
    void saveWithAnEmptyBox()
    {
        QFETCH(int, kosong);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        isi(w, kosong == 1 ? QString() : kNamaA, kosong == 2 ? QString() : kSandi, kosong == 3 ? QString() : kSandi);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().text, QStringLiteral("Isi semua data yang tersedia"));
        QCOMPARE(fake->last().title, QStringLiteral("Memasukan data"));
        QCOMPARE(fake->last().icon, ui::Icon::Critical);
        QCOMPARE(db->count(QStringLiteral("login")), 0);
        periksaKeadaan(w, Keadaan::TabelKosong);
        QCOMPARE(w->Text1->text(), kosong == 1 ? QString() : kNamaA);
    }

    void saveFirstAccount()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        isi(w, kNamaA, kSandi, kSandi);
        setelCentang(w, kSemua);
        w->SIMPAN->click();
        QVERIFY(fake->messages.isEmpty());
        const QList<QVariantList> r = baris();
        QCOMPARE(r.size(), 1);
        QVERIFY(!r.at(0).at(0).isNull()); // the database fills IdLogin itself
        QCOMPARE(r.at(0).at(1).toString(), kode(kNamaA));
        QCOMPARE(r.at(0).at(2).toString(), kode(kSandi));
        QCOMPARE(r.at(0).at(3).toString(), hak(kSemua));
        periksaKeadaan(w, Keadaan::Telusur);
        periksaTampil(w, kNamaA, kSandi, kSemua);
        QCOMPARE(w->recordset().recordCount(), 1);
    }

    void saveNewWhileOthersExistShowsTheFirstRow()
    {
        akun(kNamaA, kSandi, kSemua);
        akun(kNamaB, kSandi, QStringLiteral("01"));
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->TERAKHIR->click();
        w->BARU->click();
        isi(w, kNamaC, QStringLiteral("Sandi1234"), QStringLiteral("Sandi1234"));
        w->check(2)->setChecked(true);
        w->check(8)->setChecked(true);
        w->SIMPAN->click();
        QVERIFY(fake->messages.isEmpty());
        const QList<QVariantList> r = baris();
        QCOMPARE(r.size(), 3);
        QCOMPARE(r.at(2).at(1).toString(), kode(kNamaC));
        QCOMPARE(r.at(2).at(2).toString(), kode(QStringLiteral("Sandi1234")));
        // A new account stores the denied digit at every position not ticked.
        QCOMPARE(r.at(2).at(3).toString(), hak(QStringLiteral("01000001")));
        periksaKeadaan(w, Keadaan::Telusur);
        periksaTampil(w, kNamaA, kSandi, kSemua); // the first row, not the new account
        QCOMPARE(w->recordset().recordCount(), 3);
    }

    void editRenamesInPlace()
    {
        akun(kNamaA, kSandi, kSemua);
        akun(kNamaB, kSandi, QStringLiteral("1"));
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->SESUDAH->click();
        const QVariant id = baris().at(1).at(0);
        w->UBAH->click();
        w->Text1->setText(kNamaC);
        w->Text2->setText(QStringLiteral("baru12345"));
        w->Text3->setText(QStringLiteral("baru12345"));
        w->check(5)->setChecked(true);
        w->SIMPAN->click();
        QVERIFY(fake->messages.isEmpty());
        const QList<QVariantList> r = baris();
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(1).at(0), id);
        QCOMPARE(r.at(1).at(1).toString(), kode(kNamaC));
        QCOMPARE(r.at(1).at(2).toString(), kode(QStringLiteral("baru12345")));
        QCOMPARE(r.at(1).at(3).toString(), hak(QStringLiteral("10001")));
        QCOMPARE(r.at(0).at(1).toString(), kode(kNamaA)); // the other row as it was
        periksaKeadaan(w, Keadaan::Telusur);
        QCOMPARE(w->Text1->text(), kNamaA); // the first row shows after a save
    }

    // SIMPAN compares the repeat itself, however it is reached: a quick
    // click (press and release in one go, before the leave check of the box
    // just left has run), Tab and Enter typed at once, Insert with no control
    // focused (no leave check at all), or a save after retyping only Text2.
    void saveChecksTheRepeat_data()
    {
        QTest::addColumn<bool>("ubah"); // the edit state, else a new account
        QTest::addColumn<QString>("sandi");
        QTest::addColumn<QString>("cek"); // null: Text3 as the state left it
        QTest::addColumn<int>("cara");
        const QString lain = QStringLiteral("sandi0001");
        const QString beda = QStringLiteral("sandi0XYZ");
        for (bool ubah : {false, true}) {
            const char *k = ubah ? "edit" : "new";
            QTest::addRow("%s, quick click", k) << ubah << lain << beda << int(KlikCepat);
            QTest::addRow("%s, Tab and Enter", k) << ubah << lain << beda << int(TabEnter);
            QTest::addRow("%s, Insert", k) << ubah << lain << beda << int(Insert);
            QTest::addRow("%s, case only", k) << ubah << lain << QStringLiteral("Sandi0001") << int(KlikCepat);
            QTest::addRow("%s, agreeing, quick click", k) << ubah << lain << lain << int(KlikCepat);
            QTest::addRow("%s, agreeing, Tab and Enter", k) << ubah << lain << lain << int(TabEnter);
        }
        QTest::newRow("edit, only Text2 retyped") << true << lain << QString() << int(KlikCepat);
    }
    void saveChecksTheRepeat()
    {
        QFETCH(bool, ubah);
        QFETCH(QString, sandi);
        QFETCH(QString, cek);
        QFETCH(int, cara);
        akun(kNamaA, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        if (ubah) {
            w->UBAH->click();
        } else {
            w->BARU->click();
            w->Text1->setText(kNamaB);
        }
        const Keadaan keadaan = w->keadaan();
        const QList<QVariantList> sebelum = baris();
        w->Text2->setText(sandi);
        if (!cek.isNull())
            w->Text3->setText(cek);
        // The focus leaves the box typed last.
        QLineEdit *terakhir = cek.isNull() ? w->Text2 : w->Text3;
        terakhir->setFocus();
        QCOMPARE(QApplication::focusWidget(), terakhir);

        switch (cara) {
        case KlikCepat:
            QTest::mouseClick(w->SIMPAN, Qt::LeftButton);
            break;
        case TabEnter:
            QTest::keyClick(terakhir, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->SIMPAN);
            QTest::keyClick(w->SIMPAN, Qt::Key_Return);
            break;
        case Insert:
            lepasFokus();
            QTest::keyClick(w, Qt::Key_Insert);
            break;
        }
        QCoreApplication::processEvents(); // a leave check still waiting

        if (cek == sandi) {
            QVERIFY(fake->messages.isEmpty());
            QCOMPARE(baris().size(), sebelum.size() + (ubah ? 0 : 1));
            QCOMPARE(baris().last().at(2).toString(), kode(sandi));
            QCOMPARE(w->keadaan(), Keadaan::Telusur);
            return;
        }
        QCOMPARE(fake->messages.size(), 1); // once, whichever check saw it first
        QCOMPARE(fake->last().text, QStringLiteral("Password dan Cek Password tidak sama"));
        QCOMPARE(fake->last().title, QStringLiteral("Memasukan data"));
        QCOMPARE(fake->last().icon, ui::Icon::Critical);
        QCOMPARE(baris(), sebelum);
        QCOMPARE(w->Text2->text(), QString());
        QCOMPARE(w->Text3->text(), QString());
        QCOMPARE(w->keadaan(), keadaan);
        QCOMPARE(w->Text1->text(), ubah ? kNamaA : kNamaB);
    }

    // Names that differ only in letter case are two accounts: their codes
    // differ, so the table's case-blind key does not take them for one.
    void namesDifferingInCaseAreTwoAccounts()
    {
        const QString besar = QStringLiteral("Admin2024");
        const QString kecil = QStringLiteral("admin2024");
        frmGantiLogin *w = buka();
        QVERIFY(w);
        isi(w, besar, kSandi, kSandi);
        w->SIMPAN->click();
        w->BARU->click();
        isi(w, kecil, QStringLiteral("lain56789"), QStringLiteral("lain56789"));
        w->SIMPAN->click();
        QVERIFY(fake->messages.isEmpty());
        const QList<QVariantList> r = baris();
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(0).at(1).toString(), kode(besar));
        QCOMPARE(r.at(1).at(1).toString(), kode(kecil));
        QVERIFY(kode(besar) != kode(kecil));

        // Each signs in with its own password only.
        auto *login = qobject_cast<access::frmLogin *>(
            app::WindowRegistry::instance().tampilkan(QStringLiteral("frmLogin")));
        QVERIFY(login);
        login->txtUserName->setText(kecil);
        login->txtPassword->setText(kSandi);
        login->cmdOK->click();
        QCOMPARE(fake->last().text, QStringLiteral("Password salah"));
        hapusTertunda();
        login = qobject_cast<access::frmLogin *>(app::WindowRegistry::instance().tampilkan(QStringLiteral("frmLogin")));
        login->txtUserName->setText(kecil);
        login->txtPassword->setText(QStringLiteral("lain56789"));
        login->cmdOK->click();
        QCOMPARE(fake->messages.size(), 1); // signed in: no "Password salah"
    }

    void duplicateNameIsRefused()
    {
        akun(kNamaA, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->BARU->click();
        isi(w, kNamaA, QStringLiteral("lain56789"), QStringLiteral("lain56789"));
        w->check(1)->setChecked(true);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().text, QStringLiteral("Nama user sudah ada"));
        QCOMPARE(fake->last().title, QStringLiteral("Memasukan data"));
        QCOMPARE(fake->last().icon, ui::Icon::Critical);
        QCOMPARE(db->count(QStringLiteral("login")), 1);
        periksaKeadaan(w, Keadaan::LoginBaru); // the boxes and the state stay
        QCOMPARE(w->Text1->text(), kNamaA);
        QCOMPARE(w->Text2->text(), QStringLiteral("lain56789"));
        QVERIFY(w->check(1)->isChecked());
        QCOMPARE(w->recordset().recordCount(), 1);

        // Another name then saves.
        w->Text1->setText(kNamaB);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(db->count(QStringLiteral("login")), 2);
        periksaKeadaan(w, Keadaan::Telusur);

        // Renaming to a taken name is refused as well; cancel restores the row.
        w->SESUDAH->click();
        QCOMPARE(w->Text1->text(), kNamaB);
        w->UBAH->click();
        w->Text1->setText(kNamaA);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 2);
        QCOMPARE(fake->last().text, QStringLiteral("Nama user sudah ada"));
        periksaKeadaan(w, Keadaan::Ubah);
        QCOMPARE(w->Text1->text(), kNamaA);
        QCOMPARE(baris().at(1).at(1).toString(), kode(kNamaB));
        w->BARU->click();
        periksaKeadaan(w, Keadaan::Telusur);
        QCOMPARE(w->Text1->text(), kNamaB);
    }

    void anyOtherRefusalShowsTheDatabasesDescription()
    {
        akun(kNamaA, kSandi, kSemua);
        QVERIFY(db->exec(QStringLiteral("CREATE TRIGGER tolak BEFORE INSERT ON login "
                                        "BEGIN SELECT RAISE(ABORT, 'penulisan ditolak'); END")));
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->BARU->click();
        isi(w, kNamaB, kSandi, kSandi);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().title, QStringLiteral("Provider Error"));
        QVERIFY2(fake->last().text.contains(QStringLiteral("penulisan ditolak")), qPrintable(fake->last().text));
        QCOMPARE(db->count(QStringLiteral("login")), 1);
        periksaKeadaan(w, Keadaan::LoginBaru); // never shown as saved
        QCOMPARE(w->Text1->text(), kNamaB);
    }

    void lockOutRefusals()
    {
        const QString pesanSimpan = QStringLiteral(
            "Data tidak disimpan.\nHarus ada paling sedikit satu user yang mempunyai hak "
            "\"P.\u00a0Tambah\u00a0User\", supaya menu Setting tetap dapat dibuka.");

        // The first account without right 16.
        frmGantiLogin *w = buka();
        QVERIFY(w);
        isi(w, kNamaA, kSandi, kSandi);
        w->check(16)->setChecked(false);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().text, pesanSimpan);
        QCOMPARE(fake->last().title, QStringLiteral("Memasukan data"));
        QCOMPARE(fake->last().icon, ui::Icon::Exclamation);
        QCOMPARE(db->count(QStringLiteral("login")), 0);
        periksaKeadaan(w, Keadaan::TabelKosong);
        QCOMPARE(w->Text1->text(), kNamaA);

        // Ticked again, it saves.
        w->check(16)->setChecked(true);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(db->count(QStringLiteral("login")), 1);

        // The only account losing right 16.
        w->UBAH->click();
        w->check(16)->setChecked(false);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 2);
        QCOMPARE(fake->last().text, pesanSimpan);
        periksaKeadaan(w, Keadaan::Ubah);
        QCOMPARE(baris().at(0).at(3).toString(), hak(QStringLiteral("00000000000000010")));
        w->BARU->click();

        // A second account without it: the first still grants it.
        w->BARU->click();
        isi(w, kNamaB, kSandi, kSandi);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 2);
        QCOMPARE(db->count(QStringLiteral("login")), 2);

        // Deleting the account that grants it while another remains: refused.
        QCOMPARE(w->Text1->text(), kNamaA);
        w->HAPUS->click();
        QCOMPARE(fake->messages.size(), 3);
        QCOMPARE(fake->last().text,
                 QStringLiteral("User ini tidak dapat dihapus.\nHarus ada paling sedikit satu user yang mempunyai hak "
                                "\"P.\u00a0Tambah\u00a0User\", supaya menu Setting tetap dapat dibuka."));
        QCOMPARE(fake->last().title, QStringLiteral("Menghapus data"));
        QCOMPARE(fake->last().icon, ui::Icon::Exclamation);
        QCOMPARE(db->count(QStringLiteral("login")), 2);
        periksaKeadaan(w, Keadaan::Telusur);
        QCOMPARE(w->Text1->text(), kNamaA);

        // Taking it from the first while the second gets it: two saves.
        w->SESUDAH->click();
        w->UBAH->click();
        w->check(16)->setChecked(true);
        w->SIMPAN->click();
        w->UBAH->click();
        w->check(16)->setChecked(false);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 3);
        QCOMPARE(baris().at(0).at(3).toString(), hak(QString(17, QLatin1Char('0'))));

        // Now the first can go, and then the second is the only one left.
        w->HAPUS->click();
        QCOMPARE(fake->messages.size(), 3);
        QCOMPARE(db->count(QStringLiteral("login")), 1);
    }

    void shortBoxesAtSave()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        // Text1 with one to eight characters: its leave-check message.
        isi(w, QStringLiteral("admin"), kSandi, kSandi);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().text, QStringLiteral("Nama user harus 9 karakter"));
        QCOMPARE(fake->last().title, ui::applicationTitle());
        QCOMPARE(fake->last().icon, ui::Icon::None);
        QCOMPARE(w->Text1->text(), QString());
        QCOMPARE(db->count(QStringLiteral("login")), 0);

        // Text2 with one to eight: emptied as its leave check does, and the
        // empty test tells.
        isi(w, kNamaA, QStringLiteral("rahasia"), QStringLiteral("rahasia"));
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 2);
        QCOMPARE(fake->last().text, QStringLiteral("Isi semua data yang tersedia"));
        QCOMPARE(w->Text2->text(), QString());
        QCOMPARE(db->count(QStringLiteral("login")), 0);
        periksaKeadaan(w, Keadaan::TabelKosong);
    }

    // ------------------------------------------------------------ delete

    void deleteFirstMiddleAndOnly()
    {
        akun(kNamaA, kSandi, kSemua);
        akun(kNamaB, kSandi, kSemua);
        akun(kNamaC, kSandi, kSemua);
        akun(QStringLiteral("dedi12345"), kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);

        // The first row: the new first row shows.
        w->HAPUS->click();
        QCOMPARE(db->count(QStringLiteral("login")), 3);
        QCOMPARE(w->Text1->text(), kNamaB);
        periksaKeadaan(w, Keadaan::TelusurAwal); // the browse state stays

        // A middle row: the row before it shows.
        w->SESUDAH->click();
        QCOMPARE(w->Text1->text(), kNamaC);
        w->HAPUS->click();
        QCOMPARE(w->Text1->text(), kNamaB);
        QStringList tersisa;
        for (const QVariantList &r : baris())
            tersisa << access::BukaSandiLogin(r.at(1).toString());
        QCOMPARE(tersisa, (QStringList{kNamaB, QStringLiteral("dedi12345")}));

        // The last row: the row before it.
        w->TERAKHIR->click();
        w->HAPUS->click();
        QCOMPARE(w->Text1->text(), kNamaB);

        // The only row: the empty-table state.
        w->HAPUS->click();
        QCOMPARE(db->count(QStringLiteral("login")), 0);
        periksaKeadaan(w, Keadaan::TabelKosong);
        periksaTampil(w, QString(), QString(), QStringLiteral("00000000000000010"));
        QVERIFY(fake->messages.isEmpty()); // no question asked
    }

    // ------------------------------------------------------------ search

    void search_data()
    {
        QTest::addColumn<QString>("jawab");
        QTest::addColumn<QString>("tampil");
        QTest::addColumn<QString>("pesan");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<int>("ikon");
        QTest::newRow("exact") << kNamaB << kNamaB << QString() << QString() << 0;
        QTest::newRow("ten characters: the first nine") << kNamaB + "X" << kNamaB << QString() << QString() << 0;
        QTest::newRow("fewer than nine") << QStringLiteral("budi") << kNamaC << QStringLiteral("Data Tidak Ada")
                                         << QStringLiteral("Ganti Password") << int(ui::Icon::Exclamation);
        QTest::newRow("wrong case") << QStringLiteral("Budisanto") << kNamaC << QStringLiteral("Data tidak ada")
                                    << QStringLiteral("Mencari data") << int(ui::Icon::Information);
        QTest::newRow("cancelled or empty") << QString() << kNamaC << QString() << QString() << 0;
    }
    void search()
    {
        QFETCH(QString, jawab);
        QFETCH(QString, tampil);
        QFETCH(QString, pesan);
        QFETCH(QString, judul);
        QFETCH(int, ikon);
        akun(kNamaA, kSandi, kSemua);
        akun(kNamaB, QStringLiteral("sandiB123"), QStringLiteral("1"));
        akun(kNamaC, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->TERAKHIR->click();
        fake->typeNext(jawab);
        w->CARI->click();
        QCOMPARE(fake->inputs.size(), 1);
        QCOMPARE(fake->inputs.at(0).prompt, QStringLiteral("Masukan Nama User"));
        QCOMPARE(fake->inputs.at(0).title, QStringLiteral("Mencari data"));
        QCOMPARE(fake->inputs.at(0).defaultText, QString());
        QCOMPARE(w->Text1->text(), tampil);
        if (pesan.isEmpty()) {
            QVERIFY(fake->messages.isEmpty());
        } else {
            QCOMPARE(fake->messages.size(), 1);
            QCOMPARE(fake->last().text, pesan);
            QCOMPARE(fake->last().title, judul);
            QCOMPARE(int(fake->last().icon), ikon);
        }
        if (tampil == kNamaB)
            periksaTampil(w, kNamaB, QStringLiteral("sandiB123"), QStringLiteral("10000000000000000"));
        periksaKeadaan(w, Keadaan::TelusurAwal); // the state stays
    }

    // After a search that finds nothing the account shown stays current.
    void missedSearchKeepsTheShownAccountCurrent()
    {
        akun(kNamaA, kSandi, kSemua);
        akun(kNamaB, kSandi, kSemua);
        akun(kNamaC, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->SESUDAH->click();
        fake->typeNext(QStringLiteral("tidakada1"));
        w->CARI->click();
        QCOMPARE(w->Text1->text(), kNamaB);
        w->SESUDAH->click(); // ">" goes on from the shown account
        QCOMPARE(w->Text1->text(), kNamaC);

        w->SEBELUM->click();
        fake->typeNext(QStringLiteral("tidakada1"));
        w->CARI->click();
        w->UBAH->click(); // UBAH and a save change the shown account
        w->Text2->setText(QStringLiteral("ganti1234"));
        w->Text3->setText(QStringLiteral("ganti1234"));
        w->SIMPAN->click();
        QCOMPARE(baris().at(1).at(2).toString(), kode(QStringLiteral("ganti1234")));
        QCOMPARE(baris().at(0).at(2).toString(), kode(kSandi));

        w->SESUDAH->click();
        fake->typeNext(QStringLiteral("tidakada1"));
        w->CARI->click();
        w->HAPUS->click(); // HAPUS deletes the shown account
        QStringList tersisa;
        for (const QVariantList &r : baris())
            tersisa << access::BukaSandiLogin(r.at(1).toString());
        QCOMPARE(tersisa, (QStringList{kNamaA, kNamaC}));
        QCOMPARE(w->Text1->text(), kNamaA);
    }

    // ------------------------------------------------------------ show

    void hiddenRightsSurviveShowAndSave()
    {
        const QString pola = QStringLiteral("10000001100100011");
        akun(kNamaA, kSandi, pola);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        QCOMPARE(centang(w), pola);
        QVERIFY(w->check(9)->isChecked());
        QVERIFY(w->check(12)->isChecked());
        QVERIFY(w->check(17)->isChecked());
        w->UBAH->click();
        w->SIMPAN->click();
        QVERIFY(fake->messages.isEmpty());
        QCOMPARE(baris().at(0).at(3).toString(), hak(pola));
    }

    void rowWithNullColumnsShowsEmptyBoxes()
    {
        QVERIFY(db->insert(QStringLiteral("login"), {QVariant(), QVariant(), QVariant(), QVariant()}));
        akun(kNamaB, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        periksaKeadaan(w, Keadaan::TelusurAwal);
        periksaTampil(w, QString(), QString(), QString(17, QLatin1Char('0')));
        w->SESUDAH->click();
        periksaTampil(w, kNamaB, kSandi, kSemua);
        w->PERTAMA->click();
        periksaTampil(w, QString(), QString(), QString(17, QLatin1Char('0')));
    }

    // An account whose stored code does not read back as nine letters or
    // digits (made by an older program, by hand, or from a pasted blank):
    // its box is empty and marked, a save that does not retype it writes the
    // stored code back byte for byte, and it signs in with what it was made
    // from. A box the clerk retyped is encoded anew.
    void storedCodesSurviveASave_data()
    {
        QTest::addColumn<QString>("nama");      // what the codes were made from
        QTest::addColumn<QString>("sandi");
        QTest::addColumn<QString>("kodeNama");  // as stored
        QTest::addColumn<QString>("kodeSandi");
        QTest::addColumn<bool>("bisaMasuk");
        auto baris = [](const char *n, const QString &nama, const QString &sandi, const QString &tambah, bool bisa) {
            QTest::newRow(n) << nama << sandi << *access::SandikanLogin(nama) + tambah
                             << *access::SandikanLogin(sandi) << bisa;
        };
        const QString blank = QStringLiteral("Adm n0001");
        const QString aksen = QStringLiteral("Sand\u00e90001");
        baris("both read back", kNamaB, kSandi, QString(), true);
        baris("a blank in the name", blank, kSandi, QString(), true);
        baris("an accented letter in the password", kNamaB, aksen, QString(), true);
        baris("both", blank, aksen, QString(), true);
        baris("a digit too many", kNamaB, kSandi, QStringLiteral("7"), false);
        QTest::newRow("made by hand") << QString() << kSandi << QStringLiteral("12ab") << kode(kSandi) << false;
    }
    void storedCodesSurviveASave()
    {
        QFETCH(QString, nama);
        QFETCH(QString, sandi);
        QFETCH(QString, kodeNama);
        QFETCH(QString, kodeSandi);
        QFETCH(bool, bisaMasuk);
        const bool namaTerbaca = access::bacaKodeLogin(kodeNama).has_value();
        const bool sandiTerbaca = access::bacaKodeLogin(kodeSandi).has_value();
        akun(kNamaA, kSandi, kSemua); // an administrator besides
        QVERIFY(db->insert(QStringLiteral("login"), {QVariant(), kodeNama, kodeSandi, hak(QStringLiteral("01"))}));
        const QString sql = QStringLiteral("select \"User\", Sandi, typeof(\"User\"), typeof(Sandi), HakAkses "
                                           "from login order by IdLogin");
        const QVariantList asal = db->rows(sql).at(1);

        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->SESUDAH->click();
        const QString tanda = QStringLiteral("(tidak terbaca)");
        QCOMPARE(w->Text1->text(), namaTerbaca ? nama : QString());
        QCOMPARE(w->Text1->placeholderText(), namaTerbaca ? QString() : tanda);
        for (QLineEdit *box : {w->Text2, w->Text3}) {
            QCOMPARE(box->text(), sandiTerbaca ? sandi : QString());
            QCOMPARE(box->placeholderText(), sandiTerbaca ? QString() : tanda);
        }

        // UBAH, through the boxes without a message, a right ticked, SIMPAN.
        w->UBAH->click();
        QTest::keyClick(w->Text2, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), w->Text1);
        QTest::keyClick(w->Text1, Qt::Key_F7);
        QTest::keyClick(w->Text2, Qt::Key_F7);
        QTest::keyClick(w->Text3, Qt::Key_F7);
        QCOMPARE(QApplication::focusWidget(), w->check(1));
        QCoreApplication::processEvents();
        QVERIFY(fake->messages.isEmpty());
        w->check(1)->setChecked(true);
        w->SIMPAN->click();
        QVERIFY(fake->messages.isEmpty());
        QVariantList nanti = db->rows(sql).at(1);
        QCOMPARE(nanti.mid(0, 4), asal.mid(0, 4)); // byte for byte, of the same type
        QCOMPARE(nanti.at(4).toString(), hak(QStringLiteral("11")));

        // The password retyped: it alone is encoded anew.
        const QString baru = QStringLiteral("Baru12345");
        w->SESUDAH->click();
        w->UBAH->click();
        w->Text2->selectAll();
        ketik(w->Text2, baru);
        w->Text3->setFocus();
        w->Text3->selectAll();
        ketik(w->Text3, baru);
        w->SIMPAN->click();
        QVERIFY(fake->messages.isEmpty());
        nanti = db->rows(sql).at(1);
        QCOMPARE(nanti.at(0), asal.at(0));
        QCOMPARE(nanti.at(1).toString(), kode(baru));

        // It signs in with the name it was made from, or nobody's can.
        QCOMPARE(masuk(nama, baru), bisaMasuk);
    }

    // An account that grants right 16 but that no sign-in can match does not
    // keep Setting open: the last administrator who can sign in stays.
    void anAdministratorWhoCannotSignInDoesNotCount()
    {
        akun(kNamaA, kSandi, kSemua);
        QVERIFY(db->insert(QStringLiteral("login"), {QVariant(), QStringLiteral("12ab"), kode(kSandi), hak(kSemua)}));
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->HAPUS->click();
        QCOMPARE(fake->messages.size(), 1);
        QVERIFY(fake->last().text.startsWith(QStringLiteral("User ini tidak dapat dihapus.")));
        QCOMPARE(db->count(QStringLiteral("login")), 2);
        w->UBAH->click();
        w->check(16)->setChecked(false);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 2);
        QVERIFY(fake->last().text.startsWith(QStringLiteral("Data tidak disimpan.")));
        QCOMPARE(baris().at(0).at(3).toString(), hak(kSemua));

        // The gate counts the same way.
        const std::optional<access::RingkasanAkun> akun = access::bacaAkun();
        QVERIFY(akun);
        QCOMPARE(akun->jumlah, 2);
        QCOMPARE(akun->pengelola, 1);
    }

    // A new administrator made with pasted text, or one a faulty save made
    // from a blank and an accent, takes over; the old one is deleted and the
    // new one's rights changed: it still signs in, and Setting opens for it.
    void lockOutSequenceEndsWithAnAdministrator_data()
    {
        QTest::addColumn<bool>("dariBerkas");
        QTest::newRow("pasted in the editor") << false;
        QTest::newRow("made from a blank and an accent") << true;
    }
    void lockOutSequenceEndsWithAnAdministrator()
    {
        QFETCH(bool, dariBerkas);
        akun(kNamaA, kSandi, kSemua);
        QString nama = QStringLiteral("Admn00012");
        QString sandi = kSandi;
        if (dariBerkas) {
            nama = QStringLiteral("Adm n0001");
            sandi = QStringLiteral("Sand\u00e90001");
            QVERIFY(db->insert(QStringLiteral("login"),
                               {QVariant(), kode(nama), kode(sandi), hak(QStringLiteral("00000000000000010"))}));
        }
        QPointer<app::MDIFrmMain> main = new app::MDIFrmMain;
        QAction *setting = main->findChild<QAction *>(QStringLiteral("mnSetting"));
        QVERIFY(masuk(kNamaA, kSandi));
        setting->trigger();
        frmGantiLogin *w = terbuka();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));

        if (!dariBerkas) {
            // The name and the password pasted with Shift+Insert: the blank
            // and the accent stay out, and eight characters are not saved.
            // (The focus stays in Text1: no leave check runs before SIMPAN.)
            w->BARU->click();
            masukkan(w->Text1, ShiftInsert, QStringLiteral("Adm n0001"));
            QCOMPARE(w->Text1->text(), QStringLiteral("Admn0001"));
            masukkan(w->Text2, ShiftInsert, QStringLiteral("Sand\u00e90001"));
            masukkan(w->Text3, ShiftInsert, QStringLiteral("Sand\u00e90001"));
            QCOMPARE(w->Text3->text(), QStringLiteral("Sand0001"));
            w->check(16)->setChecked(true);
            w->SIMPAN->click();
            QCOMPARE(fake->messages.size(), 1);
            QCOMPARE(db->count(QStringLiteral("login")), 1);

            masukkan(w->Text1, ShiftInsert, QStringLiteral("Adm n00012"));
            isi(w, w->Text1->text(), sandi, sandi);
            w->SIMPAN->click();
            QCOMPARE(fake->messages.size(), 1);
            QCOMPARE(baris().at(1).at(1).toString(), kode(nama));
        }

        // Signed in as the new administrator, the old one is deleted.
        QVERIFY(masuk(nama, sandi));
        QCOMPARE(terbuka(), w); // right 16: the editor stays open
        w->PERTAMA->click();
        QCOMPARE(w->Text1->text(), kNamaA);
        w->HAPUS->click();
        QCOMPARE(db->count(QStringLiteral("login")), 1);

        // >>, UBAH, "A. Data Pegawai" ticked, SIMPAN.
        w->TERAKHIR->click();
        w->UBAH->click();
        w->check(1)->setChecked(true);
        w->SIMPAN->click();
        const qsizetype pesan = fake->messages.size();
        QCOMPARE(pesan, dariBerkas ? 0 : 1);
        QCOMPARE(baris().at(0).at(1).toString(), kode(nama));
        QCOMPARE(baris().at(0).at(2).toString(), kode(sandi));
        w->close();
        hapusTertunda();

        QVERIFY(masuk(nama, sandi));
        QVERIFY(main->mnDtPegawai()->isEnabled());
        setting->trigger();
        QVERIFY(terbuka());
        QCOMPARE(fake->messages.size(), pesan);
        delete main;
    }

    // ------------------------------------------------------------ input rules

    void characterFilter_data()
    {
        QTest::addColumn<QString>("diketik");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("a hyphen dropped") << "ab-cd" << "abcd";
        QTest::newRow("blank, dot, accents") << QStringLiteral("a b.c\u00e9d\u00fc") << "abcd";
        QTest::newRow("digits and capitals") << "Ab9Z0" << "Ab9Z0";
        QTest::newRow("punctuation") << "!@#$%^&*()_+=[]{};:'\",<>/?\\|`~" << "";
        QTest::newRow("a tenth character") << "abcdefghijk" << "abcdefghi";
    }
    void characterFilter()
    {
        QFETCH(QString, diketik);
        QFETCH(QString, hasil);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        for (QLineEdit *box : {w->Text1, w->Text2, w->Text3}) {
            box->setFocus();
            ketik(box, diketik);
            QCOMPARE(box->text(), hasil);
            if (box != w->Text1)
                QCOMPARE(box->displayText(), QString(hasil.size(), QLatin1Char('*')));
            // Backspace passes.
            QTest::keyClick(box, Qt::Key_Backspace);
            QCOMPARE(box->text(), hasil.left(hasil.size() - 1));
        }
    }

    // Every way text enters a box ends in the rule: what is not a letter or
    // a digit is dropped before the nine are counted, as typing drops it, and
    // SIMPAN stores what the box holds or refuses.
    void insertionRoutes_data()
    {
        QTest::addColumn<int>("jalan");
        QTest::addColumn<int>("kotak");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("hasil");
        const struct {
            const char *nama;
            Jalan jalan;
        } jalan[] = {{"Shift+Insert", ShiftInsert}, {"Ctrl+V", CtrlV},   {"middle click", SeleksiX},
                     {"menu Paste", MenuTempel},    {"drop", Jatuhkan}, {"input method", InputMethod}};
        const struct {
            const char *nama;
            QString teks;
            QString hasil;
        } teks[] = {
            {"blank", QStringLiteral("Adm n00012"), QStringLiteral("Admn00012")},
            {"accented letter", QStringLiteral("Sand\u00e90001"), QStringLiteral("Sand0001")},
            {"signs", QStringLiteral("a-b.c_d!e/f'g"), QStringLiteral("abcdefg")},
            {"line breaks", QStringLiteral("abcd\r\nefgh\nijk"), QStringLiteral("abcdefghi")},
        };
        for (const auto &j : jalan)
            for (int kotak = 1; kotak <= 3; ++kotak)
                for (const auto &t : teks)
                    QTest::addRow("%s, Text%d, %s", j.nama, kotak, t.nama)
                        << int(j.jalan) << kotak << t.teks << (j.jalan == CtrlV ? QString() : t.hasil);
    }
    void insertionRoutes()
    {
        QFETCH(int, jalan);
        QFETCH(int, kotak);
        QFETCH(QString, teks);
        QFETCH(QString, hasil);
        // Ctrl+V types a control character, which the boxes drop. Without an
        // X server there is no selection, and a middle click pastes nothing;
        // test_frmGantiLogin_x11 runs this table on one.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QVERIFY(QApplication::clipboard()->supportsSelection());
        else if (jalan == SeleksiX && !QApplication::clipboard()->supportsSelection())
            hasil.clear();

        frmGantiLogin *w = buka(); // the empty table: the boxes are open
        QVERIFY(w);
        QLineEdit *box = kotak == 1 ? w->Text1 : kotak == 2 ? w->Text2 : w->Text3;
        box->setFocus();
        masukkan(box, Jalan(jalan), teks);
        QCOMPARE(box->text(), hasil);

        // SIMPAN with the other boxes filled: the code of what the box holds,
        // or nothing at all.
        const QString nama = kotak == 1 ? hasil : kNamaA;
        const QString sandi = kotak == 1 ? kSandi : hasil;
        if (kotak != 1)
            w->Text1->setText(nama);
        if (kotak != 2)
            w->Text2->setText(sandi);
        if (kotak != 3)
            w->Text3->setText(sandi);
        w->SIMPAN->click();
        const QList<QVariantList> r = baris();
        if (hasil.size() == access::PanjangLogin) {
            QVERIFY(fake->messages.isEmpty());
            QCOMPARE(r.size(), 1);
            QCOMPARE(r.at(0).at(1).toString(), kode(nama));
            QCOMPARE(r.at(0).at(2).toString(), kode(sandi));
        } else {
            QCOMPARE(fake->messages.size(), 1); // it said why
            QCOMPARE(r.size(), 0);
        }
    }

    // Pasted into a box that holds text already: the refused characters go
    // first, then as many as fit are taken where the caret stands.
    void pasteCountsAfterTheFilter_data()
    {
        QTest::addColumn<QString>("lama");
        QTest::addColumn<int>("mulai");
        QTest::addColumn<int>("pilih"); // selected characters from `mulai`
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("hasil");
        QTest::addColumn<int>("caret");
        QTest::newRow("into the middle, one fits") << "abcdefgh" << 4 << 0 << " x-y" << "abcdxefgh" << 5;
        QTest::newRow("over a selection") << "abcdefghi" << 2 << 3 << "1 2-3.4" << "ab123fghi" << 5;
        QTest::newRow("a full box takes nothing") << "abcdefghi" << 3 << 0 << "z" << "abcdefghi" << 3;
        QTest::newRow("at the front of repeated letters") << "aaaaaaaa" << 0 << 0 << "ab" << "aaaaaaaaa" << 1;
        QTest::newRow("only refused characters") << "abc" << 1 << 0 << " -\n\u00e9" << "abc" << 1;
        QTest::newRow("the whole text replaced") << "abcdefghi" << 0 << 9 << "Z Y X" << "ZYX" << 3;
    }
    void pasteCountsAfterTheFilter()
    {
        QFETCH(QString, lama);
        QFETCH(int, mulai);
        QFETCH(int, pilih);
        QFETCH(QString, teks);
        QFETCH(QString, hasil);
        QFETCH(int, caret);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->Text1->setFocus();
        w->Text1->setText(lama);
        if (pilih)
            w->Text1->setSelection(mulai, pilih);
        else
            w->Text1->setCursorPosition(mulai);
        masukkan(w->Text1, ShiftInsert, teks);
        QCOMPARE(w->Text1->text(), hasil);
        QCOMPARE(w->Text1->cursorPosition(), caret);
    }

    void controlCharactersAndComposedInput()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->Text1->setFocus();
        QTest::keyClicks(w->Text1, QStringLiteral("ab"));
        QApplication::clipboard()->setText(QStringLiteral("zzz"));
        QTest::keyClick(w->Text1, Qt::Key_V, Qt::ControlModifier); // types a control character
        QCOMPARE(w->Text1->text(), QStringLiteral("ab"));

        // Text an input method composes is filtered the same way.
        QInputMethodEvent e;
        e.setCommitString(QStringLiteral("\u00e9c \u00f1d"));
        QApplication::sendEvent(w->Text1, &e);
        QCOMPARE(w->Text1->text(), QStringLiteral("abcd"));

        // Text set by the program keeps to the same rule.
        w->Text2->setText(QStringLiteral("a b-c.d e f g h i j"));
        QCOMPARE(w->Text2->text(), QStringLiteral("abcdefghi"));
    }

    void enterInText1MovesAndIsNotDiscarded()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        QSignalSpy enter(w->Text1, &QLineEdit::returnPressed);
        w->Text1->setFocus();
        QTest::keyClick(w->Text1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Text2);
        QCOMPARE(enter.count(), 1); // the box itself got the Enter
        QTRY_COMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().text, QStringLiteral("Nama user harus 9 karakter"));
        QCOMPARE(fake->last().title, ui::applicationTitle());
        QCOMPARE(fake->last().icon, ui::Icon::None);
        QCOMPARE(w->Text1->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w->Text2); // no check moves it back

        // Nine characters pass without a message.
        w->Text1->setText(kNamaA);
        w->Text1->setFocus();
        QTest::keyClick(w->Text1, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), w->Text2);
        QCoreApplication::processEvents();
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(w->Text1->text(), kNamaA);

        // Eight characters left by Tab are emptied after the message.
        w->Text1->setText(QStringLiteral("admin000"));
        w->Text1->setFocus();
        QTest::keyClick(w->Text1, Qt::Key_Tab);
        QTRY_COMPARE(fake->messages.size(), 2);
        QCOMPARE(w->Text1->text(), QString());
    }

    void enterInText2MovesAndEmptiesAShortPassword()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->Text1->setText(kNamaA); // leaving it shows nothing
        QSignalSpy enter(w->Text2, &QLineEdit::returnPressed);
        w->Text2->setFocus();
        QTest::keyClicks(w->Text2, QStringLiteral("rahasia0"));
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Text3);
        QCOMPARE(enter.count(), 1);
        QCOMPARE(w->Text2->text(), QString());
        QCoreApplication::processEvents();
        QVERIFY(fake->messages.isEmpty()); // emptied without a message

        w->Text2->setText(kSandi);
        w->Text2->setFocus();
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QCOMPARE(w->Text2->text(), kSandi);
    }

    void enterInText3MovesToCheck1AndIsDiscarded()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->Text1->setText(kNamaA); // leaving it shows nothing
        QSignalSpy enter(w->Text3, &QLineEdit::returnPressed);
        w->Text3->setFocus();
        QTest::keyClick(w->Text3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->check(1));
        QCOMPARE(enter.count(), 0);
        QCoreApplication::processEvents();
        QVERIFY(fake->messages.isEmpty()); // both boxes empty: they agree
    }

    void leavingText3()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->Text1->setText(kNamaA); // leaving it shows nothing
        // Differing only in the case of one letter.
        w->Text2->setText(kSandi);
        w->Text3->setText(QStringLiteral("Rahasia01"));
        w->Text3->setFocus();
        QTest::keyClick(w->Text3, Qt::Key_Tab);
        QTRY_COMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().text, QStringLiteral("Password dan Cek Password tidak sama"));
        QCOMPARE(fake->last().title, QStringLiteral("Memasukan data"));
        QCOMPARE(fake->last().icon, ui::Icon::Critical);
        QCOMPARE(w->Text2->text(), QString());
        QCOMPARE(w->Text3->text(), QString());

        // Agreeing: nothing.
        w->Text2->setText(kSandi);
        w->Text3->setText(kSandi);
        w->Text3->setFocus();
        w->check(4)->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(w->Text2->text(), kSandi);

        // The focus leaving the box for no control of the window checks nothing.
        w->Text1->setText(QStringLiteral("abc"));
        w->Text1->setFocus();
        lepasFokus();
        QCoreApplication::processEvents();
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(w->Text1->text(), QStringLiteral("abc"));
    }

    // ------------------------------------------------------------ F7 / F6

    void f7AndF6_data()
    {
        QTest::addColumn<QString>("dari");
        QTest::addColumn<int>("tombol");
        QTest::addColumn<QString>("ke");
        const int f7 = Qt::Key_F7, f6 = Qt::Key_F6;
        QTest::newRow("F7 Text1") << "Text1" << f7 << "Text2";
        QTest::newRow("F7 Text2") << "Text2" << f7 << "Text3";
        QTest::newRow("F7 Text3") << "Text3" << f7 << "Check1";
        for (int n = 1; n <= 15; ++n)
            QTest::newRow(qPrintable(QStringLiteral("F7 Check%1").arg(n)))
                << QStringLiteral("Check%1").arg(n) << f7 << QStringLiteral("Check%1").arg(n + 1);
        QTest::newRow("F7 Check16: nothing") << "Check16" << f7 << "Check16";
        QTest::newRow("F7 Check17") << "Check17" << f7 << "Check11";
        QTest::newRow("F6 Text1: nothing") << "Text1" << f6 << "Text1";
        QTest::newRow("F6 Text2") << "Text2" << f6 << "Text1";
        QTest::newRow("F6 Text3") << "Text3" << f6 << "Text2";
        QTest::newRow("F6 Check1") << "Check1" << f6 << "Text3";
        for (int n = 2; n <= 16; ++n)
            QTest::newRow(qPrintable(QStringLiteral("F6 Check%1").arg(n)))
                << QStringLiteral("Check%1").arg(n) << f6 << QStringLiteral("Check%1").arg(n - 1);
        QTest::newRow("F6 Check17: nothing") << "Check17" << f6 << "Check17";
    }
    void f7AndF6()
    {
        QFETCH(QString, dari);
        QFETCH(int, tombol);
        QFETCH(QString, ke);
        akun(kNamaA, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->UBAH->click(); // every box open, every check box enabled
        QWidget *a = w->findChild<QWidget *>(dari);
        QWidget *b = w->findChild<QWidget *>(ke);
        QVERIFY(a && b);
        a->setFocus();
        QCOMPARE(QApplication::focusWidget(), a);
        const auto key = Qt::Key(tombol);
        QTest::keyPress(a, key);
        if (key == Qt::Key_F6)
            QCOMPARE(QApplication::focusWidget(), a); // F6 acts when the key comes up
        QTest::keyRelease(QApplication::focusWidget(), key);
        QCOMPARE(QApplication::focusWidget(), b);
        QCoreApplication::processEvents();
        QVERIFY(fake->messages.isEmpty()); // the stored name and passwords pass the leave checks
    }

    void holdingF7MovesOnHoldingF6MovesOnce()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->check(2)->setFocus();
        QTest::keyPress(w->check(2), Qt::Key_F7);
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_F7, Qt::NoModifier); // auto-repeat presses
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_F7);
        QCOMPARE(QApplication::focusWidget(), w->check(5));
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_F6, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(w->check(5), &repeat);
        QCOMPARE(QApplication::focusWidget(), w->check(5));
        QTest::keyRelease(w->check(5), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), w->check(4));
    }

    void arrowsJumpBetweenTheColumns()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->check(1)->setFocus();
        QTest::keyPress(w->check(1), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), w->check(7));
        QTest::keyRelease(w->check(7), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), w->check(7));
        QTest::keyPress(w->check(7), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), w->check(13));
        QTest::keyRelease(w->check(13), Qt::Key_Right);
        QTest::keyPress(w->check(13), Qt::Key_Right); // no target: nothing
        QCOMPARE(QApplication::focusWidget(), w->check(13));

        // Left acts when the key comes up; going down it moves nothing.
        QTest::keyPress(w->check(13), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), w->check(13));
        QTest::keyRelease(w->check(13), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), w->check(7));
        QTest::keyClick(w->check(7), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), w->check(1));
        QTest::keyClick(w->check(1), Qt::Key_Left); // no target
        QCOMPARE(QApplication::focusWidget(), w->check(1));
        for (auto k : {Qt::Key_Up, Qt::Key_Down}) {
            QTest::keyClick(w->check(3), k);
            w->check(3)->setFocus();
            QTest::keyClick(w->check(3), k);
            QCOMPARE(QApplication::focusWidget(), w->check(3));
        }

        // In the text boxes the arrows move the caret.
        w->Text1->setText(QStringLiteral("abc"));
        w->Text1->setFocus();
        w->Text1->setCursorPosition(3);
        QTest::keyClick(w->Text1, Qt::Key_Left);
        QCOMPARE(w->Text1->cursorPosition(), 2);
        QCOMPARE(QApplication::focusWidget(), w->Text1);
    }

    void hiddenBoxesTakeTheFocus()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->check(8)->setFocus();
        QTest::keyClick(w->check(8), Qt::Key_F7);
        QCOMPARE(QApplication::focusWidget(), w->check(9));
        QVERIFY(w->check(9)->y() >= w->Frame1->height()); // out of sight
        QTest::keyClick(w->check(9), Qt::Key_Space);
        QVERIFY(w->check(9)->isChecked());
        QTest::keyClick(w->check(9), Qt::Key_Space);
        QVERIFY(!w->check(9)->isChecked());
    }

    void browseStateKeys()
    {
        akun(kNamaA, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        // Enter and F7 in Text3 leave the focus there: the check boxes are disabled.
        w->Text3->setFocus();
        QTest::keyClick(w->Text3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Text3);
        QTest::keyClick(w->Text3, Qt::Key_F7);
        QCOMPARE(QApplication::focusWidget(), w->Text3);
        // The locked boxes refuse what passes the filter.
        QTest::keyClicks(w->Text3, QStringLiteral("x"));
        QCOMPARE(w->Text3->text(), kSandi);
        // F7 and F6 still move between the boxes.
        QTest::keyClick(w->Text3, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), w->Text2);
        QTest::keyClick(w->Text2, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), w->Text1);
        QCoreApplication::processEvents();
        QVERIFY(fake->messages.isEmpty());
    }

    // ------------------------------------------------------------ shortcut keys

    void shortcutKeysOnlyAtWindowLevel()
    {
        akun(kNamaA, kSandi, kSemua);
        akun(kNamaB, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        QPointer<frmGantiLogin> guard(w);
        // F4, Delete, End released in a box, on a button or on a check box: nothing.
        for (QWidget *c : QList<QWidget *>{w->Text1, w->HAPUS, w->KELUAR}) {
            c->setFocus();
            for (auto k : {Qt::Key_F4, Qt::Key_Delete, Qt::Key_End, Qt::Key_F2})
                QTest::keyClick(c, k);
        }
        QVERIFY(guard && w->isVisible());
        QCOMPARE(db->count(QStringLiteral("login")), 2);
        QCOMPARE(w->Text1->text(), kNamaA);
        periksaKeadaan(w, Keadaan::TelusurAwal);

        w->UBAH->click();
        w->check(2)->setFocus();
        QTest::keyClick(w->check(2), Qt::Key_F4);
        QTest::keyClick(w->check(2), Qt::Key_Escape);
        QVERIFY(guard && w->isVisible());
        periksaKeadaan(w, Keadaan::Ubah);

        // With no control focused the window sees the keys: F4 closes it even
        // while KELUAR is disabled.
        QVERIFY(!w->KELUAR->isEnabled());
        lepasFokus();
        QTest::keyClick(w, Qt::Key_F4);
        hapusTertunda();
        QVERIFY(!guard);
    }

    void shortcutKeys()
    {
        akun(kNamaA, kSandi, kSemua);
        akun(kNamaB, kSandi, kSemua);
        akun(kNamaC, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        lepasFokus();
        auto kunci = [&](Qt::Key k) { QTest::keyClick(w, k); };

        kunci(Qt::Key_PageDown);
        QCOMPARE(w->Text1->text(), kNamaB);
        kunci(Qt::Key_End);
        QCOMPARE(w->Text1->text(), kNamaC);
        kunci(Qt::Key_PageUp);
        QCOMPARE(w->Text1->text(), kNamaB);
        kunci(Qt::Key_Home);
        QCOMPARE(w->Text1->text(), kNamaA);
        kunci(Qt::Key_Insert); // SIMPAN disabled: nothing
        periksaKeadaan(w, Keadaan::TelusurAwal);

        // A held key releases once, at the end.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(w, &repeat);
        QCOMPARE(w->Text1->text(), kNamaA);

        // F12: search.
        fake->typeNext(kNamaC);
        kunci(Qt::Key_F12);
        QCOMPARE(fake->inputs.size(), 1);
        QCOMPARE(w->Text1->text(), kNamaC);

        // F2: edit; the focus goes to Text2.
        kunci(Qt::Key_F2);
        periksaKeadaan(w, Keadaan::Ubah);
        QCOMPARE(QApplication::focusWidget(), w->Text2);
        lepasFokus();
        kunci(Qt::Key_F1); // BARU cancels here: nothing
        periksaKeadaan(w, Keadaan::Ubah);
        kunci(Qt::Key_Home); // the navigation is disabled
        QCOMPARE(w->Text1->text(), kNamaC);
        w->Text2->setText(QStringLiteral("kunci1234"));
        w->Text3->setText(QStringLiteral("kunci1234"));
        kunci(Qt::Key_Insert); // save
        periksaKeadaan(w, Keadaan::Telusur);
        QCOMPARE(baris().at(2).at(2).toString(), kode(QStringLiteral("kunci1234")));

        // F1: a new account, then Esc cancels it.
        lepasFokus();
        kunci(Qt::Key_F1);
        periksaKeadaan(w, Keadaan::LoginBaru);
        QCOMPARE(QApplication::focusWidget(), w->Text1);
        QTest::keyClicks(w->Text1, QStringLiteral("x"));
        lepasFokus();
        kunci(Qt::Key_F1); // "&BATAL": nothing
        periksaKeadaan(w, Keadaan::LoginBaru);
        kunci(Qt::Key_Escape);
        periksaKeadaan(w, Keadaan::Telusur);
        QCOMPARE(w->Text1->text(), kNamaA);

        // Delete: the shown account goes, without a question.
        kunci(Qt::Key_Delete);
        QCOMPARE(db->count(QStringLiteral("login")), 2);
        QCOMPARE(w->Text1->text(), kNamaB);
        QVERIFY(fake->messages.isEmpty());
    }

    void escCancelsInEveryState()
    {
        akun(kNamaA, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        // Browse: the browse state a save leaves.
        lepasFokus();
        QTest::keyClick(w, Qt::Key_Escape);
        periksaKeadaan(w, Keadaan::Telusur);

        // Edit: the stored row comes back.
        w->UBAH->click();
        w->Text2->setText(QStringLiteral("xyz"));
        w->check(1)->setChecked(false);
        lepasFokus();
        QTest::keyClick(w, Qt::Key_Escape);
        periksaKeadaan(w, Keadaan::Telusur);
        periksaTampil(w, kNamaA, kSandi, kSemua);

        // Empty table: emptied again.
        w->HAPUS->click();
        periksaKeadaan(w, Keadaan::TabelKosong);
        w->Text1->setText(QStringLiteral("abc"));
        w->check(16)->setChecked(false);
        lepasFokus();
        QTest::keyClick(w, Qt::Key_Escape);
        periksaKeadaan(w, Keadaan::TabelKosong);
        periksaTampil(w, QString(), QString(), QStringLiteral("00000000000000010"));
    }

    // BARU and F1 act on the window's state, not on what the captions read:
    // a platform that assigns access keys itself rewrites them.
    void captionsDoNotDecideTheState()
    {
        akun(kNamaA, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        w->UBAH->click();
        w->Text2->setText(QStringLiteral("baru12345"));
        w->BARU->setText(QStringLiteral("B&ATAL"));
        lepasFokus();
        QTest::keyClick(w, Qt::Key_F1); // BARU cancels in this state: F1 does nothing
        QCOMPARE(w->keadaan(), Keadaan::Ubah);
        QCOMPARE(w->Text2->text(), QStringLiteral("baru12345"));
        w->BARU->click();
        QCOMPARE(w->keadaan(), Keadaan::Telusur);
        QCOMPARE(w->Text2->text(), kSandi);

        w->BARU->setText(QStringLiteral("BA&RU"));
        lepasFokus();
        QTest::keyClick(w, Qt::Key_F1);
        periksaKeadaan(w, Keadaan::LoginBaru);
    }

    void accessKeys()
    {
        akun(kNamaA, kSandi, kSemua);
        frmGantiLogin *w = buka();
        QVERIFY(w);
        // Alt+U is UBAH only while its caption carries the ampersand.
        QTest::keyClick(w->Text1, Qt::Key_U, Qt::AltModifier);
        QTest::qWait(300);
        periksaKeadaan(w, Keadaan::TelusurAwal);
        lepasFokus();
        QTest::keyClick(w, Qt::Key_Escape); // the browse state of KondisiTelusur: "&UBAH"
        w->Text1->setFocus();
        QTest::keyClick(w->Text1, Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(w->keadaan(), Keadaan::Ubah);

        // Alt+A to Alt+H tick the rights boxes.
        w->Text2->setFocus();
        QTest::keyClick(w->Text2, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(!w->check(1)->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(!w->check(8)->isChecked());
        QCOMPARE(QApplication::focusWidget(), w->check(8));
    }

    // A focused button that disables itself leaves the focus with the window,
    // so the shortcut keys can be reached then.
    void afterAKeyboardSaveTheWindowHasTheKeys()
    {
        frmGantiLogin *w = buka();
        QVERIFY(w);
        isi(w, kNamaA, kSandi, kSandi);
        w->SIMPAN->setFocus();
        QTest::keyClick(w->SIMPAN, Qt::Key_Space);
        QCOMPARE(db->count(QStringLiteral("login")), 1);
        QVERIFY(!w->SIMPAN->isEnabled());
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(w, Qt::Key_F2);
        periksaKeadaan(w, Keadaan::Ubah);
    }

    // ------------------------------------------------------------ the gate

    void gateDecision_data()
    {
        QTest::addColumn<int>("akun");
        QTest::addColumn<int>("pengelola"); // accounts granting right 16
        QTest::addColumn<bool>("masuk");
        QTest::addColumn<QString>("pola");
        QTest::addColumn<bool>("buka");
        QTest::newRow("empty table, nobody signed in") << 0 << 0 << false << QString() << true;
        QTest::newRow("empty table, signed in without 16") << 0 << 0 << true << kTanpa16 << true;
        QTest::newRow("accounts, nobody signed in") << 2 << 1 << false << QString() << false;
        QTest::newRow("accounts, signed in without 16") << 2 << 1 << true << kTanpa16 << false;
        QTest::newRow("accounts, signed in with 16") << 1 << 1 << true << QStringLiteral("0000000000000001") << true;
        QTest::newRow("accounts, empty rights string") << 1 << 1 << true << QString() << false;
        QTest::newRow("none grants 16, nobody signed in") << 2 << 0 << false << QString() << false;
        QTest::newRow("none grants 16, signed in without 16") << 2 << 0 << true << kTanpa16 << true;
        QTest::newRow("none grants 16, empty rights string") << 2 << 0 << true << QString() << true;
    }
    void gateDecision()
    {
        QFETCH(int, akun);
        QFETCH(int, pengelola);
        QFETCH(bool, masuk);
        QFETCH(QString, pola);
        QFETCH(bool, buka);
        const std::optional<QString> hakses = masuk ? std::optional<QString>(pola.isEmpty() ? QString() : hak(pola))
                                                    : std::nullopt;
        QCOMPARE(access::settingBoleh(access::RingkasanAkun{akun, pengelola}, hakses), buka);
    }

    void gateOfTheSettingMenu()
    {
        QPointer<app::MDIFrmMain> main = new app::MDIFrmMain;
        QAction *setting = main->findChild<QAction *>(QStringLiteral("mnSetting"));
        QVERIFY(setting);

        // An empty table: the editor opens, for the first account.
        setting->trigger();
        frmGantiLogin *w = terbuka();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        periksaKeadaan(w, Keadaan::TabelKosong);
        isi(w, kNamaA, kSandi, kSandi);
        setelCentang(w, kSemua);
        w->SIMPAN->click();
        QVERIFY(fake->messages.isEmpty());

        // While it is open, Setting brings it forward.
        setting->trigger();
        QCOMPARE(terbuka(), w);
        w->close();
        hapusTertunda();

        // Accounts exist and nobody has signed in: a notice, nothing opens.
        QVERIFY(setting->isEnabled());
        setting->trigger();
        QVERIFY(!terbuka());
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().text, access::pesanSettingDitolak(access::RingkasanAkun{1, 1}));
        QCOMPARE(fake->last().icon, ui::Icon::Information);
        QVERIFY(setting->isEnabled());

        // Signed in with an account without right 16: still closed.
        access::ingatHakAksesMasuk(hak(kTanpa16));
        setting->trigger();
        QVERIFY(!terbuka());
        QCOMPARE(fake->messages.size(), 2);

        // Signed in (File > Login) with the account made above: it opens.
        main->findChild<QAction *>(QStringLiteral("mnLogin"))->trigger();
        auto *login =
            qobject_cast<access::frmLogin *>(app::WindowRegistry::instance().jendela(QStringLiteral("frmLogin")));
        QVERIFY(login);
        login->txtUserName->setText(kNamaA);
        login->txtPassword->setText(kSandi);
        login->cmdOK->click();
        hapusTertunda();
        QCOMPARE(fake->messages.size(), 2);
        QVERIFY(main->mnDtPegawai()->isEnabled());
        setting->trigger();
        QVERIFY(terbuka());
        QCOMPARE(fake->messages.size(), 2);
        delete main;
    }

    // A file whose accounts all lack right 16 locks nobody out: after any
    // sign-in Setting opens, and the first save must give the right to
    // someone. From then on a sign-in without it ends the editor.
    void olderFileWithoutRight16()
    {
        akun(kNamaA, kSandi, kTanpa16);
        akun(kNamaB, kSandi, QStringLiteral("1"));
        QPointer<app::MDIFrmMain> main = new app::MDIFrmMain;
        QAction *setting = main->findChild<QAction *>(QStringLiteral("mnSetting"));
        auto masuk = [&](const QString &nama) {
            main->findChild<QAction *>(QStringLiteral("mnLogin"))->trigger();
            auto *login =
                qobject_cast<access::frmLogin *>(app::WindowRegistry::instance().jendela(QStringLiteral("frmLogin")));
            QVERIFY(login);
            login->txtUserName->setText(nama);
            login->txtPassword->setText(kSandi);
            login->cmdOK->click();
            hapusTertunda();
        };

        // Nobody signed in: a notice that says a sign-in is needed.
        setting->trigger();
        QVERIFY(!terbuka());
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().text, access::pesanSettingDitolak(access::RingkasanAkun{2, 0}));
        QVERIFY(fake->last().text.contains(QStringLiteral("user mana saja")));

        // Any sign-in opens it.
        masuk(kNamaB);
        QCOMPARE(fake->messages.size(), 1);
        setting->trigger();
        frmGantiLogin *w = terbuka();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        periksaKeadaan(w, Keadaan::TelusurAwal);

        // A save that still leaves nobody with right 16 is refused.
        w->UBAH->click();
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 2);
        QVERIFY(fake->last().text.startsWith(QStringLiteral("Data tidak disimpan.")));
        QCOMPARE(baris().at(0).at(3).toString(), hak(kTanpa16));
        periksaKeadaan(w, Keadaan::Ubah);
        w->check(16)->setChecked(true);
        w->SIMPAN->click();
        QCOMPARE(fake->messages.size(), 2);
        QCOMPARE(baris().at(0).at(3).toString(), hak(kSemua));

        // Now a sign-in without it ends the editor, and Setting stays closed.
        w->BARU->click();
        w->Text1->setText(kNamaC);
        QPointer<frmGantiLogin> guard(w);
        masuk(kNamaB);
        QVERIFY(!guard);
        QCOMPARE(db->count(QStringLiteral("login")), 2);
        setting->trigger();
        QVERIFY(!terbuka());
        QCOMPARE(fake->messages.size(), 3);
        QCOMPARE(fake->last().text, access::pesanSettingDitolak(access::RingkasanAkun{2, 1}));
        delete main;
    }

    // A successful sign-in for whom Setting would stay closed ends an open
    // editor, whatever it showed unsaved; one for whom it would open leaves
    // the editor as it was.
    void signInEndsTheEditor_data()
    {
        QTest::addColumn<QString>("hakMasuk");
        QTest::addColumn<QString>("hakLain");
        QTest::addColumn<bool>("tutup");
        QTest::newRow("without 16, another grants it") << kTanpa16 << kSemua << true;
        QTest::newRow("with 16") << kSemua << kTanpa16 << false;
        QTest::newRow("without 16, nobody grants it") << kTanpa16 << kTanpa16 << false;
    }
    void signInEndsTheEditor()
    {
        QFETCH(QString, hakMasuk);
        QFETCH(QString, hakLain);
        QFETCH(bool, tutup);
        akun(kNamaA, kSandi, hakLain);
        akun(kNamaB, kSandi, hakMasuk);
        QPointer<app::MDIFrmMain> main = new app::MDIFrmMain;
        frmGantiLogin *w = buka();
        QVERIFY(w);
        QPointer<frmGantiLogin> guard(w);
        w->BARU->click();
        isi(w, kNamaC, kSandi, kSandi);
        w->check(16)->setChecked(true);

        auto *login =
            qobject_cast<access::frmLogin *>(app::WindowRegistry::instance().tampilkan(QStringLiteral("frmLogin")));
        QVERIFY(login);
        bool terbukaSaatHak = false; // the editor, when the first gated menu item changes
        connect(main->mnDtPegawai(), &QAction::changed, this, [&] { terbukaSaatHak = guard && guard->isVisible(); });
        login->txtUserName->setText(kNamaB);
        login->txtPassword->setText(kSandi);
        login->cmdOK->click();
        hapusTertunda();
        QVERIFY(fake->messages.isEmpty());
        QVERIFY(main->mnDtPegawai()->isEnabled()); // the rights were applied

        QCOMPARE(!guard, tutup);
        QCOMPARE(db->count(QStringLiteral("login")), 2); // nothing of the editor's was written
        if (tutup) {
            QVERIFY(!terbukaSaatHak); // closed before the rights changed
            // Setting is closed to this account now.
            main->findChild<QAction *>(QStringLiteral("mnSetting"))->trigger();
            QVERIFY(!terbuka());
        } else {
            periksaKeadaan(w, Keadaan::LoginBaru);
            QCOMPARE(w->Text1->text(), kNamaC);
        }
        delete main;
    }

    void gateWithoutADatabase()
    {
        QPointer<app::MDIFrmMain> main = new app::MDIFrmMain;
        QFile::remove(db->path());
        main->findChild<QAction *>(QStringLiteral("mnSetting"))->trigger();
        QVERIFY(!terbuka());
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().icon, ui::Icon::Critical);
        QVERIFY(fake->last().text.contains(QStringLiteral("Gaji.mdb")));
        delete main;
    }
};

QTEST_MAIN(TestFrmGantiLogin)
#include "test_frmGantiLogin.moc"
