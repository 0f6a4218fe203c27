/*
 * Turns a selection formula into an SQL WHERE fragment with '?' placeholders, plus the list of
 * values to bind to them. FormulaParser descends recursively: orExpr gathers and-chains, andExpr
 * gathers factors, and a factor is either a parenthesised orExpr or a comparison of one {column}
 * with one quoted text. Each comparison appends its text to m_values in the same order its '?'
 * appears in the fragment. Any problem throws ParseError with a 0-based position;
 * SelectionFormula::parse catches it, clears the fragment and values, and keeps the message with a
 * 1-based position. A blank formula yields an empty fragment.
 */
#include "report/SelectionFormula.h"

#include "data/Tabel.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace report {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("SelectionFormula", text);
}

// Only ASCII letters and '_' start a name, so an accented letter ends a name or is refused
// outright.
bool isIdentStart(QChar c)
{
    return (c.unicode() < 128 && c.isLetter()) || c == QLatin1Char('_');
}

bool isIdentChar(QChar c)
{
    return isIdentStart(c) || (c.unicode() < 128 && c.isDigit());
}

// The column of Gaji_Pegawai named `name` (any case), as the table spells it.
QString knownColumn(const QString &name)
{
    // Returns the table's own spelling, so the statement gets the exact column name rather than
    // what the user typed; it is empty when the name is unknown.
    for (const QString &c : data::tabel::GajiPegawai().kolom)
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return QString();
}

struct ParseError {
    QString text;
    int pos; // 0-based
};
} // namespace

class FormulaParser
{
public:
    // Keeps a reference to the formula, which must outlive the parser; SelectionFormula::parse
    // builds the parser as a temporary on a string that does.
    explicit FormulaParser(const QString &s) : m_s(s) {}

    void run(SelectionFormula &out)
    {
        skipBlanks();
        // A blank formula leaves out untouched: there is no condition, so every row is selected.
        if (atEnd())
            return; // every row
        QString where = orExpr();
        skipBlanks();
        // Text left over after a complete expression faults. A stray ")" gets its own message;
        // otherwise up to 20 characters of the rest are shown.
        if (!atEnd()) {
            if (peek() == QLatin1Char(')'))
                fail(tr("kurung tutup \")\" tanpa kurung buka"));
            fail(tr("sisa rumus tidak dimengerti: \"%1\"").arg(m_s.mid(m_i, 20)));
        }
        out.m_where = where;
        out.m_values = m_values;
    }

private:
    [[noreturn]] void fail(const QString &text) { throw ParseError{text, m_i}; }
    [[noreturn]] void failAt(int pos, const QString &text) { throw ParseError{text, pos}; }

    bool atEnd() const { return m_i >= m_s.size(); }
    QChar peek(int ahead = 0) const { return m_i + ahead < m_s.size() ? m_s.at(m_i + ahead) : QChar(); }

    void skipBlanks()
    {
        while (!atEnd() && peek().isSpace())
            ++m_i;
    }

    // The keyword `word` (any case) at the current place, as a whole word.
    bool keyword(const char *word)
    {
        // Whole-word match: in "order" the "or" is refused because 'd' follows it. The position
        // moves only on success.
        const QLatin1String w(word);
        if (m_s.mid(m_i, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        if (isIdentChar(peek(w.size())))
            return false;
        m_i += w.size();
        return true;
    }

    // A chain of one operator is gathered whole and written once (linear in
    // its length), flat: "(a or b or c)", not one more pair of parentheses
    // per operator, which SQLite's parser would refuse after some ninety.
    QString orExpr()
    {
        // Operands of one operator are gathered in a list before writing. "and" binds tighter than
        // "or", since each "or" operand is a whole and-chain.
        QStringList parts{andExpr()};
        for (;;) {
            skipBlanks();
            if (!keyword("or"))
                return chain(parts, QStringLiteral(" or "));
            parts << andExpr();
        }
    }

    QString andExpr()
    {
        QStringList parts{factor()};
        for (;;) {
            skipBlanks();
            if (!keyword("and"))
                return chain(parts, QStringLiteral(" and "));
            parts << factor();
        }
    }

    static QString chain(const QStringList &parts, const QString &op)
    {
        if (parts.size() == 1)
            return parts.first();
        if (parts.size() <= kFlatChain)
            return QLatin1Char('(') + parts.join(op) + QLatin1Char(')');
        // SQLite also bounds the depth of an expression tree (1000), and a flat
        // chain of n operands is n deep: a long chain goes in groups of about
        // the square root of its length, each flat, which keeps it shallow.
        const int n = int(parts.size());
        // Example: 150 operands give a group size of ceil(12.25) = 13, so 12 groups (the last of
        // 7) joined flat inside one outer pair. Operand order is kept, so the '?' still line up
        // with m_values.
        const int size = int(std::ceil(std::sqrt(double(n))));
        QStringList groups;
        for (int i = 0; i < n; i += size)
            groups << QLatin1Char('(') + parts.mid(i, size).join(op) + QLatin1Char(')');
        return QLatin1Char('(') + groups.join(op) + QLatin1Char(')');
    }

    static constexpr int kFlatChain = 100;

    QString factor()
    {
        skipBlanks();
        if (peek() == QLatin1Char('(')) {
            const int open = m_i++;
            // Nesting beyond 100 parentheses faults, which bounds the recursion; m_depth drops
            // again once the ")" is read.
            if (++m_depth > 100)
                fail(tr("kurung terlalu dalam"));
            QString inner = orExpr();
            skipBlanks();
            // At the end of the text the error points at the unclosed "(", elsewhere at the
            // unexpected character.
            if (peek() != QLatin1Char(')'))
                failAt(atEnd() ? open : m_i, atEnd() ? tr("kurung buka \"(\" tidak ditutup")
                                                     : tr("\"and\", \"or\" atau kurung tutup \")\" diharapkan"));
            ++m_i;
            --m_depth;
            return inner;
        }
        return comparison();
    }

    enum class Kind { Field, Text };
    struct Operand {
        Kind kind;
        QString value; // the column, or the text
    };

    Operand operand()
    {
        skipBlanks();
        const QChar c = peek();
        if (c == QLatin1Char('{'))
            return {Kind::Field, field()};
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return {Kind::Text, text()};
        if (atEnd())
            fail(tr("rumus berhenti di tengah: kolom {Gaji_Pegawai.…} atau teks bertanda petik diharapkan"));
        // Values must be quoted: a bare number or minus sign faults, so every value is bound as
        // text.
        if (c.isDigit() || c == QLatin1Char('-'))
            fail(tr("nilai harus berupa teks bertanda petik, misalnya '10'"));
        // A bare word is read in full only to quote it whole in the message, which points at the
        // word's start.
        if (isIdentStart(c)) {
            const int start = m_i;
            while (isIdentChar(peek()))
                ++m_i;
            failAt(start, tr("kata \"%1\" tidak dikenal; kolom ditulis di dalam { }, teks di dalam tanda petik")
                              .arg(m_s.mid(start, m_i - start)));
        }
        fail(tr("kolom {Gaji_Pegawai.…} atau teks bertanda petik diharapkan, bukan \"%1\"").arg(c));
    }

    QString identifier()
    {
        const int start = m_i;
        if (!isIdentStart(peek()))
            return QString();
        while (isIdentChar(peek()))
            ++m_i;
        return m_s.mid(start, m_i - start);
    }

    QString field()
    {
        // Accepts {X} or {table.X}, with blanks allowed inside the braces but none around the dot.
        // A table name other than the table's own faults at the name.
        const int open = m_i++;
        skipBlanks();
        const int nameStart = m_i;
        QString first = identifier();
        if (first.isEmpty())
            fail(tr("nama kolom diharapkan setelah \"{\""));
        QString column = first;
        if (peek() == QLatin1Char('.')) {
            ++m_i;
            if (first.compare(data::tabel::GajiPegawai().nama, Qt::CaseInsensitive) != 0)
                failAt(nameStart, tr("tabel \"%1\" tidak dikenal; rumus ini hanya membaca Gaji_Pegawai").arg(first));
            column = identifier();
            if (column.isEmpty())
                fail(tr("nama kolom diharapkan setelah \"%1.\"").arg(first));
        }
        const QString known = knownColumn(column);
        if (known.isEmpty())
            failAt(nameStart, tr("kolom \"%1\" tidak ada di tabel Gaji_Pegawai").arg(column));
        skipBlanks();
        if (peek() != QLatin1Char('}'))
            failAt(atEnd() ? open : m_i, tr("kurung kurawal \"{\" tidak ditutup dengan \"}\""));
        ++m_i;
        return known;
    }

    QString text()
    {
        // Either quote mark opens a text, and only the same mark closes it. Doubling that mark
        // writes one, so 'a''b' gives a'b, while the other mark counts as plain text.
        const QChar quote = peek();
        const int open = m_i++;
        QString value;
        for (;;) {
            if (atEnd())
                failAt(open, tr("teks tidak ditutup dengan tanda petik %1").arg(quote));
            const QChar c = m_s.at(m_i++);
            if (c == quote) {
                if (peek() == quote) { // a doubled quote stands for itself
                    value += quote;
                    ++m_i;
                    continue;
                }
                return value;
            }
            value += c;
        }
    }

    QString op()
    {
        skipBlanks();
        const QChar a = peek();
        const QChar b = peek(1);
        // Two-character operators are tried before single ones, so "<=" is not read as "<"
        // followed by "="; "!=" and "==" are not accepted.
        if (a == QLatin1Char('<') && (b == QLatin1Char('=') || b == QLatin1Char('>'))) {
            m_i += 2;
            return b == QLatin1Char('=') ? QStringLiteral("<=") : QStringLiteral("<>");
        }
        if (a == QLatin1Char('>') && b == QLatin1Char('=')) {
            m_i += 2;
            return QStringLiteral(">=");
        }
        if (a == QLatin1Char('<') || a == QLatin1Char('>') || a == QLatin1Char('=')) {
            ++m_i;
            return QString(a);
        }
        if (atEnd())
            fail(tr("rumus berhenti di tengah: pembanding =, <>, <, <=, > atau >= diharapkan"));
        fail(tr("pembanding =, <>, <, <=, > atau >= diharapkan, bukan \"%1\"").arg(a));
    }

    // Swaps the direction when the text stands on the left, so '10' < {X} becomes [X] > ?. The =
    // and <> operators read the same both ways.
    static QString mirrored(const QString &op)
    {
        if (op == QLatin1String("<"))
            return QStringLiteral(">");
        if (op == QLatin1String(">"))
            return QStringLiteral("<");
        if (op == QLatin1String("<="))
            return QStringLiteral(">=");
        if (op == QLatin1String(">="))
            return QStringLiteral("<=");
        return op;
    }

    QString comparison()
    {
        const int start = m_i;
        const Operand left = operand();
        const QString o = op();
        const Operand right = operand();
        // Exactly one side must be a column; two columns or two texts fault at the comparison's
        // start.
        if (left.kind == right.kind)
            failAt(start, left.kind == Kind::Field ? tr("dua kolom tidak dapat dibandingkan; bandingkan kolom dengan teks")
                                                   : tr("dua teks tidak dapat dibandingkan; bandingkan kolom dengan teks"));
        const bool fieldLeft = left.kind == Kind::Field;
        const QString column = fieldLeft ? left.value : right.value;
        // The value goes into m_values at the moment its '?' is written, which keeps the two in
        // step.
        m_values << (fieldLeft ? right.value : left.value);
        // Only the column name (from the table's layout) and the operator
        // (from the fixed set above) reach the statement.
        return QStringLiteral("[%1] %2 ?").arg(column, fieldLeft ? o : mirrored(o));
    }

    const QString &m_s;
    int m_i = 0;
    int m_depth = 0;
    QVariantList m_values;
};

// Never throws to its caller. A fault yields an object with no fragment or values, holding the
// message and the 1-based character number where the fault arose.
SelectionFormula SelectionFormula::parse(const QString &formula)
{
    SelectionFormula f;
    f.m_formula = formula;
    try {
        FormulaParser(formula).run(f);
    } catch (const ParseError &e) {
        f.m_where.clear();
        f.m_values.clear();
        f.m_error = e.text;
        f.m_errorPos = e.pos + 1;
    }
    return f;
}

// Empty while isValid() holds; otherwise gives the message, the character number and the formula
// as typed.
QString SelectionFormula::errorMessage() const
{
    if (isValid())
        return QString();
    return tr("Rumus seleksi tidak dapat dibaca: %1 (karakter ke-%2).\n\nRumus: %3")
        .arg(m_error, QString::number(m_errorPos), m_formula);
}

} // namespace report
