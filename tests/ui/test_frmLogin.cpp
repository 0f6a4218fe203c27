// The login window: its layout and keyboard, the sign-in and its messages,
// and the rights a sign-in applies to the main window.
#include "Fixture.h"

#include "access/HakAkses.h"
#include "access/Sandi.h"
#include "access/frmLogin.h"
#include "app/Aplikasi.h"
#include "app/MDIFrmMain.h"
#include "app/WindowRegistry.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>

#include <memory>

using access::DaftarHak;
using access::frmLogin;

namespace {

const QString kNama = QStringLiteral("budisanto");
const QString kSandi = QStringLiteral("rahasia01");

// Flushes objects queued by deleteLater, so a window that closed itself is really destroyed and
// its QPointer reads null when a test checks it straight after.
void hapusTertunda()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The rights string that grants exactly the positions whose character in
// `pola` is '1' (positions beyond the pattern are denied).
QString hak(const QString &pola)
{
    // Brace-initialising sets every position to denied, so only the '1' characters grant anything.
    // The loop stops at whichever is shorter, the pattern or JumlahHak: hak("00000100") sets only
    // index 5 and leaves the rest false.
    DaftarHak d{};
    for (int i = 0; i < pola.size() && i < access::JumlahHak; ++i)
        d[size_t(i)] = pola.at(i) == QLatin1Char('1');
    return access::SusunHakAkses(d);
}

QString kebalikan(const QString &pola)
{
    // Turns each '1' into '0' and any other character into '1', so "00000100" becomes "11111011".
    // signInAppliesTheEightGates uses it to start the main window in the opposite state, so each
    // gate must actually be written.
    QString r = pola;
    for (QChar &c : r)
        c = c == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    return r;
}

// Records every box like the fake and, as a window manager may do when a
// message box closes, activates another window meanwhile.
class DialogsAlihkanAktif : public ui::FakeDialogs
{
public:
    // Held in a QPointer so that a window deleted in the meantime is skipped rather than
    // dereferenced.
    QPointer<QWidget> aktifkan;
    ui::Answer message(QWidget *parent, const ui::Message &m) override
    {
        // The base class records the box first, so it is counted even if the activation that
        // follows fails. A failed activation only warns, which leaves the test free to check
        // whether the login window wins the activation back.
        const ui::Answer a = FakeDialogs::message(parent, m);
        if (aktifkan) {
            aktifkan->activateWindow();
            if (!QTest::qWaitForWindowActive(aktifkan))
                qWarning("the other window did not become active");
        }
        return a;
    }
};

} // namespace

// Each private slot is one test, and init and cleanup run around every one of them, so no state
// carries over between tests or data rows.
class TestFrmLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::Database> db;
    // Replaced in refusalGivesTheFocusBack by a subclass. The tests read its recorded messages to
    // see which box, if any, a step showed.
    std::unique_ptr<ui::FakeDialogs> fake;
    // A QPointer, so signInAfterTheMainWindowHasClosed can see that the main window has deleted
    // itself.
    QPointer<app::MDIFrmMain> main;

    // Inserts a row with a Null id, the encoded name, the encoded password (or Null when sandi is
    // Null), and the rights value. The optionals returned by SandikanLogin are dereferenced
    // without a check, so the inputs must be encodable.
    void akun(const QString &nama, const QVariant &sandi, const QVariant &hakses)
    {
        const QVariant kodeSandi = sandi.isNull() ? QVariant() : QVariant(*access::SandikanLogin(sandi.toString()));
        QVERIFY(db->insert(QStringLiteral("login"), {QVariant(), *access::SandikanLogin(nama), kodeSandi, hakses}));
    }

    QPointer<frmLogin> buka()
    {
        // Opens the window the way a user would, through the mnLogin action, then fetches it from
        // the registry. The result is null when the window refused to open, as databaseMissing
        // checks at the end.
        main->findChild<QAction *>(QStringLiteral("mnLogin"))->trigger();
        return qobject_cast<frmLogin *>(app::WindowRegistry::instance().jendela(QStringLiteral("frmLogin")));
    }

    static void masuk(frmLogin *w, const QString &nama, const QString &sandi)
    {
        w->txtUserName->setText(nama);
        w->txtPassword->setText(sandi);
        w->cmdOK->click();
        // After OK, a successful sign-in or a wrong password closes the window. Flushing deferred
        // deletes here lets callers test the returned QPointer straight away.
        hapusTertunda();
    }

    // The eight gated properties, positions 1 to 8, as '1' (on) and '0'.
    QString gerbang() const
    {
        // The order matches the rights positions that hak builds. The toolbar at index 5 is read
        // with isHidden rather than isVisible, because in most tests the main window is never
        // shown, and isVisible would then be false whatever the gate says.
        const bool nilai[] = {main->mnDtPegawai()->isEnabled(),
                              main->mnJabatan()->isEnabled(),
                              main->mnTunjangan()->isEnabled(),
                              main->mnWilayah()->isEnabled(),
                              main->mnUKerja()->isEnabled(),
                              !main->Toolbar1()->isHidden(),
                              main->mnTransaksi()->menuAction()->isEnabled(),
                              main->mnCGaji()->isEnabled()};
        QString s;
        for (bool b : nilai)
            s += b ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    void setGerbang(const QString &pola)
    {
        // Reads characters 0 to 7, so pola must hold at least eight.
        auto on = [&](int i) { return pola.at(i) == QLatin1Char('1'); };
        main->mnDtPegawai()->setEnabled(on(0));
        main->mnJabatan()->setEnabled(on(1));
        main->mnTunjangan()->setEnabled(on(2));
        main->mnWilayah()->setEnabled(on(3));
        main->mnUKerja()->setEnabled(on(4));
        main->Toolbar1()->setVisible(on(5));
        main->mnTransaksi()->menuAction()->setEnabled(on(6));
        main->mnCGaji()->setEnabled(on(7));
    }

    // Enabled and visible states of every other action of the main window.
    QStringList tindakanLain() const
    {
        // The toolbar is not an action, so seven actions are excluded here. Each remaining action
        // becomes one "name enabled visible" string. A snapshot taken before sign-in is compared
        // with one taken after, to prove that only the eight gates change.
        const QList<QAction *> gated{main->mnDtPegawai(), main->mnJabatan(), main->mnTunjangan(),
                                     main->mnWilayah(),   main->mnUKerja(),  main->mnTransaksi()->menuAction(),
                                     main->mnCGaji()};
        QStringList out;
        for (QAction *a : main->findChildren<QAction *>())
            if (!gated.contains(a))
                out << QStringLiteral("%1 %2 %3").arg(a->objectName()).arg(a->isEnabled()).arg(a->isVisible());
        return out;
    }

    // A refusal that leaves the window open with empty boxes, the focus in the
    // user-name box and the main window as it was.
    void verifyRefused(frmLogin *w)
    {
        // The expected "00000000" and the empty last-rights record rely on init's fresh main
        // window and on lupakanHakAksesMasuk. This check therefore holds only when no sign-in has
        // succeeded earlier in the same test.
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtUserName->text(), QString());
        QCOMPARE(w->txtPassword->text(), QString());
        QCOMPARE(w->focusWidget(), w->txtUserName);
        QCOMPARE(gerbang(), QStringLiteral("00000000"));
        QVERIFY(!access::hakAksesMasukTerakhir());
    }

private slots:
    void initTestCase()
    {
        app::siapkanAplikasi();
        app::daftarSemuaJendela();
    }

    void init()
    {
        // Each test gets a new database, a new dialog fake, a new main window and a cleared record
        // of the last rights applied.
        db = std::make_unique<fixture::Database>();
        fake = std::make_unique<ui::FakeDialogs>();
        main = new app::MDIFrmMain;
        access::lupakanHakAksesMasuk();
    }

    void cleanup()
    {
        // The login window is closed before the main window is deleted. The fake and the database
        // are released last, in reverse order of creation.
        if (ui::Form *w = app::WindowRegistry::instance().jendela(QStringLiteral("frmLogin")))
            w->close();
        delete main;
        hapusTertunda();
        fake.reset();
        db.reset();
    }

    void windowLayout()
    {
        QPointer<frmLogin> w = buka();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Login"));
        // Equal minimum and maximum sizes fix the window at one size, so it cannot be resized.
        QCOMPARE(w->minimumSize(), ui::twSize(3750, 1860));
        QCOMPARE(w->maximumSize(), ui::twSize(3750, 1860));
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(w->windowType(), Qt::Tool); // kept out of the taskbar
        QVERIFY(!w->palette().brush(QPalette::Window).texture().isNull());

        // Expected position and size of each control, in twips, converted through ui::twRect just
        // as the window converts them.
        const struct {
            QWidget *c;
            int left, top, width, height;
        } tempat[] = {{w->txtUserName, 1200, 135, 2325, 345}, {w->lblLabels[1], 105, 540, 1080, 270},
                      {w->txtPassword, 1200, 525, 2325, 345}, {w->cmdOK, 495, 1020, 1140, 390},
                      {w->cmdCancel, 2100, 1020, 1140, 390},  {w->ProgressBar1, 480, 1560, 2820, 255}};
        for (const auto &t : tempat)
            QCOMPARE(t.c->geometry(), ui::twRect(t.left, t.top, t.width, t.height));
        QCOMPARE(w->lblLabels[0]->pos(), ui::twPoint(120, 240));
        QCOMPARE(w->lblLabels[0]->text(), QStringLiteral("&User Name:"));
        QCOMPARE(w->lblLabels[1]->text(), QStringLiteral("&Password:"));
        QCOMPARE(w->cmdOK->text(), QStringLiteral("OK"));
        QCOMPARE(w->cmdCancel->text(), QStringLiteral("Cancel"));
        QVERIFY(w->ProgressBar1->isHidden());
        // Exactly two labels share the name lblLabels, matching the two entries of the array.
        QCOMPARE(w->findChildren<QLabel *>(QStringLiteral("lblLabels")).size(), 2);

        // No limit and no filter; the password shows as stars.
        w->txtPassword->setText(QStringLiteral("a b-c.d\u00e9 0123456789"));
        // The text mixes spaces, punctuation, an accented letter and digits. One star per
        // character shows that the echo mode masks every character.
        QCOMPARE(w->txtPassword->displayText(), QString(w->txtPassword->text().size(), QLatin1Char('*')));

        // The list ends where it starts, so the tab order must wrap from Cancel back to the
        // user-name box. Widgets that take no focus, such as the labels, are skipped because
        // nextInFocusChain visits every widget.
        QWidget *rantai[] = {w->txtUserName, w->txtPassword, w->cmdOK, w->cmdCancel, w->txtUserName};
        for (int i = 0; i + 1 < 5; ++i) {
            QWidget *n = rantai[i]->nextInFocusChain();
            while (n->focusPolicy() == Qt::NoFocus)
                n = n->nextInFocusChain();
            QCOMPARE(n, rantai[i + 1]);
        }
    }

    // Opening a second time only brings the open window forward.
    void oneInstance()
    {
        QPointer<frmLogin> w = buka();
        w->txtUserName->setText(QStringLiteral("abc"));
        QCOMPARE(buka(), w);
        QCOMPARE(w->txtUserName->text(), QStringLiteral("abc"));
    }

    void focusAndPlacementOnActivation()
    {
        main->show();
        QPointer<frmLogin> w = buka();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), w->txtUserName);
        QCOMPARE(w->pos(), ui::twPoint(3700, 2500));

        // Moving the window and then activating the main window leaves the window where it was
        // moved. Activating the login window again puts it back at the fixed point, so placement
        // is reapplied on every activation, not just on first show.
        w->move(10, 20);
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QCOMPARE(w->pos(), QPoint(10, 20));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->pos(), ui::twPoint(3700, 2500));
    }

    void accessKeys()
    {
        QPointer<frmLogin> w = buka();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Alt+P and Alt+U come from the '&' in the label texts and move the focus to each label's
        // box.
        QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), w->txtPassword);
        QTest::keyClick(w, Qt::Key_U, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), w->txtUserName);
    }

    void f7AndF6_data()
    {
        // F7 steps forward from the user-name box to the password box to OK, and F6 steps back. At
        // either end, and anywhere on Cancel, the focus stays put.
        QTest::addColumn<QString>("dari");
        QTest::addColumn<int>("tombol");
        QTest::addColumn<QString>("ke");
        QTest::newRow("F7 in user name") << "txtUserName" << int(Qt::Key_F7) << "txtPassword";
        QTest::newRow("F7 in password") << "txtPassword" << int(Qt::Key_F7) << "cmdOK";
        QTest::newRow("F6 in password") << "txtPassword" << int(Qt::Key_F6) << "txtUserName";
        QTest::newRow("F6 on OK") << "cmdOK" << int(Qt::Key_F6) << "txtPassword";
        QTest::newRow("F6 in user name") << "txtUserName" << int(Qt::Key_F6) << "txtUserName";
        QTest::newRow("F7 on OK") << "cmdOK" << int(Qt::Key_F7) << "cmdOK";
        QTest::newRow("F6 on Cancel") << "cmdCancel" << int(Qt::Key_F6) << "cmdCancel";
        QTest::newRow("F7 on Cancel") << "cmdCancel" << int(Qt::Key_F7) << "cmdCancel";
    }
    void f7AndF6()
    {
        QFETCH(QString, dari);
        QFETCH(int, tombol);
        QFETCH(QString, ke);
        QPointer<frmLogin> w = buka();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *awal = w->findChild<QWidget *>(dari);
        awal->setFocus();
        QTest::keyClick(awal, Qt::Key(tombol));
        QCOMPARE(QApplication::focusWidget()->objectName(), ke);
        // No box was shown, so F7 in the password box only moves the focus and does not sign in.
        QVERIFY(fake->messages.isEmpty());
    }

    // Enter presses OK wherever the focus is, except on Cancel; Esc presses
    // Cancel everywhere. OK on a nine-character name and an empty password
    // shows the refusal; Cancel closes the window.
    void enterAndEsc_data()
    {
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<int>("tombol");
        QTest::addColumn<int>("pengubah");
        QTest::addColumn<bool>("batal");
        QTest::newRow("Return in user name") << "txtUserName" << int(Qt::Key_Return) << 0 << false;
        // Keypad Enter arrives with KeypadModifier, so it is tested as a separate key from Return.
        QTest::newRow("keypad Enter in user name") << "txtUserName" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
        QTest::newRow("Return in password") << "txtPassword" << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("Return on OK") << "cmdOK" << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("Return on Cancel") << "cmdCancel" << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("Esc in user name") << "txtUserName" << int(Qt::Key_Escape) << 0 << true;
        QTest::newRow("Esc in password") << "txtPassword" << int(Qt::Key_Escape) << 0 << true;
        QTest::newRow("Esc on OK") << "cmdOK" << int(Qt::Key_Escape) << 0 << true;
        QTest::newRow("Esc on Cancel") << "cmdCancel" << int(Qt::Key_Escape) << 0 << true;
    }
    void enterAndEsc()
    {
        QFETCH(QString, fokus);
        QFETCH(int, tombol);
        QFETCH(int, pengubah);
        QFETCH(bool, batal);
        // The password box is left empty, so every OK in these rows fails the length rule before
        // any lookup.
        akun(kNama, kSandi, hak(QStringLiteral("11111111")));
        QPointer<frmLogin> w = buka();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtUserName->setText(kNama);
        QWidget *f = w->findChild<QWidget *>(fokus);
        f->setFocus();
        QCOMPARE(QApplication::focusWidget(), f);
        QTest::keyClick(f, Qt::Key(tombol), Qt::KeyboardModifiers(pengubah));
        hapusTertunda();
        if (batal) {
            // Cancel deletes the window, and after the flush the QPointer is null. No box is shown
            // on the way out.
            QVERIFY(!w);
            QVERIFY(fake->messages.isEmpty());
        } else {
            QCOMPARE(fake->messages.size(), 1);
            QCOMPARE(fake->last().text, QStringLiteral("Akses Anda Ditolak"));
            verifyRefused(w);
        }
    }

    // Checked before the database is read: the file is gone by then.
    void lengthRule_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("sandi");
        // kNama and kSandi are nine characters each. Cutting them to eight or adding one character
        // puts each on either side of the accepted length.
        QTest::newRow("name of eight") << kNama.left(8) << kSandi;
        QTest::newRow("name of ten") << kNama + QLatin1Char('x') << kSandi;
        QTest::newRow("password of eight") << kNama << kSandi.left(8);
        QTest::newRow("password of ten") << kNama << kSandi + QLatin1Char('x');
        QTest::newRow("password empty") << kNama << QString();
        QTest::newRow("both empty") << QString() << QString();
    }
    void lengthRule()
    {
        QFETCH(QString, nama);
        QFETCH(QString, sandi);
        akun(kNama, kSandi, hak(QStringLiteral("11111111")));
        QPointer<frmLogin> w = buka();
        // If the length were checked after the read, the box would be the missing-database one
        // naming the path, not this refusal text.
        QVERIFY(QFile::remove(db->path()));
        masuk(w, nama, sandi);
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().text, QStringLiteral("Akses Anda Ditolak"));
        QCOMPARE(fake->last().title, QStringLiteral("Password"));
        QCOMPARE(fake->last().icon, ui::Icon::Critical);
        QCOMPARE(fake->last().buttons, ui::Buttons::Ok);
        verifyRefused(w);
    }

    // After a refusal that keeps it open the window is active again with the
    // focus in the user-name box, wherever the closing message box left the
    // activation, so the next keys land there.
    void refusalGivesTheFocusBack_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<bool>("tanpaFile");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("length") << kNama.left(8) << false << QStringLiteral("Akses Anda Ditolak");
        QTest::newRow("no such name") << QStringLiteral("andisanto") << false
                                      << QStringLiteral("Data Nama User Tidak Ada");
        // The missing-database text contains the path, so only its count is checked here.
        QTest::newRow("database missing") << kNama << true << QString();
    }
    void refusalGivesTheFocusBack()
    {
        QFETCH(QString, nama);
        QFETCH(bool, tanpaFile);
        QFETCH(QString, pesan);
        akun(kNama, kSandi, hak(QStringLiteral("11111111")));
        // The first fake is destroyed before the replacement is created, so two never exist at
        // once.
        fake.reset();
        auto *dialogs = new DialogsAlihkanAktif;
        fake.reset(dialogs);
        main->show();
        QPointer<frmLogin> w = buka();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtPassword->setFocus();
        // Set only after the login window is active, so the switch to the main window happens only
        // while the refusal box is being shown.
        dialogs->aktifkan = main;
        if (tanpaFile)
            QVERIFY(QFile::remove(db->path()));
        masuk(w, nama, kSandi);
        QCOMPARE(fake->messages.size(), 1);
        if (!pesan.isEmpty())
            QCOMPARE(fake->last().text, pesan);
        QVERIFY(w && w->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), w->txtUserName);
        QCOMPARE(w->txtUserName->text(), tanpaFile ? nama : QString()); // a failed read keeps what was typed
    }

    void nameWithoutAccount_data()
    {
        QTest::addColumn<bool>("adaAkun");
        QTest::addColumn<QString>("nama");
        QTest::newRow("unknown name") << true << QStringLiteral("andisanto");
        // A name that differs only in case is not found, so the lookup is case-sensitive. Nine
        // blanks pass the length rule but match nothing.
        QTest::newRow("name in another case") << true << QStringLiteral("Budisanto");
        QTest::newRow("nine blanks") << true << QString(9, QLatin1Char(' '));
        // A name that ends in U+20AC.
        QTest::newRow("no character code") << true << QStringLiteral("budisant\u20ac");
        QTest::newRow("empty login table") << false << kNama;
    }
    void nameWithoutAccount()
    {
        QFETCH(bool, adaAkun);
        QFETCH(QString, nama);
        if (adaAkun)
            akun(kNama, kSandi, hak(QStringLiteral("11111111")));
        QPointer<frmLogin> w = buka();
        masuk(w, nama, kSandi);
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().text, QStringLiteral("Data Nama User Tidak Ada"));
        QCOMPARE(fake->last().title, ui::applicationTitle());
        QCOMPARE(fake->last().icon, ui::Icon::None);
        QCOMPARE(fake->last().buttons, ui::Buttons::Ok);
        verifyRefused(w);

        // The window stays usable: the right account signs in from it.
        if (adaAkun) {
            // The count stays at 1, so a successful sign-in shows no box. It closes the window and
            // opens all eight gates.
            masuk(w, kNama, kSandi);
            QCOMPARE(fake->messages.size(), 1);
            QVERIFY(!w);
            QCOMPARE(gerbang(), QStringLiteral("11111111"));
        }
    }

    void wrongPasswordClosesTheWindow_data()
    {
        QTest::addColumn<QVariant>("tersimpan");
        QTest::addColumn<QString>("sandi");
        QTest::newRow("another password") << QVariant(kSandi) << QStringLiteral("rahasia02");
        QTest::newRow("password in another case") << QVariant(kSandi) << QStringLiteral("Rahasia01");
        QTest::newRow("nine blanks") << QVariant(kSandi) << QString(9, QLatin1Char(' '));
        QTest::newRow("no character code") << QVariant(kSandi) << QStringLiteral("rahasia0\u20ac");
        // With no stored password, even the right password counts as wrong.
        QTest::newRow("no stored password") << QVariant() << kSandi;
    }
    void wrongPasswordClosesTheWindow()
    {
        QFETCH(QVariant, tersimpan);
        QFETCH(QString, sandi);
        akun(kNama, tersimpan, hak(QStringLiteral("11111111")));
        QPointer<frmLogin> w = buka();
        masuk(w, kNama, sandi);
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->last().text, QStringLiteral("Password salah"));
        QCOMPARE(fake->last().title, ui::applicationTitle());
        QCOMPARE(fake->last().icon, ui::Icon::None);
        QCOMPARE(fake->last().buttons, ui::Buttons::Ok);
        // Unlike an unknown name, a wrong password closes the window, and it does so without
        // touching the gates.
        QVERIFY(!w);
        QCOMPARE(gerbang(), QStringLiteral("00000000"));
        QVERIFY(!access::hakAksesMasukTerakhir());

        // Opening again creates a new window with empty boxes; nothing typed earlier survives.
        w = buka();
        QVERIFY(w);
        QCOMPARE(w->txtUserName->text(), QString());
        QCOMPARE(w->txtPassword->text(), QString());
    }

    // Each of the eight properties is written both ways: the main window is
    // first set to the opposite of what the account grants.
    void signInAppliesTheEightGates_data()
    {
        QTest::addColumn<QVariant>("hakses");
        QTest::addColumn<QString>("gerbang");
        // Rights beyond position 8 do not reach the gates: seventeen '1's and the "positions 9 to
        // 17" row differ only in the first eight.
        QTest::newRow("everything") << QVariant(hak(QString(17, QLatin1Char('1')))) << "11111111";
        QTest::newRow("nothing") << QVariant(hak(QString())) << "00000000";
        QTest::newRow("toolbar only") << QVariant(hak(QStringLiteral("00000100"))) << "00000100";
        QTest::newRow("every other") << QVariant(hak(QStringLiteral("10101010"))) << "10101010";
        QTest::newRow("only positions 9 to 17") << QVariant(hak(QStringLiteral("00000000111111111"))) << "00000000";
        // The stored string cut to three characters opens the first three gates and closes the
        // rest, so missing positions count as denied.
        QTest::newRow("short string") << QVariant(hak(QStringLiteral("11111111")).left(3)) << "11100000";
        QTest::newRow("empty string") << QVariant(QString()) << "00000000";
        QTest::newRow("Null") << QVariant() << "00000000";
    }
    void signInAppliesTheEightGates()
    {
        QFETCH(QVariant, hakses);
        QFETCH(QString, gerbang);
        akun(kNama, kSandi, hakses);
        // Starting from the opposite state means each gate the account grants or denies must be
        // written for the comparison to pass.
        setGerbang(kebalikan(gerbang));
        const QStringList lain = tindakanLain();

        QPointer<frmLogin> w = buka();
        int tertinggi = -1;
        bool terlihat = false;
        // Records the highest value the bar reaches and whether it was visible at any change. Both
        // are captured before the window closes and the bar goes with it.
        connect(w->ProgressBar1, &QProgressBar::valueChanged, this, [&](int v) {
            tertinggi = qMax(tertinggi, v);
            terlihat = terlihat || w->ProgressBar1->isVisible();
        });
        QProgressBar *bar = w->ProgressBar1;
        QCOMPARE(bar->isVisible(), false);
        masuk(w, kNama, kSandi);

        QVERIFY(fake->messages.isEmpty());
        QVERIFY(!w);
        QCOMPARE(this->gerbang(), gerbang);
        QCOMPARE(tindakanLain(), lain);
        // The record holds the stored value as text. For the Null row, QVariant().toString() gives
        // an empty string, so a successful sign-in is still recorded, with an empty value.
        QCOMPARE(access::hakAksesMasukTerakhir(), std::optional<QString>(hakses.toString()));
        QCOMPARE(tertinggi, 3000);
        QVERIFY(terlihat);
    }

    void aLaterSignInReplacesTheGates()
    {
        const QString hanyaToolbar = hak(QStringLiteral("00000100"));
        // Everything except position 6, so its gates come out as "11111011", the reverse of the
        // first account's.
        const QString selainToolbar = hak(QStringLiteral("11111011111111111"));
        akun(kNama, kSandi, hanyaToolbar);
        akun(QStringLiteral("andisanto"), QStringLiteral("rahasia02"), selainToolbar);

        masuk(buka(), kNama, kSandi);
        QCOMPARE(gerbang(), QStringLiteral("00000100"));

        // A failed attempt leaves them as they are.
        masuk(buka(), QStringLiteral("andisanto"), kSandi);
        QCOMPARE(fake->last().text, QStringLiteral("Password salah"));
        QCOMPARE(gerbang(), QStringLiteral("00000100"));
        QCOMPARE(access::hakAksesMasukTerakhir(), std::optional<QString>(hanyaToolbar));

        masuk(buka(), QStringLiteral("andisanto"), QStringLiteral("rahasia02"));
        // The second success rewrites all eight gates, which turns the toolbar back off.
        QCOMPARE(gerbang(), QStringLiteral("11111011"));
        QCOMPARE(access::hakAksesMasukTerakhir(), std::optional<QString>(selainToolbar));
    }

    // Only the first row holding the name's code is tried.
    void twoRowsWithTheSameName()
    {
        // Recreated with only IdLogin as key, so two rows can hold the same encoded name.
        QVERIFY(db->exec(QStringLiteral("drop table login")));
        QVERIFY(db->exec(QStringLiteral(
            "create table login (IdLogin integer primary key autoincrement, \"User\" text, Sandi text, HakAkses text)")));
        akun(kNama, kSandi, hak(QStringLiteral("00000100")));
        akun(kNama, QStringLiteral("rahasia02"), hak(QStringLiteral("11111111")));

        // The second row's password is refused, showing that the second row is never tried.
        masuk(buka(), kNama, QStringLiteral("rahasia02"));
        QCOMPARE(fake->last().text, QStringLiteral("Password salah"));
        QCOMPARE(gerbang(), QStringLiteral("00000000"));

        masuk(buka(), kNama, kSandi);
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(gerbang(), QStringLiteral("00000100"));
    }

    // The main window closed while the login window stayed open: the program
    // keeps running, and the sign-in then changes nothing and fails nothing.
    void signInAfterTheMainWindowHasClosed()
    {
        akun(kNama, kSandi, hak(QStringLiteral("11111111")));
        main->show();
        QPointer<frmLogin> w = buka();
        QVERIFY(QTest::qWaitForWindowExposed(w));

        // The login window alone keeps the event loop running.
        QTimer::singleShot(0, main.data(), &QWidget::close);
        QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 7);
        hapusTertunda();
        QVERIFY(!main);
        QVERIFY(!app::MDIFrmMain::current());
        QVERIFY(w);

        // The login window was the last one: when it closes, the program ends
        // (the event loop quits instead of running on with no window).
        QTimer::singleShot(0, w.data(), [&] { masuk(w, kNama, kSandi); });
        QTimer::singleShot(2000, qApp, [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 0);
        hapusTertunda();
        // With no main window, the sign-in shows nothing and records no rights.
        QVERIFY(fake->messages.isEmpty());
        QVERIFY(!w);
        QVERIFY(!access::hakAksesMasukTerakhir());
    }

    // A missing database: at sign-in the window stays open with what was
    // typed; at load it does not open. Either way the file is named.
    void databaseMissing()
    {
        akun(kNama, kSandi, hak(QStringLiteral("11111111")));
        auto verifyPesan = [&] {
            QCOMPARE(fake->messages.size(), 1);
            QCOMPARE(fake->last().icon, ui::Icon::Critical);
            QVERIFY2(fake->last().text.contains(QDir::toNativeSeparators(db->path())), qPrintable(fake->last().text));
        };

        QPointer<frmLogin> w = buka();
        QVERIFY(w);
        // Removed only after the window opened, so the failure comes at sign-in.
        QVERIFY(QFile::remove(db->path()));
        masuk(w, kNama, kSandi);
        verifyPesan();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->txtUserName->text(), kNama);
        QCOMPARE(gerbang(), QStringLiteral("00000000"));
        w->close();
        hapusTertunda();
        fake->clear();

        // With the file gone, the window does not open at all, and the box again names the path.
        QVERIFY(!buka());
        verifyPesan();
    }
};

// Creates the application object and runs every private slot of TestFrmLogin, once per data row
// where a _data slot exists.
QTEST_MAIN(TestFrmLogin)
#include "test_frmLogin.moc"
