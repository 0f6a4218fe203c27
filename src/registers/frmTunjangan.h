#pragma once

#include "registers/RegisterForm.h"

namespace registers {

// The allowances register: table Tunjangan, three allowance amounts per grade.
class frmTunjangan : public RegisterForm
{
    Q_OBJECT
public:
    explicit frmTunjangan(QWidget *owner = nullptr);
    static AnggotaRegister anggota();
};

} // namespace registers
