#pragma once

#include "data/Koneksi.h"
#include "data/ModelKueri.h"
#include "data/Perintah.h"
#include "data/Recordset.h"
#include "ui/Form.h"
#include "ui/GridPencarian.h"

#include <QList>
#include <QModelIndex>

#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class CaptionMarquee;
}

namespace payroll {

// The payroll-entry window: finds an employee in the search grid, fetches the
// base salary, the allowances and the personal data (Proses), recomputes the
// sums on every change of an amount box, and stores one row of Gaji_Pegawai.
class frmTransaksi : public ui::Form
{
    Q_OBJECT
public:
    explicit frmTransaksi(QWidget *owner = nullptr);
    ~frmTransaksi() override;

    bool Form_Load() override;

    // Search block and grid.
    QLineEdit *txtNama = nullptr;
    QLineEdit *txtNoInduk = nullptr;
    QPushButton *cbtnProses = nullptr;
    QLabel *lblPencarian = nullptr; // the grid's caption
    ui::GridPencarian *DataGrid2 = nullptr;

    // Income.
    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtGajiDasar = nullptr;
    QLineEdit *txtIGDasar = nullptr;
    QLineEdit *txtIPensiunan = nullptr;
    QLineEdit *txtJumlahGaji = nullptr;

    // Allowances.
    QGroupBox *Frame3 = nullptr;
    QLineEdit *txtTRumah = nullptr;
    QLineEdit *txtTTransport = nullptr;
    QLineEdit *txtTJabatan = nullptr;
    QLineEdit *txtBahanPokok = nullptr;
    QLineEdit *txtWiduan = nullptr;
    QLineEdit *txtPremi = nullptr;
    QLineEdit *txtJmlTunjangan = nullptr;

    // Deductions.
    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtDinas = nullptr;
    QLineEdit *txtZakat = nullptr;
    QLineEdit *txtQurban = nullptr;
    QLineEdit *txtBtn = nullptr;
    QLineEdit *txtBRI = nullptr;
    QLineEdit *txtSP = nullptr;
    QLineEdit *txtDWanita = nullptr;
    QLineEdit *txtKoperasi = nullptr;
    QLineEdit *txtLainlain = nullptr;
    QLineEdit *txtJmlPotongan = nullptr;

    QLineEdit *txtTotalGaji = nullptr;

    QPushButton *cmdbaru = nullptr;
    QPushButton *cmdsimpan = nullptr;
    QPushButton *cmdexit = nullptr;

    QComboBox *Combo1 = nullptr; // work-unit codes
    QLineEdit *Text1 = nullptr;  // the picked unit's name
    QComboBox *Combo2 = nullptr; // region codes
    QLineEdit *Text2 = nullptr;  // the picked region's name

    // Hidden working values.
    QLineEdit *txtTglKeluar = nullptr; // the payroll date, "m/dd/yy"
    QLineEdit *txtTglMasuk = nullptr;  // the employee's entry date
    QLineEdit *Text9 = nullptr;        // marital status
    QLineEdit *Text10 = nullptr;       // number of children
    QLineEdit *Text13 = nullptr;       // year difference
    QLineEdit *Text14 = nullptr;       // month difference
    QPushButton *Command1 = nullptr;   // hidden: the long-service rule alone
    QPushButton *Command3 = nullptr;   // below the design height: the staple-food rule alone

    // The twenty-two amount boxes in the column order of Gaji_Pegawai.
    QList<QLineEdit *> kotakJumlah() const;
    // The nine deduction boxes in the order they are added.
    QList<QLineEdit *> kotakPotongan() const;

    data::ModelKueri *modelPencarian() const { return m_pencarian.get(); }
    app::CaptionMarquee *marquee() const { return m_marquee; }
    // The employee number the last complete Proses computed (empty after a
    // Proses that stopped early) and that employee's name; Simpan stores only
    // that number's row, with that name.
    QString nomorDiproses() const { return m_nomorDiproses; }
    QString namaDiproses() const { return m_namaDiproses; }

    // Event handlers.
    void txtNama_KeyUp();
    void txtNoInduk_KeyUp();
    void DataGrid2_Click(const QModelIndex &index);
    void cbtnProses_Click();
    void Combo1_Click();
    void Combo2_Click();
    void cmdsimpan_Click();
    void cmdexit_Click();
    void cmdbaru_Click() {}
    void Command1_Click() { HitungWiduan(); }
    void Command3_Click() { HitungBahanPokok(); }

    // The payroll rules on the window's boxes.
    void HitungGaji();
    void HitungBahanPokok();
    // False when a date cannot be read (nothing is written then).
    bool HitungWiduan();
    void HitungTunjangan();
    void HitungPotongan();
    void HitungTotalGaji();

private:
    void bangunTampilan();
    void cari(const data::Perintah &perintah);
    void kosongkanHasilProses();
    void dataKosong();
    void laporGagal(const data::DbError &e);
    void tampilkanNama(QComboBox *combo, const QString &tabel, const QString &kolomKunci, const QString &kolomNama,
                       QLineEdit *tujuan);

    // The connection goes last: everything built on it is declared after it.
    std::unique_ptr<data::Koneksi> cn;
    data::Recordset rs;  // the working recordset: Proses's and the lists' lookups
    data::Recordset rs1; // Q2 for the processed number
    data::Recordset rs2; // the employee's row, for the entry date
    data::Recordset rsLoad;
    data::Recordset rsLoad1;
    std::unique_ptr<data::ModelKueri> m_pencarian; // the grid's own search result
    std::optional<data::Perintah> m_cariTerakhir;

    app::CaptionMarquee *m_marquee = nullptr;
    QString m_nomorDiproses;
    QString m_namaDiproses;
};

} // namespace payroll
