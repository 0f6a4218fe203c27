#pragma once

#include <QString>

#include <optional>

class QWidget;

// The gate of the main window's "&Setting": the account editor can create an
// all-rights account and change anyone's password, so once accounts exist it
// opens only for whoever signed in last with right 16 ("P. Tambah User").
namespace access {

// Whether "&Setting" may open the account editor: always while `login` holds
// no row (so that the first account can be made), otherwise only when the
// rights string of the last successful sign-in grants position 16.
bool settingBoleh(int jumlahAkun, const std::optional<QString> &hakMasukTerakhir);

// The notice shown instead of the editor when the gate is closed.
QString pesanSettingDitolak();

// The number of rows of `login`, read over a connection of its own; nothing
// when Gaji.mdb cannot be opened or read (`pesanGagal` then says why).
std::optional<int> hitungAkun(QString *pesanGagal = nullptr);

// The command "&Setting": an editor that is open already is brought forward;
// otherwise the gate decides between opening it and the notice (information
// icon). A database that cannot be read is reported and nothing opens.
void bukaSetting();

} // namespace access
