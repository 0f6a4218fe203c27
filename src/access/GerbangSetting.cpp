#include "access/GerbangSetting.h"

#include "access/HakAkses.h"
#include "app/WindowRegistry.h"
#include "data/Koneksi.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QSqlQuery>

namespace access {

bool settingBoleh(int jumlahAkun, const std::optional<QString> &hakMasukTerakhir)
{
    if (jumlahAkun == 0)
        return true;
    return hakMasukTerakhir && hakDiberikan(*hakMasukTerakhir, HakTambahUser);
}

QString pesanSettingDitolak()
{
    return QStringLiteral("Setting hanya dapat dibuka oleh user yang mempunyai hak \"P.\u00a0Tambah\u00a0User\".\n"
                          "Silakan login dahulu (File > Login) dengan user tersebut.");
}

std::optional<int> hitungAkun(QString *pesanGagal)
{
    QString pesan;
    std::unique_ptr<data::Koneksi> cn = data::BukaKoneksi(&pesan);
    if (!cn) {
        if (pesanGagal)
            *pesanGagal = pesan;
        return std::nullopt;
    }
    QSqlQuery q;
    if (!cn->select(q, data::Perintah(QStringLiteral("select count(*) from login"))) || !q.next()) {
        if (pesanGagal)
            *pesanGagal = data::pesanGagalBuka(cn->path(), cn->lastError().description);
        return std::nullopt;
    }
    return q.value(0).toInt();
}

void bukaSetting()
{
    const QString nama = QStringLiteral("frmGantiLogin");
    app::WindowRegistry &r = app::WindowRegistry::instance();
    if (r.jendela(nama)) {
        r.tampilkan(nama);
        return;
    }
    QString pesan;
    const std::optional<int> jumlah = hitungAkun(&pesan);
    if (!jumlah) {
        ui::laporGagalBuka(nullptr, pesan);
        return;
    }
    if (!settingBoleh(*jumlah, hakAksesMasukTerakhir())) {
        ui::message(nullptr, pesanSettingDitolak(), QStringLiteral("Setting"), ui::Icon::Information);
        return;
    }
    r.tampilkan(nama);
}

} // namespace access
