/*
 * Builds the navigation bar over one table and keeps its connection, its row cursor and the column
 * lists it hands out. open takes the connection and opens a TableCursor on it; the arrow buttons
 * move that cursor; listModel builds one ModelKueri per column from the cursor's statement and
 * caches it. close tears down lists, cursor and connection in that order, before every open and on
 * destruction.
 */
#include "payroll/DataControl.h"

#include "data/Koneksi.h"
#include "data/ModelKueri.h"
#include "data/Perintah.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSqlQuery>
#include <QToolButton>

namespace payroll {

namespace {
// An arrow of the bar: a triangle pointing left or right, with a bar at its
// tip for the first and last buttons.
QIcon arrowIcon(bool right, bool bar, const QColor &colour)
{
    QIcon icon;
    for (const int size : {12, 16, 24, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // Sizes are fractions of the pixmap. Example at 16 px with a bar: height 8, width 5.44,
        // bar 1.92, gap 0.96, total 8.32, so drawing starts at x 3.84 and top 4.
        const double s = size;
        const double h = s * 0.5;  // triangle height
        const double w = s * 0.34; // triangle width
        const double barW = bar ? s * 0.12 : 0;
        const double total = w + (bar ? barW + s * 0.06 : 0);
        double x = (s - total) / 2;
        const double top = (s - h) / 2;
        QPainterPath tri;
        if (right) {
            tri.moveTo(x, top);
            tri.lineTo(x + w, s / 2);
            tri.lineTo(x, top + h);
            tri.closeSubpath();
            p.drawPath(tri);
            if (bar)
                p.drawRect(QRectF(x + w + s * 0.06, top, barW, h));
        } else {
            if (bar) {
                p.drawRect(QRectF(x, top, barW, h));
                x += barW + s * 0.06;
            }
            tri.moveTo(x + w, top);
            tri.lineTo(x, s / 2);
            tri.lineTo(x + w, top + h);
            tri.closeSubpath();
            p.drawPath(tri);
        }
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QToolButton *arrowButton(QWidget *parent, const char *name, bool right, bool bar)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(arrowIcon(right, bar, QColor(0x20, 0x20, 0x20)));
    // Without focus, clicking an arrow leaves keyboard focus in whatever widget had it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    return b;
}
} // namespace

DataControl::DataControl(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The bar is filled with the button colour rather than the window colour.
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);

    m_first = arrowButton(this, "cmdPertama", false, true);
    m_previous = arrowButton(this, "cmdSebelumnya", false, false);
    m_next = arrowButton(this, "cmdBerikutnya", true, false);
    m_last = arrowButton(this, "cmdTerakhir", true, true);
    m_first->setToolTip(QStringLiteral("Baris pertama"));
    m_previous->setToolTip(QStringLiteral("Baris sebelumnya"));
    m_next->setToolTip(QStringLiteral("Baris berikutnya"));
    m_last->setToolTip(QStringLiteral("Baris terakhir"));

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Failures of a move are left in the cursor's lastError: the bar has no
    // place to show them, and nothing else follows its row.
    connect(m_first, &QToolButton::clicked, this, [this] { m_cursor.moveFirst(); });
    connect(m_previous, &QToolButton::clicked, this, [this] { m_cursor.movePrevious(); });
    connect(m_next, &QToolButton::clicked, this, [this] { m_cursor.moveNext(); });
    connect(m_last, &QToolButton::clicked, this, [this] { m_cursor.moveLast(); });
}

DataControl::~DataControl()
{
    // The hash holds models without a parent, so close is needed here to delete them before the
    // connection they read through goes.
    close();
}

void DataControl::close()
{
    qDeleteAll(m_lists);
    m_lists.clear();
    // A fresh cursor also clears lastError and makes isOpen false.
    m_cursor = TableCursor();
    m_cn.reset();
}

QString DataControl::caption() const
{
    return m_caption->text();
}

void DataControl::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

bool DataControl::open(std::unique_ptr<data::Koneksi> cn, const data::TableLayout &table, QString *why)
{
    close();
    m_cn = std::move(cn);
    // A null connection fails with `why` left untouched.
    if (!m_cn)
        return false;
    if (!m_cursor.open(*m_cn, table)) {
        // The reason is copied before close, which replaces the cursor and with it lastError.
        if (why)
            *why = m_cursor.lastError().description;
        close();
        return false;
    }
    return true;
}

QAbstractItemModel *DataControl::listModel(const QString &column)
{
    if (!m_cursor.isOpen())
        return nullptr;
    // Lowercased so every spelling of a column shares one model.
    const QString key = column.toLower();
    if (data::ModelKueri *m = m_lists.value(key))
        return m;
    const data::Perintah daftar = m_cursor.columnStatement(column);
    // An unknown column gets nullptr and is not cached, so each later call asks again.
    if (daftar.sql.isEmpty())
        return nullptr;
    auto *m = new data::ModelKueri;
    ui::awasiBacaan(this, m);
    // A model whose first read fails is reported and still cached, so later calls return it
    // without retrying.
    if (!m->setStatement(*m_cn, daftar, true))
        ui::laporGagalBacaLanjut(this, m_cn->path(), m->lastError());
    m_lists.insert(key, m);
    return m;
}

void DataControl::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    const int fw = frameWidth();
    // Example: 300 by 24 with frame 1 gives 22 px squares: first at 1, previous at 23, next at
    // 255, last at 277, and the caption from 47, 206 wide, 2 px clear of each inner button.
    const int h = height() - 2 * fw;
    const int b = h; // square buttons, as tall as the bar
    m_first->setGeometry(fw, fw, b, h);
    m_previous->setGeometry(fw + b, fw, b, h);
    m_last->setGeometry(width() - fw - b, fw, b, h);
    m_next->setGeometry(width() - fw - 2 * b, fw, b, h);
    m_caption->setGeometry(fw + 2 * b + 2, fw, width() - 2 * fw - 4 * b - 4, h);
}

} // namespace payroll
