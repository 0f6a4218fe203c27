#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The payroll rules, as pure computations over amount texts. The entry window
// reads its boxes, hands their texts to these rules and writes the results
// back in the order given here; the boxes' change events chain the rules.
namespace payroll {

inline constexpr double kIndeksGaji = 0.18;   // salary index rate
inline constexpr double kIuranPensiun = 0.06; // pension dues rate
inline constexpr double kFaktorWiduan = 3.0;  // long-service bonus, times the base salary
// The long-service bonus is paid from 16 years of service, counted in whole
// months (the day of the month plays no part).
inline constexpr int kBulanWiduan = 16 * 12;

inline const QString kSingle = QStringLiteral("Single");
inline const QString kKawin = QStringLiteral("Kawin");

// What HitungGaji writes: index, pension dues and gross salary, in this order.
struct HasilGaji {
    QString indeks;
    QString pensiun;
    QString jumlah;
};

// The index and the dues are the base (read strictly) times the two rates;
// the gross adds the two texts just written and the base, in this order. A
// base that the strict reading rejects (the empty text included) leaves all
// three empty.
HasilGaji HitungGaji(const QString &gajiDasar);

// The staple-food allowance from the status and the number of children: six
// rules in order, each overwriting what an earlier one gave. The status is
// compared exactly, with case. A children text that the strict reading
// rejects stops the rules after the first, so nothing but a "Single" status's
// 50000 can come out. No value means: write nothing, the box keeps its text.
std::optional<QString> HitungBahanPokok(const QString &status, const QString &anak);

// What HitungWiduan writes: the year difference and the month difference of
// the payroll date and the entry date (Text13, Text14), then the bonus.
struct HasilWiduan {
    bool tanggalTerbaca = false; // false: neither date nor bonus is written
    QString selisihTahun;
    QString selisihBulan;
    std::optional<QString> widuan; // none: the bonus box keeps its text
};

// The long-service bonus: three times the base when 12 x the year difference
// + the month difference is at least 192, "0" otherwise. The payroll date is
// read month first; the entry date in any form BacaTanggalMasuk reads.
HasilWiduan HitungWiduan(const QString &tglKeluar, const QString &tglMasuk, const QString &gajiDasar,
                         const QDate &hariIni);

// The allowance sum: position, housing, transport, staple food, bonus and
// premium, added in this order (an empty box counts 0).
QString HitungTunjangan(const QString &jabatan, const QString &rumah, const QString &transport,
                        const QString &bahanPokok, const QString &widuan, const QString &premi);

// The deduction sum of the nine deduction texts, added in the order given.
QString HitungPotongan(const QStringList &potongan);

// The total (net pay): gross + allowance sum - deduction sum.
QString HitungTotalGaji(const QString &jumlahGaji, const QString &jmlTunjangan, const QString &jmlPotongan);

} // namespace payroll
