#pragma once

#include <QString>

#include <optional>

class QWidget;

// The gate of the main window's "&Setting": the account editor can create an
// all-rights account and change anyone's password, so once accounts exist it
// opens only for whoever signed in last with right 16 ("P. Tambah User").
namespace access {

// What the gate needs to know of `login`.
struct RingkasanAkun {
    int jumlah = 0;    // accounts
    int pengelola = 0; // of them, those that can sign in and whose rights grant position 16
};

// Counts one more account: the stored codes of its name and password (Null
// as empty) and its rights string. Right 16 counts only for an account that a
// sign-in can match (kodeBisaMasuk, both codes): an account nobody can sign
// in as opens Setting for nobody.
void tambahAkun(RingkasanAkun &akun, const QString &user, const QString &sandi, const QString &hakses);

// Whether "&Setting" may open the account editor: always while `login` holds
// no row (so that the first account can be made); while no account grants
// right 16 (a file whose accounts never got it), after any successful
// sign-in, so that someone can give it; otherwise only when the rights string
// of the last successful sign-in grants position 16.
bool settingBoleh(const RingkasanAkun &akun, const std::optional<QString> &hakMasukTerakhir);

// The notice shown instead of the editor when the gate is closed.
QString pesanSettingDitolak(const RingkasanAkun &akun);

// The accounts of `login`, read over a connection of its own; nothing when
// Gaji.mdb cannot be opened or read (`pesanGagal` then says why).
std::optional<RingkasanAkun> bacaAkun(QString *pesanGagal = nullptr);

// The command "&Setting": an editor that is open already is brought forward;
// otherwise the gate decides between opening it and the notice (information
// icon). A database that cannot be read is reported and nothing opens.
void bukaSetting();

// Closes an open account editor at once, dropping whatever it shows unsaved
// (a sign-in for whom the gate would stay closed ends it).
void tutupEditorAkun();

} // namespace access
