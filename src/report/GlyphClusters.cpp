#include "report/GlyphClusters.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace report {

namespace {
// Characters of a text gathered into groups (union-find).
class CharacterGroups
{
public:
    explicit CharacterGroups(int n) : m_parent(size_t(n))
    {
        for (int i = 0; i < n; ++i)
            m_parent[size_t(i)] = i;
    }
    int find(int i)
    {
        while (m_parent[size_t(i)] != i)
            i = m_parent[size_t(i)] = m_parent[size_t(m_parent[size_t(i)])];
        return i;
    }
    void join(int a, int b)
    {
        a = find(a);
        b = find(b);
        if (a != b)
            m_parent[size_t(std::max(a, b))] = std::min(a, b);
    }

private:
    std::vector<int> m_parent;
};

// Per run, per glyph: the first character it stands for, or -1.
using Owners = std::vector<std::vector<int>>;

// The common case: one run, left to right, one glyph for each character,
// each the font's own glyph for its character.
bool oneGlyphPerCharacter(const QList<QGlyphRun> &runs, const QString &text)
{
    if (runs.size() != 1 || (runs.first().flags() & QGlyphRun::RightToLeft))
        return false;
    const QGlyphRun &run = runs.first();
    const QVector<quint32> glyphs = run.glyphIndexes();
    return glyphs.size() == text.size() && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); })
           && run.rawFont().glyphIndexesForString(text) == glyphs;
}

// Marks in `owners` the glyph `glyph` of font `font` standing at `at` as
// standing for character `i`; true when some glyph of `runs` is that one.
// Qt gives the glyphs of part of a text placed as if the characters before
// it that have no glyph (a soft hyphen) still took room: where no glyph
// stands at `at`, the one of that font and id on that baseline nearest to
// `at` moved by `shift` is taken, and `shift` becomes its distance.
bool own(const QList<QGlyphRun> &runs, Owners &owners, CharacterGroups &groups, const QRawFont &font, quint32 glyph,
         const QPointF &at, int i, std::vector<int> &runOf, double &shift)
{
    int bestRun = -1, bestGlyph = -1;
    double bestDistance = 0;
    bool exact = false;
    for (int r = 0; r < runs.size() && !exact; ++r) {
        if (!(runs.at(r).rawFont() == font))
            continue;
        const QVector<quint32> ids = runs.at(r).glyphIndexes();
        const QVector<QPointF> positions = runs.at(r).positions();
        for (int g = 0; g < ids.size() && g < positions.size(); ++g) {
            if (ids.at(g) != glyph || std::abs(positions.at(g).y() - at.y()) > 1e-3)
                continue;
            const double distance = std::abs(at.x() - positions.at(g).x() - shift);
            if (positions.at(g) == at || bestRun < 0 || distance < bestDistance) {
                bestRun = r;
                bestGlyph = g;
                bestDistance = distance;
                exact = positions.at(g) == at;
                if (exact)
                    break;
            }
        }
    }
    if (bestRun < 0)
        return false;
    if (!exact)
        shift = at.x() - runs.at(bestRun).positions().at(bestGlyph).x();
    int &o = owners[size_t(bestRun)][size_t(bestGlyph)];
    if (o < 0)
        o = i;
    else
        groups.join(o, i);
    int &run = runOf[size_t(i)];
    run = run == -1 || run == bestRun ? bestRun : -2;
    return true;
}

// The graphemes (a letter and its marks, a letter and a joiner) whose
// characters are drawn from more than one run, given the run of each
// character (-2: several).
std::vector<std::pair<int, int>> graphemesOfSeveralRuns(const QString &text, const std::vector<int> &runOf)
{
    std::vector<std::pair<int, int>> out;
    const int n = int(runOf.size());
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (int from = 0, to; (to = int(graphemes.toNextBoundary())) > 0; from = to) {
        int run = -1;
        bool several = false;
        for (int i = from; i < to && i < n; ++i) {
            several = several || runOf[size_t(i)] == -2 || (run >= 0 && runOf[size_t(i)] >= 0 && runOf[size_t(i)] != run);
            if (runOf[size_t(i)] >= 0)
                run = runOf[size_t(i)];
        }
        if (several)
            out.emplace_back(from, std::min(to, n));
    }
    return out;
}

// Asks each character which glyphs stand for it: characters that share a
// glyph are joined, and a character without a glyph goes with the one
// before it. A letter and its marks drawn from different fonts are one
// cluster too, told once where the letter stands: a mark of another font
// stands apart from the letter's glyphs, where readers would not join it.
Owners glyphOwners(const QTextLayout &layout, const QList<QGlyphRun> &runs, const QString &text, CharacterGroups &groups,
                   std::vector<int> &runOf)
{
    const int n = int(text.size());
    runOf.assign(size_t(n), -1); // the run of each character's glyphs; -2: several
    double shift = 0;
    Owners owners;
    for (const QGlyphRun &run : runs)
        owners.emplace_back(size_t(run.glyphIndexes().size()), -1);
    for (int i = 0; i < n;) {
        const int len = text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        if (len == 2)
            groups.join(i, i + 1);
        bool any = false;
        for (const QGlyphRun &part : layout.glyphRuns(i, len)) {
            const QVector<quint32> ids = part.glyphIndexes();
            const QVector<QPointF> at = part.positions();
            for (int k = 0; k < ids.size() && k < at.size(); ++k)
                any = own(runs, owners, groups, part.rawFont(), ids.at(k), at.at(k), i, runOf, shift) || any;
        }
        if (!any && i > 0)
            groups.join(i - 1, i);
        i += len;
    }
    for (const auto &[from, to] : graphemesOfSeveralRuns(text, runOf))
        for (int i = from + 1; i < to; ++i)
            groups.join(from, i);
    if (n > 1 && groups.find(0) == 0) { // a first character without a glyph goes with the next
        const bool owns = std::any_of(owners.begin(), owners.end(), [](const std::vector<int> &o) {
            return std::find(o.begin(), o.end(), 0) != o.end();
        });
        if (!owns)
            groups.join(0, 1);
    }
    return owners;
}

// Each character's cluster: a cluster's characters stand side by side, so
// groups whose ranges overlap are one.
std::vector<GlyphCluster> clusterRanges(CharacterGroups &groups, int n)
{
    std::vector<int> last(size_t(n), -1);
    for (int i = 0; i < n; ++i)
        last[size_t(groups.find(i))] = i;
    std::vector<GlyphCluster> of(static_cast<size_t>(n));
    for (int i = 0; i < n;) {
        int end = last[size_t(groups.find(i))];
        int j = i;
        while (j <= end) {
            end = std::max(end, last[size_t(groups.find(j))]);
            ++j;
        }
        for (int k = i; k < j; ++k)
            of[size_t(k)] = GlyphCluster{i, j - i};
        i = j;
    }
    return of;
}

// The runs in the order of the text (Qt gives those of several fonts in no
// particular order), so that the same text is always drawn alike.
void sortByText(QList<QGlyphRun> &runs, Owners &owners, int n)
{
    std::vector<int> order(size_t(runs.size()));
    std::vector<int> firstChar(size_t(runs.size()), n);
    for (int r = 0; r < runs.size(); ++r) {
        order[size_t(r)] = r;
        for (const int o : owners[size_t(r)])
            if (o >= 0)
                firstChar[size_t(r)] = std::min(firstChar[size_t(r)], o);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return firstChar[size_t(a)] < firstChar[size_t(b)]; });
    QList<QGlyphRun> sortedRuns;
    Owners sortedOwners;
    for (const int r : order) {
        sortedRuns << runs.at(r);
        sortedOwners.push_back(std::move(owners[size_t(r)]));
    }
    runs = sortedRuns;
    owners = std::move(sortedOwners);
}

// Per run, per glyph, its cluster. Glyphs of one cluster in several places
// (runs of other fonts) tell its text once: where the glyph of its first
// character stands; the others stand for nothing ({0, 0}).
QList<QVector<GlyphCluster>> clustersOfGlyphs(const Owners &owners, const std::vector<GlyphCluster> &of, int n)
{
    std::vector<int> bestOwner(size_t(n), n), bestRun(size_t(n), -1), bestGlyph(size_t(n), -1);
    for (size_t r = 0; r < owners.size(); ++r)
        for (size_t g = 0; g < owners[r].size(); ++g) {
            const int o = owners[r][g];
            if (o < 0)
                continue;
            const size_t from = size_t(of[size_t(o)].from);
            if (o < bestOwner[from]) {
                bestOwner[from] = o;
                bestRun[from] = int(r);
                bestGlyph[from] = int(g);
            }
        }
    QList<QVector<GlyphCluster>> out;
    for (size_t r = 0; r < owners.size(); ++r) {
        const std::vector<int> &own = owners[r];
        QVector<GlyphCluster> c(int(own.size()));
        for (int g = 0; g < int(own.size());) {
            if (own[size_t(g)] < 0) {
                ++g;
                continue;
            }
            const GlyphCluster cluster = of[size_t(own[size_t(g)])];
            int end = g + 1;
            while (end < int(own.size()) && own[size_t(end)] >= 0 && of[size_t(own[size_t(end)])] == cluster)
                ++end;
            const size_t from = size_t(cluster.from);
            if (bestRun[from] == int(r) && bestGlyph[from] >= g && bestGlyph[from] < end)
                for (int k = g; k < end; ++k)
                    c[k] = cluster;
            g = end;
        }
        out << c;
    }
    return out;
}
} // namespace

QList<QVector<GlyphCluster>> clustersOf(const QTextLayout &layout, QList<QGlyphRun> &runs, const QString &text)
{
    if (oneGlyphPerCharacter(runs, text))
        return {}; // glyph i stands for character i
    const int n = int(text.size());
    CharacterGroups groups(n);
    std::vector<int> runOf;
    Owners owners = glyphOwners(layout, runs, text, groups, runOf);
    const std::vector<GlyphCluster> of = clusterRanges(groups, n);
    sortByText(runs, owners, n);
    return clustersOfGlyphs(owners, of, n);
}

QList<QPair<int, QRawFont>> fontsOfSplitGraphemes(const QTextLayout &layout, const QList<QGlyphRun> &runs,
                                                  const QString &text)
{
    QList<QPair<int, QRawFont>> out;
    if (runs.size() < 2)
        return out;
    CharacterGroups groups(int(text.size()));
    std::vector<int> runOf;
    glyphOwners(layout, runs, text, groups, runOf);
    for (const auto &[from, to] : graphemesOfSeveralRuns(text, runOf)) {
        // Only for marks: a joiner draws nothing.
        bool marks = false;
        for (int i = from + 1; i < to; ++i)
            marks = marks || text.at(i).isMark();
        if (!marks)
            continue;
        // The font of its last character drawn from one run: a mark's font.
        for (int i = to - 1; i >= from; --i) {
            const int r = runOf[size_t(i)];
            if (r >= 0 && !isMissingGlyphFont(runs.at(r).rawFont())) {
                for (int k = from; k < to; ++k)
                    out.append({k, runs.at(r).rawFont()});
                break;
            }
        }
    }
    return out;
}

} // namespace report
