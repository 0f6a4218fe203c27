// The window decoration: caption rotation, random colours, the two timers.
#include "Fixture.h"

#include "app/Acak.h"
#include "app/Aplikasi.h"
#include "app/CaptionMarquee.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using app::CaptionMarquee;

namespace {

// A window with a label, a box and a button of its own, and frames holding a
// label and a box each.
struct Jendela {
    // Every control below is created with w or one of its frames as parent, so destroying w frees
    // them all.
    QWidget w;
    // Frames are kept in captionFrame order, the order in which they are handed to CaptionMarquee.
    QList<QGroupBox *> frames;

    explicit Jendela(const QString &caption, const QStringList &captionFrame = {})
    {
        w.setWindowTitle(caption);
        new QLabel(QStringLiteral("Label"), &w);
        new QLineEdit(QStringLiteral("Box"), &w);
        new QPushButton(QStringLiteral("Button"), &w);
        for (const QString &c : captionFrame) {
            auto *f = new QGroupBox(c, &w);
            new QLabel(QStringLiteral("In frame"), f);
            new QLineEdit(QStringLiteral("Box in frame"), f);
            frames << f;
        }
    }
};

// Predicts a title after kali ticks by rotating it left by kali modulo its length: "Jabatan......"
// (13 characters) with kali 14 gives n = 1 and "abatan......J". An empty s gives n = 0 and so
// avoids a modulo by zero.
QString putar(const QString &s, int kali)
{
    const int n = s.isEmpty() ? 0 : kali % s.size();
    return s.mid(n) + s.left(n);
}

// The text colours a control shows, in every colour group.
QList<QColor> warnaTeks(const QWidget *w)
{
    QList<QColor> out;
    // Three colour groups times three roles gives nine colours per control, so a palette change in
    // any group alters the list.
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (auto r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            out << w->palette().color(g, r);
    return out;
}

} // namespace

class TestCaptionMarquee : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { app::siapkanAplikasi(); }
    // Each test restarts the generator from the same state, so its colour draws can be predicted
    // and repeated.
    void init() { app::resetAcak(); }

    void putarCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one tick") << "Jabatan......" << 1 << "abatan......J";
        QTest::newRow("as many ticks as characters") << "Jabatan......" << 13 << "Jabatan......";
        QTest::newRow("blanks rotate too") << "===   ===  ===    " << 1 << "==   ===  ===    =";
        QTest::newRow("one character") << "X" << 1 << "X";
        QTest::newRow("empty") << "" << 3 << "";
        // The character outside the basic plane moves to the end as one unit rather than being
        // split.
        QTest::newRow("a character outside the basic plane moves whole")
            << QString::fromUtf8("\xF0\x9F\x98\x80" "ab") << 1 << QString::fromUtf8("ab\xF0\x9F\x98\x80");
        QTest::newRow("that character alone") << QString::fromUtf8("\xF0\x9F\x98\x80") << 1
                                              << QString::fromUtf8("\xF0\x9F\x98\x80");
    }
    void putarCaption()
    {
        QFETCH(QString, caption);
        QFETCH(int, ticks);
        QFETCH(QString, expected);
        QString c = caption;
        // Each tick rotates the result of the tick before.
        for (int i = 0; i < ticks; ++i)
            c = app::PutarCaption(c);
        QCOMPARE(c, expected);
    }

    void kanalWarna_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<int>("expected");
        // The rows read as the product x × 155, rounded with ties going to the even integer: 0.25
        // gives 38.75 and so 39; 0.5 gives 77.5 and so 78; 2.5 goes down to 2.
        QTest::newRow("0") << 0.0f << 0;
        QTest::newRow("38.75") << 0.25f << 39;
        QTest::newRow("0.5 goes to 0") << 0x1.a6d01ap-9f << 0;
        QTest::newRow("1.5 goes to 2") << 0x1.3d1c14p-7f << 2;
        QTest::newRow("2.5 goes to 2") << 0x1.08421p-6f << 2;
        QTest::newRow("77.5 goes to 78") << 0.5f << 78;
        // The product is taken in single precision: in double these two
        // would be 18.5000008 and 19.4999999.
        QTest::newRow("single 18.5") << 0x1.e8e0ap-4f << 18;
        QTest::newRow("single 19.5") << 0x1.01a6dp-3f << 20;
        // The largest input gives 155, the top of the range that channelsStayWithin155 expects.
        QTest::newRow("just below 1") << 0x1.fffffep-1f << 155;
    }
    void kanalWarna()
    {
        QFETCH(float, x);
        QFETCH(int, expected);
        QCOMPARE(app::kanalWarna(x), expected);
    }

    void warnaAcakDrawsRedGreenBlueFromTheOneGenerator()
    {
        // Four numbers are drawn and the generator is reset; WarnaAcak must then use the first
        // three as red, green and blue in that order, leaving the fourth as the next draw.
        const float r = app::acak(), g = app::acak(), b = app::acak(), next = app::acak();
        app::resetAcak();
        QCOMPARE(app::WarnaAcak(), QColor(app::kanalWarna(r), app::kanalWarna(g), app::kanalWarna(b)));
        QCOMPARE(app::acak(), next); // exactly three numbers drawn
    }

    void channelsStayWithin155()
    {
        // lo starts at the highest possible channel and hi at the lowest, so the first colour sets
        // both; 20000 colours give 60000 channels, enough to reach both ends.
        int lo = 255, hi = 0;
        for (int i = 0; i < 20000; ++i) {
            const QColor c = app::WarnaAcak();
            for (int v : {c.red(), c.green(), c.blue()}) {
                lo = qMin(lo, v);
                hi = qMax(hi, v);
            }
        }
        QCOMPARE(lo, 0);
        QCOMPARE(hi, 155);
    }

    void timers()
    {
        Jendela a(QStringLiteral("Jabatan......"), {QStringLiteral("Daftar Jabatan......")});
        auto *m = new CaptionMarquee(&a.w, a.frames);
        // Timer3 drives the window's caption every 500 ms, and Timer2 drives the frames' captions
        // every 1000 ms.
        QVERIFY(m->timer3()->isActive());
        QCOMPARE(m->timer3()->interval(), 500);
        QCOMPARE(m->timer3()->objectName(), QStringLiteral("Timer3"));
        QVERIFY(m->timer2()->isActive());
        QCOMPARE(m->timer2()->interval(), 1000);
        QCOMPARE(m->timer2()->objectName(), QStringLiteral("Timer2"));

        Jendela tanpaFrame(QStringLiteral("Data Pegawai......."));
        // A window without frames gets no Timer2, so timer2() returns null.
        QVERIFY(!(new CaptionMarquee(&tanpaFrame.w))->timer2());

        // The real timers tick on their own.
        QTRY_COMPARE_WITH_TIMEOUT(a.w.windowTitle(), QStringLiteral("abatan......J"), 2000);
        // Each timeout is longer than one interval of its timer, and polling catches the first
        // rotated title.
        QTRY_COMPARE_WITH_TIMEOUT(a.frames.at(0)->title(), QStringLiteral("aftar Jabatan......D"), 3000);
    }

    void aTickChangesOnlyItsOwnWindow()
    {
        Jendela a(QStringLiteral("Jabatan......"), {QStringLiteral("Daftar Jabatan......")});
        Jendela b(QStringLiteral("Transaksi...."), {QStringLiteral("Penghasilan.....")});
        CaptionMarquee ma(&a.w, a.frames);
        CaptionMarquee mb(&b.w, b.frames);
        // The tick slots are called directly, with no waiting on real timers.
        ma.Timer3_Timer();
        ma.Timer2_Timer();
        QCOMPARE(a.w.windowTitle(), QStringLiteral("abatan......J"));
        QCOMPARE(a.frames.at(0)->title(), QStringLiteral("aftar Jabatan......D"));
        QCOMPARE(b.w.windowTitle(), QStringLiteral("Transaksi...."));
        QCOMPARE(b.frames.at(0)->title(), QStringLiteral("Penghasilan....."));
        // An invalid colour shows that no tick has yet given window b a fore colour.
        QVERIFY(!CaptionMarquee::foreColor(&b.w).isValid());
    }

    void threeFramesShareOneColour()
    {
        const QStringList captions{QStringLiteral("Penghasilan....."), QStringLiteral("Potongan....."),
                                   QStringLiteral("Tunjangan.....")};
        Jendela a(QStringLiteral("Transaksi...."), captions);
        CaptionMarquee m(&a.w, a.frames);
        // Each Timer2 tick gives all three frames one shared colour and rotates each title by one
        // character; putar predicts each title after tick ticks.
        for (int tick = 1; tick <= 15; ++tick) {
            m.Timer2_Timer();
            const QColor c = CaptionMarquee::foreColor(a.frames.at(0));
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(CaptionMarquee::foreColor(a.frames.at(i)), c);
                QCOMPARE(a.frames.at(i)->palette().color(QPalette::Active, QPalette::WindowText), c);
                QCOMPARE(a.frames.at(i)->title(), putar(captions.at(i), tick));
            }
        }
        // Fifteen ticks drew 45 numbers, no more.
        const float next = app::acak();
        app::resetAcak();
        // Fifteen ticks times three channels makes 45 numbers; the next draw must equal the saved
        // one, so each tick drew one colour, whatever the number of frames.
        for (int i = 0; i < 45; ++i)
            app::acak();
        QCOMPARE(app::acak(), next);
    }

    void twoRunsGiveTheSameColours()
    {
        auto run = [] {
            // Resetting inside run makes both runs see the same random sequence: ten window ticks
            // and five frame ticks (on odd i).
            app::resetAcak();
            Jendela a(QStringLiteral("Jabatan......"), {QStringLiteral("Daftar Jabatan......")});
            CaptionMarquee m(&a.w, a.frames);
            QList<QColor> seen;
            for (int i = 0; i < 10; ++i) {
                m.Timer3_Timer();
                seen << CaptionMarquee::foreColor(&a.w);
                if (i % 2) {
                    m.Timer2_Timer();
                    seen << CaptionMarquee::foreColor(a.frames.at(0));
                }
            }
            return seen;
        };
        const QList<QColor> first = run();
        QCOMPARE(run(), first);
        // The check holds only if some colour differs from the first, so a constant colour cannot
        // pass the comparison above.
        QVERIFY(first.count(first.first()) < first.size()); // not one colour over and over
    }

    // The fore colour is the window's (or frame's) own: no control inside
    // takes it, in a frame or not, added before the decoration or after.
    void foreColourStaysOffTheControls()
    {
        Jendela a(QStringLiteral("Jabatan......"), {QStringLiteral("Daftar Jabatan......")});
        QGroupBox *frame = a.frames.at(0);
        // A nested panel holding a label and a label with an explicit blue palette check that the
        // colour reaches neither deeper nor styled controls.
        auto *panel = new QWidget(&a.w);
        auto *dalamPanel = new QLabel(QStringLiteral("deeper"), panel);
        auto *biru = new QLabel(QStringLiteral("own colour"), frame);
        QPalette p = biru->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        biru->setPalette(p);

        // Every control's text colours are recorded before the decoration exists.
        const QList<QWidget *> before = a.w.findChildren<QWidget *>();
        QHash<QWidget *, QList<QColor>> design;
        for (QWidget *w : before)
            design.insert(w, warnaTeks(w));
        const QColor frameDesign = frame->palette().color(QPalette::Active, QPalette::WindowText);

        CaptionMarquee m(&a.w, a.frames);
        auto *laterOnWindow = new QLabel(QStringLiteral("later"), &a.w);
        auto *laterInFrame = new QLineEdit(QStringLiteral("later"), frame);
        // Controls added after the decoration are expected to keep default colours: the window's
        // first child found serves as the pattern for the late label, and the frame's line edit as
        // the pattern for the late line edit.
        design.insert(laterOnWindow, design.value(before.at(0)));
        design.insert(laterInFrame, design.value(frame->findChild<QLineEdit *>()));

        // The window's ticks leave the frame's title as it was designed.
        m.Timer3_Timer();
        // Two window ticks change the window's colour but must leave the frame's designed colour.
        m.Timer3_Timer();
        QCOMPARE(a.w.palette().color(QPalette::Active, QPalette::WindowText), CaptionMarquee::foreColor(&a.w));
        QCOMPARE(frame->palette().color(QPalette::Active, QPalette::WindowText), frameDesign);

        m.Timer2_Timer();
        QCOMPARE(frame->palette().color(QPalette::Active, QPalette::WindowText), CaptionMarquee::foreColor(frame));
        // A later window tick must not overwrite the colour the frame tick gave the frame.
        m.Timer3_Timer();
        QCOMPARE(frame->palette().color(QPalette::Active, QPalette::WindowText), CaptionMarquee::foreColor(frame));

        for (auto it = design.cbegin(); it != design.cend(); ++it) {
            // The frame is skipped because its palette is meant to change.
            if (it.key() == frame)
                continue;
            // The failure message names the class of the control that took the colour.
            QVERIFY2(warnaTeks(it.key()) == it.value(), qPrintable(it.key()->metaObject()->className()));
        }
        QCOMPARE(biru->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // first() is the Active WindowText entry recorded by warnaTeks.
        QCOMPARE(dalamPanel->palette().color(QPalette::WindowText), design.value(dalamPanel).first());

        // What the screen shows: the frame's title in the frame's colour (a
        // large bold title, so that whatever the system's font some pixels
        // are wholly covered and show the colour itself).
        a.w.resize(400, 200);
        // Placing the frame at (10, 10) puts its title inside the scanned box, x 10–199 and y
        // 10–39.
        frame->setGeometry(10, 10, 380, 120);
        QFont title = frame->font();
        title.setBold(true);
        title.setPixelSize(20);
        frame->setFont(title);
        const QColor c = CaptionMarquee::foreColor(frame);
        // Any single pixel exactly equal to the fore colour proves that the title is drawn in it.
        const QImage img = a.w.grab().toImage();
        bool found = false;
        for (int y = 10; y < 40 && !found; ++y)
            for (int x = 10; x < 200 && !found; ++x)
                found = QColor(img.pixel(x, y)) == c;
        QVERIFY2(found, "the frame's title is not drawn in its fore colour");
    }
};

QTEST_MAIN(TestCaptionMarquee)
#include "test_captionmarquee.moc"
