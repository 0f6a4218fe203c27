#include "access/frmGantiLogin.h"

#include "access/GerbangSetting.h"
#include "access/Sandi.h"
#include "app/CaptionMarquee.h"
#include "data/Koneksi.h"
#include "data/Perintah.h"
#include "data/Tabel.h"
#include "ui/Dialogs.h"
#include "ui/Gaya.h"
#include "ui/IsianTerbatas.h"
#include "ui/PapanKetik.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>

namespace access {
namespace {

const QString kMemasukan = QStringLiteral("Memasukan data");
const QString kMencari = QStringLiteral("Mencari data");

const QString kNamaHarus9 = QStringLiteral("Nama user harus 9 karakter");
const QString kPasswordTidakSama = QStringLiteral("Password dan Cek Password tidak sama");

// The captions of the seventeen rights boxes, ampersands included.
const char *const kCaptionHak[JumlahHak] = {
    "&A. Data Pegawai",  "&B. Jabatan",       "&C. Daftar Tunjangan", "&D. Wilayah",       "&E. Unit Kerja",
    "&F. Toolbar",       "&G. Transaksi",     "&H. Cetak",            "&I. ",              "&J. Transaksi",
    "&K. Daftar Pasien", "&L. Daftar Ruangan", "&M. Paket Makanan",   "&N. Status Makanan", "&O. Unit Dapur",
    "&P. Tambah User",   "&P. Menu Makanan",
};

// Where each rights box stands inside Frame1 (left, top, width; twips). The
// three columns "Input Data Utama", "Transaksi" and "Laporan", and below
// "Laporan" the heading "Setting" over Check16, which the user must be able to
// tick. Every other box from 9 on lies below the frame's lower edge: out of
// sight, yet it takes the focus from the keyboard.
constexpr double kTinggiFrame1 = 2160;
constexpr double kTinggiCheck = 255;
struct TempatCheck {
    double kiri, atas, lebar;
};
constexpr TempatCheck kTempatCheck[JumlahHak] = {
    {120, 390, 1860},  {120, 690, 1860},  {120, 990, 1860},  {120, 1290, 1860}, {120, 1590, 1860},
    {2040, 690, 1380}, {2040, 390, 1380}, {3480, 390, 1620}, {120, 2400, 1500}, {120, 2700, 1500},
    {120, 3000, 1500}, {120, 3300, 1500}, {120, 3600, 1500}, {120, 3900, 1500}, {120, 4200, 1500},
    {3480, 1290, 1620}, {120, 4500, 1500},
};

bool tombolEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->text() == QLatin1String("\r");
}

// Shown in a box whose stored code does not read back as nine letters or
// digits.
const QString kTidakTerbaca = QStringLiteral("(tidak terbaca)");

// What a box shows of a stored code: its text when the code reads back; the
// empty box otherwise, marked when there is a code that does not read back.
frmGantiLogin::IsianTersimpan isianDari(const QVariant &nilai)
{
    const QString kode = nilai.isNull() ? QString() : nilai.toString();
    if (kode.isEmpty())
        return {}; // nothing to keep: a save needs the box filled
    if (const std::optional<QString> teks = bacaKodeLogin(kode))
        return {*teks, nilai, false};
    return {QString(), nilai, true};
}

} // namespace

frmGantiLogin::frmGantiLogin(QWidget *owner) : ui::Form(owner)
{
    setLatarGambar(true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Ganti Login...."));
    setFont(ui::hurufKontrol());
    setClientSizeTwips(5640, 5745);

    bangunIsian();
    bangunHak();
    bangunTombol();
    bangunLegenda();
    aturKeyboard();
    aturUrutanTab();

    moveToTwips(2300, 800);
    Text1->setFocus();
}

frmGantiLogin::~frmGantiLogin() = default;

void frmGantiLogin::bangunIsian()
{
    struct Baris {
        QLineEdit **kotak;
        const char *nama;
        const char *label;
        bool sandi;
    };
    const Baris baris[] = {{&Text1, "Text1", "Nama User", false},
                           {&Text2, "Text2", "Password", true},
                           {&Text3, "Text3", "Cek Password", true}};
    for (int i = 0; i < 3; ++i) {
        const double atas = 240 + i * 420;
        auto *label = new QLabel(QString::fromLatin1(baris[i].label), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setFont(ui::hurufKontrol(true));
        // Light text on the dark background picture, as in the login window.
        ui::warnai(label, QPalette::WindowText, label->palette().color(QPalette::HighlightedText));
        label->adjustSize();
        label->move(ui::tw(360), ui::tw(atas) + (ui::tw(315) - label->height()) / 2);

        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(baris[i].nama));
        // Nine letters or digits at most, however the text comes in.
        ui::aturIsianTerbatas(box, hurufLogin, PanjangLogin);
        if (baris[i].sandi) {
            box->setEchoMode(QLineEdit::Password);
            box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
        }
        ui::letakkan(box, 1800, atas, 1935, 315);
        *baris[i].kotak = box;
    }
}

void frmGantiLogin::bangunHak()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setAutoFillBackground(true);
    ui::warnai(Frame1, QPalette::Window, QColor(192, 192, 255));
    ui::letakkan(Frame1, 240, 1560, 5160, kTinggiFrame1);

    const struct {
        const char *nama;
        const char *teks;
        double kiri, atas;
    } judul[] = {{"lblInputDataUtama", "Input Data Utama", 120, 90},
                 {"lblTransaksi", "Transaksi", 2040, 90},
                 {"lblLaporan", "Laporan", 3480, 90},
                 {"lblSetting", "Setting", 3480, 990}};
    for (const auto &j : judul) {
        auto *l = new QLabel(QString::fromLatin1(j.teks), Frame1);
        l->setObjectName(QLatin1String(j.nama));
        QFont f = ui::hurufKontrol(true);
        f.setUnderline(true);
        l->setFont(f);
        l->adjustSize();
        l->move(ui::tw(j.kiri), ui::tw(j.atas));
    }

    for (int i = 0; i < JumlahHak; ++i) {
        auto *c = new QCheckBox(QString::fromLatin1(kCaptionHak[i]), Frame1);
        c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        c->setFont(ui::hurufKontrol());
        // Locked, the rights of the account shown must still be readable on
        // the frame's colour.
        QPalette p = c->palette();
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(72, 72, 96));
        c->setPalette(p);
        const TempatCheck &t = kTempatCheck[i];
        ui::letakkan(c, t.kiri, t.atas, t.lebar, kTinggiCheck);
        Check[size_t(i)] = c;
    }
}

void frmGantiLogin::bangunTombol()
{
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(ui::hurufKontrol());
    Frame2->setAutoFillBackground(true); // the system's face colour over the picture
    ui::letakkan(Frame2, 240, 3840, 5160, 1350);

    auto tombol = [this](const char *nama, const QString &caption, double kiri, double atas, double lebar,
                         bool panah) {
        auto *b = new QPushButton(caption, Frame2);
        b->setObjectName(QLatin1String(nama));
        b->setFont(panah ? ui::hurufKontrol(true, 12) : ui::hurufKontrol());
        b->setAutoDefault(true); // Enter on a focused button presses it, as Space does
        ui::letakkan(b, kiri, atas, lebar, 495);
        return b;
    };
    PERTAMA = tombol("PERTAMA", QStringLiteral("<<"), 180, 180, 645, true);
    SEBELUM = tombol("SEBELUM", QStringLiteral("<"), 825, 180, 645, true);
    SESUDAH = tombol("SESUDAH", QStringLiteral(">"), 1470, 180, 645, true);
    TERAKHIR = tombol("TERAKHIR", QStringLiteral(">>"), 2115, 180, 645, true);
    CARI = tombol("CARI", QStringLiteral("CARI"), 2880, 180, 1020, false);
    HAPUS = tombol("HAPUS", QStringLiteral("HAPUS"), 3960, 180, 1020, false);
    BARU = tombol("BARU", QStringLiteral("BARU"), 180, 735, 1140, false);
    SIMPAN = tombol("SIMPAN", QStringLiteral("SIMPAN"), 1395, 735, 1140, false);
    UBAH = tombol("UBAH", QStringLiteral("UBAH"), 2610, 735, 1140, false);
    KELUAR = tombol("KELUAR", QStringLiteral("KELUAR"), 3840, 735, 1140, false);
    setKeadaan(Keadaan::TelusurAwal); // as the window opens on a table that holds accounts

    connect(PERTAMA, &QPushButton::clicked, this, &frmGantiLogin::PERTAMA_Click);
    connect(SEBELUM, &QPushButton::clicked, this, &frmGantiLogin::SEBELUM_Click);
    connect(SESUDAH, &QPushButton::clicked, this, &frmGantiLogin::SESUDAH_Click);
    connect(TERAKHIR, &QPushButton::clicked, this, &frmGantiLogin::TERAKHIR_Click);
    connect(CARI, &QPushButton::clicked, this, &frmGantiLogin::CARI_Click);
    connect(HAPUS, &QPushButton::clicked, this, &frmGantiLogin::HAPUS_Click);
    connect(BARU, &QPushButton::clicked, this, &frmGantiLogin::BARU_Click);
    connect(SIMPAN, &QPushButton::clicked, this, &frmGantiLogin::SIMPAN_Click);
    connect(UBAH, &QPushButton::clicked, this, &frmGantiLogin::UBAH_Click);
    connect(KELUAR, &QPushButton::clicked, this, &frmGantiLogin::KELUAR_Click);
}

void frmGantiLogin::bangunLegenda()
{
    // Below the window's opening size: it shows only when the window is enlarged.
    Frame3 = new QGroupBox(QStringLiteral("Tombol"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFont(ui::hurufKontrol(true));
    Frame3->setAutoFillBackground(true);
    ui::letakkan(Frame3, 240, 5880, 5160, 2040);

    const struct {
        const char *kunci;
        const char *teks;
    } kolom[2][7] = {{{"Home", " - <<"},
                      {"PageUp", " - <"},
                      {"PageDown", " - >"},
                      {"End", " - >>"},
                      {"F4", " - Exit"},
                      {"F1", " - Baru"},
                      {"Esc", " - Batal"}},
                     {{"Insert", " - Simpan"},
                      {"Del", " - Hapus"},
                      {"F2", " - Ubah"},
                      {"F12", " - Cari"},
                      {"F6", " - Kursor Naik"},
                      {"F7", " - Kursor Turun"},
                      {nullptr, nullptr}}};
    for (int k = 0; k < 2; ++k) {
        for (int b = 0; b < 7 && kolom[k][b].kunci; ++b) {
            const QString kunci = QString::fromLatin1(kolom[k][b].kunci);
            auto *nama = new QLabel(kunci, Frame3);
            nama->setObjectName(QStringLiteral("lblKunci") + kunci);
            nama->setFont(ui::hurufKontrol(true));
            nama->setTextFormat(Qt::PlainText);
            nama->adjustSize();
            nama->move(ui::tw(k == 0 ? 240 : 2760), ui::tw(300 + b * 240));

            auto *teks = new QLabel(QString::fromLatin1(kolom[k][b].teks), Frame3);
            teks->setObjectName(QStringLiteral("lblTeks") + kunci);
            teks->setFont(ui::hurufKontrol());
            teks->setTextFormat(Qt::PlainText);
            teks->adjustSize();
            teks->move(nama->geometry().right() + 1, nama->y());
        }
    }
}

void frmGantiLogin::aturKeyboard()
{
    // Letters and digits only, typed or composed (the boxes' own rule drops
    // them from pasted and dropped text as well); then the Enter rules and
    // the leave checks of this window (eventFilter, installed last so that it
    // sees the keys first).
    for (QLineEdit *box : {Text1, Text2, Text3})
        ui::aturSaring(box, hurufLogin);

    ui::aturF7(Text1, Text2);
    ui::aturF7(Text2, Text3);
    ui::aturF7(Text3, check(1));
    ui::aturF6(Text2, Text1);
    ui::aturF6(Text3, Text2);

    // F7 forward on key down along Check1 .. Check16 (Check16 itself has no
    // key-down handling), and Check17 back to Check11; F6 back on key up from
    // Check1 .. Check16 (Check17 has no key-up handling).
    for (int n = 1; n <= 15; ++n)
        ui::aturF7(check(n), check(n + 1));
    ui::aturF7(check(17), check(11));
    ui::aturF6(check(1), Text3);
    for (int n = 2; n <= 16; ++n)
        ui::aturF6(check(n), check(n - 1));

    for (QLineEdit *box : {Text1, Text2, Text3})
        box->installEventFilter(this);
    for (QCheckBox *c : Check)
        c->installEventFilter(this);
}

void frmGantiLogin::aturUrutanTab()
{
    const QList<QWidget *> urutan{Text1,     Text2,     Text3,     KELUAR,    CARI,      HAPUS,     UBAH,
                                  SIMPAN,    BARU,      TERAKHIR,  SESUDAH,   SEBELUM,   PERTAMA,   check(17),
                                  check(16), check(15), check(9),  check(10), check(12), check(13), check(14),
                                  check(11), check(1),  check(2),  check(3),  check(6),  check(7),  check(8),
                                  check(5),  check(4)};
    for (int i = 0; i + 1 < urutan.size(); ++i)
        QWidget::setTabOrder(urutan.at(i), urutan.at(i + 1));
    QWidget::setTabOrder(urutan.last(), urutan.first());
}

bool frmGantiLogin::Form_Load()
{
    cn = bukaKoneksi();
    if (!cn)
        return false;
    if (!rs.open(*cn, data::Perintah(QStringLiteral("select * from login")), &data::tabel::Login())) {
        ui::laporGagalBaca(this, cn->path(), rs.lastError());
        return false;
    }
    if (rs.recordCount() != 0) {
        rs.moveFirst();
        TampilkanLogin();
        KunciIsian();
    } else {
        KondisiTabelKosong();
    }
    m_marquee = new app::CaptionMarquee(this);
    return true;
}

void frmGantiLogin::Form_Activate()
{
    moveToTwips(2300, 800);
}

// ---------------------------------------------------------------- procedures

void frmGantiLogin::TampilkanLogin()
{
    if (!rs.hasCurrent())
        return;
    const QVariant user = rs.value(1);
    const QVariant sandi = rs.value(2);
    hnama = user.isNull() ? std::nullopt : std::optional<QString>(user.toString());
    hpassword = sandi.isNull() ? std::nullopt : std::optional<QString>(sandi.toString());
    hakses = rs.text(3); // Null: no right at all

    m_sandi = isianDari(sandi);
    m_nama = isianDari(user);
    spassword = m_sandi.tampil;
    snama = m_nama.tampil;
    Text2->setText(spassword);
    Text3->setText(spassword);
    Text1->setText(snama);
    tandaiIsian();

    const DaftarHak d = TampilkanHakAkses(hakses);
    for (int i = 0; i < JumlahHak; ++i)
        Check[size_t(i)]->setChecked(d[size_t(i)]);
}

void frmGantiLogin::KunciIsian()
{
    for (QLineEdit *box : {Text1, Text2, Text3})
        box->setReadOnly(true);
    for (QCheckBox *c : Check)
        c->setEnabled(false);
}

void frmGantiLogin::bukaIsian()
{
    for (QLineEdit *box : {Text1, Text2, Text3})
        box->setReadOnly(false);
    for (QCheckBox *c : Check)
        c->setEnabled(true);
}

void frmGantiLogin::kosongkanIsian(bool hak16)
{
    for (QLineEdit *box : {Text1, Text2, Text3})
        box->clear();
    m_nama = {};
    m_sandi = {};
    tandaiIsian();
    for (QCheckBox *c : Check)
        c->setChecked(false);
    check(HakTambahUser)->setChecked(hak16);
}

void frmGantiLogin::tandaiIsian()
{
    Text1->setPlaceholderText(m_nama.tidakTerbaca ? kTidakTerbaca : QString());
    for (QLineEdit *box : {Text2, Text3})
        box->setPlaceholderText(m_sandi.tidakTerbaca ? kTidakTerbaca : QString());
}

bool frmGantiLogin::namaTetap() const
{
    return m_nama.nilai.isValid() && Text1->text() == m_nama.tampil;
}

bool frmGantiLogin::sandiTetap() const
{
    return m_sandi.nilai.isValid() && Text2->text() == m_sandi.tampil && Text3->text() == m_sandi.tampil;
}

void frmGantiLogin::setKeadaan(Keadaan k)
{
    m_keadaan = k;
    const bool telusur = sedangTelusur();
    for (QPushButton *b : {PERTAMA, SEBELUM, SESUDAH, TERAKHIR})
        b->setEnabled(telusur);
    SIMPAN->setEnabled(!telusur);
    UBAH->setEnabled(telusur);
    HAPUS->setEnabled(telusur);
    CARI->setEnabled(telusur);
    KELUAR->setEnabled(telusur || k == Keadaan::TabelKosong);
    // BARU starts an account in the browse states and cancels in the others;
    // its captions only show which (the ampersand gives the access key).
    switch (k) {
    case Keadaan::TelusurAwal:
        BARU->setText(QStringLiteral("BARU"));
        UBAH->setText(QStringLiteral("UBAH"));
        break;
    case Keadaan::Telusur:
        BARU->setText(QStringLiteral("&BARU"));
        UBAH->setText(QStringLiteral("&UBAH"));
        break;
    case Keadaan::LoginBaru:
    case Keadaan::TabelKosong:
        BARU->setText(QStringLiteral("&BATAL"));
        break;
    case Keadaan::Ubah:
        BARU->setText(QStringLiteral("BATAL"));
        break;
    }
}

void frmGantiLogin::KondisiTabelKosong()
{
    setKeadaan(Keadaan::TabelKosong);
    // No lock-out: the first account grants the right to open Setting
    // unless the user clears it (and then the save says why it refuses).
    kosongkanIsian(true);
    bukaIsian();
}

void frmGantiLogin::KondisiLoginBaru()
{
    setKeadaan(Keadaan::LoginBaru);
    kosongkanIsian(false);
    bukaIsian();
    ui::pindahFokus(Text1);
}

void frmGantiLogin::KondisiTelusur()
{
    setKeadaan(Keadaan::Telusur);
    KunciIsian();
}

DaftarHak frmGantiLogin::centang() const
{
    DaftarHak d{};
    for (int i = 0; i < JumlahHak; ++i)
        d[size_t(i)] = Check[size_t(i)]->isChecked();
    return d;
}

void frmGantiLogin::pindahKeBaris(int posisi)
{
    rs.moveFirst();
    for (int i = 0; i < posisi && !rs.eof(); ++i)
        rs.moveNext();
}

std::optional<RingkasanAkun> frmGantiLogin::akunSetelah(const QVariant &kecuali, const AkunTersimpan *baru)
{
    QSqlQuery q;
    if (!cn->select(q, data::Perintah(QStringLiteral("select IdLogin, \"User\", Sandi, HakAkses from login"))))
        return std::nullopt;
    auto teks = [&q](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
    RingkasanAkun akun;
    while (q.next()) {
        if (kecuali.isValid() && !q.value(0).isNull() && q.value(0).toLongLong() == kecuali.toLongLong())
            continue;
        tambahAkun(akun, teks(1), teks(2), teks(3));
    }
    if (q.lastError().isValid())
        return std::nullopt;
    if (baru)
        tambahAkun(akun, baru->user, baru->sandi, baru->hakses);
    return akun;
}

// ---------------------------------------------------------------- buttons

void frmGantiLogin::PERTAMA_Click()
{
    if (rs.bof())
        return;
    rs.moveFirst();
    TampilkanLogin();
}

void frmGantiLogin::SEBELUM_Click()
{
    rs.movePrevious();
    if (rs.bof())
        rs.moveNext();
    TampilkanLogin();
}

void frmGantiLogin::SESUDAH_Click()
{
    rs.moveNext();
    if (rs.eof())
        rs.movePrevious();
    TampilkanLogin();
}

void frmGantiLogin::TERAKHIR_Click()
{
    if (rs.eof())
        return;
    rs.moveLast();
    TampilkanLogin();
}

void frmGantiLogin::BARU_Click()
{
    if (sedangTelusur()) {
        KondisiLoginBaru();
        rs.addNew();
    } else {
        batal();
    }
}

void frmGantiLogin::batal()
{
    // The pending change goes; the current account shows again.
    rs.cancelUpdate();
    if (rs.recordCount() != 0) {
        TampilkanLogin();
        KondisiTelusur();
    } else {
        KondisiTabelKosong();
    }
}

bool frmGantiLogin::isianSah()
{
    // The leave checks may not have run yet: a quick click, Enter or Insert
    // can reach SIMPAN before the message of the box just left. So the save
    // checks the boxes itself, in one place, and the waiting checks are
    // dropped: at most one message, and nothing unchecked is written.
    batalkanCekTinggal();

    // No code of a name or a password other than nine characters is stored.
    const int panjangNama = int(Text1->text().size());
    if (panjangNama > 0 && panjangNama != PanjangLogin) {
        ui::message(this, kNamaHarus9, QString(), ui::Icon::None);
        Text1->clear();
        return false;
    }
    const int panjangSandi = int(Text2->text().size());
    if (panjangSandi > 0 && panjangSandi != PanjangLogin)
        Text2->clear(); // as its leave check does; the empty test below says so

    // A box left as it showed a stored code that does not read back (empty,
    // marked) keeps that code: it counts as filled.
    if ((Text1->text().isEmpty() && !namaTetap())
        || ((Text2->text().isEmpty() || Text3->text().isEmpty()) && !sandiTetap())) {
        ui::message(this, QStringLiteral("Isi semua data yang tersedia"), kMemasukan, ui::Icon::Critical);
        return false;
    }

    // The password is stored only as confirmed, exactly (capitals and small
    // letters differ).
    if (Text3->text() != Text2->text()) {
        ui::message(this, kPasswordTidakSama, kMemasukan, ui::Icon::Critical);
        Text2->clear();
        Text3->clear();
        return false;
    }
    return true;
}

void frmGantiLogin::SIMPAN_Click()
{
    if (!isianSah())
        return;

    snama = Text1->text();
    spassword = Text2->text();
    // A box the clerk left as it was shown keeps its stored code, byte for
    // byte; only a name or a password typed anew is encoded, and it must be
    // one the code can give back.
    const bool namaLama = namaTetap();
    const bool sandiLama = sandiTetap();
    if ((!sandiLama && !teksLoginSah(spassword)) || (!namaLama && !teksLoginSah(snama))) {
        ui::message(this, QStringLiteral("Nama User dan Password harus 9 huruf atau angka"), kMemasukan,
                    ui::Icon::Critical);
        return;
    }
    hpassword = sandiLama ? m_sandi.nilai.toString() : SandikanLogin(spassword);
    hnama = namaLama ? m_nama.nilai.toString() : SandikanLogin(snama);
    hakses = SusunHakAkses(centang());

    // No lock-out: after the save some account that can sign in must still
    // grant right 16.
    const bool baru = rs.recordCount() == 0 || rs.isAdding();
    const AkunTersimpan akunIni{*hnama, *hpassword, hakses};
    const std::optional<RingkasanAkun> akun = akunSetelah(baru ? QVariant() : rs.value(0), &akunIni);
    if (!akun) {
        ui::laporGagalData(this, cn->lastError());
        return;
    }
    if (akun->pengelola == 0) {
        ui::message(this,
                    QStringLiteral("Data tidak disimpan.\nHarus ada paling sedikit satu user yang mempunyai hak "
                                   "\"P.\u00a0Tambah\u00a0User\", supaya menu Setting tetap dapat dibuka."),
                    kMemasukan, ui::Icon::Exclamation);
        return;
    }

    if (rs.recordCount() == 0)
        rs.addNew();
    rs.setValue(1, namaLama ? m_nama.nilai : QVariant(*hnama));
    rs.setValue(2, sandiLama ? m_sandi.nilai : QVariant(*hpassword));
    rs.setValue(3, hakses);
    if (!rs.update()) {
        // Refused: nothing was stored; the boxes and the state stay.
        const data::DbError e = rs.lastError();
        if (e.isKeyViolation())
            ui::message(this, QStringLiteral("Nama user sudah ada"), kMemasukan, ui::Icon::Critical);
        else
            ui::laporGagalData(this, e);
        return;
    }

    if (!rs.requery())
        ui::laporGagalData(this, rs.lastError());
    TampilkanLogin();
    KondisiTelusur();
}

void frmGantiLogin::UBAH_Click()
{
    setKeadaan(Keadaan::Ubah);
    bukaIsian();
    ui::pindahFokus(Text2);
}

void frmGantiLogin::HAPUS_Click()
{
    if (rs.recordCount() == 0 || !rs.hasCurrent())
        return;

    // No lock-out: the accounts that remain must still include one that can
    // sign in and grants right 16. Deleting the only account leaves an empty
    // table, which Setting opens for anyone to make a first account again.
    const std::optional<RingkasanAkun> akun = akunSetelah(rs.value(0), nullptr);
    if (!akun) {
        ui::laporGagalData(this, cn->lastError());
        return;
    }
    if (akun->jumlah > 0 && akun->pengelola == 0) {
        ui::message(this,
                    QStringLiteral("User ini tidak dapat dihapus.\nHarus ada paling sedikit satu user yang mempunyai "
                                   "hak \"P.\u00a0Tambah\u00a0User\", supaya menu Setting tetap dapat dibuka."),
                    QStringLiteral("Menghapus data"), ui::Icon::Exclamation);
        return;
    }

    if (!rs.deleteCurrent()) {
        ui::laporGagalData(this, rs.lastError());
        return;
    }
    if (rs.recordCount() != 0)
        SEBELUM_Click();
    else
        KondisiTabelKosong();
}

void frmGantiLogin::CARI_Click()
{
    const QString jawab = ui::inputBox(this, QStringLiteral("Masukan Nama User"), kMencari, QString());
    if (jawab.isEmpty())
        return;
    auto gagal = [this] {
        ui::message(this, QStringLiteral("Data Tidak Ada"), QStringLiteral("Ganti Password"), ui::Icon::Exclamation);
    };
    const std::optional<QString> kode = SandikanLogin(jawab); // its first nine characters
    if (!kode) {
        gagal();
        return;
    }
    const int asal = rs.position();
    rs.moveFirst();
    if (rs.findValue(QStringLiteral("User"), *kode)) {
        TampilkanLogin();
        return;
    }
    // Not found: the account the boxes show stays the current one, so that
    // ">", UBAH and HAPUS act on what the user sees.
    const bool rusak = !rs.lastError().ok();
    pindahKeBaris(asal);
    if (rusak)
        gagal();
    else
        ui::message(this, QStringLiteral("Data tidak ada"), kMencari, ui::Icon::Information);
}

void frmGantiLogin::KELUAR_Click()
{
    close();
}

// ---------------------------------------------------------------- keyboard

bool frmGantiLogin::Form_KeyUp(int key)
{
    switch (key) {
    case Qt::Key_Home:
        if (!PERTAMA->isEnabled())
            return false;
        PERTAMA_Click();
        return true;
    case Qt::Key_PageUp:
        if (!SEBELUM->isEnabled())
            return false;
        SEBELUM_Click();
        return true;
    case Qt::Key_PageDown:
        if (!SESUDAH->isEnabled())
            return false;
        SESUDAH_Click();
        return true;
    case Qt::Key_End:
        if (!TERAKHIR->isEnabled())
            return false;
        TERAKHIR_Click();
        return true;
    case Qt::Key_F4:
        KELUAR_Click(); // also while KELUAR is disabled
        return true;
    case Qt::Key_F1:
        if (!sedangTelusur()) // BARU would cancel here
            return false;
        BARU_Click();
        return true;
    case Qt::Key_Escape:
        batal(); // whatever the state and the caption of BARU
        return true;
    case Qt::Key_Insert:
        if (!SIMPAN->isEnabled())
            return false;
        SIMPAN_Click();
        return true;
    case Qt::Key_Delete:
        if (!HAPUS->isEnabled())
            return false;
        HAPUS_Click();
        return true;
    case Qt::Key_F2:
        if (!UBAH->isEnabled())
            return false;
        UBAH_Click();
        return true;
    case Qt::Key_F12:
        if (!CARI->isEnabled())
            return false;
        CARI_Click();
        return true;
    default:
        return false;
    }
}

void frmGantiLogin::keyReleaseEvent(QKeyEvent *e)
{
    // Only a release that reached the window itself: a control's keys, which
    // Qt passes on to the window when the control leaves them, are not seen.
    // A held key releases once, at the end.
    const QWidget *f = QApplication::focusWidget();
    const bool dariKontrol = f && f != this && isAncestorOf(f);
    if (dariKontrol || e->isAutoRepeat() || !Form_KeyUp(e->key())) {
        ui::Form::keyReleaseEvent(e);
        return;
    }
    e->accept();
}

void frmGantiLogin::TinggalkanText1()
{
    // A name as shown (a stored one that does not read back shows empty)
    // leaves nothing to check.
    if (Text1->text().size() == PanjangLogin || namaTetap())
        return;
    // The message comes once the focus has settled (a mouse press that moved
    // it is over); the box is emptied when the message is closed, unless it
    // was changed meanwhile.
    const QString isi = Text1->text();
    const quint64 cek = m_cekTinggal;
    QPointer<frmGantiLogin> self(this);
    QTimer::singleShot(0, this, [self, isi, cek] {
        if (!self || self->m_cekTinggal != cek || !self->isVisible() || self->Text1->text() != isi)
            return;
        ui::message(self, kNamaHarus9, QString(), ui::Icon::None);
        if (self && self->Text1->text() == isi)
            self->Text1->clear();
    });
}

void frmGantiLogin::TinggalkanText2()
{
    if (Text2->text().size() != PanjangLogin)
        Text2->clear();
}

void frmGantiLogin::TinggalkanText3()
{
    if (Text3->text() == Text2->text())
        return;
    const QString isi2 = Text2->text();
    const QString isi3 = Text3->text();
    const quint64 cek = m_cekTinggal;
    QPointer<frmGantiLogin> self(this);
    QTimer::singleShot(0, this, [self, isi2, isi3, cek] {
        if (!self || self->m_cekTinggal != cek || !self->isVisible() || self->Text2->text() != isi2
            || self->Text3->text() != isi3)
            return;
        ui::message(self, kPasswordTidakSama, kMemasukan, ui::Icon::Critical);
        if (!self)
            return;
        self->Text2->clear();
        self->Text3->clear();
    });
}

bool frmGantiLogin::eventFilter(QObject *watched, QEvent *event)
{
    const bool kotak = watched == Text1 || watched == Text2 || watched == Text3;

    if (kotak && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        if (tombolEnter(e)) {
            if (watched == Text3) {
                ui::pindahFokus(check(1)); // only when Check1 is enabled
                return true;                // the Enter is discarded
            }
            ui::pindahFokus(watched == Text1 ? static_cast<QWidget *>(Text2) : Text3);
            // The Enter is not discarded: it goes on to the box itself, past
            // the character filter, which would drop it.
            static_cast<QObject *>(watched)->event(event);
            return true;
        }
        // Ctrl with a letter types a control character (Ctrl+C, Ctrl+V,
        // Ctrl+X among them), which the filter discards whatever text the
        // platform gave the key.
        const Qt::KeyboardModifiers m = e->modifiers();
        if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            return true;
        return false;
    }

    if (kotak && event->type() == QEvent::FocusOut) {
        // The leave checks run when the focus goes to another control of this
        // window, not when the window itself loses it (a message box, another
        // window, a menu).
        const auto *fe = static_cast<QFocusEvent *>(event);
        QWidget *baru = QApplication::focusWidget();
        if (fe->reason() != Qt::ActiveWindowFocusReason && fe->reason() != Qt::PopupFocusReason && baru
            && baru != watched && isAncestorOf(baru)) {
            if (watched == Text1)
                TinggalkanText1();
            else if (watched == Text2)
                TinggalkanText2();
            else
                TinggalkanText3();
        }
        return false;
    }

    if (auto *c = qobject_cast<QCheckBox *>(watched); c && std::find(Check.begin(), Check.end(), c) != Check.end()) {
        if (event->type() == QEvent::KeyPress) {
            auto *e = static_cast<QKeyEvent *>(event);
            switch (e->key()) {
            case Qt::Key_Right:
                // Right arrow, key down: along the tops of the columns.
                if (c == check(1))
                    ui::pindahFokus(check(7));
                else if (c == check(7))
                    ui::pindahFokus(check(13));
                return true;
            case Qt::Key_Left:
            case Qt::Key_Up:
            case Qt::Key_Down:
                return true; // the arrows do only what the table says
            default:
                break;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            auto *e = static_cast<QKeyEvent *>(event);
            if (e->key() == Qt::Key_Left) {
                // Left arrow, key up: back along the tops of the columns.
                if (!e->isAutoRepeat()) {
                    if (c == check(7))
                        ui::pindahFokus(check(1));
                    else if (c == check(13))
                        ui::pindahFokus(check(7));
                }
                return true;
            }
        }
    }
    return ui::Form::eventFilter(watched, event);
}

} // namespace access
