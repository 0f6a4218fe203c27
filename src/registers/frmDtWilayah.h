#pragma once

#include "registers/RegisterForm.h"

namespace registers {

// The regions register: table Wilayah.
class frmDtWilayah : public RegisterForm
{
    Q_OBJECT
public:
    explicit frmDtWilayah(QWidget *owner = nullptr);
    static AnggotaRegister anggota();
};

// The layout the regions and the work units registers share: everything
// inside the frame, a double rule between the labels and the boxes and another
// under the boxes, and the smaller navigation buttons.
TataLetakRegister tataLetakWilayah(double tinggiKlien);

} // namespace registers
