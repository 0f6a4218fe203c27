// A run of the data layer on a Gaji.mdb it may only read, as a program of its
// own (so that a test can run it as another user): it lists a table, tries a
// save, and closes. Prints whether the log's files were there while it ran
// and whether the save was refused.
//   lari_baca_saja <folder of Gaji.mdb>
#include "data/Koneksi.h"
#include "data/Lokasi.h"
#include "data/ModelKueri.h"
#include "data/Perintah.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    data::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    const QString path = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Gaji.mdb");
    {
        QString why;
        auto cn = data::BukaKoneksi(&why);
        if (!cn) {
            std::printf("tidak terbuka: %s\n", qPrintable(why));
            return 1;
        }
        data::ModelKueri m;
        if (!m.setStatement(*cn, data::daftarSemua(QStringLiteral("NoInduk"), QStringLiteral("DataPegawai"))))
            return 1;
        const bool ditolak = !cn->execute(data::Perintah(QStringLiteral("insert into Wilayah values ('W1', 'Satu')"))).ok();
        std::printf("simpan %s\n", ditolak ? "ditolak" : "diterima");
        std::printf("shm %s\n", QFileInfo::exists(path + QStringLiteral("-shm")) ? "ada" : "tidak ada");
    }
    return 0;
}
