// The shared window pieces: keyboard rules, the dialogs service, twips.
#include "app/Aplikasi.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Kunci.h"
#include "ui/Twips.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

struct Chain {
    QWidget window;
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
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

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
        QTest::keyClicks(w.a, typed);
        QCOMPARE(w.a->text(), expected);
    }

    void digitFilterKeepsEditingKeys()
    {
        Chain w;
        ui::aturSaringAngka(w.a);
        w.a->setFocus();
        QTest::keyClicks(w.a, QStringLiteral("1234"));
        QTest::keyClick(w.a, Qt::Key_Backspace);
        QCOMPARE(w.a->text(), QStringLiteral("123"));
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
        QTest::newRow("accented letter") << QStringLiteral("\u00e9") << "1";
        QTest::newRow("digit through the method") << "5" << "15";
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
        QInputMethodEvent e;
        e.setCommitString(commit);
        QApplication::sendEvent(w.a, &e);
        QCOMPARE(w.a->text(), expected);
    }

    void ownFilterTakesLettersAndDigits()
    {
        Chain w;
        ui::aturSaring(w.a, [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
        w.a->setFocus();
        QTest::keyClicks(w.a, QStringLiteral("ab-c d.9"));
        QTest::keyClick(w.a, Qt::Key_Backspace);
        QCOMPARE(w.a->text(), QStringLiteral("abcd"));
        QInputMethodEvent e;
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
        QObject::connect(button, &QPushButton::clicked, button, [button] { button->setEnabled(false); });
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(!button->isEnabled());
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(&f, Qt::Key_X);
        QCOMPARE(after->text(), QString());
        QCOMPARE(box->text(), QString());
        // Tab still leads into the window's controls.
        QTest::keyClick(&f, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() == box || QApplication::focusWidget() == after);
    }

    void enterChain()
    {
        Chain w;
        ui::aturEnter(w.a, w.b);
        ui::aturSaringAngka(w.a);
        ui::aturEnter(w.b, w.c);
        w.a->setFocus();
        QTest::keyClick(w.a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.b);
        QCOMPARE(w.a->text(), QString());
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
        ui::aturF7(w.a, w.b);
        ui::aturF6(w.b, w.a);
        w.a->setFocus();
        QTest::keyPress(w.a, Qt::Key_F7);
        QCOMPARE(QApplication::focusWidget(), w.b);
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
        ui::FakeDialogs fake;
        fake.answerNext(ui::Answer::Cancel);
        QCOMPARE(ui::message(nullptr, QStringLiteral("Data Yang Anda Isi Akan Disimpan ?"), QStringLiteral("Perhatian"),
                             ui::Icon::Question, ui::Buttons::OkCancel),
                 ui::Answer::Cancel);
        QCOMPARE(ui::message(nullptr, QStringLiteral("Password salah"), QString(), ui::Icon::None), ui::Answer::Ok);
        QCOMPARE(fake.messages.size(), 2);
        QCOMPARE(fake.messages.at(0).title, QStringLiteral("Perhatian"));
        QCOMPARE(fake.messages.at(0).icon, ui::Icon::Question);
        QCOMPARE(fake.messages.at(1).title, ui::applicationTitle());
        QVERIFY(!ui::applicationTitle().isEmpty());

        fake.typeNext(QStringLiteral("abc"));
        QCOMPARE(ui::inputBox(nullptr, QStringLiteral("Masukan Nama User"), QStringLiteral("Mencari data")), QStringLiteral("abc"));
        QCOMPARE(ui::inputBox(nullptr, QStringLiteral("again"), QString()), QString());
        QCOMPARE(fake.inputs.at(1).title, ui::applicationTitle());
    }

    void twips()
    {
        const double dpi = ui::logicalDpi();
        QCOMPARE(ui::tw(1440), qRound(dpi));
        QCOMPARE(ui::tw(0), 0);
        QCOMPARE(qRound(ui::keTwips(ui::tw(14400))), 14400);
        QWidget w;
        ui::letakkan(&w, 1440, 720, 2880, 360);
        QCOMPARE(w.geometry(), QRect(qRound(dpi), qRound(dpi / 2), qRound(2 * dpi), qRound(dpi / 4)));
    }
};

QTEST_MAIN(TestUiParts)
#include "test_uiparts.moc"
