#include "report/SlipIndex.h"

#include "data/Koneksi.h"
#include "data/Tabel.h"
#include "report/AmountFormat.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace report {

QString SlipIndex::idStatement(const SelectionFormula &formula)
{
    const QString where = formula.whereClause().isEmpty() ? QString() : QStringLiteral(" where ") + formula.whereClause();
    return QStringLiteral("select rowid, [NoInduk], [Tanggal] from %1%2 order by [NoInduk]")
        .arg(data::tabel::GajiPegawai().nama, where);
}

namespace {
// The print order of two dates of one number, given their keys (0: a date
// that cannot be read): by the day each names (read as the payroll window
// writes it, two-digit years placed by its rule); dates that cannot be read
// after those, by their text; otherwise neither (the database's order stays).
bool sebelum(qint64 ka, const QString &a, qint64 kb, const QString &b)
{
    if ((ka == 0) != (kb == 0))
        return kb == 0;
    if (ka != kb)
        return ka < kb;
    return ka == 0 && a < b;
}

// A payroll row is its number and date: no statement of the program changes
// either, so a rowid that holds another pair holds another row.
size_t kunciBaris(const QString &noInduk, const QString &tanggal)
{
    return qHashMulti(0, noInduk, tanggal);
}
} // namespace


SlipIndex::~SlipIndex()
{
    close();
}

void SlipIndex::close()
{
    m_cn = nullptr;
    m_rowids.clear();
    m_kunci.clear();
}

bool SlipIndex::open(data::Koneksi &cn, const SelectionFormula &formula)
{
    close();
    if (!formula.isValid()) {
        m_error = data::DbError::other(formula.errorString());
        return false;
    }
    m_cn = &cn;
    m_berubah = false;

    QSqlQuery q;
    if (!m_cn->select(q, data::Perintah(idStatement(formula), formula.values()))) {
        m_error = m_cn->lastError();
        close();
        return false;
    }

    // One number's rows at a time, sorted by date.
    // Each date is read once, not at every comparison of the sort.
    struct Entry {
        qint64 rowid;
        qint64 kunci;
        QString tanggal;
        size_t baris;
    };
    QVector<Entry> group;
    QString number;
    auto flush = [&] {
        std::stable_sort(group.begin(), group.end(), [](const Entry &a, const Entry &b) {
            return sebelum(a.kunci, a.tanggal, b.kunci, b.tanggal);
        });
        for (const Entry &e : group) {
            m_rowids << e.rowid;
            m_kunci << e.baris;
        }
        group.clear();
    };
    while (q.next()) {
        const QString no = q.value(1).toString();
        // Numbers are keys without letter case: k01 and K01 are one number.
        if (!group.isEmpty() && no.compare(number, Qt::CaseInsensitive) != 0)
            flush();
        number = no;
        const QString tanggal = q.value(2).toString();
        group << Entry{q.value(0).toLongLong(), dateSortKey(tanggal), tanggal, kunciBaris(no, tanggal)};
    }
    if (q.lastError().isValid()) {
        m_error = data::DbError::from(q.lastError());
        close();
        return false;
    }
    flush();
    m_rowids.squeeze();
    m_kunci.squeeze();
    m_error = {};
    return true;
}

QString SlipIndex::pesanBerubah()
{
    return QCoreApplication::translate("SlipIndex",
                                       "Sebagian baris gaji laporan ini telah dihapus sejak Cetak ditekan.\n"
                                       "Tekan Cetak sekali lagi untuk laporan dari data yang ada sekarang.");
}

bool SlipIndex::rows(int first, int n, QVector<QStringList> *out)
{
    out->clear();
    m_berubah = false;
    if (!m_cn) {
        m_error = data::DbError::other(QStringLiteral("SlipIndex is not open"));
        return false;
    }
    first = std::max(0, first);
    const int last = std::min(count(), first + std::max(0, n)); // one past
    if (first >= last)
        return true;

    const data::TableLayout &t = data::tabel::GajiPegawai();
    QStringList cols;
    for (const QString &c : t.kolom)
        cols << QLatin1Char('[') + c + QLatin1Char(']');
    QStringList marks;
    QVariantList ids;
    for (int i = first; i < last; ++i) {
        marks << QStringLiteral("?");
        ids << m_rowids.at(i);
    }
    QSqlQuery q;
    const QString sql = QStringLiteral("select rowid, %1 from %2 where rowid in (%3)")
                            .arg(cols.join(QLatin1Char(',')), t.nama, marks.join(QLatin1Char(',')));
    if (!m_cn->select(q, data::Perintah(sql, ids))) {
        m_error = m_cn->lastError();
        return false;
    }
    QHash<qint64, QStringList> byId;
    // The statement ends (and its read with it) when q goes, on return.
    while (q.next()) {
        QStringList row;
        row.reserve(t.kolom.size());
        for (int i = 1; i <= t.kolom.size(); ++i) {
            const QVariant v = q.value(i);
            row << (v.isNull() ? QString() : v.toString());
        }
        byId.insert(q.value(0).toLongLong(), row);
    }
    if (q.lastError().isValid()) {
        m_error = data::DbError::from(q.lastError());
        return false;
    }
    out->reserve(last - first);
    for (int i = first; i < last; ++i) {
        const auto it = byId.constFind(m_rowids.at(i));
        if (it == byId.constEnd() || kunciBaris(it->value(0), it->value(1)) != m_kunci.at(i)) {
            m_error = data::DbError::other(pesanBerubah());
            m_berubah = true;
            out->clear();
            return false;
        }
        *out << *it;
    }
    m_error = {};
    m_berubah = false;
    return true;
}

} // namespace report
