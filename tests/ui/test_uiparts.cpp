// The shared window pieces: keyboard rules, the dialogs service, twips.
#include "Fixture.h"

#include "app/Aplikasi.h"
#include "data/Koneksi.h"
#include "data/ModelKueri.h"
#include "data/Perintah.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/GridPencarian.h"
#include "ui/PapanKetik.h"
#include "ui/SatuBaris.h"
#include "ui/Twips.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Qt Test checks of the shared window helpers: the character filters and Enter, F6 and F7 focus
// moves on line edits, the message and input dialogs (both recorded by ui::FakeDialogs and shown
// for real), the rule that turns breaks and tabs into blanks in a ui::Form's one-line boxes, a
// search grid's reset on a new statement, and twip conversion. Each test builds its own fixture
// window (Chain or Jendela), shows it and waits for it to be active before sending keys, clipboard
// text, input-method commits or drops. initTestCase runs app::siapkanAplikasi once before any
// test. Tests that open a real modal dialog queue a zero-delay timer that acts on the dialog,
// because the call blocks until the dialog closes.
struct Chain {
    QWidget window;
    // The three controls are children of window, so window deletes them; the layout in the
    // constructor only places them.
    QLineEdit *a = new QLineEdit(&window);
    QLineEdit *b = new QLineEdit(&window);
    QPushButton *c = new QPushButton(QStringLiteral("Simpan"), &window);

    Chain()
    {
        auto *l = new QVBoxLayout(&window);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(c);
        a->setObjectName(QStringLiteral("a"));
        b->setObjectName(QStringLiteral("b"));
        c->setObjectName(QStringLiteral("c"));
        window.show();
        // Waiting for activation lets the tests' setFocus calls take effect before keys are sent;
        // a failed wait is recorded as a test failure.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

// A window with a one-line box of twelve characters at most, a list with
// free typing and a date picker.
struct Jendela {
    // The window is a ui::Form, so the one-line rule checked in oneLineBoxes applies to every box
    // below.
    ui::Form form;
    QLineEdit *kotak = new QLineEdit(&form);
    QComboBox *daftar = new QComboBox(&form);
    // Starts on a fixed date; oneLineBoxesKeepTheirOwnRules sets another to show the picker still
    // reads dates.
    QDateEdit *tanggal = new QDateEdit(QDate(2004, 6, 18), &form);

    Jendela()
    {
        // Twelve is the limit the length rows of oneLineBoxes depend on: "01/02/003/AB" fills it,
        // so the "\nX" after it is cut.
        kotak->setMaxLength(12);
        daftar->setEditable(true);
        daftar->addItems({QStringLiteral("Islam"), QStringLiteral("Kristen")});
        auto *l = new QVBoxLayout(&form);
        l->addWidget(kotak);
        l->addWidget(daftar);
        l->addWidget(tanggal);
    }
    // Showing is kept out of the constructor so a test can install filters first; the result is
    // returned for the caller's QVERIFY.
    bool tampilkan()
    {
        form.show();
        return QTest::qWaitForWindowActive(&form);
    }
};

// Pastes `teks` into `box` at its cursor, as Ctrl+V does.
void tempel(QLineEdit *box, const QString &teks)
{
    // Writes the shared system clipboard, so each paste test sets it right before pasting.
    QApplication::clipboard()->setText(teks);
    box->setFocus();
    // Ctrl+V goes through the box's key handling, unlike QLineEdit::paste(), which the tests also
    // use.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TestUiParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { app::siapkanAplikasi(); }

    void digitFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits") << "1500000" << "1500000";
        // Minus, dot, comma, blank and letters are all refused, leaving only 1, 2, 3, 4.
        QTest::newRow("letters and signs dropped") << "1a-2.3,4 e" << "1234";
        QTest::newRow("all refused") << "abc" << "";
    }
    void digitFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        Chain w;
        ui::aturSaringAngka(w.a);
        w.a->setFocus();
        // keyClicks sends each character as its own key press, so the filter judges every one.
        QTest::keyClicks(w.a, typed);
        QCOMPARE(w.a->text(), expected);
    }

    void digitFilterKeepsEditingKeys()
    {
        Chain w;
        ui::aturSaringAngka(w.a);
        w.a->setFocus();
        QTest::keyClicks(w.a, QStringLiteral("1234"));
        // Backspace removes the last digit, 4: the filter must let editing keys through.
        QTest::keyClick(w.a, Qt::Key_Backspace);
        QCOMPARE(w.a->text(), QStringLiteral("123"));
        // Home then Delete removes the leading 1, leaving "23".
        QTest::keyClick(w.a, Qt::Key_Home);
        QTest::keyClick(w.a, Qt::Key_Delete);
        QCOMPARE(w.a->text(), QStringLiteral("23"));
        QTest::keyClick(w.a, Qt::Key_V, Qt::ControlModifier); // a control character: dropped
        QCOMPARE(w.a->text(), QStringLiteral("23"));
    }

    // Characters an input method composes (a dead key, a compose sequence)
    // arrive as committed text, not as key presses: the filter holds for them.
    void filterHoldsForComposedText_data()
    {
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("expected");
        // The box already holds "1" and the commit lands after it; "é" is refused, so only "1"
        // remains.
        QTest::newRow("accented letter") << QStringLiteral("\u00e9") << "1";
        QTest::newRow("digit through the method") << "5" << "15";
        // Of "2é3x4" only 2, 3 and 4 pass, appended to the typed "1".
        QTest::newRow("mixed") << QStringLiteral("2\u00e93x4") << "1234";
    }
    void filterHoldsForComposedText()
    {
        QFETCH(QString, commit);
        QFETCH(QString, expected);
        Chain w;
        ui::aturSaringAngka(w.a);
        w.a->setFocus();
        QTest::keyClicks(w.a, QStringLiteral("1"));
        // An event carrying only a commit string inserts text at the cursor without any key press.
        QInputMethodEvent e;
        e.setCommitString(commit);
        QApplication::sendEvent(w.a, &e);
        QCOMPARE(w.a->text(), expected);
    }

    void ownFilterTakesLettersAndDigits()
    {
        Chain w;
        // The predicate keeps ASCII letters and digits only, so accented letters are refused.
        ui::aturSaring(w.a, [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
        w.a->setFocus();
        QTest::keyClicks(w.a, QStringLiteral("ab-c d.9"));
        QTest::keyClick(w.a, Qt::Key_Backspace);
        // "ab-c d.9" keeps "abcd9"; Backspace then removes the 9.
        QCOMPARE(w.a->text(), QStringLiteral("abcd"));
        QInputMethodEvent e;
        // "é" is at or above 128 and refused; the plain "e" is kept.
        e.setCommitString(QStringLiteral("\u00e9e"));
        QApplication::sendEvent(w.a, &e);
        QCOMPARE(w.a->text(), QStringLiteral("abcde"));
    }

    // A button that disables itself by its own action keeps the focus from
    // moving into the next box: the next key reaches the window, not a box.
    void disabledButtonLeavesTheFocusWithTheWindow()
    {
        ui::Form f;
        auto *box = new QLineEdit(&f);
        auto *button = new QPushButton(QStringLiteral("Simpan"), &f);
        auto *after = new QLineEdit(&f);
        auto *l = new QVBoxLayout(&f);
        l->addWidget(box);
        l->addWidget(button);
        l->addWidget(after);
        // The button is the connection's context, so the lambda cannot outlive it.
        QObject::connect(button, &QPushButton::clicked, button, [button] { button->setEnabled(false); });
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(!button->isEnabled());
        // After the button disables itself no widget holds the focus; it is not passed to the next
        // box.
        QCOMPARE(QApplication::focusWidget(), nullptr);
        // The key is sent to the form itself; neither box may receive the X.
        QTest::keyClick(&f, Qt::Key_X);
        QCOMPARE(after->text(), QString());
        QCOMPARE(box->text(), QString());
        // Tab still leads into the window's controls.
        QTest::keyClick(&f, Qt::Key_Tab);
        // Either box is accepted, since from no focus Tab may enter at either end of the chain.
        QVERIFY(QApplication::focusWidget() == box || QApplication::focusWidget() == after);
    }

    void enterChain()
    {
        Chain w;
        ui::aturEnter(w.a, w.b);
        // Box a carries both the Enter rule and the digit filter: Return must still move on and
        // leave no text behind.
        ui::aturSaringAngka(w.a);
        ui::aturEnter(w.b, w.c);
        w.a->setFocus();
        QTest::keyClick(w.a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.b);
        QCOMPARE(w.a->text(), QString());
        // The keypad Enter key moves the focus as Return does.
        QTest::keyClick(w.b, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), w.c);

        // A target that cannot take the focus leaves it where it is.
        w.c->setEnabled(false);
        w.b->setFocus();
        QTest::keyClick(w.b, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.b);
    }

    void f7OnKeyDownF6OnKeyUp()
    {
        Chain w;
        // F7 acts on key down and F6 on key up, as the test name states and the checks below show.
        ui::aturF7(w.a, w.b);
        ui::aturF6(w.b, w.a);
        w.a->setFocus();
        QTest::keyPress(w.a, Qt::Key_F7);
        QCOMPARE(QApplication::focusWidget(), w.b);
        // Releasing F7 on b does nothing more; the move already happened on the press.
        QTest::keyRelease(w.b, Qt::Key_F7);
        QCOMPARE(QApplication::focusWidget(), w.b);

        QTest::keyPress(w.b, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), w.b); // nothing on key down
        // Releases of an auto-repeating key are ignored; the real release moves.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_F6, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(w.b, &repeat);
        QCOMPARE(QApplication::focusWidget(), w.b);
        QTest::keyRelease(w.b, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), w.a);
    }

    void messagesWithoutTitleShowTheApplicationTitle()
    {
        // While fake exists, ui::message and ui::inputBox calls are recorded in it and answered
        // from what was queued.
        ui::FakeDialogs fake;
        fake.answerNext(ui::Answer::Cancel);
        QCOMPARE(ui::message(nullptr, QStringLiteral("Data Yang Anda Isi Akan Disimpan ?"), QStringLiteral("Perhatian"),
                             ui::Icon::Question, ui::Buttons::OkCancel),
                 ui::Answer::Cancel);
        // With nothing queued, the call answers Ok.
        QCOMPARE(ui::message(nullptr, QStringLiteral("Password salah"), QString(), ui::Icon::None), ui::Answer::Ok);
        QCOMPARE(fake.messages.size(), 2);
        QCOMPARE(fake.messages.at(0).title, QStringLiteral("Perhatian"));
        QCOMPARE(fake.messages.at(0).icon, ui::Icon::Question);
        // An empty title is replaced by the application's title, which must itself be non-empty.
        QCOMPARE(fake.messages.at(1).title, ui::applicationTitle());
        QVERIFY(!ui::applicationTitle().isEmpty());

        fake.typeNext(QStringLiteral("abc"));
        QCOMPARE(ui::inputBox(nullptr, QStringLiteral("Masukan Nama User"), QStringLiteral("Mencari data")), QStringLiteral("abc"));
        // The queued text was used by the first call, so this one returns an empty string.
        QCOMPARE(ui::inputBox(nullptr, QStringLiteral("again"), QString()), QString());
        QCOMPARE(fake.inputs.at(1).title, ui::applicationTitle());
    }

    // Text that reaches a window's one-line box, however it comes, is one
    // line: line breaks and tabs become blanks.
    void oneLineBoxes_data()
    {
        // cara picks how the text arrives: tempel, menu, lepas, daftar, metode, or otherwise
        // setText.
        QTest::addColumn<QString>("cara");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("diharapkan");
        QTest::newRow("pasted line feed") << "tempel" << "PN1\nX" << "PN1 X";
        QTest::newRow("pasted CR LF is one break") << "tempel" << "Budi\r\nSanto" << "Budi Santo";
        QTest::newRow("pasted CR") << "tempel" << "A\rB" << "A B";
        QTest::newRow("pasted tabs") << "tempel" << "A\tB\tC" << "A B C";
        QTest::newRow("pasted line and paragraph separators") << "tempel" << QStringLiteral("A\u2028B\u2029C") << "A B C";
        // A trailing line end becomes a trailing blank rather than being dropped.
        QTest::newRow("pasted cell with its line end") << "tempel" << "P0001\n" << "P0001 ";
        QTest::newRow("pasted past the length") << "tempel" << "01/02/003/AB\nX" << "01/02/003/AB";
        // The break counts as the one blank it becomes: the last character fits.
        QTest::newRow("pasted CR LF up to the length") << "tempel" << "0123456789\r\nA" << "0123456789 A";
        QTest::newRow("pasted from the box's menu") << "menu" << "0123456789\r\nA" << "0123456789 A";
        QTest::newRow("dropped") << "lepas" << "0123456789\r\nA" << "0123456789 A";
        QTest::newRow("pasted into the list") << "daftar" << "Lain\nlain" << "Lain lain";
        QTest::newRow("input method") << "metode" << "a\nb" << "a b";
        QTest::newRow("set by the program") << "setText" << "a\tb" << "a b";
        QTest::newRow("one line stays as it is") << "tempel" << "Budi Santoso" << "Budi Santoso";
    }
    void oneLineBoxes()
    {
        QFETCH(QString, cara);
        QFETCH(QString, teks);
        QFETCH(QString, diharapkan);
        Jendela w;
        QVERIFY(w.tampilkan());
        if (cara == QLatin1String("tempel")) {
            tempel(w.kotak, teks);
            QCOMPARE(w.kotak->text(), diharapkan);
            // After a paste the caret stands at the end of the resulting text.
            QCOMPARE(w.kotak->cursorPosition(), diharapkan.size());
        } else if (cara == QLatin1String("menu")) {
            QApplication::clipboard()->setText(teks);
            w.kotak->setFocus();
            // A mouse context-menu event opens the box's standard menu as the active popup.
            QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), w.kotak->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(w.kotak, &e);
            QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *paste = nullptr;
            for (QAction *a : menu->actions())
                if (a->text().startsWith(QLatin1String("&Paste")))
                    paste = a;
            QVERIFY(paste);
            paste->trigger();
            // Closing the menu keeps the popup from lingering into the next row.
            menu->close();
            QCOMPARE(w.kotak->text(), diharapkan);
        } else if (cara == QLatin1String("lepas")) {
            QMimeData data;
            data.setText(teks);
            // The drag-enter event comes first so the box accepts the drop that follows.
            QDragEnterEvent masuk(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.kotak, &masuk);
            QDropEvent e(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.kotak, &e);
            QCOMPARE(w.kotak->text(), diharapkan);
        } else if (cara == QLatin1String("daftar")) {
            // Clearing the edit text leaves only the pasted text in currentText.
            w.daftar->setEditText(QString());
            tempel(w.daftar->lineEdit(), teks);
            QCOMPARE(w.daftar->currentText(), diharapkan);
        } else if (cara == QLatin1String("metode")) {
            w.kotak->setFocus();
            QInputMethodEvent e;
            e.setCommitString(teks);
            QApplication::sendEvent(w.kotak, &e);
            QCOMPARE(w.kotak->text(), diharapkan);
        } else {
            // Text set by the program goes through the same rule: "a\tb" becomes "a b".
            w.kotak->setText(teks);
            QCOMPARE(w.kotak->text(), diharapkan);
        }
    }

    // Pasted into the middle of a box, the blanks stand where the breaks
    // were and the caret after the pasted text; a box's own character filter
    // and the date picker's reading are left as they are.
    void oneLineBoxesKeepTheirOwnRules()
    {
        Jendela w;
        // The date picker's own line edit; its validator is kept to show the one-line rule does
        // not replace it.
        auto *tanggalBox = w.tanggal->findChild<QLineEdit *>();
        QVERIFY(tanggalBox);
        const QValidator *milikTanggal = tanggalBox->validator();
        // The digit filter is installed before showing, and must survive the form's rule being
        // applied.
        ui::aturSaringAngka(w.kotak);
        QVERIFY(w.tampilkan());
        QCOMPARE(tanggalBox->validator(), milikTanggal);

        QTest::keyClicks(w.kotak, QStringLiteral("1a9"));
        QCOMPARE(w.kotak->text(), QStringLiteral("19"));
        w.kotak->setCursorPosition(1);
        QApplication::clipboard()->setText(QStringLiteral("2\n3"));
        // paste() skips the key path, so the form's rule must act on the text itself.
        w.kotak->paste(); // as the context menu's Paste does
        // With the caret at 1 between "1" and "9", "2\n3" becomes "2 3" inserted there: "12 39",
        // caret at 4; the blank from the break passes the digit filter.
        QCOMPARE(w.kotak->text(), QStringLiteral("12 39"));
        QCOMPARE(w.kotak->cursorPosition(), 4);
        // "b" is refused and "4" goes in at the caret: "12 349".
        QTest::keyClicks(w.kotak, QStringLiteral("b4"));
        QCOMPARE(w.kotak->text(), QStringLiteral("12 349"));

        w.tanggal->setDate(QDate(2011, 5, 6));
        QCOMPARE(w.tanggal->date(), QDate(2011, 5, 6));
    }

    // The real input box: what is pasted into it is one line too.
    void inputBoxTakesOneLine()
    {
        QString dilihat;
        // The timer fires inside the dialog's modal loop; the captured locals stay valid because
        // inputBox blocks until the dialog closes.
        QTimer::singleShot(0, this, [&] {
            QWidget *d = QApplication::activeModalWidget();
            QVERIFY(d);
            auto *box = d->findChild<QLineEdit *>();
            QVERIFY(box);
            tempel(box, QStringLiteral("budi\nsantoso"));
            dilihat = box->text();
            // Return accepts the dialog, so inputBox returns the box's text.
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(ui::inputBox(nullptr, QStringLiteral("Masukan Nama User"), QStringLiteral("Mencari data")),
                 QStringLiteral("budi santoso"));
        QCOMPARE(dilihat, QStringLiteral("budi santoso"));
    }

    // A real message box with a short text is wide enough for its whole
    // title as a window manager draws it: in a bold font a quarter larger
    // than the program's, beside the window's icon and buttons.
    void messageBoxIsWideEnoughForItsTitle()
    {
        int lebar = 0;
        QTimer::singleShot(0, this, [&] {
            QWidget *d = QApplication::activeModalWidget();
            QVERIFY(d);
            lebar = d->width();
            QTest::keyClick(d, Qt::Key_Return);
        });
        ui::message(nullptr, QStringLiteral("Kode anda benar"), QString(), ui::Icon::None);
        // The title-bar font is taken from the QMdiSubWindowTitleBar class font, then made bold
        // and a quarter larger.
        QFont f = QApplication::font("QMdiSubWindowTitleBar");
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.25);
        const QFontMetrics fm(f);
        // Three line heights leave room for the window's icon and buttons; the measured width is
        // printed on failure.
        QVERIFY2(lebar >= fm.horizontalAdvance(ui::applicationTitle()) + 3 * fm.height(), qPrintable(QString::number(lebar)));
    }

    // A new search in a grid puts its rows in place of the old ones: the grid
    // starts from its top with no current row and nothing selected, as if
    // the old rows had gone, and fills its screen.
    void aGridsNewSearchStartsAfresh_data()
    {
        QTest::addColumn<QString>("awal"); // the new search's beginning
        QTest::addColumn<int>("jumlah");   // its rows in the table
        QTest::newRow("fewer rows than shown") << "W01" << 10;
        QTest::newRow("more rows than a screen") << "W" << 200;
        QTest::newRow("none") << "X" << 0;
    }
    void aGridsNewSearchStartsAfresh()
    {
        QFETCH(QString, awal);
        QFETCH(int, jumlah);
        fixture::Database db;
        // One transaction around the 200 inserts.
        QVERIFY(db.exec(QStringLiteral("begin")));
        for (int i = 0; i < 200; ++i)
            QVERIFY(db.insert(QStringLiteral("Wilayah"), {QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i)}));
        QVERIFY(db.exec(QStringLiteral("commit")));
        auto cn = data::BukaKoneksi();
        QVERIFY(cn);
        const auto cari = [](const QString &teks) {
            return data::daftarLike(QStringLiteral("*"), QStringLiteral("Wilayah"), QStringLiteral("Kode_Wilayah"), teks, true);
        };
        data::ModelKueri model;
        ui::GridPencarian grid;
        grid.setModel(&model);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(model.setStatement(*cn, cari(QString())));
        // Scrolled down, a row picked.
        while (model.rowCount() < 120 && model.canFetchMore())
            model.fetchMore();
        grid.selectRow(100);
        grid.scrollTo(model.index(100, 0));
        QVERIFY(grid.verticalScrollBar()->value() > 0);

        QVERIFY(model.setStatement(*cn, cari(awal)));
        QCOMPARE(grid.verticalScrollBar()->value(), 0);
        QVERIFY(!grid.currentIndex().isValid());
        QVERIFY(!grid.selectionModel()->hasSelection());
        if (jumlah > 0)
            QCOMPARE(model.text(0, QStringLiteral("Kode_Wilayah")), awal + (jumlah == 10 ? QStringLiteral("0") : QStringLiteral("000")));
        // The screen is full, or the search has no more rows.
        QApplication::processEvents();
        const int akhir = model.rowCount() - 1;
        // Either every row is fetched, or the last fetched row lies outside the viewport.
        QVERIFY(!model.canFetchMore() || !grid.viewport()->rect().intersects(grid.visualRect(model.index(akhir, 0))));
        // All rows are fetched exactly when the count equals the expected total.
        QCOMPARE(model.rowCount() == jumlah, !model.canFetchMore());
        for (int r = 0; r < model.rowCount(); ++r)
            QVERIFY(model.text(r, QStringLiteral("Kode_Wilayah")).startsWith(awal));
        grid.setModel(nullptr);
    }

    void twips()
    {
        const double dpi = ui::logicalDpi();
        // 1440 twips make one inch, so tw(1440) is the logical dpi rounded to pixels.
        QCOMPARE(ui::tw(1440), qRound(dpi));
        QCOMPARE(ui::tw(0), 0);
        // Converting 14400 twips to pixels and back gives 14400 again after rounding.
        QCOMPARE(qRound(ui::keTwips(ui::tw(14400))), 14400);
        QWidget w;
        // Left, top, width and height in twips: 720 becomes half an inch and 360 a quarter inch.
        ui::letakkan(&w, 1440, 720, 2880, 360);
        QCOMPARE(w.geometry(), QRect(qRound(dpi), qRound(dpi / 2), qRound(2 * dpi), qRound(dpi / 4)));
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestUiParts)
#include "test_uiparts.moc"
