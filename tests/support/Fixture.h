#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <QtTest>

// Prints the statement's error when it fails.
#define QVERIFY_SQL(q, stmt) QVERIFY2((q).stmt, qPrintable((q).lastError().text()))

namespace fixture {

// The statements of db/schema.sql, one by one.
QStringList schemaStatements();

// Creates a database from db/schema.sql at `path`.
bool createDatabase(const QString &path, QString *error = nullptr);

// A fresh Gaji.mdb in a temporary folder, made from db/schema.sql; while it
// lives the program folder points at that folder. It keeps a connection of its
// own for setting rows up and reading them back.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString folder() const { return m_dir.path(); }
    QString path() const;
    QSqlDatabase db() const;

    // Runs a statement, failing the current test when it fails.
    bool exec(const QString &sql, const QVariantList &values = {});
    // Inserts one row (values in table order).
    bool insert(const QString &table, const QVariantList &values);
    // The rows a query returns, every value as it is stored.
    QList<QVariantList> rows(const QString &sql, const QVariantList &values = {});
    int count(const QString &table);

private:
    QTemporaryDir m_dir;
    QString m_name;
};

} // namespace fixture
