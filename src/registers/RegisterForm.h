#pragma once

#include "data/Recordset.h"
#include "ui/Form.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace app {
class CaptionMarquee;
}
namespace data {
class Koneksi;
struct TableLayout;
} // namespace data

namespace registers {

// One box of a register: the column it edits and how the box looks and types.
struct KotakRegister {
    QString nama;         // the box, e.g. "txtPGaji"
    QString kolom;        // the column as statements write it
    QString kolomBaca;    // the column as TampilkanData reads it (empty: as written)
    QString label;        // the caption of the box's label
    double lebar = 1500;  // the box's width, in twips
    bool rataKanan = false;
    bool hanyaAngka = false; // digits and Backspace only (SaringAngka)
};

// Where a register's controls go, in twips. Rows of boxes and the two button
// rows are measured from their container: the frame, or the window when the
// buttons lie outside it.
struct TataLetakRegister {
    double lebarKlien = 6000, tinggiKlien = 4000;
    QRectF frame;

    double kiriLabel = 240, kiriKotak = 1800;
    double atasBaris = 480, jarakBaris = 480, tinggiKotak = 315;
    double geserBayang = 45; // the grey shadow lies this far below and to the right

    bool tombolDalamFrame = false;
    // The navigation row: "<<" may be wider than the other three.
    double kiriNavigasi = 0, atasNavigasi = 0, lebarNavigasi = 600, lebarPertama = 600,
           tinggiNavigasi = 495, jarakNavigasi = 0;
    // The command row: Baru, Simpan, Hapus, Ubah, Exit.
    double kiriPerintah = 0, atasPerintah = 0, lebarPerintah = 1000, tinggiPerintah = 495,
           jarakPerintah = 60;

    // Decorative lines inside the frame (a width or height of 15 draws one rule).
    QList<QRectF> garis;
};

// Everything in which the register windows differ.
struct AnggotaRegister {
    QString caption;        // the window's caption
    QString captionFrame;   // Frame1's caption
    const data::TableLayout *tabel = nullptr;
    QList<KotakRegister> kotak; // the key first, then the further columns in statement order
    QString teksKunciAda;       // a refused insert: the key is taken
    QString teksKunciKosong;    // Ubah with an empty key box
    QString teksKunciTidakAda;  // Ubah of a key that no row has
    QStringList rantaiEnter;    // Enter moves along these: the boxes, then "cmdsimpan"
    QStringList urutanTab;      // every control that can take the focus, and Frame1
    TataLetakRegister letak;
};

// The record-editing window of the small registers: one table, one record at
// a time in a column of boxes, four navigation buttons and five commands. The
// state lives in the controls only: the enabled flags and the caption of
// cmdbaru.
class RegisterForm : public ui::Form
{
    Q_OBJECT
public:
    enum class Kondisi { HanyaTampilkan, RecordKosong, BatalIsi };

    RegisterForm(AnggotaRegister anggota, QWidget *owner = nullptr);
    ~RegisterForm() override;

    bool Form_Load() override;

    void KondisiRecordKosong();
    void TampilkanData();

    void cmdpertama_Click();
    void cmdsebelum_Click();
    void cmdsesudah_Click();
    void cmdterakhir_Click();
    void cmdbaru_Click();
    void cmdsimpan_Click();
    void cmdubah_Click();
    void cmdhapus_Click();
    void cmdexit_Click();

    // The state as the controls show it.
    Kondisi kondisi() const;

    const AnggotaRegister &anggota() const { return m_anggota; }
    QLineEdit *kotak(const QString &nama) const;
    QLineEdit *kotakKunci() const { return m_kotak.value(0); }
    QGroupBox *frame() const { return Frame1; }
    data::Koneksi *koneksi() const { return cn.get(); }
    const data::Recordset &recordset() const { return rs; }
    app::CaptionMarquee *marquee() const { return m_marquee; }

protected:

private:
    // Sets every button as the state wants it.
    void setelKondisi(Kondisi k);
    void bangunKontrol();
    void aturUrutanTab();
    void fokusAwal();
    QStringList isiKotak() const;

    AnggotaRegister m_anggota;

    std::unique_ptr<data::Koneksi> cn;
    data::Recordset rs;

    QGroupBox *Frame1 = nullptr;
    QList<QLineEdit *> m_kotak;
    QPushButton *cmdpertama = nullptr;
    QPushButton *cmdsebelum = nullptr;
    QPushButton *cmdsesudah = nullptr;
    QPushButton *cmdterakhir = nullptr;
    QPushButton *cmdbaru = nullptr;
    QPushButton *cmdsimpan = nullptr;
    QPushButton *cmdhapus = nullptr;
    QPushButton *cmdubah = nullptr;
    QPushButton *cmdexit = nullptr;
    app::CaptionMarquee *m_marquee = nullptr;
};

} // namespace registers
