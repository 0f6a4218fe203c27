// The About window: its layout and colours, the credits text and its scroll,
// and how it opens, reopens and closes.
#include "app/Aplikasi.h"
#include "app/CaptionMarquee.h"
#include "app/MDIFrmMain.h"
#include "app/WindowRegistry.h"
#include "app/frmAbout.h"
#include "ui/Twips.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using app::frmAbout;

namespace {

// Delivers every pending DeferredDelete event now, so an object scheduled with deleteLater is
// destroyed before the next check. Without this call the QPointer guards below would still point
// at the closed window.
void hapusTertunda()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Looks the About window up in the registry by its name. qobject_cast gives null when nothing is
// registered or the entry is not a frmAbout, which is how the tests see that the window was
// unloaded.
frmAbout *terbuka()
{
    return qobject_cast<frmAbout *>(app::WindowRegistry::instance().jendela(QStringLiteral("frmAbout")));
}

} // namespace

// Each test gets a new main window from init and loses it in cleanup. The About window is opened
// through the main window's dtAbout action, as a user would open it, and is found again through
// the registry.
class TestFrmAbout : public QObject
{
    Q_OBJECT

    QPointer<app::MDIFrmMain> main;

    frmAbout *bukaDariMenu()
    {
        // The action is triggered directly, so the menu does not have to be shown. The window
        // returned is whatever the registry holds afterwards, which lets a second call show
        // whether the same window was reused.
        main->findChild<QAction *>(QStringLiteral("dtAbout"))->trigger();
        return terbuka();
    }

private slots:
    // Runs once, before the first test, so every test shares the same application set-up and the
    // same registered windows.
    void initTestCase()
    {
        app::siapkanAplikasi();
        app::daftarSemuaJendela();
    }

    // Held in a QPointer, so if something else destroys the main window, the delete in cleanup
    // acts on null and does nothing.
    void init() { main = new app::MDIFrmMain; }

    void cleanup()
    {
        // The About window has no parent, so deleting the main window would not take it along. It
        // is closed first and the deferred deletion is flushed, which leaves no registered About
        // for the next test.
        if (frmAbout *w = terbuka())
            w->close();
        delete main;
        hapusTertunda();
    }

    void layoutAndColours()
    {
        frmAbout *w = bukaDariMenu();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->parentWidget()); // no owner
        QCOMPARE(w->windowTitle(), QStringLiteral("===   ===  ===    "));
        // The caption is 18 characters long with its trailing blanks. decoration rotates this
        // exact text.
        QCOMPARE(w->windowTitle().size(), 18);
        QCOMPARE(w->size(), ui::twSize(7200, 5475));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        // A maximum larger than the current width means the window can be resized and is not fixed
        // at its design size.
        QVERIFY(w->maximumSize().width() > w->width()); // sizable
        QCOMPARE(w->palette().color(QPalette::Window), QColor(192, 192, 0));
        QVERIFY(w->autoFillBackground());

        QCOMPARE(w->Label1->text(), QStringLiteral("Sistem Informasi Kalvora"));
        QCOMPARE(w->Label1->pos(), ui::twPoint(2040, 240));
        QCOMPARE(w->Label1->font().family(), QStringLiteral("Terminal"));
        QCOMPARE(w->Label1->font().pointSizeF(), 9.0);
        QCOMPARE(w->Label7->text(), QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi"));
        QCOMPARE(w->Label7->pos(), ui::twPoint(2400, 480));
        QCOMPARE(w->Label7->font().family(), QStringLiteral("Times New Roman"));
        QVERIFY(w->Label7->font().bold());
        // The two headings share their colour, their transparency and their sizing to the text, so
        // the same three checks run on each.
        for (QLabel *l : {w->Label1, w->Label7}) {
            QCOMPARE(l->palette().color(QPalette::WindowText), QColor(192, 0, 0));
            QVERIFY(!l->autoFillBackground()); // transparent
            QCOMPARE(l->size(), l->sizeHint()); // sized to its text
        }

        // Fifteen letters and thirteen dots make a 28-character title. decoration checks this
        // title again after one rotation.
        QCOMPARE(w->Frame1->title(), QStringLiteral("PEMBUAT PROGRAM") + QString(13, QLatin1Char('.')));
        QCOMPARE(w->Frame1->geometry(), ui::twRect(0, 960, 7215, 4215));
        QCOMPARE(w->Frame1->font().family(), QStringLiteral("Monotype Corsiva"));
        QCOMPARE(w->Frame1->font().pointSizeF(), 12.0);
        QVERIFY(w->Frame1->font().italic());
        QCOMPARE(w->Frame1->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Base));

        QCOMPARE(w->Frame2->parentWidget(), w->Frame1);
        // Frame2 sits inside Frame1, 360 twips from its corner, and is 3240 twips high. That is
        // the height the scrolling credits pass through.
        QCOMPARE(w->Frame2->geometry(), ui::twRect(360, 360, 6495, 3240));
        QCOMPARE(w->Frame2->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Text));

        QCOMPARE(w->Label2->parentWidget(), w->Frame2);
        // Label2 is 7080 twips tall, more than twice Frame2's 3240. Only a slice of the credits
        // shows at a time, and the rest is reached by moving the label's top.
        QCOMPARE(w->Label2->size(), ui::twSize(4215, 7080));
        QCOMPARE(w->Label2->x(), ui::tw(1200));
        QCOMPARE(w->Label2->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(w->Label2->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QVERIFY(w->Label2->autoFillBackground()); // opaque
        QVERIFY(w->Label2->wordWrap());
        // Only the horizontal bits are compared, so a vertical alignment set on the label does not
        // affect the check.
        QCOMPARE(w->Label2->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

        QCOMPARE(w->Command1->parentWidget(), w->Frame1);
        QCOMPARE(w->Command1->text(), QStringLiteral("OK"));
        QCOMPARE(w->Command1->geometry(), ui::twRect(3000, 3720, 1575, 375));
        QCOMPARE(w->Command1->palette().color(QPalette::Button), QColor(255, 255, 192));
        // The controls inside the frame keep their own font, not the frame's script.
        QVERIFY(w->Command1->font().family() != QStringLiteral("Monotype Corsiva"));
        QVERIFY(w->Label2->font().family() != QStringLiteral("Monotype Corsiva"));

        // Timer1 drives the scroll every 80 ms. The marquee's timer3 (500 ms) rotates the caption
        // and timer2 (1000 ms) rotates Frame1's title, as decoration shows.
        QCOMPARE(w->Timer1->interval(), 80);
        QVERIFY(w->Timer1->isActive());
        QVERIFY(w->marquee());
        QCOMPARE(w->marquee()->timer3()->interval(), 500);
        QVERIFY(w->marquee()->timer2());
        QCOMPARE(w->marquee()->timer2()->interval(), 1000);
    }

    void creditsPiecesAndSeparators()
    {
        // There are eighteen pieces. The piece at index 11 begins with a blank because susunKredit
        // joins it to the piece before it with no separator.
        const QStringList p = app::potonganKredit();
        QCOMPARE(p.size(), 18);
        QCOMPARE(p.at(2), QStringLiteral("XXXXXX"));
        QVERIFY(p.at(11).startsWith(QLatin1Char(' ')));
        for (const QString &s : p) {
            // No piece is empty or holds a line end, so every line break in the final text comes
            // from the separators susunKredit puts between pieces.
            QVERIFY(!s.isEmpty());
            QVERIFY(!s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n')));
        }

        // The placeholders P1 to P18 make the separators readable. P1 and P2 are joined by CR LF,
        // P5 and P6 by two CRs, and P6 and P7 by two CR LFs. P11 and P12 have nothing between
        // them, and each later pair has two CRs.
        QStringList n;
        for (int i = 1; i <= 18; ++i)
            n << QStringLiteral("P%1").arg(i);
        QCOMPARE(app::susunKredit(n), QStringLiteral("P1\r\nP2\rP3\r\nP4\rP5\r\rP6\r\n\r\nP7\r\rP8\r\rP9\r\rP10\r\rP11"
                                                   "P12\r\rP13\r\rP14\r\rP15\r\rP16\r\rP17\r\rP18"));
        QCOMPARE(app::teksKredit(), app::susunKredit(p));
    }

    void everyLineEndEndsOneLine()
    {
        // Each CR, LF or CR LF ends exactly one line. "d\r\re" gives d, an empty line, then e.
        // "\r\n\r\n" gives one empty line, not three.
        QCOMPARE(app::barisKredit(QStringLiteral("a\r\nb\rc\nd\r\re\r\n\r\nf")),
                 QStringLiteral("a\nb\nc\nd\n\ne\n\nf"));
        const QStringList baris = app::barisKredit(app::teksKredit()).split(QLatin1Char('\n'));
        const QStringList p = app::potonganKredit();
        QCOMPARE(baris.at(0), p.at(0));
        QCOMPARE(baris.at(2), QStringLiteral("XXXXXX"));
        QCOMPARE(baris.at(5), QString()); // CR CR: one empty line between P5 and P6
        QVERIFY(baris.contains(p.at(10) + p.at(11))); // P11 and P12 read as one paragraph
        QCOMPARE(baris.last(), p.last());
    }

    void loadSetsTheTextAndTheTop()
    {
        frmAbout *w = bukaDariMenu();
        QVERIFY(w);
        QCOMPARE(w->kredit(), app::teksKredit());
        QCOMPARE(w->Label2->text(), app::barisKredit(app::teksKredit()));
        QCOMPARE(w->label2Top(), 3000.0f);
        QCOMPARE(w->Label2->y(), ui::tw(3000));
    }

    void scrollStep_data()
    {
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("expected");
        // langkahKredit moves the top up 45 twips unless the top is already below -7000, in which
        // case it jumps to 3400. The test is strictly below, so -7000 itself still moves.
        QTest::newRow("rises 45") << 3000.0f << 2955.0f;
        QTest::newRow("exactly -7000 is not below") << -7000.0f << -7045.0f;
        QTest::newRow("just below jumps") << -7000.5f << 3400.0f;
        QTest::newRow("-7035 jumps") << -7035.0f << 3400.0f;
        // -6990 is not below -7000, so it moves to -7035. The overshoot is only caught on the
        // following step.
        QTest::newRow("-6990 rises") << -6990.0f << -7035.0f;
    }
    void scrollStep()
    {
        QFETCH(float, top);
        QFETCH(float, expected);
        QCOMPARE(app::langkahKredit(top), expected);
    }

    void scrollTicks()
    {
        frmAbout *w = bukaDariMenu();
        QVERIFY(w);
        // Timer1 is stopped so that only the ticks called by hand move the label, which keeps the
        // arithmetic exact.
        w->Timer1->stop();
        for (int n = 1; n <= 223; ++n) {
            w->Timer1_Timer();
            // After n ticks from 3000 the top is 3000 - 45n. At n = 223 that is 3000 - 10035 =
            // -7035, the first value below -7000.
            QCOMPARE(w->label2Top(), 3000.0f - 45.0f * n);
        }
        QCOMPARE(w->label2Top(), -7035.0f);
        w->Timer1_Timer(); // tick 224: the first jump
        QCOMPARE(w->label2Top(), 3400.0f);
        QCOMPARE(w->Label2->y(), ui::tw(3400));

        // From then on every cycle lasts 233 ticks: 232 moves, then the jump.
        for (int cycle = 0; cycle < 2; ++cycle) {
            // From 3400, 231 moves give -6995, which is not below -7000. A 232nd move reaches
            // -7040, and the 233rd tick jumps back.
            for (int n = 1; n <= 232; ++n)
                w->Timer1_Timer();
            QCOMPARE(w->label2Top(), -7040.0f);
            w->Timer1_Timer();
            QCOMPARE(w->label2Top(), 3400.0f);
        }
        // Four ticks after a jump the top edge is inside the panel again.
        for (int n = 0; n < 4; ++n)
            w->Timer1_Timer();
        // At 3400 the label's top is below Frame2's 3240-twip height, so a freshly jumped label is
        // hidden. Four moves bring it to 3220, just inside the panel.
        QCOMPARE(w->label2Top(), 3220.0f);
        QVERIFY(w->Label2->y() < w->Frame2->height());

        // A top of exactly -7000 moves on, and the next tick jumps.
        w->setLabel2Top(-7000.0f);
        w->Timer1_Timer();
        QCOMPARE(w->label2Top(), -7045.0f);
        w->Timer1_Timer();
        QCOMPARE(w->label2Top(), 3400.0f);
    }

    void theTimerScrolls()
    {
        frmAbout *w = bukaDariMenu();
        QVERIFY(w);
        // Polls with the real 80 ms timer running, up to QTRY's default timeout, until at least
        // one tick has moved the top.
        QTRY_VERIFY(w->label2Top() < 3000.0f);
    }

    void secondAboutDoesNotReloadReopenRestarts()
    {
        frmAbout *w = bukaDariMenu();
        QVERIFY(w);
        w->Timer1->stop();
        for (int n = 0; n < 10; ++n)
            w->Timer1_Timer();
        // Ten manual ticks take the top from 3000 to 3000 - 450 = 2550.
        QCOMPARE(w->label2Top(), 2550.0f);
        const QString caption = w->windowTitle();
        // The caption is rotated once before reopening, so the comparison below can tell a kept
        // caption from a reset one.
        w->marquee()->Timer3_Timer();

        // About while it is open: the same window, brought forward, not reloaded.
        QCOMPARE(bukaDariMenu(), w);
        QCOMPARE(w->label2Top(), 2550.0f);
        // The caption equals PutarCaption of the text read before the tick, not the initial text.
        // Reopening therefore neither reloaded the window nor restarted the marquee.
        QCOMPARE(w->windowTitle(), app::PutarCaption(caption));

        // OK unloads it; the next About loads it afresh.
        QPointer<frmAbout> guard(w);
        // After the click and the deferred deletion, the guard is null and the registry holds no
        // About, so the next use of the menu builds a new window.
        w->Command1->click();
        hapusTertunda();
        QVERIFY(!guard);
        QVERIFY(!terbuka());
        frmAbout *baru = bukaDariMenu();
        QVERIFY(baru);
        QCOMPARE(baru->label2Top(), 3000.0f);
        QCOMPARE(baru->windowTitle(), QStringLiteral("===   ===  ===    "));
        QVERIFY(baru->Timer1->isActive());

        // The close box unloads it as well.
        QPointer<frmAbout> guard2(baru);
        baru->close();
        hapusTertunda();
        QVERIFY(!guard2);
    }

    void decoration()
    {
        frmAbout *w = bukaDariMenu();
        QVERIFY(w);
        w->marquee()->Timer3_Timer();
        // One caption tick moves the first character to the end, so "===   ===  ===    " becomes
        // "==   ===  ===    =".
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("==")));
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("    =")));
        w->marquee()->Timer2_Timer();
        // One Timer2 tick does the same to Frame1's title, moving its leading P behind the
        // thirteen dots.
        QCOMPARE(w->Frame1->title(), QStringLiteral("EMBUAT PROGRAM.............P"));
    }
};

QTEST_MAIN(TestFrmAbout)
#include "test_frmAbout.moc"
