#include "ui/SatuBaris.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QValidator>

namespace ui {
namespace {

bool pemisahBaris(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// The rule as a validator: QLineEdit asks it after every change, whichever
// way the text came in, and takes the text it gives back. It accepts every
// text, so it never refuses a key nor holds back Enter.
class SaringSatuBaris : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        if (!perluDiubah(input))
            return Acceptable;
        pos = jadikanSatuBaris(input.left(pos)).size();
        input = jadikanSatuBaris(input);
        return Acceptable;
    }

private:
    static bool perluDiubah(const QString &s)
    {
        for (const QChar c : s)
            if (c == u'\t' || pemisahBaris(c))
                return true;
        return false;
    }
};

} // namespace

QString jadikanSatuBaris(const QString &teks)
{
    QString r;
    r.reserve(teks.size());
    for (int i = 0; i < teks.size(); ++i) {
        const QChar c = teks.at(i);
        if (c == u'\r' && i + 1 < teks.size() && teks.at(i + 1) == u'\n')
            continue; // CR LF is one line break: its LF gives the blank
        r += (c == u'\t' || pemisahBaris(c)) ? QChar(u' ') : c;
    }
    return r;
}

void aturSatuBaris(QLineEdit *box)
{
    if (!box || box->validator())
        return;
    box->setValidator(new SaringSatuBaris(box));
}

void aturSatuBarisSemua(QWidget *jendela)
{
    if (!jendela)
        return;
    for (QLineEdit *box : jendela->findChildren<QLineEdit *>()) {
        // A spin box or a date picker reads its box by its own rules.
        if (qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
            continue;
        aturSatuBaris(box);
    }
}

} // namespace ui
