/*
 * Computes the payroll's derived amount texts from the entry window's texts. Bases and counts are
 * read strictly (BacaAngkaKetat), so a malformed entry gives nothing. Sums are read leniently
 * (BacaAngka), so an empty box counts 0. Each result goes through TulisAngka.
 */
#include "payroll/AturanGaji.h"

#include "payroll/Angka.h"
#include "data/Tanggal.h"

namespace payroll {

HasilGaji HitungGaji(const QString &gajiDasar)
{
    const std::optional<double> dasar = BacaAngkaKetat(gajiDasar);
    if (!dasar)
        return {};
    HasilGaji h;
    // The gross reads back the texts just written, so their rounding carries into it: a base of
    // 1000000 gives 180000, 60000 and 1240000.
    h.indeks = TulisAngka(*dasar * kIndeksGaji);
    h.pensiun = TulisAngka(*dasar * kIuranPensiun);
    h.jumlah = TulisAngka(BacaAngka(h.indeks) + BacaAngka(h.pensiun) + BacaAngka(gajiDasar));
    return h;
}

std::optional<QString> HitungBahanPokok(const QString &status, const QString &anak)
{
    std::optional<QString> hasil;
    // Set before the children are read, so it survives a refused children text.
    if (status == kSingle)
        hasil = QStringLiteral("50000");
    // From the second rule on each rule reads the children afresh; the text
    // does not change in between, so one reading stands for all of them.
    const std::optional<double> n = BacaAngkaKetat(anak);
    if (!n)
        return hasil;
    if (*n == 0 && status == kKawin)
        hasil = QStringLiteral("100000");
    // Only whole counts match, so 1.5 children leaves what the first rule gave.
    if (*n == 1)
        hasil = QStringLiteral("150000");
    if (*n == 2)
        hasil = QStringLiteral("200000");
    if (*n == 3)
        hasil = QStringLiteral("250000");
    if (*n >= 3)
        hasil = QStringLiteral("250000");
    return hasil;
}

HasilWiduan HitungWiduan(const QString &tglKeluar, const QString &tglMasuk, const QString &gajiDasar,
                         const QDate &hariIni)
{
    HasilWiduan h;
    const std::optional<QDate> keluar = data::BacaTanggalGaji(tglKeluar, hariIni);
    const std::optional<QDate> masuk = data::BacaTanggalMasuk(tglMasuk, hariIni);
    if (!keluar || !masuk)
        return h;
    h.tanggalTerbaca = true;
    // Calendar fields only, so the month difference can be negative: entry 2000-06-18 and payroll
    // 5/08/16 give 16 and -1, which is 191 months, short of 192, so the bonus is "0".
    h.selisihTahun = QString::number(keluar->year() - masuk->year());
    h.selisihBulan = QString::number(keluar->month() - masuk->month());

    const std::optional<double> tahun = BacaAngkaKetat(h.selisihTahun);
    const std::optional<double> bulan = BacaAngkaKetat(h.selisihBulan);
    if (!tahun || !bulan)
        return h;
    if (*tahun * 12 + *bulan >= kBulanWiduan) {
        // A refused base leaves the bonus unset, while both differences are still written.
        if (const std::optional<double> dasar = BacaAngkaKetat(gajiDasar))
            h.widuan = TulisAngka(*dasar * kFaktorWiduan);
    } else {
        h.widuan = QStringLiteral("0");
    }
    return h;
}

QString HitungTunjangan(const QString &jabatan, const QString &rumah, const QString &transport,
                        const QString &bahanPokok, const QString &widuan, const QString &premi)
{
    return TulisAngka(BacaAngka(jabatan) + BacaAngka(rumah) + BacaAngka(transport) + BacaAngka(bahanPokok)
                      + BacaAngka(widuan) + BacaAngka(premi));
}

QString HitungPotongan(const QStringList &potongan)
{
    double jumlah = 0;
    for (const QString &p : potongan)
        jumlah += BacaAngka(p);
    return TulisAngka(jumlah);
}

QString HitungTotalGaji(const QString &jumlahGaji, const QString &jmlTunjangan, const QString &jmlPotongan)
{
    // An overflow comes out as the empty text, which a later lenient read takes as 0.
    return TulisAngka(BacaAngka(jumlahGaji) + BacaAngka(jmlTunjangan) - BacaAngka(jmlPotongan));
}

} // namespace payroll
