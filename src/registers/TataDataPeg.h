#pragma once

// Layout helpers the employee register's tabs share: the fonts, the
// light-yellow panels and the boxes with their grey shadows.

#include "data/Perintah.h"
#include "data/Tanggal.h"
#include "ui/Gaya.h"
#include "ui/Twips.h"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <limits>

namespace registers::datapeg {

// The notice for an entry date the register refuses (typed into the entry
// tab's picker or the update tab's box): the text as it stands, why it is
// refused (it names no day, or a year no entry date can have), and the form
// the register takes.
QString pesanTanggalMasuk(const QString &teks, const data::BacaanTanggal &bacaan);

// The register's boxes, labels and buttons.
inline QFont huruf(bool tebal = false)
{
    return ui::hurufKontrol(tebal);
}

using ui::warnai;

// A borderless light-yellow panel filling a tab.
inline QFrame *panelKuning(QWidget *tab, const char *nama, double kiri, double atas, double lebar, double tinggi)
{
    auto *f = new QFrame(tab);
    f->setObjectName(QLatin1String(nama));
    f->setFrameShape(QFrame::NoFrame);
    f->setAutoFillBackground(true);
    warnai(f, QPalette::Window, QColor(255, 255, 192));
    ui::letakkan(f, kiri, atas, lebar, tinggi);
    return f;
}

// A label sized to its text, its middle level with a box of height `tinggi`
// whose top is `atas`.
inline QLabel *label(QWidget *parent, const QString &teks, double kiri, double atas, double tinggi = 315)
{
    auto *l = new QLabel(teks, parent);
    l->setFont(huruf(true));
    l->adjustSize();
    l->move(ui::tw(kiri), ui::tw(atas) + (ui::tw(tinggi) - l->height()) / 2);
    return l;
}

// Places a box (or list, or picker) with its caption-less grey shadow lying
// just below and to the right of it, of its own size.
inline QLabel *letakkanBerbayang(QWidget *kotak, double kiri, double atas, double lebar, double tinggi = 315)
{
    constexpr double geser = 45;
    auto *bayang = new QLabel(kotak->parentWidget());
    bayang->setObjectName(QStringLiteral("bayang_") + kotak->objectName());
    bayang->setAutoFillBackground(true);
    warnai(bayang, QPalette::Window, QColor(128, 128, 128));
    ui::letakkan(bayang, kiri + geser, atas + geser, lebar, tinggi);
    ui::letakkan(kotak, kiri, atas, lebar, tinggi);
    bayang->stackUnder(kotak);
    return bayang;
}

// A drop-down list with free typing, nothing chosen.
inline QComboBox *daftarBebas(QWidget *parent, const char *nama, const QStringList &isi)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(nama));
    c->setFont(huruf());
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    c->addItems(isi);
    c->setCurrentIndex(-1);
    return c;
}

// Every employee (the browse list).
inline data::Perintah semuaPegawai()
{
    return data::daftarSemua(QStringLiteral("*"), QStringLiteral("DataPegawai"));
}

// The employees whose `kolom` begins with `teks` (or, without `awalan`, is it).
inline data::Perintah perintahCariPegawai(const QString &kolom, const QString &teks, bool awalan = true)
{
    return data::daftarLike(QStringLiteral("*"), QStringLiteral("DataPegawai"), kolom, teks, awalan);
}

// The positions whose `kolom` begins with `teks` (the lookup).
inline data::Perintah perintahCariJabatan(const QString &kolom, const QString &teks)
{
    return data::daftarLike(QStringLiteral("*"), QStringLiteral("Jabatan"), kolom, teks, true);
}

// A text box without a length limit of its own.
inline QLineEdit *kotakTeks(QWidget *parent, const char *nama)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nama));
    e->setFont(huruf());
    e->setMaxLength(std::numeric_limits<int>::max());
    return e;
}

} // namespace registers::datapeg
