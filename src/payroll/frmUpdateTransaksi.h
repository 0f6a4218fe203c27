#pragma once

#include "data/Koneksi.h"
#include "data/ModelKueri.h"
#include "data/Perintah.h"
#include "data/Recordset.h"
#include "ui/Form.h"
#include "ui/GridPencarian.h"

#include <QModelIndex>

#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class CaptionMarquee;
}

namespace payroll {

// The payroll lookup and deletion window: finds payroll rows by the start of
// a name or a number, shows the four sums of a number's first row (Proses),
// recomputes the total on every change of the three sums, and deletes every
// payroll row of one number (Hapus). Nothing shown or typed here is stored.
class frmUpdateTransaksi : public ui::Form
{
    Q_OBJECT
public:
    explicit frmUpdateTransaksi(QWidget *owner = nullptr);
    ~frmUpdateTransaksi() override;

    bool Form_Load() override;

    // Search block and grid.
    QLineEdit *txtNama = nullptr;
    QLineEdit *txtNoInduk = nullptr;
    QPushButton *cbtnProses = nullptr;
    QLabel *lblPencarian = nullptr; // the grid's caption
    ui::GridPencarian *DataGrid2 = nullptr;

    QGroupBox *Frame1 = nullptr; // income
    QLineEdit *txtJumlahGaji = nullptr;
    QGroupBox *Frame2 = nullptr; // deductions
    QLineEdit *txtJmlPotongan = nullptr;
    QGroupBox *Frame3 = nullptr; // allowances
    QLineEdit *txtJmlTunjangan = nullptr;

    QLabel *lblTotal = nullptr;
    QLineEdit *txtTotalGaji = nullptr;

    QPushButton *cmdbaru = nullptr; // "Hapus"
    QPushButton *cmdexit = nullptr;

    data::ModelKueri *modelPencarian() const { return m_pencarian.get(); }
    app::CaptionMarquee *marquee() const { return m_marquee; }

    // Event handlers.
    void txtNama_KeyUp();
    void txtNoInduk_KeyUp();
    void DataGrid2_Click(const QModelIndex &index);
    void cbtnProses_Click();
    void cmdbaru_Click();
    void cmdexit_Click();

    // The total rule on the window's three sums.
    void HitungTotalGaji();
    // Empties the three sums and the total, in this order.
    void Bersihkan();

private:
    void bangunTampilan();
    void cari(const data::Perintah &perintah);
    void cariLagi();
    void laporGagal(const data::DbError &e);

    // The connection goes last: everything built on it is declared after it.
    std::unique_ptr<data::Koneksi> cn;
    data::Recordset rs; // the working result: the number Proses looked up
    std::unique_ptr<data::ModelKueri> m_pencarian; // the grid's own search result
    std::optional<data::Perintah> m_cariTerakhir;

    app::CaptionMarquee *m_marquee = nullptr;
};

} // namespace payroll
