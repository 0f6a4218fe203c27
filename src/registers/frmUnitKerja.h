#pragma once

#include "registers/RegisterForm.h"

namespace registers {

// The work units register: table Unit_Kerja.
class frmUnitKerja : public RegisterForm
{
    Q_OBJECT
public:
    explicit frmUnitKerja(QWidget *owner = nullptr);
    static AnggotaRegister anggota();
};

} // namespace registers
