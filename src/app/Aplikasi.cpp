#include "app/Aplikasi.h"

#include "ui/Dialogs.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

// The pictures are compiled into a static library, whose resources must be
// registered by hand.
static void daftarGambar()
{
    Q_INIT_RESOURCE(gambar);
}

namespace app {

bool pasangTerjemahanQt(const QLocale &lokal)
{
    if (lokal.language() != QLocale::Indonesian)
        return false;
    static QTranslator *terjemahan = nullptr;
    if (!terjemahan) {
        auto *t = new QTranslator(QCoreApplication::instance());
        if (!t->load(QStringLiteral(":/terjemahan/qt_id.qm"))) {
            delete t;
            return false;
        }
        terjemahan = t;
    }
    return QCoreApplication::installTranslator(terjemahan);
}

void siapkanAplikasi()
{
    daftarGambar();
    QApplication::setApplicationName(QStringLiteral("gaji"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/gambar/ikon64.png")));

    // The windows name the fonts they were drawn with; where a font is missing
    // the closest free one stands in.
    QFont::insertSubstitutions(QStringLiteral("Monotype Corsiva"), {QStringLiteral("Z003"), QStringLiteral("URW Chancery L")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman")});
    QFont::insertSubstitutions(QStringLiteral("Terminal"), {QStringLiteral("DejaVu Sans Mono")});

    pasangTerjemahanQt(QLocale::system());
}

} // namespace app
