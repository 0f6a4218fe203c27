#pragma once

#include "registers/RegisterForm.h"

namespace registers {

// The positions register: table Jabatan, the salary value of each grade.
class frmJabatan : public RegisterForm
{
    Q_OBJECT
public:
    explicit frmJabatan(QWidget *owner = nullptr);
    static AnggotaRegister anggota();
};

} // namespace registers
