#pragma once

#include <QString>
#include <QVariantList>

namespace report {

// The selection formula of a report: which rows of Gaji_Pegawai it prints.
//
//   formula    := [ or-expr ]                  (empty: every row)
//   or-expr    := and-expr { "or" and-expr }
//   and-expr   := factor { "and" factor }
//   factor     := "(" or-expr ")" | comparison
//   comparison := field op text | text op field
//   field      := "{" [blanks] [ "Gaji_Pegawai." ] column [blanks] "}"
//   op         := "=" | "<>" | "<" | "<=" | ">" | ">="
//   text       := '...' or "..." (the quote itself doubled inside: 'O''Brien')
//
// Blanks may stand between any two pieces and may be left out; "and" and "or"
// are read in any case. Columns are those of Gaji_Pegawai, in any case.
// Texts are compared as texts, character by character, so "2" sorts after
// "10"; NoInduk and Tanggal, keys of the table, compare without regard to
// letter case (their columns' NOCASE collation), the other columns byte by
// byte.
//
// Parsing turns the formula into a WHERE clause built from fixed pieces only,
// "[Column] >= ?" joined by "and" / "or" and parentheses, and the list of
// texts to bind to its placeholders in order: nothing the formula holds can
// change the statement beyond comparisons of known columns.
class SelectionFormula
{
public:
    static SelectionFormula parse(const QString &formula);

    bool isValid() const { return m_error.isEmpty(); }
    // What is wrong, in words a user reads ("teks tidak ditutup ..."), and the
    // 1-based character where it was found.
    QString errorString() const { return m_error; }
    int errorPosition() const { return m_errorPos; }
    // The message shown for a formula that cannot be read: the problem, where
    // it stands, and the formula itself.
    QString errorMessage() const;

    QString formula() const { return m_formula; }
    // The condition ("" when the formula selects every row) and its values.
    QString whereClause() const { return m_where; }
    QVariantList values() const { return m_values; }

private:
    friend class FormulaParser;
    QString m_formula;
    QString m_where;
    QVariantList m_values;
    QString m_error;
    int m_errorPos = 0;
};

} // namespace report
