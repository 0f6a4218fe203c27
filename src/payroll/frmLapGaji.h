#pragma once

#include "ui/Form.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace report {
class Report;
}

namespace payroll {

class DataControl;

// Mencetak Gaji Karyawan: prints the salary slips of a range of employee
// numbers. The two number lists and the name lookups read Gaji_Pegawai through
// the data control Ado_Permintaan; the report component Crp_Permintaan reads
// the database itself, given only a selection formula.
class frmLapGaji : public ui::Form
{
    Q_OBJECT
public:
    explicit frmLapGaji(QWidget *owner = nullptr);

    bool Form_Load() override;

    // The name lookups: the name of the first row with the number shown in
    // the combo, into the name box of its frame.
    void DataCombo1_Change();
    void DataCombo2_Change();
    void Cmd_Cetak_Click();
    void Cmd_Batal_Click();

    // The combo's value: the number picked, or the text typed into it.
    static QString nilai(const QComboBox *combo);

    QFrame *Frame3;
    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QComboBox *DataCombo1;
    QComboBox *DataCombo2;
    QLineEdit *Txt_Nama1;
    QLineEdit *Txt_Nama2;
    DataControl *Ado_Permintaan;
    QPushButton *Cmd_Cetak;
    QPushButton *Cmd_Batal;
    report::Report *Crp_Permintaan;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void cariNama(const QComboBox *combo, QLineEdit *nama);
    bool m_shown = false;
};

} // namespace payroll
