#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The credential code: user names and passwords are stored and compared only
// in this form. Each character of a nine-character text becomes one decimal
// number, its single-byte code minus GeserSandi, and the numbers are written
// from the ninth character back to the first with nothing between them.
namespace access {

// Every user name and every password is exactly this long.
inline constexpr int PanjangLogin = 9;

// The shift subtracted from every character's code by the encoder and added
// back by the decoder, in signed 16-bit arithmetic.
inline constexpr qint16 GeserSandi = 29;

// A letter or a digit must give a number of exactly two digits, so that the
// code of a name or a password is 18 digits long and can be read back in pairs.
static_assert('0' - GeserSandi >= 10 && 'z' - GeserSandi <= 99, "a letter or a digit must give two digits");
static_assert('A' - GeserSandi >= 10 && 'a' - GeserSandi >= 10, "a letter or a digit must give two digits");
// Whatever two characters a stored code holds, the decoder lands on a code
// from 0 to 255 ("-9" is the smallest pair, "99" the largest).
static_assert(-9 + GeserSandi >= 0 && 99 + GeserSandi <= 255, "every pair must decode to a single-byte code");

// The characters a user name or a password may hold: the digits 0 to 9 and
// the letters A to Z and a to z (each gives a number of two digits).
bool hurufLogin(QChar c);

// Whether `teks` can be stored as a user name or a password: exactly
// PanjangLogin characters that hurufLogin accepts.
bool teksLoginSah(const QString &teks);

// The code of the first PanjangLogin characters of `teks`; later characters
// are not read. A character is taken by its single-byte code (Latin-1 beyond
// ASCII). Nothing comes back when `teks` is shorter than PanjangLogin or one of
// those characters has no single-byte code.
std::optional<QString> SandikanLogin(const QString &teks);

// The nine-character text a code stands for: the code is cut into nine pairs
// of two characters (a pair beyond the end of a shorter code is shorter or
// empty), each read as a decimal number (empty: 0) plus GeserSandi; the first
// pair gives the ninth character, the last pair the first.
QString BukaSandiLogin(const QString &kode);

// The text a stored code stands for, when the code reads back: nine letters
// or digits whose code is exactly `kode`. Nothing for any other code (one made
// from blanks, signs or accented letters, a code cut short or lengthened, an
// empty one), which BukaSandiLogin would turn into another text.
std::optional<QString> bacaKodeLogin(const QString &kode);

// Whether a sign-in can match `kode`: it is the code of nine characters that
// can be typed into the login's boxes (printable single-byte characters:
// codes 32 to 126 and 160 to 255), whether or not the code reads back.
bool kodeBisaMasuk(const QString &kode);

} // namespace access
