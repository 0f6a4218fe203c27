#include "ui/Form.h"

#include "data/Koneksi.h"
#include "data/Lokasi.h"
#include "data/ModelKueri.h"
#include "ui/Dialogs.h"
#include "ui/SatuBaris.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QCoreApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

namespace ui {

namespace {
// A window with an owner stays above it. On X11 Qt tells the window manager
// whose window it is (WM_TRANSIENT_FOR) for dialogs only, so an owned window is
// a dialog; it asks for its minimise and maximise buttons itself, which a
// dialog otherwise goes without.
Qt::WindowFlags jenisJendela(QWidget *owner)
{
    if (!owner)
        return Qt::Window;
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
           | Qt::WindowCloseButtonHint;
}
} // namespace

Form::Form(QWidget *owner) : QWidget(owner, jenisJendela(owner))
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void Form::setClientSizeTwips(double width, double height)
{
    resize(twSize(width, height));
}

void Form::centerOnScreen()
{
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    QRect r = frameGeometry();
    if (r.width() <= 0)
        r = QRect(QPoint(), size());
    move(area.center() - QPoint(r.width() / 2, r.height() / 2));
}

void Form::moveToTwips(double left, double top)
{
    move(twPoint(left, top));
}

bool Form::event(QEvent *e)
{
    const bool r = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate) {
        Form_Activate();
        emit activated();
    }
    return r;
}

void Form::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_sudahTampil) {
        m_sudahTampil = true;
        // Every one-line box of the window holds one line, pasted text included.
        aturSatuBarisSemua(this);
        if (m_tengahSaatTampil)
            centerOnScreen();
    }
}

void Form::paintEvent(QPaintEvent *e)
{
    if (m_latarGambar) {
        QPainter p(this);
        p.drawTiledPixmap(rect(), QPixmap(QStringLiteral(":/gambar/latar.png")));
    }
    QWidget::paintEvent(e);
}

bool Form::focusNextPrevChild(bool next)
{
    if (const QWidget *f = focusWidget(); f && !f->isEnabled())
        return false; // Qt then clears the focus: keys go to the window itself
    return QWidget::focusNextPrevChild(next);
}

std::unique_ptr<data::Koneksi> Form::bukaKoneksi()
{
    QString pesan;
    std::unique_ptr<data::Koneksi> cn = data::BukaKoneksi(&pesan);
    if (!cn)
        laporGagalBuka(this, pesan);
    return cn;
}

void laporGagalBuka(QWidget *parent, const QString &pesan)
{
    message(parent, pesan, QStringLiteral("Gaji.mdb"), Icon::Critical);
}

void laporGagalBaca(QWidget *parent, const QString &path, const data::DbError &e)
{
    laporGagalBuka(parent, data::pesanGagalBuka(path, e.description));
}

QString pesanGagalBacaLanjut(const QString &path, const data::DbError &e)
{
    return QCoreApplication::translate("Form", "Data tidak dapat dibaca dari database:\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(path), e.pesan());
}

void laporGagalBacaLanjut(QWidget *parent, const QString &path, const data::DbError &e)
{
    message(parent, pesanGagalBacaLanjut(path, e), QStringLiteral("Gaji.mdb"), Icon::Exclamation);
}

void awasiBacaan(QWidget *jendela, data::ModelKueri *model)
{
    // Once for each window, however often it shows the model again.
    QObject::disconnect(model, &data::ModelKueri::gagalBaca, jendela, nullptr);
    QObject::connect(model, &data::ModelKueri::gagalBaca, jendela, [jendela](const data::DbError &e) {
        QTimer::singleShot(0, jendela, [jendela, e] { laporGagalBacaLanjut(jendela, data::databasePath(), e); });
    });
}

void laporGagalData(QWidget *parent, const data::DbError &e, Icon icon)
{
    message(parent, e.pesan(), QStringLiteral("Provider Error"), icon);
}

} // namespace ui
