/*
 * Builds and runs a one-table register window from an AnggotaRegister description, which supplies
 * the layout, one labelled box per column, the divider lines and the buttons. Form_Load opens the
 * connection and a recordset over the whole table, then shows the first row, or the empty-record
 * state when the table has no rows. The navigation buttons move that recordset and copy its
 * current row into the boxes, while Baru, Simpan, Ubah and Hapus insert, update and delete rows.
 * The state lives in the buttons themselves: setelKondisi writes it and kondisi reads it back.
 */
#include "registers/RegisterForm.h"

#include "app/CaptionMarquee.h"
#include "data/Koneksi.h"
#include "data/Perintah.h"
#include "data/Tabel.h"
#include "ui/Dialogs.h"
#include "ui/Gaya.h"
#include "ui/PapanKetik.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <limits>
#include <QPainter>
#include <QPushButton>

namespace registers {
namespace {

const QString kPerhatian = QStringLiteral("Perhatian");

QFont hurufFrame()
{
    QFont f(QStringLiteral("Monotype Corsiva"));
    f.setPointSizeF(14.25);
    f.setItalic(true);
    f.setWeight(QFont::Normal);
    return f;
}

} // namespace

// The description is kept whole because the boxes, the tab order and every later save or update
// read from it.
RegisterForm::RegisterForm(AnggotaRegister anggota, QWidget *owner) : ui::Form(owner), m_anggota(std::move(anggota))
{
    setLatarGambar(true);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(m_anggota.caption);
    setFont(ui::hurufKontrol());
    bangunKontrol();
    aturUrutanTab();

    // The size is fixed only after the controls exist, and centring comes after that, so it works
    // on the final size.
    const TataLetakRegister &l = m_anggota.letak;
    setFixedSize(ui::twSize(l.lebarKlien, l.tinggiKlien));
    centerOnScreen();
}

RegisterForm::~RegisterForm() = default;

void RegisterForm::bangunKontrol()
{
    const TataLetakRegister &l = m_anggota.letak;

    Frame1 = new QGroupBox(m_anggota.captionFrame, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(hurufFrame());
    Frame1->setAutoFillBackground(true);
    ui::warnai(Frame1, QPalette::Window, QColor(255, 255, 128));
    ui::letakkan(Frame1, l.frame.x(), l.frame.y(), l.frame.width(), l.frame.height());

    // The boxes, one line each: the label, the grey shadow, then the box on top of it.
    for (int i = 0; i < m_anggota.kotak.size(); ++i) {
        const KotakRegister &k = m_anggota.kotak.at(i);
        // Each line sits jarakBaris below the last: with atasBaris 360 and jarakBaris 420, the
        // third box (i = 2) starts at 1200 twips.
        const double atas = l.atasBaris + i * l.jarakBaris;

        auto *label = new QLabel(k.label, Frame1);
        // The label and shadow names drop the first three characters of the box name, so a box
        // named txtKode gives lblKode and bayangKode.
        label->setObjectName(QStringLiteral("lbl") + k.nama.mid(3));
        label->setFont(ui::hurufKontrol(true));
        label->adjustSize();
        // The label keeps its natural size and is centred on the box height: a 17-pixel label
        // beside a 23-pixel box sits 3 pixels below the box top.
        label->move(ui::tw(l.kiriLabel), ui::tw(atas) + (ui::tw(l.tinggiKotak) - label->height()) / 2);

        auto *bayang = new QLabel(Frame1);
        bayang->setObjectName(QStringLiteral("bayang") + k.nama.mid(3));
        bayang->setAutoFillBackground(true);
        ui::warnai(bayang, QPalette::Window, QColor(128, 128, 128));
        // The shadow is made before the box, so the box, a later sibling, covers it except for the
        // geserBayang offset to the right and down.
        ui::letakkan(bayang, l.kiriKotak + l.geserBayang, atas + l.geserBayang, k.lebar, l.tinggiKotak);

        auto *box = new QLineEdit(Frame1);
        box->setMaxLength(std::numeric_limits<int>::max()); // no length limit of its own
        box->setObjectName(k.nama);
        box->setFont(ui::hurufKontrol());
        box->setAlignment((k.rataKanan ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        ui::letakkan(box, l.kiriKotak, atas, k.lebar, l.tinggiKotak);
        // m_kotak keeps the order of the description, and TampilkanData, isiKotak, cmdsimpan_Click
        // and cmdubah_Click all depend on that to match each box to its column by index.
        m_kotak << box;
    }

    for (int i = 0; i < l.garis.size(); ++i) {
        const QRectF &g = l.garis.at(i);
        auto *line = new QFrame(Frame1);
        line->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        // A line narrower than it is tall is drawn vertical, and any other line horizontal.
        line->setFrameShape(g.width() < g.height() ? QFrame::VLine : QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(1);
        ui::warnai(line, QPalette::WindowText, QColor(0, 0, 128));
        ui::letakkan(line, g.x(), g.y(), g.width(), g.height());
    }

    // The buttons go either into the frame or onto the window, as the layout says, and their
    // coordinates are taken in that parent.
    QWidget *tempatTombol = l.tombolDalamFrame ? static_cast<QWidget *>(Frame1) : this;
    auto tombol = [&](const char *nama, const QString &caption) {
        auto *b = new QPushButton(caption, tempatTombol);
        b->setObjectName(QLatin1String(nama));
        b->setFont(ui::hurufKontrol());
        // Enter on a focused button presses it, as Space does.
        b->setAutoDefault(true);
        return b;
    };

    cmdpertama = tombol("cmdpertama", QStringLiteral("<<"));
    cmdsebelum = tombol("cmdsebelum", QStringLiteral("<"));
    cmdsesudah = tombol("cmdsesudah", QStringLiteral(">"));
    cmdterakhir = tombol("cmdterakhir", QStringLiteral(">>"));
    // Each button starts after the previous one's width plus the gap: with kiriNavigasi 120,
    // lebarPertama 600, lebarNavigasi 480 and jarakNavigasi 60, the four buttons start at 120,
    // 780, 1320 and 1860.
    double kiri = l.kiriNavigasi;
    for (QPushButton *b : {cmdpertama, cmdsebelum, cmdsesudah, cmdterakhir}) {
        const double lebar = b == cmdpertama ? l.lebarPertama : l.lebarNavigasi;
        ui::letakkan(b, kiri, l.atasNavigasi, lebar, l.tinggiNavigasi);
        kiri += lebar + l.jarakNavigasi;
    }

    cmdbaru = tombol("cmdbaru", QStringLiteral("Baru"));
    cmdsimpan = tombol("cmdsimpan", QStringLiteral("Simpan"));
    cmdhapus = tombol("cmdhapus", QStringLiteral("Hapus"));
    cmdubah = tombol("cmdubah", QStringLiteral("Ubah"));
    cmdexit = tombol("cmdexit", QStringLiteral("Exit"));
    kiri = l.kiriPerintah;
    for (QPushButton *b : {cmdbaru, cmdsimpan, cmdhapus, cmdubah, cmdexit}) {
        ui::letakkan(b, kiri, l.atasPerintah, l.lebarPerintah, l.tinggiPerintah);
        kiri += l.lebarPerintah + l.jarakPerintah;
    }
    cmdsimpan->setEnabled(false);

    connect(cmdpertama, &QPushButton::clicked, this, &RegisterForm::cmdpertama_Click);
    connect(cmdsebelum, &QPushButton::clicked, this, &RegisterForm::cmdsebelum_Click);
    connect(cmdsesudah, &QPushButton::clicked, this, &RegisterForm::cmdsesudah_Click);
    connect(cmdterakhir, &QPushButton::clicked, this, &RegisterForm::cmdterakhir_Click);
    connect(cmdbaru, &QPushButton::clicked, this, &RegisterForm::cmdbaru_Click);
    connect(cmdsimpan, &QPushButton::clicked, this, &RegisterForm::cmdsimpan_Click);
    connect(cmdhapus, &QPushButton::clicked, this, &RegisterForm::cmdhapus_Click);
    connect(cmdubah, &QPushButton::clicked, this, &RegisterForm::cmdubah_Click);
    connect(cmdexit, &QPushButton::clicked, this, &RegisterForm::cmdexit_Click);

    // The Enter chain first, then the digit filter.
    for (int i = 0; i + 1 < m_anggota.rantaiEnter.size(); ++i) {
        // Names are looked up among all descendants. A name that has no widget drops both links it
        // would be part of, and the rest of the chain is unaffected.
        QWidget *dari = findChild<QWidget *>(m_anggota.rantaiEnter.at(i));
        QWidget *ke = findChild<QWidget *>(m_anggota.rantaiEnter.at(i + 1));
        if (dari && ke)
            ui::aturEnter(dari, ke);
    }
    for (int i = 0; i < m_kotak.size(); ++i) {
        if (m_anggota.kotak.at(i).hanyaAngka)
            ui::aturSaringAngka(m_kotak.at(i));
    }
}

void RegisterForm::aturUrutanTab()
{
    QWidget *sebelum = nullptr;
    // Widgets are linked in the listed order. A name that is missing, or whose widget takes no
    // focus, is skipped, and the chain continues from the last widget that was linked.
    for (const QString &nama : m_anggota.urutanTab) {
        QWidget *w = findChild<QWidget *>(nama);
        if (!w || w->focusPolicy() == Qt::NoFocus)
            continue; // the frame and the labels take no focus
        if (sebelum)
            QWidget::setTabOrder(sebelum, w);
        sebelum = w;
    }
}

// The window opens with the focus on the first control of the tab order that
// can take it.
void RegisterForm::fokusAwal()
{
    for (const QString &nama : m_anggota.urutanTab) {
        QWidget *w = findChild<QWidget *>(nama);
        // The check uses isHidden rather than isVisible because no child counts as visible before
        // the window is shown; disabled buttons, such as Simpan while browsing, are passed over.
        if (w && w->isEnabled() && !w->isHidden() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Returns false when the connection cannot be opened, or when the table cannot be read, in which
// case the read failure is reported with the database path first.
bool RegisterForm::Form_Load()
{
    cn = bukaKoneksi();
    if (!cn)
        return false;
    if (!rs.open(*cn, data::Perintah(QStringLiteral("select * from %1").arg(m_anggota.tabel->nama)), m_anggota.tabel)) {
        ui::laporGagalBaca(this, cn->path(), rs.lastError());
        return false;
    }
    if (rs.recordCount() != 0) {
        rs.moveFirst();
        TampilkanData();
        setelKondisi(Kondisi::HanyaTampilkan);
    } else {
        KondisiRecordKosong();
    }
    // Focus is placed only after the state is set, because the state decides which buttons are
    // enabled and so which control can receive it.
    fokusAwal();
    m_marquee = new app::CaptionMarquee(this, {Frame1});
    return true;
}

// The states differ only in their buttons. HanyaTampilkan disables Simpan and enables navigation,
// Ubah and Hapus. The other two states reverse all of that, and only RecordKosong changes the Baru
// caption to Batal.
void RegisterForm::setelKondisi(Kondisi k)
{
    const bool jelajah = k == Kondisi::HanyaTampilkan;
    cmdsimpan->setEnabled(!jelajah);
    cmdbaru->setText(k == Kondisi::RecordKosong ? QStringLiteral("Batal") : QStringLiteral("Baru"));
    for (QPushButton *b : {cmdpertama, cmdsebelum, cmdsesudah, cmdterakhir, cmdubah, cmdhapus})
        b->setEnabled(jelajah);
}

// Reads back what setelKondisi wrote: a disabled Simpan means browsing; otherwise the Batal
// caption tells RecordKosong apart from BatalIsi.
RegisterForm::Kondisi RegisterForm::kondisi() const
{
    if (!cmdsimpan->isEnabled())
        return Kondisi::HanyaTampilkan;
    return cmdbaru->text() == QLatin1String("Batal") ? Kondisi::RecordKosong : Kondisi::BatalIsi;
}

QLineEdit *RegisterForm::kotak(const QString &nama) const
{
    for (QLineEdit *k : m_kotak)
        if (k->objectName() == nama)
            return k;
    return nullptr;
}

QStringList RegisterForm::isiKotak() const
{
    QStringList isi;
    for (QLineEdit *k : m_kotak)
        isi << k->text();
    return isi;
}

void RegisterForm::KondisiRecordKosong()
{
    setelKondisi(Kondisi::RecordKosong);
    for (QLineEdit *k : m_kotak)
        k->setText(QString());
}

// Does nothing when there is no current row; otherwise each box gets its kolomBaca column if one
// is given, and its saved column if not.
void RegisterForm::TampilkanData()
{
    if (!rs.hasCurrent())
        return;
    for (int i = 0; i < m_kotak.size(); ++i) {
        const KotakRegister &k = m_anggota.kotak.at(i);
        // A Null column reads as the empty text.
        m_kotak.at(i)->setText(rs.text(k.kolomBaca.isEmpty() ? k.kolom : k.kolomBaca));
    }
}

void RegisterForm::cmdpertama_Click()
{
    rs.moveFirst();
    TampilkanData();
}

// At the first row, movePrevious lands before it and moveNext brings it back, so the first row
// stays on screen.
void RegisterForm::cmdsebelum_Click()
{
    rs.movePrevious();
    if (rs.bof())
        rs.moveNext();
    TampilkanData();
}

void RegisterForm::cmdsesudah_Click()
{
    rs.moveNext();
    if (rs.eof())
        rs.movePrevious();
    TampilkanData();
}

void RegisterForm::cmdterakhir_Click()
{
    rs.moveLast();
    TampilkanData();
}

// The caption decides what happens. Baru empties the boxes and focuses the key box. Batal empties
// them and sets BatalIsi, which keeps Simpan enabled but shows Baru again.
void RegisterForm::cmdbaru_Click()
{
    const QString caption = cmdbaru->text();
    if (caption == QLatin1String("Baru")) {
        KondisiRecordKosong();
        kotakKunci()->setFocus(Qt::OtherFocusReason);
    } else if (caption == QLatin1String("Batal")) {
        KondisiRecordKosong();
        setelKondisi(Kondisi::BatalIsi);
    }
}

void RegisterForm::cmdsimpan_Click()
{
    // Only the empty text is empty: blanks are a value.
    for (QLineEdit *k : m_kotak) {
        if (k->text().isEmpty()) {
            ui::message(this, QStringLiteral("Data Harus Diisi semua"), kPerhatian, ui::Icon::Information);
            return;
        }
    }

    const ui::Answer jawab = ui::message(this, QStringLiteral("Data Yang Anda Isi Akan Disimpan ?"), kPerhatian,
                                         ui::Icon::Question, ui::Buttons::OkCancel);
    if (jawab == ui::Answer::Ok) {
        QStringList kolom;
        QVariantList nilai;
        const QStringList isi = isiKotak();
        for (int i = 0; i < m_kotak.size(); ++i) {
            kolom << m_anggota.kotak.at(i).kolom;
            nilai << isi.at(i);
        }
        const data::DbError e = cn->execute(data::sisip(m_anggota.tabel->nama, kolom, nilai));
        // On a duplicate key only the key box is emptied, and the other boxes keep their text for
        // another try.
        if (e.isKeyViolation()) {
            ui::message(this, m_anggota.teksKunciAda, QStringLiteral("Kesalahan Input Data"), ui::Icon::Critical);
            kotakKunci()->setText(QString());
            kotakKunci()->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!e.ok()) {
            ui::laporGagalData(this, e);
            return;
        }
        rs.requery();
    }
    // Both a successful insert and a cancelled question reach this point, and both end with empty
    // boxes and the focus on the key box.
    KondisiRecordKosong();
    kotakKunci()->setFocus(Qt::OtherFocusReason);
}

void RegisterForm::cmdubah_Click()
{
    const QString kunci = kotakKunci()->text();
    if (kunci.isEmpty()) {
        ui::message(this, m_anggota.teksKunciKosong, kPerhatian, ui::Icon::Information);
        return;
    }
    QStringList kolom;
    QVariantList nilai;
    const QStringList isi = isiKotak();
    // The loop starts at 1 because the first box's column is the one matched against the key, so
    // every other column is updated and that one is not.
    for (int i = 1; i < m_kotak.size(); ++i) {
        kolom << m_anggota.kotak.at(i).kolom;
        nilai << isi.at(i);
    }
    const data::DbError e =
        cn->execute(data::ubah(m_anggota.tabel->nama, kolom, nilai, m_anggota.kotak.at(0).kolom, kunci));
    if (!e.ok()) {
        ui::laporGagalData(this, e);
        return;
    }
    // No error but no changed row means that no row has that key; in that case the boxes keep
    // their text.
    if (cn->rowsAffected() == 0) {
        ui::message(this, m_anggota.teksKunciTidakAda, kPerhatian, ui::Icon::Information);
        return;
    }
    KondisiRecordKosong();
}

void RegisterForm::cmdhapus_Click()
{
    if (rs.recordCount() == 0)
        return;
    if (!rs.deleteCurrent()) {
        ui::laporGagalData(this, rs.lastError());
        return;
    }
    // With rows left, cmdsebelum_Click picks the row to show and never goes before the first; with
    // no rows left, the form turns to the empty-record state.
    if (rs.recordCount() != 0)
        cmdsebelum_Click();
    else
        KondisiRecordKosong();
}

void RegisterForm::cmdexit_Click()
{
    close();
}

} // namespace registers
