#pragma once

#include "access/GerbangSetting.h"
#include "data/Koneksi.h"
#include "data/Recordset.h"
#include "ui/Form.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace access {

// The sign-in window. The typed name and password are turned into their
// credential codes, the account is looked up in `login` by the code of the
// name, and on a matching password the first eight rights of the account
// enable or disable the main window's gated menus and show or hide its toolbar.
class frmLogin : public ui::Form
{
    Q_OBJECT
public:
    explicit frmLogin(QWidget *owner = nullptr);

    bool Form_Load() override;

    // Writes the eight gated properties of the main window from `hakses`,
    // each both ways. Without a main window it changes nothing.
    void TerapkanHakAkses();

    std::array<QLabel *, 2> lblLabels{};
    QLineEdit *txtUserName = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Activate() override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void kosongkanIsian();
    // After a refusal that keeps the window open: the window active again,
    // the focus in the user-name box.
    void aktifkanLagi();
    void jalankanProgressBar();
    // The accounts the last attempt read, for the gate of Setting.
    RingkasanAkun ringkasAkun();

    std::unique_ptr<data::Koneksi> cn; // before rs: it must outlive it
    data::Recordset rs;
    QString snama;
    QString spassword;
    std::optional<QString> hnama;
    std::optional<QString> hpassword;
    QString hakses;
    std::array<int, 17> ck{};
};

} // namespace access
