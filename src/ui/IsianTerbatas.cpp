#include "ui/IsianTerbatas.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace ui {
namespace {

QString saring(QStringView teks, const SaringKarakter &boleh)
{
    QString r;
    r.reserve(teks.size());
    for (const QChar c : teks)
        if (boleh(c))
            r += c;
    return r;
}

// What the rule makes of an edit that turned `lama` (the text the box held)
// into `baru`, with the caret at `posisi` in `baru` afterwards (set to where
// it stands in the result).
QString terapkanIsianTerbatas(const QString &lama, QString baru, int &posisi, const SaringKarakter &boleh,
                              int panjang)
{
    if (baru.size() <= panjang && std::all_of(baru.begin(), baru.end(), boleh))
        return baru; // an edit within the rule (a key, Backspace, an undo)

    // Where the edit happened: what stands before it and after it is the
    // old text. The caret stands right after what came in, so the rest of
    // the text from the caret on is the old text's end, when it matches.
    const int n = int(baru.size());
    const int m = int(lama.size());
    int akhir = 0; // characters after the edit
    if (posisi >= 0 && posisi <= n && n - posisi <= m
        && QStringView(baru).mid(posisi) == QStringView(lama).right(n - posisi)) {
        akhir = n - posisi;
    } else {
        while (akhir < n && akhir < m && baru.at(n - 1 - akhir) == lama.at(m - 1 - akhir))
            ++akhir;
    }
    int awal = 0; // characters before it
    while (awal < n - akhir && awal < m - akhir && baru.at(awal) == lama.at(awal))
        ++awal;

    const QString depan = saring(QStringView(baru).left(awal), boleh);
    const QString belakang = saring(QStringView(baru).right(akhir), boleh);
    const QString masuk = saring(QStringView(baru).mid(awal, n - awal - akhir), boleh);
    const int muat = std::max(0, panjang - int(depan.size() + belakang.size()));
    const QString diambil = masuk.left(muat);
    const QString hasil = (depan + diambil + belakang).left(panjang);
    posisi = std::min(int(depan.size() + diambil.size()), int(hasil.size()));
    return hasil;
}

// QLineEdit asks its validator after every change of its text, whatever made
// the change, and takes the text the validator gives back. The validator
// knows the text the box held before, so it can tell what came in.
class Validator : public QValidator
{
public:
    Validator(SaringKarakter boleh, int panjang, QObject *parent)
        : QValidator(parent), m_boleh(std::move(boleh)), m_panjang(panjang)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        input = terapkanIsianTerbatas(m_sebelum, input, pos, m_boleh, m_panjang);
        m_sebelum = input;
        return Acceptable;
    }

private:
    SaringKarakter m_boleh;
    int m_panjang;
    mutable QString m_sebelum; // the text the box holds
};

} // namespace

void aturIsianTerbatas(QLineEdit *box, SaringKarakter boleh, int panjang)
{
    if (!box)
        return;
    // The validator counts; a length limit of the box would cut pasted text
    // before the refused characters were out of it.
    box->setMaxLength(32767);
    auto *v = new Validator(std::move(boleh), panjang, box);
    box->setValidator(v);
    int pos = int(box->text().size());
    QString teks = box->text();
    v->validate(teks, pos);
    if (teks != box->text())
        box->setText(teks);
}

} // namespace ui
