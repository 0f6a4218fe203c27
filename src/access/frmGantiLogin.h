#pragma once

#include "access/GerbangSetting.h"
#include "access/HakAkses.h"
#include "data/Recordset.h"
#include "ui/Form.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class CaptionMarquee;
}
namespace data {
class Koneksi;
}

namespace access {

// The account editor: the accounts of `login` one at a time, the user name,
// the password twice and the seventeen rights, decoded from the stored
// credential codes and rights string. Ten buttons move it between five states;
// the state is one value of the window, from which the buttons take their
// enabled flags and captions, and which the buttons and keys read.
class frmGantiLogin : public ui::Form
{
    Q_OBJECT
public:
    enum class Keadaan {
        TelusurAwal, // browse, as opened: captions "BARU" and "UBAH"
        Telusur,     // browse after KondisiTelusur: "&BARU" and "&UBAH"
        LoginBaru,   // a new account
        TabelKosong, // the table holds no account
        Ubah,        // the shown account is being changed
    };

    explicit frmGantiLogin(QWidget *owner = nullptr);
    ~frmGantiLogin() override;

    bool Form_Load() override;

    void TampilkanLogin();
    void KunciIsian();
    void KondisiTabelKosong();
    void KondisiLoginBaru();
    void KondisiTelusur();

    void PERTAMA_Click();
    void SEBELUM_Click();
    void SESUDAH_Click();
    void TERAKHIR_Click();
    void BARU_Click();
    void SIMPAN_Click();
    void UBAH_Click();
    void HAPUS_Click();
    void CARI_Click();
    void KELUAR_Click();

    // The window's shortcut keys: one key release that reached the window
    // itself. Returns whether a key acted.
    bool Form_KeyUp(int key);

    Keadaan keadaan() const { return m_keadaan; }

    // What a box shows of a stored code, and the column's value as stored,
    // which a save writes back unchanged while the box still shows `tampil`.
    struct IsianTersimpan {
        QString tampil;            // the text shown (empty for a code that does not read back)
        QVariant nilai;            // invalid: nothing to keep (no row, or a Null or empty column)
        bool tidakTerbaca = false; // a code that does not read back: the box is marked
    };

    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    std::array<QCheckBox *, JumlahHak> Check{}; // Check[0] is Check1
    QCheckBox *check(int nomor) const { return Check[size_t(nomor - 1)]; }
    QFrame *Frame1 = nullptr;    // the rights
    QGroupBox *Frame2 = nullptr; // the buttons
    QGroupBox *Frame3 = nullptr; // the legend of the shortcut keys
    QPushButton *PERTAMA = nullptr;
    QPushButton *SEBELUM = nullptr;
    QPushButton *SESUDAH = nullptr;
    QPushButton *TERAKHIR = nullptr;
    QPushButton *CARI = nullptr;
    QPushButton *HAPUS = nullptr;
    QPushButton *BARU = nullptr;
    QPushButton *SIMPAN = nullptr;
    QPushButton *UBAH = nullptr;
    QPushButton *KELUAR = nullptr;

    const data::Recordset &recordset() const { return rs; }
    app::CaptionMarquee *marquee() const { return m_marquee; }

protected:
    void Form_Activate() override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bangunIsian();
    void bangunHak();
    void bangunTombol();
    void bangunLegenda();
    void aturKeyboard();
    void aturUrutanTab();

    void batal();                       // the cancel of BARU and Esc
    void bukaIsian();                   // unlocks the boxes, enables every check box
    void kosongkanIsian(bool hak16);    // empties the boxes, clears the ticks (Check16 as told)
    // Enters state `k`: every button's enabled flag and the captions of BARU
    // and UBAH follow from it (the boxes and ticks are the procedures' part).
    void setKeadaan(Keadaan k);
    bool sedangTelusur() const { return m_keadaan == Keadaan::TelusurAwal || m_keadaan == Keadaan::Telusur; }
    DaftarHak centang() const;

    // The leave checks of the three boxes. Those of Text1 and Text3 show
    // their message once the focus has settled; SIMPAN makes the same checks
    // itself and drops the ones still waiting (batalkanCekTinggal).
    void TinggalkanText1();
    void TinggalkanText2();
    void TinggalkanText3();
    void batalkanCekTinggal() { ++m_cekTinggal; }
    // SIMPAN's checks of the three boxes before anything is written; false
    // when one refused (it has said why).
    bool isianSah();

    // The accounts as they would be if the row with id `kecuali` (invalid:
    // none) were gone and `baru` (null: none) were added; nothing when the
    // table cannot be read.
    struct AkunTersimpan {
        QString user, sandi, hakses;
    };
    std::optional<RingkasanAkun> akunSetelah(const QVariant &kecuali, const AkunTersimpan *baru);

    // Whether Text1, or Text2 and Text3, still show what TampilkanLogin put
    // in them from a stored code (which the save then keeps).
    bool namaTetap() const;
    bool sandiTetap() const;
    void tandaiIsian(); // marks the boxes whose stored code does not read back
    void pindahKeBaris(int posisi);

    std::unique_ptr<data::Koneksi> cn; // before rs: it must outlive it
    data::Recordset rs;
    QString snama;
    QString spassword;
    std::optional<QString> hnama;
    std::optional<QString> hpassword;
    QString hakses;
    IsianTersimpan m_nama;
    IsianTersimpan m_sandi;
    Keadaan m_keadaan = Keadaan::TelusurAwal;
    quint64 m_cekTinggal = 0; // leave checks waiting from before count no more once this changes
    app::CaptionMarquee *m_marquee = nullptr;
};

} // namespace access
