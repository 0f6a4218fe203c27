#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace data {

// The layout of one table as the program uses it: its name, its columns in
// table order (the order of every insert) and the columns of its key, by which
// a recordset writes its changes back.
struct TableLayout {
    QString nama;
    QStringList kolom;
    QStringList kunci;
};

namespace tabel {
const TableLayout &DataPegawai();
const TableLayout &Jabatan();
const TableLayout &Tunjangan();
const TableLayout &Wilayah();
const TableLayout &UnitKerja();
const TableLayout &GajiPegawai();
const TableLayout &Login();

// The seven tables, and the two saved queries every database must hold.
const QList<const TableLayout *> &semua();
const QStringList &kueriTersimpan();

// The layout of a table by name (without regard to case), or nullptr.
const TableLayout *cari(const QString &nama);
} // namespace tabel

} // namespace data
