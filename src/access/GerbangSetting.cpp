/*
 * Decides whether Setting may open the account editor. bacaAkun reads every row of login over its
 * own connection and folds each row into a RingkasanAkun through tambahAkun. settingBoleh weighs
 * that summary against the rights string of the last sign-in, and bukaSetting shows either the
 * editor or pesanSettingDitolak's notice. The registry holds the editor under kEditor.
 */
#include "access/GerbangSetting.h"

#include "access/HakAkses.h"
#include "access/Sandi.h"
#include "app/WindowRegistry.h"
#include "data/Koneksi.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QSqlError>
#include <QSqlQuery>

namespace access {
namespace {
const QString kEditor = QStringLiteral("frmGantiLogin");
}

void tambahAkun(RingkasanAkun &akun, const QString &user, const QString &sandi, const QString &hakses)
{
    ++akun.jumlah;
    // Right 16 counts only when a sign-in could match both codes, so an account nobody can sign in
    // as gives no one access.
    if (hakDiberikan(hakses, HakTambahUser) && kodeBisaMasuk(user) && kodeBisaMasuk(sandi))
        ++akun.pengelola;
}

bool settingBoleh(const RingkasanAkun &akun, const std::optional<QString> &hakMasukTerakhir)
{
    if (akun.jumlah == 0)
        return true;
    if (!hakMasukTerakhir)
        return false;
    // Example: with three accounts and none counted as pengelola, any sign-in opens Setting. With
    // one pengelola, only a sign-in whose rights grant 16 opens it.
    return akun.pengelola == 0 || hakDiberikan(*hakMasukTerakhir, HakTambahUser);
}

QString pesanSettingDitolak(const RingkasanAkun &akun)
{
    if (akun.pengelola == 0)
        return QStringLiteral("Belum ada user yang mempunyai hak \"P.\u00a0Tambah\u00a0User\".\n"
                              "Silakan login dahulu (File > Login) dengan user mana saja, lalu berikan hak itu "
                              "kepada paling sedikit satu user.");
    return QStringLiteral("Setting hanya dapat dibuka oleh user yang mempunyai hak \"P.\u00a0Tambah\u00a0User\".\n"
                          "Silakan login dahulu (File > Login) dengan user tersebut.");
}

std::optional<RingkasanAkun> bacaAkun(QString *pesanGagal)
{
    QString pesan;
    std::unique_ptr<data::Koneksi> cn = data::BukaKoneksi(&pesan);
    if (!cn) {
        if (pesanGagal)
            *pesanGagal = pesan;
        return std::nullopt;
    }
    QSqlQuery q;
    if (!cn->select(q, data::Perintah(QStringLiteral("select \"User\", Sandi, HakAkses from login")))) {
        if (pesanGagal)
            *pesanGagal = data::pesanGagalBuka(cn->path(), cn->lastError().description);
        return std::nullopt;
    }
    RingkasanAkun akun;
    // A Null column becomes empty, which kodeBisaMasuk rejects as shorter than nine characters.
    auto teks = [&q](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
    while (q.next())
        tambahAkun(akun, teks(0), teks(1), teks(2));
    // A failure while stepping through the rows ends next() early, so a half-read table is not
    // taken as a complete count.
    if (q.lastError().isValid()) {
        if (pesanGagal)
            *pesanGagal = data::pesanGagalBuka(cn->path(), q.lastError().text());
        return std::nullopt;
    }
    return akun;
}

void bukaSetting()
{
    app::WindowRegistry &r = app::WindowRegistry::instance();
    // An editor that is already open is brought forward without reading login again or rechecking
    // the gate.
    if (r.jendela(kEditor)) {
        r.tampilkan(kEditor);
        return;
    }
    QString pesan;
    const std::optional<RingkasanAkun> akun = bacaAkun(&pesan);
    if (!akun) {
        ui::laporGagalBuka(nullptr, pesan);
        return;
    }
    if (!settingBoleh(*akun, hakAksesMasukTerakhir())) {
        ui::message(nullptr, pesanSettingDitolak(*akun), QStringLiteral("Setting"), ui::Icon::Information);
        return;
    }
    r.tampilkan(kEditor);
}

void tutupEditorAkun()
{
    if (ui::Form *w = app::WindowRegistry::instance().jendela(kEditor))
        w->close();
}

} // namespace access
