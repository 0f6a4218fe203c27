// The main window and the way windows are opened.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "app/MDIFrmMain.h"
#include "app/WindowRegistry.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/KeyIndicators.h"
#include "ui/Twips.h"

#include <QAction>
#include <QWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

using app::MDIFrmMain;
using app::WindowRegistry;

namespace {

// A window that counts how often it was loaded.
class Probe : public ui::Form
{
public:
    using ui::Form::Form;
    // Each call counts one load in the counter shared by every Probe and refuses the load when
    // allow is false, which lets a test check both how often a window was loaded and what happens
    // when a load fails.
    bool Form_Load() override
    {
        ++loads;
        return allow;
    }
    static inline int loads = 0;
    static inline bool allow = true;
};

// Every window name the main window can open gets a factory making a Probe under the given owner,
// so any window a test opens is a Probe; names left out, such as frmTidakAda, have no factory.
void registerProbes()
{
    for (const char *name : {"frmLogin", "frmDataPeg", "frmJabatan", "frmTunjangan", "frmDtWilayah", "frmUnitKerja",
                             "frmTransaksi", "frmUpdateTransaksi", "frmGantiLogin", "frmLapGaji", "frmAbout"})
        WindowRegistry::instance().daftar(QLatin1String(name), [](QWidget *owner) -> ui::Form * { return new Probe(owner); });
}

// Searches all descendants of w for an action with that object name and gives null if there is
// none, so callers that go on to use the result need the name to exist.
QAction *action(QWidget *w, const char *name)
{
    return w->findChild<QAction *>(QLatin1String(name));
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test, so the application-wide setup from app::siapkanAplikasi is in
    // place for every MDIFrmMain the tests create.
    void initTestCase() { app::siapkanAplikasi(); }

    // Clearing the registry and registering again, then resetting the shared counters, gives each
    // test the same factories and a load count of zero, whatever the previous test opened or set.
    void init()
    {
        WindowRegistry::instance().clear();
        registerProbes();
        Probe::loads = 0;
        Probe::allow = true;
    }

    // Pointers are gathered first and held as QPointer because deleting one top-level window may
    // destroy others in the list; deleting a pointer that has already turned null does nothing.
    // Windows with a parent are skipped and go with their owner.
    void cleanup()
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!w->parentWidget())
                windows << w;
        for (const auto &w : windows)
            delete w.data();
    }

    void startState()
    {
        auto *w = new MDIFrmMain;
        w->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->isMaximized());
        // The expected title is 70 spaces followed by the company name.
        QCOMPARE(w->windowTitle(), QString(70, QLatin1Char(' ')) + QStringLiteral("PT. Ardenta (Persero) Unit Keltrasi"));
        QCOMPARE(MDIFrmMain::current(), w);

        // The toolbar starts hidden, and the listed items and the Transaksi menu start disabled.
        QVERIFY(!w->Toolbar1()->isVisible());
        QCOMPARE(w->Toolbar1()->actions().size(), 5);
        for (QAction *gated : {w->mnDtPegawai(), w->mnJabatan(), w->mnTunjangan(), w->mnWilayah(), w->mnUKerja(), w->mnCGaji()})
            QVERIFY2(!gated->isEnabled(), qPrintable(gated->objectName()));
        QVERIFY(!w->mnTransaksi()->menuAction()->isEnabled());
        for (const char *open : {"mnLogin", "mnKeluar", "mnSetting", "dtAbout"})
            QVERIFY2(action(w, open)->isEnabled(), open);

        // Menu-bar order, captions and the menus that drop down.
        QStringList captions;
        for (QAction *a : w->menuBar()->actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{"&File", "&Data", "&Transaksi", "&Setting", "&Cetak", "&About"}));
        QVERIFY(w->findChild<QMenu *>(QStringLiteral("mnInput"))->menuAction()->isEnabled());
        QVERIFY(w->findChild<QMenu *>(QStringLiteral("mnCetak"))->menuAction()->isEnabled());

        // The banner positions are in twips: label1 starts at 2280 and label2 at 1560, matching
        // the "moves" and "slow label" rows of bannerStep.
        QCOMPARE(w->label1Left(), 2280);
        QCOMPARE(w->label2Left(), 1560);
        QCOMPARE(w->label1()->text(), QStringLiteral("SISTEM INFORMASI  KALVORA"));
        QCOMPARE(w->timer2()->interval(), 100);
        QVERIFY(w->timer2()->isActive());

        QCOMPARE(w->statusPanels()->panel(3)->text(), QStringLiteral("CAPS"));
        QCOMPARE(w->statusPanels()->panel(4)->text(), QStringLiteral("INS"));
        QCOMPARE(w->statusPanels()->panel(5)->text(), QStringLiteral("PT.Ardenta (Persero) Unit Keltrasi"));
        QCOMPARE(w->statusPanels()->panel(6)->text(), QStringLiteral("VANDRO"));
        QVERIFY(!w->statusPanels()->panel(1)->text().isEmpty());
        QVERIFY(!w->statusPanels()->panel(2)->text().isEmpty());

        // Nothing lets the user show the toolbar without the right to it.
        QVERIFY(!w->Toolbar1()->toggleViewAction()->isEnabled());
    }

    void bannerStep_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("limit");
        QTest::addColumn<int>("expected");
        // The rows show the rule: the new position is left plus step, kept if it is at most the
        // limit and otherwise 0. For example 14840 + 160 = 15000 stays, 15000 + 160 = 15160 gives
        // 0, and 14910 + 91 = 15001 gives 0.
        QTest::newRow("moves") << 2280 << 160 << 15000.0 << 2440;
        QTest::newRow("lands exactly on the limit: stays") << 14840 << 160 << 15000.0 << 15000;
        QTest::newRow("beyond the limit: back to 0") << 15000 << 160 << 15000.0 << 0;
        QTest::newRow("one twip beyond") << 14910 << 91 << 15000.0 << 0;
        QTest::newRow("slow label") << 1560 << 90 << 15000.0 << 1650;
    }
    void bannerStep()
    {
        QFETCH(int, left);
        QFETCH(int, step);
        QFETCH(double, limit);
        QFETCH(int, expected);
        QCOMPARE(app::langkahBanner(left, step, limit), expected);
    }

    void bannerTicksReadTheWidthEachTime()
    {
        auto *w = new MDIFrmMain;
        // The timer is stopped so that only the manual Timer2_Timer calls below move the label.
        w->timer2()->stop();
        w->showNormal();
        w->resize(ui::tw(4000), ui::tw(4000));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const double width = ui::keTwips(w->frameGeometry().width());
        int ticks = 0;
        // The limit of 1000 ticks ends the loop even if the label never returns to 0.
        while (w->label1Left() != 0 && ticks < 1000) {
            w->Timer2_Timer();
            ++ticks;
            QVERIFY(w->label1Left() <= width);
        }
        QCOMPARE(w->label1Left(), 0);
        // After k ticks the label stands at 2280 + 160k, and the tick after the last k with 2280 +
        // 160k ≤ width resets it. For a width of 6000 that gives floor(3720 / 160) = 23, plus one,
        // so 24 ticks.
        QCOMPARE(ticks, int((width - 2280) / 160) + 1);
        QCOMPARE(w->label1()->x(), 0);
    }

    void toolbarKeysAreComparedExactly_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("opens");
        QTest::newRow("DtPegawai") << "DtPegawai" << "frmDataPeg";
        QTest::newRow("DtTunjangan") << "DtTunjangan" << "frmTunjangan";
        QTest::newRow("Jabatan") << "Jabatan" << "frmJabatan";
        QTest::newRow("Transaksi") << "Transaksi" << "frmTransaksi";
        // Keys are matched exactly: a different case, a trailing blank, a key the toolbar lacks
        // and an empty key each open nothing and leave the main window shown.
        QTest::newRow("other case") << "transaksi" << "";
        QTest::newRow("trailing blank") << "Jabatan " << "";
        QTest::newRow("unknown") << "Wilayah" << "";
        QTest::newRow("empty") << "" << "";
    }
    void toolbarKeysAreComparedExactly()
    {
        QFETCH(QString, key);
        QFETCH(QString, opens);
        auto *w = new MDIFrmMain;
        w->show();
        w->Toolbar1_ButtonClick(key);
        QStringList open;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (qobject_cast<ui::Form *>(t) && t->isVisible())
                open << t->objectName();
        QCOMPARE(open, opens.isEmpty() ? QStringList() : QStringList{opens});
        QVERIFY(w->isVisible());
        // A window opened from the toolbar is never given the main window as its parent.
        if (!opens.isEmpty())
            QCOMPARE(WindowRegistry::instance().jendela(opens)->parentWidget(), nullptr);
    }

    void toolbarButtonsRunTheirCommands()
    {
        auto *w = new MDIFrmMain;
        w->show();
        w->Toolbar1()->setVisible(true);
        QStringList keys;
        for (QAction *a : w->Toolbar1()->actions())
            keys << a->objectName();
        // Each toolbar action's object name is the key that Toolbar1_ButtonClick receives.
        QCOMPARE(keys, (QStringList{"Keluar", "DtPegawai", "DtTunjangan", "Jabatan", "Transaksi"}));
        QCOMPARE(w->Toolbar1()->actions().at(1)->toolTip(), QStringLiteral("Data Pegawai"));
        // The toolbar opens its windows whatever the menu items say.
        QVERIFY(!w->mnDtPegawai()->isEnabled());
        w->Toolbar1()->actions().at(1)->trigger();
        QVERIFY(WindowRegistry::instance().jendela(QStringLiteral("frmDataPeg")));
        QPointer<MDIFrmMain> guard(w);
        // Keluar destroys the main window later rather than at once, so QTRY_VERIFY waits for the
        // guard to turn null.
        w->Toolbar1()->actions().at(0)->trigger(); // Keluar
        QTRY_VERIFY(!guard);
    }

    void menusOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("owned");
        QTest::newRow("Login") << "mnLogin" << "frmLogin" << false;
        QTest::newRow("Data Pegawai") << "mnDtPegawai" << "frmDataPeg" << false;
        QTest::newRow("Jabatan") << "mnJabatan" << "frmJabatan" << false;
        QTest::newRow("Daftar Tunjangan") << "mnTunjangan" << "frmTunjangan" << false;
        QTest::newRow("Wilayah") << "mnWilayah" << "frmDtWilayah" << false;
        QTest::newRow("Unit Kerja") << "mnUKerja" << "frmUnitKerja" << false;
        QTest::newRow("Entry Transaksi") << "mnEntry" << "frmTransaksi" << true;
        QTest::newRow("Hapus Transaksi") << "mnHapus" << "frmUpdateTransaksi" << true;
        QTest::newRow("Setting") << "mnSetting" << "frmGantiLogin" << false;
        QTest::newRow("Cetak Gaji") << "mnCGaji" << "frmLapGaji" << false;
        QTest::newRow("About") << "dtAbout" << "frmAbout" << false;
    }
    void menusOpenTheirWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(bool, owned);
        // Setting reads the accounts first: on an empty login table its gate opens.
        fixture::Database db;
        ui::FakeDialogs fake;
        auto *w = new MDIFrmMain;
        w->show();
        QAction *a = action(w, item.toLatin1().constData());
        QVERIFY(a);
        // The item and the Transaksi menu are enabled by hand because several of them start
        // disabled, and triggering a disabled action does nothing.
        a->setEnabled(true);
        w->mnTransaksi()->menuAction()->setEnabled(true);
        a->trigger();
        ui::Form *f = WindowRegistry::instance().jendela(window);
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QVERIFY(f->isWindow());
        // Only the two Transaksi items, Entry and Hapus, give the main window as owner. Every
        // other item opens a top-level window without a parent.
        QCOMPARE(f->parentWidget(), owned ? static_cast<QWidget *>(w) : nullptr);
        // An owned window stays above its owner: the windowing system is told
        // whose window it is.
        QVERIFY(f->windowHandle());
        QCOMPARE(f->windowHandle()->transientParent(), owned ? w->windowHandle() : nullptr);
        // On X11 only a dialog carries that hint; it keeps its title-bar buttons.
        QCOMPARE(f->windowType(), owned ? Qt::Dialog : Qt::Window);
        if (owned)
            QVERIFY(f->windowFlags().testFlags(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
        // No message box may be raised while a window opens.
        QVERIFY(fake.messages.isEmpty());
    }

    void oneInstancePerWindow()
    {
        WindowRegistry &r = WindowRegistry::instance();
        ui::Form *first = r.tampilkan(QStringLiteral("frmJabatan"));
        QVERIFY(first);
        first->setWindowTitle(QStringLiteral("typed state"));
        // The load count and the typed title together show that a second tampilkan call returns
        // the same object without running Form_Load again.
        QCOMPARE(Probe::loads, 1);

        // Opening it again only brings it forward.
        QCOMPARE(r.tampilkan(QStringLiteral("frmJabatan")), first);
        QCOMPARE(Probe::loads, 1);
        QCOMPARE(first->windowTitle(), QStringLiteral("typed state"));

        // A minimised window comes back.
        first->showMinimized();
        QCOMPARE(r.tampilkan(QStringLiteral("frmJabatan")), first);
        QVERIFY(!first->isMinimized());

        // Closed, it is gone: the next opening loads it afresh.
        QPointer<ui::Form> guard(first);
        first->close();
        // Closing deletes the window later, so the test waits for that before checking that the
        // registry has forgotten it.
        QTRY_VERIFY(!guard);
        QVERIFY(!r.jendela(QStringLiteral("frmJabatan")));
        ui::Form *second = r.tampilkan(QStringLiteral("frmJabatan"));
        QVERIFY(second);
        QCOMPARE(Probe::loads, 2);

        // The payroll window opened from the toolbar has no owner; the menu
        // then brings the same window forward.
        auto *w = new MDIFrmMain;
        w->Toolbar1_ButtonClick(QStringLiteral("Transaksi"));
        ui::Form *t = r.jendela(QStringLiteral("frmTransaksi"));
        QVERIFY(t && !t->parentWidget());
        // The menu finds the unowned instance the toolbar opened and brings it forward without
        // giving it a parent. The count reaches 3 because frmJabatan was loaded twice and
        // frmTransaksi once.
        action(w, "mnEntry")->trigger();
        QCOMPARE(r.jendela(QStringLiteral("frmTransaksi")), t);
        QVERIFY(!t->parentWidget());
        QCOMPARE(Probe::loads, 3);
    }

    void aLoadThatFailsOpensNothing()
    {
        Probe::allow = false;
        // When Form_Load returns false, tampilkan gives null and the window is not kept in the
        // registry. A name without a factory also gives null.
        QVERIFY(!WindowRegistry::instance().tampilkan(QStringLiteral("frmJabatan")));
        QVERIFY(!WindowRegistry::instance().jendela(QStringLiteral("frmJabatan")));
        QVERIFY(!WindowRegistry::instance().tampilkan(QStringLiteral("frmTidakAda")));
    }

    void closingTheMainWindowLeavesOtherWindowsOpen()
    {
        auto *w = new MDIFrmMain;
        w->show();
        w->Toolbar1_ButtonClick(QStringLiteral("DtPegawai"));
        action(w, "mnEntry")->trigger();
        // The trailing underscore is there because register is a C++ keyword.
        QPointer<ui::Form> register_(WindowRegistry::instance().jendela(QStringLiteral("frmDataPeg")));
        QPointer<ui::Form> owned(WindowRegistry::instance().jendela(QStringLiteral("frmTransaksi")));
        QVERIFY(register_ && owned);
        QPointer<MDIFrmMain> guard(w);
        action(w, "mnKeluar")->trigger();
        // current() is cleared while the window still exists; the QTRY_VERIFY that follows waits
        // for Qt to delete it.
        QVERIFY(!MDIFrmMain::current()); // closed at once, even before Qt deletes it
        QTRY_VERIFY(!guard);
        QVERIFY(register_ && register_->isVisible());
        QVERIFY(!owned); // owned windows go with their owner
    }
};

// QTEST_MAIN supplies main(), which creates the application object and runs each private slot. The
// .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
