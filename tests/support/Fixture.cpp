/*
 * Builds SQLite test databases from the schema file and gives tests a connection of their own to
 * one. schemaStatements reads the schema text, drops comment lines and splits it into statements.
 * createDatabase runs those statements through a short-lived connection. Database makes its file
 * inside its own temporary folder, points the data layer's program folder at that folder, and
 * keeps a second named connection open until it is destroyed. exec, insert, rows and count all go
 * through that kept connection.
 */
#include "Fixture.h"

#include "data/Lokasi.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace fixture {
namespace {
// Both kinds of connection draw their names from this counter, so each name registered with
// QSqlDatabase differs from every earlier one.
int g_counter = 0;
}

QStringList schemaStatements()
{
    QFile f(QStringLiteral(GAJI_SCHEMA_PATH));
    // An unreadable schema file gives an empty list, which createDatabase counts as a failure.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // Only whole lines whose trimmed text starts with "--" are dropped; a comment that follows
        // code on the same line stays.
        if (!line.trimmed().startsWith(QLatin1String("--")))
            lines << line;
    }
    QStringList out;
    // A statement ends at a semicolon followed by a newline. The last one usually ends at the end
    // of the file with no newline, so it keeps its ';' and the chop below removes it: "create
    // table A(x);\ncreate table B(y);" gives "create table A(x)" and "create table B(y)".
    for (const QString &s : lines.join(QLatin1Char('\n')).split(QStringLiteral(";\n"))) {
        QString t = s.trimmed();
        if (t.endsWith(QLatin1Char(';')))
            t.chop(1);
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

bool createDatabase(const QString &path, QString *error)
{
    const QString name = QStringLiteral("fixture-create-%1").arg(++g_counter);
    bool ok = true;
    {
        // The handle lives in this inner block so that it is gone before removeDatabase runs; a
        // connection is still in use while a handle to it exists.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        ok = d.open();
        const QStringList statements = schemaStatements();
        // When the open has failed, the loop still runs and its first statement fails, so error
        // receives that statement's text together with the driver's message.
        ok = ok && !statements.isEmpty();
        for (const QString &s : statements) {
            QSqlQuery q(d);
            if (!q.exec(s)) {
                if (error)
                    *error = s + QStringLiteral(": ") + q.lastError().text();
                ok = false;
                break;
            }
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

Database::Database()
{
    QString error;
    // m_dir is already constructed here, so path() names a file in an existing temporary folder;
    // qFatal ends the test program.
    if (!createDatabase(path(), &error))
        qFatal("cannot create the test database: %s", qPrintable(error));
    data::setProgramFolder(m_dir.path());
    m_name = QStringLiteral("fixture-%1").arg(++g_counter);
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    d.setDatabaseName(path());
    // The 5000 ms busy timeout makes this connection wait for locks held by the program's own
    // connection instead of failing at once.
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!d.open())
        qFatal("cannot open the test database");
}

Database::~Database()
{
    {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    data::setProgramFolder(QString());
}

QString Database::path() const
{
    return m_dir.filePath(QStringLiteral("Gaji.mdb"));
}

QSqlDatabase Database::db() const
{
    // Passing false looks up the kept connection without trying to open it again.
    return QSqlDatabase::database(m_name, false);
}

bool Database::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db());
    if (!q.prepare(sql)) {
        qWarning("prepare failed: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    // A failure only logs a warning and returns false; the caller's QVERIFY is what fails the
    // test.
    if (!q.exec()) {
        qWarning("exec failed: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

bool Database::insert(const QString &table, const QVariantList &values)
{
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    // One '?' per value, so two values give "insert into Wilayah values (?,?)"; the count must
    // match the table's columns.
    return exec(QStringLiteral("insert into %1 values (%2)").arg(table, marks.join(QLatin1Char(','))), values);
}

QList<QVariantList> Database::rows(const QString &sql, const QVariantList &values)
{
    QList<QVariantList> out;
    QSqlQuery q(db());
    // The result of prepare is not checked here; a failed prepare shows up as the exec failure
    // below.
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning("query failed: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return out;
    }
    while (q.next()) {
        QVariantList row;
        // Each row holds every column in record order, as the QVariant the driver returned.
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

int Database::count(const QString &table)
{
    const auto r = rows(QStringLiteral("select count(*) from %1").arg(table));
    // -1 marks a failed query, since count(*) otherwise always yields exactly one row.
    return r.isEmpty() ? -1 : r.first().first().toInt();
}

} // namespace fixture
