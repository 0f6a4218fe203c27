#pragma once

#include "data/Koneksi.h"
#include "data/ModelKueri.h"
#include "data/Perintah.h"
#include "data/Recordset.h"
#include "ui/Form.h"
#include "ui/GridPencarian.h"
#include "ui/KotakTanggal.h"

#include <QDate>
#include <QModelIndex>

#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace app {
class CaptionMarquee;
}

namespace registers {

// The employee register: table DataPegawai on three tabs. "Entry Dt Pegawai"
// enters a new employee, helped by a lookup grid over the positions;
// "Lihat DtPegawai" lists the employees and narrows the list by name or
// number; "Update Dt Pegawai" loads one employee by number and changes or
// deletes it.
//
// Each grid keeps its own result: the position lookup, the employee list and
// the number list are query models of their own, read lazily, so the window
// opens at once on a large register.
class frmDataPeg : public ui::Form
{
    Q_OBJECT
public:
    // The entry tab's states, as its buttons show them.
    enum class Kondisi { HanyaTampilkan, RecordKosong, BatalIsi };

    explicit frmDataPeg(QWidget *owner = nullptr);
    ~frmDataPeg() override;

    bool Form_Load() override;

    // The date the picker starts at on every load.
    static QDate tanggalAwal() { return QDate(2004, 6, 18); }

    QTabWidget *SSTab1 = nullptr;

    // "Entry Dt Pegawai".
    QFrame *Frame1 = nullptr;
    QLineEdit *txtNoInduk = nullptr;
    QLabel *lblPetunjuk = nullptr; // "00/00/000/A"
    QLineEdit *txtNama = nullptr;
    QLineEdit *txtJabatan = nullptr;
    QLineEdit *txtPeringkat = nullptr;
    QComboBox *cboAgama = nullptr;
    QComboBox *cboJKelamin = nullptr;
    ui::KotakTanggal *DTPicker1 = nullptr;
    QGroupBox *Frame2 = nullptr; // "Status"
    QRadioButton *OptiSingle = nullptr;
    QRadioButton *OptKawin = nullptr;
    QLabel *lblJumlahAnak = nullptr;
    QLineEdit *TxtJumlahAnak = nullptr;
    QLineEdit *txtStatus = nullptr; // hidden: "Single" or "Kawin"
    QLabel *lblDataGrid2 = nullptr; // the lookup grid's caption
    ui::GridPencarian *DataGrid2 = nullptr;
    QPushButton *cmdbaru = nullptr;
    QPushButton *cmdsimpan = nullptr;
    QPushButton *cmdexit = nullptr;

    // "Lihat DtPegawai".
    QFrame *Frame3 = nullptr;
    QGroupBox *Frame5 = nullptr; // "Pencarian"
    QLineEdit *txtCari = nullptr;
    QPushButton *cmdCari = nullptr;
    QLineEdit *txtReg = nullptr;
    QPushButton *cmdReg = nullptr;
    ui::GridPencarian *DG = nullptr;

    // "Update Dt Pegawai".
    QFrame *Frame4 = nullptr;
    QComboBox *CK = nullptr; // the employee numbers
    QLineEdit *Text1 = nullptr; // Nama
    QLineEdit *Text3 = nullptr; // Jabatan
    QLineEdit *Text4 = nullptr; // Peringkat
    QComboBox *Combo1 = nullptr; // Agama
    QComboBox *Combo2 = nullptr; // JKelamin
    QComboBox *Combo3 = nullptr; // Status
    QLineEdit *Text6 = nullptr; // Anak
    QLineEdit *Text5 = nullptr; // TglMasuk
    QLineEdit *Text7 = nullptr; // the backdrop of Ubah and Hapus
    QPushButton *cmdubah = nullptr;
    QPushButton *cmdhapus = nullptr;

    // The state of the entry tab as its buttons show it.
    Kondisi kondisi() const;
    // The entry date as it is stored: the picker's date in ISO form
    // (yyyy-MM-dd), the same day under every regional setting.
    QString tanggalMasuk() const;
    // The update tab's eight boxes, in column order (Nama to TglMasuk).
    QStringList isiUbah() const;

    data::ModelKueri *modelJabatan() const { return m_jabatan.get(); }
    data::ModelKueri *modelPegawai() const { return m_pegawai.get(); }
    data::ModelKueri *modelNomor() const { return m_nomor.get(); }
    data::Koneksi *koneksi() const { return cn.get(); }
    app::CaptionMarquee *marquee() const { return m_marquee; }

    // The named procedures.
    void KondisiRecordKosong();
    void Bersihkan();

    // Entry tab.
    void cmdbaru_Click();
    void cmdsimpan_Click();
    void cmdexit_Click();
    void txtJabatan_KeyUp();
    void txtPeringkat_KeyUp();
    void DataGrid2_Click(const QModelIndex &index);
    void OptiSingle_Click();
    void OptKawin_Click();
    void SSTab1_Click();

    // Browse and update tabs.
    void txtCari_KeyUp();
    void txtReg_KeyUp();
    void cmdCari_Click();
    void cmdReg_Click();
    void CK_Click();
    void CK_DblClick();
    void cmdubah_Click();
    void cmdhapus_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bangunEntry(QWidget *tab);
    void bangunLihat(QWidget *tab);
    void bangunUbah(QWidget *tab);
    void aturUrutanTab();
    void setelKondisi(Kondisi k);
    bool txtNoInduk_KeyPress(QKeyEvent *e);
    void cariJabatan(const QString &kolom, const QString &teks);
    bool tampilkanPegawai(const data::Perintah &perintah);
    void aturLebarKolomDG();
    bool isiNomor();
    void laporGagal(const data::DbError &e);

    // The connection goes first, so that it goes last: everything below is
    // built on it.
    std::unique_ptr<data::Koneksi> cn;
    data::Recordset rs;                            // the employee the last pick from CK found
    std::unique_ptr<data::ModelKueri> m_jabatan;   // the position lookup (DataGrid2)
    std::unique_ptr<data::ModelKueri> m_pegawai;   // the employee list (DG)
    std::unique_ptr<data::ModelKueri> m_nomor;     // the employee numbers (CK)
    std::optional<data::Perintah> m_cariJabatan;   // the lookup's last statement

    // The number whose values the last pick loaded into the update tab's
    // boxes; empty once the boxes have been emptied since.
    QString m_nomorDimuat;
    bool m_adaDimuat = false;

    app::CaptionMarquee *m_marquee = nullptr;
};

} // namespace registers
