#pragma once

#include <QString>

#include <array>
#include <optional>

// The rights string: seventeen decimal digits, one per right, position 1 at
// the left. Each position has a digit of its own that means granted and
// another that means denied; a digit is only ever read against its own
// position's pair.
namespace access {

inline constexpr int JumlahHak = 17;

// Positions of the rights string, counted from 1. Positions 1 to 8 gate the
// main window; 9 to 17 are stored and shown but act on nothing.
enum Hak : int {
    HakDataPegawai = 1,
    HakJabatan,
    HakDaftarTunjangan,
    HakWilayah,
    HakUnitKerja,
    HakToolbar,
    HakTransaksi,
    HakCetak,
    HakCadangan,
    HakTransaksi2,
    HakDaftarPasien,
    HakDaftarRuangan,
    HakPaketMakanan,
    HakStatusMakanan,
    HakUnitDapur,
    HakTambahUser,
    HakMenuMakanan,
};

struct DigitHak {
    int diberi;  // the digit that grants the position
    int ditolak; // the digit written when it is not granted
};

// The granted and denied digit of every position; row 0 is position 1.
inline constexpr std::array<DigitHak, JumlahHak> DigitHakAkses{{
    {7, 2}, {3, 8}, {5, 1}, {9, 4}, {2, 6}, {8, 3}, {4, 9}, {6, 5}, {1, 7},
    {7, 3}, {2, 8}, {9, 5}, {3, 6}, {5, 9}, {8, 1}, {6, 2}, {4, 7},
}};

namespace detail {
constexpr bool barisSah()
{
    for (const DigitHak &d : DigitHakAkses)
        if (d.diberi < 1 || d.diberi > 9 || d.ditolak < 1 || d.ditolak > 9 || d.diberi == d.ditolak)
            return false;
    return true;
}
constexpr bool tidakSeragam()
{
    for (const DigitHak &d : DigitHakAkses)
        if (d.diberi != DigitHakAkses[0].diberi)
            return true;
    return false;
}
} // namespace detail
// A missing or unreadable position reads as 0, so 0 must never grant.
static_assert(detail::barisSah(), "two different digits from 1 to 9 per position");
static_assert(detail::tidakSeragam(), "the positions must not share one granted digit");

// One tick per position; index 0 is position 1.
using DaftarHak = std::array<bool, JumlahHak>;

// The rights string of seventeen ticks: for each position its granted digit
// when ticked, its denied digit otherwise. Always 17 digits.
QString SusunHakAkses(const DaftarHak &centang);

// The ticks a rights string gives, by hakDiberikan for every position.
DaftarHak TampilkanHakAkses(const QString &hakses);

// The value of position `posisi` (from 1): its character read as a decimal
// digit; a position beyond the end, or a character that is not a digit, is 0.
int nilaiPosisi(const QString &hakses, int posisi);

// Whether position `posisi` (from 1 to 17) is granted: its value equals the
// position's granted digit. Anything else, 0 included, is not granted.
bool hakDiberikan(const QString &hakses, int posisi);
// The same test on a value already read by nilaiPosisi.
bool nilaiDiberikan(int nilai, int posisi);

// The full rights string of the account that signed in last, for as long as
// the program runs; nothing before the first sign-in.
std::optional<QString> hakAksesMasukTerakhir();
void ingatHakAksesMasuk(const QString &hakses);
// Back to "nobody has signed in" (tests).
void lupakanHakAksesMasuk();

} // namespace access
