#pragma once

#include "data/DbError.h"
#include "data/Perintah.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <memory>

namespace data {

// A window's own connection to Gaji.mdb. It lives from the window's load to
// its unload; several windows each hold one to the same file at once.
// Everything built on it (recordsets, query models) must go before it does.
class Koneksi
{
public:
    ~Koneksi();
    Koneksi(const Koneksi &) = delete;
    Koneksi &operator=(const Koneksi &) = delete;

    QSqlDatabase db() const;
    QString path() const { return m_path; }

    // Runs an insert, update or delete. The returned error (also kept as
    // lastError) tells a taken key apart from any other refusal.
    DbError execute(const Perintah &perintah);
    const DbError &lastError() const { return m_lastError; }

    // The number of rows the last execute changed.
    int rowsAffected() const { return m_rowsAffected; }

    // Prepares and binds a statement on this connection. On failure the
    // returned query is inactive and lastError says why.
    bool prepare(QSqlQuery &query, const Perintah &perintah);

    // Prepares, binds and runs a query whose rows are read once, front to
    // back. On failure returns false and lastError says why.
    bool select(QSqlQuery &query, const Perintah &perintah);

    // Binds `nilai` to a prepared statement's placeholders, in order (an
    // empty text as a text, never as Null).
    static void ikat(QSqlQuery &query, const QVariantList &nilai);

    // How long a statement waits for another connection's lock before it gives up.
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();

    // Whether the file is in WAL mode, where a reader holds back no writer.
    // In no mode does anything of the program keep a read open between
    // events: outside WAL mode it would make every other window's save wait
    // and fail, in WAL mode the log could not be folded back past it.
    bool modusWal() const { return m_wal; }

    // Opening puts a writable file into WAL mode. Off only for tests, standing
    // in for a file that cannot have the log.
    static void setPakaiWal(bool pakai);

    // A further connection to the same file, for a reader of its own (a
    // grid's model with its prepared statements). nullptr when the file
    // cannot be opened again.
    std::unique_ptr<Koneksi> bukaPembaca() const;

private:
    friend std::unique_ptr<Koneksi> BukaKoneksi(QString *);
    Koneksi(QString connectionName, QString path);

    QString m_name;
    QString m_path;
    DbError m_lastError;
    int m_rowsAffected = 0;
    bool m_wal = false;
};

// Opens a new connection to Gaji.mdb in the program folder. The file must
// exist and hold the seven tables and the two saved queries: nothing here
// creates it. On failure returns nullptr and, when asked, a message that names
// the full path of the file and what went wrong.
std::unique_ptr<Koneksi> BukaKoneksi(QString *pesanGagal = nullptr);

// Adds the QSQLITE connection `name` on the existing file `absolutePath` and
// opens it, never creating a file; a negative `busyTimeout` takes the
// program's. On failure returns false and, when asked, Qt's error.
bool bukaFile(const QString &name, const QString &absolutePath, QSqlError *error, int busyTimeout);

// The message that tells why Gaji.mdb at `path` could not be opened or read.
QString pesanGagalBuka(const QString &path, const QString &sebab);

} // namespace data
