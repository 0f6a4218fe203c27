// The salary-printing window: layout, focus, the number lists, the name
// lookups, and what Cetak hands to the report component.
#include "Fixture.h"

#include "data/Koneksi.h"

#include "app/Aplikasi.h"
#include "app/WindowRegistry.h"
#include "payroll/DataControl.h"
#include "payroll/frmLapGaji.h"
#include "report/PreviewWindow.h"
#include "report/Report.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>

namespace app {
void daftarJendelaCetak(WindowRegistry &r);
}

using payroll::frmLapGaji;

namespace {
QVariantList payrollRow(const QString &noInduk, const QString &tanggal, const QString &nama)
{
    QVariantList v{noInduk, tanggal, nama};
    for (int i = 0; i < 22; ++i)
        v << QStringLiteral("1000");
    return v;
}

// The formula Cetak builds: each number one quoted text, a quote in it doubled.
QString cetakFormula(QString first, QString last)
{
    first.replace(QLatin1Char('\''), QStringLiteral("''"));
    last.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("{ Gaji_Pegawai.NoInduk}>='") + first + QStringLiteral("'and{Gaji_Pegawai.NoInduk}<='") + last
           + QStringLiteral("'");
}

QStringList items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// A payroll table entered out of key order, with two numbers that hold
// two rows each and a row without a number; the template beside the database.
struct Setup {
    fixture::Database db;
    ui::FakeDialogs fake;
    QPointer<frmLapGaji> w;

    explicit Setup(bool open = true)
    {
        QFile::copy(QStringLiteral(GAJI_SOURCE_DIR "/reports/GajiKaryawan.rpt"), db.folder() + QStringLiteral("/GajiKaryawan.rpt"));
        db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("2", "1/01/04", "Dua"));
        db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("10", "1/01/04", "Sepuluh"));
        db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("1", "1/01/04", "Satu"));
        db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("10", "2/01/04", "Sepuluh Baru"));
        db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("3", "1/01/04", "Tiga"));
        db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("2", "2/01/04", "Dua Baru"));
        db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("", "1/01/04", "Tanpa Nomor"));
        if (open)
            show();
    }
    ~Setup() { delete w.data(); } // and its preview window with it
    void show()
    {
        w = new frmLapGaji;
        QVERIFY(w->Form_Load());
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    QString rpt() const { return QDir::toNativeSeparators(db.folder() + QStringLiteral("/GajiKaryawan.rpt")); }
    // Picks the index'th entry of a combo's list, as the mouse would.
    void pick(QComboBox *c, int index) { c->setCurrentIndex(index); }
    void type(QComboBox *c, const QString &text)
    {
        c->lineEdit()->clear();
        QTest::keyClicks(c->lineEdit(), text);
    }
    report::PreviewWindow *preview() const { return w->Crp_Permintaan->previewWindow(); }
    void closePreview()
    {
        if (report::PreviewWindow *d = preview()) {
            d->close();
            QTRY_VERIFY(!preview());
        }
    }
};
} // namespace

class TestFrmLapGaji : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { app::siapkanAplikasi(); }

    void captionsSizeAndLayout()
    {
        Setup s;
        frmLapGaji *w = s.w;
        QCOMPARE(w->windowTitle(), QStringLiteral("Mencetak Gaji Karyawan"));
        QCOMPARE(w->size(), ui::twSize(4635, 3750));
        QCOMPARE(w->Frame3->geometry(), QRect(QPoint(0, 0), w->size()));
        QCOMPARE(w->Frame3->palette().color(QPalette::Window), QApplication::palette().color(QPalette::ToolTipBase));
        QVERIFY(w->Frame3->autoFillBackground());
        QCOMPARE(w->Frame1->title(), QStringLiteral("Mulai Dari"));
        QCOMPARE(w->Frame2->title(), QStringLiteral("Sampai Dengan"));
        for (QGroupBox *f : {w->Frame1, w->Frame2}) {
            QStringList labels;
            for (QLabel *l : f->findChildren<QLabel *>())
                labels << l->text();
            labels.sort();
            QCOMPARE(labels, (QStringList{"Nama", "No_Induk"}));
        }
        QCOMPARE(w->DataCombo1->parentWidget(), w->Frame1);
        QCOMPARE(w->Txt_Nama1->parentWidget(), w->Frame1);
        QCOMPARE(w->DataCombo2->parentWidget(), w->Frame2);
        QCOMPARE(w->Txt_Nama2->parentWidget(), w->Frame2);
        QCOMPARE(w->Ado_Permintaan->caption(), QStringLiteral("                   Cetak Gaji"));
        QVERIFY(w->Ado_Permintaan->isVisible());
        QCOMPARE(w->Cmd_Cetak->text(), QStringLiteral("Cetak"));
        QCOMPARE(w->Cmd_Batal->text(), QStringLiteral("Batal"));
        for (const char *name : {"Frame1", "Frame2", "DataCombo1", "DataCombo2", "Txt_Nama1", "Txt_Nama2",
                                 "Ado_Permintaan", "Cmd_Cetak", "Cmd_Batal", "Crp_Permintaan"})
            QVERIFY2(w->findChild<QObject *>(QLatin1String(name)), name);
        // The data control's bar lies between the frames and the buttons.
        QVERIFY(w->Ado_Permintaan->geometry().top() > w->Frame2->geometry().bottom());
        QVERIFY(w->Ado_Permintaan->geometry().bottom() < w->Cmd_Cetak->geometry().top());
        // No decoration timers.
        QVERIFY(w->findChildren<QTimer *>().isEmpty());
        QCOMPARE(s.w->Crp_Permintaan->reportFileName(), QDir(s.db.folder()).filePath(QStringLiteral("GajiKaryawan.rpt")));
    }

    void opensEmptyWithTheFocusOnBatal()
    {
        Setup s;
        QCOMPARE(s.w->DataCombo1->currentText(), QString());
        QCOMPARE(s.w->DataCombo2->currentText(), QString());
        QCOMPARE(s.w->Txt_Nama1->text(), QString());
        QCOMPARE(s.w->Txt_Nama2->text(), QString());
        QCOMPARE(QApplication::focusWidget(), s.w->Cmd_Batal);

        QStringList order;
        for (int i = 0; i < 7; ++i) {
            QWidget *f = QApplication::focusWidget();
            // The combos' line edits stand for their combos.
            while (f && f->objectName().isEmpty())
                f = f->parentWidget();
            order << (f ? f->objectName() : QString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"Cmd_Batal", "Cmd_Cetak", "Txt_Nama2", "DataCombo2", "Txt_Nama1", "DataCombo1",
                                     "Cmd_Batal"}));
        QVERIFY(s.fake.messages.isEmpty());
    }

    void enterOrSpaceRightAfterOpeningCloses_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterOrSpaceRightAfterOpeningCloses()
    {
        QFETCH(int, key);
        Setup s;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(s.w.isNull());
        QVERIFY(s.fake.messages.isEmpty());
    }

    void theListsHoldEveryRowsNumberInTableOrder()
    {
        Setup s;
        const QStringList expected{"2", "10", "1", "10", "3", "2", ""};
        QCOMPARE(items(s.w->DataCombo1), expected);
        QCOMPARE(items(s.w->DataCombo2), expected);
    }

    void theListsOfALargeTableAreFetchedAsTheyScroll()
    {
        Setup s(false);
        QVERIFY(s.db.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) "
                                         "insert into Gaji_Pegawai (NoInduk, Tanggal, NamaPegawai) "
                                         "select printf('%05d', i), '1/01/04', 'P' || i from n")));
        s.show();
        QAbstractItemModel *m = s.w->DataCombo1->model();
        QVERIFY(m->rowCount() < 1000);
        QVERIFY(m->canFetchMore(QModelIndex()));
        // Typing a number searches the table, not the fetched part of the list.
        s.type(s.w->DataCombo2, QStringLiteral("04999"));
        QCOMPARE(s.w->Txt_Nama2->text(), QStringLiteral("P4999"));
        QVERIFY(m->rowCount() < 1000);

        // Half read, the lists hold no read: another window's rows go into
        // the file and the log is cut to nothing meanwhile. Rows deleted now,
        // not yet fetched, are not listed; a row saved now comes at the end.
        QVERIFY(s.db.exec(QStringLiteral("delete from Gaji_Pegawai where NoInduk > '04000'")));
        QVERIFY(s.db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("06000", "1/01/04", "Baru")));
        const QList<QVariantList> c = s.db.rows(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        QCOMPARE(c.value(0).value(0).toInt(), 0); // not busy
        s.type(s.w->DataCombo1, QStringLiteral("06000"));
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Baru"));
        while (m->canFetchMore(QModelIndex()))
            m->fetchMore(QModelIndex());
        QCOMPARE(s.w->DataCombo1->count(), 7 + 4000 + 1);
        QCOMPARE(s.w->DataCombo1->itemText(s.w->DataCombo1->count() - 1), QStringLiteral("06000"));
        QVERIFY(s.fake.messages.isEmpty());
    }

    // Another window changes the table after this one opened: nothing holds
    // its writes back; the lists keep the numbers they have read, the lookups
    // and Cetak read the table as it is now.
    void theListsKeepWhatTheyReadAndTheLookupsReadTheTableNow()
    {
        Setup s;
        QElapsedTimer t;
        t.start();
        QVERIFY(s.db.exec(QStringLiteral("delete from Gaji_Pegawai where NoInduk = '2'")));
        QVERIFY(s.db.exec(QStringLiteral("update Gaji_Pegawai set NoInduk = '11', NamaPegawai = 'Sebelas' where NoInduk = '10'")));
        QVERIFY(s.db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("4", "1/01/04", "Empat")));
        QVERIFY(t.elapsed() < 2000);
        QCOMPARE(s.db.count(QStringLiteral("Gaji_Pegawai")), 6);

        const QStringList opening{"2", "10", "1", "10", "3", "2", ""};
        QCOMPARE(items(s.w->DataCombo1), opening);
        s.pick(s.w->DataCombo1, 4); // 3
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Tiga"));
        s.pick(s.w->DataCombo2, 1); // 10, renumbered since: no row has it now
        QVERIFY(s.w->Ado_Permintaan->recordset().eof());
        QCOMPARE(s.w->Txt_Nama2->text(), QString());
        // Numbers saved since are found, though not listed.
        s.w->DataCombo1->setEditText(QStringLiteral("11"));
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Sebelas"));
        s.w->DataCombo1->setEditText(QStringLiteral("4"));
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Empat"));
        QTest::mouseClick(s.w->Ado_Permintaan->firstButton(), Qt::LeftButton);
        QCOMPARE(s.w->Ado_Permintaan->recordset().text(QStringLiteral("NamaPegawai")), QStringLiteral("Sebelas"));

        // The report reads the table itself: 1 to 3 is now 1, 11, 11 and 3.
        s.pick(s.w->DataCombo1, 2);
        s.pick(s.w->DataCombo2, 4);
        s.w->Cmd_Cetak->click();
        QVERIFY2(s.fake.messages.isEmpty(), qPrintable(s.fake.last().text));
        QCOMPARE(s.w->Crp_Permintaan->lastRowCount(), 4);

        // With the window and its preview open, the log is folded back into
        // the file and cut to nothing.
        QVERIFY(s.preview());
        const QList<QVariantList> c = s.db.rows(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        QVERIFY2(c.value(0).value(0).toInt() == 0, "busy");
        QCOMPARE(QFileInfo(s.db.path() + QStringLiteral("-wal")).size(), 0);
        s.closePreview();
    }

    // Outside WAL mode (a file that cannot have the log) a held read would make
    // every other window's save wait and fail: there, as everywhere, the
    // lists read a batch at a time and the preview holds no read between
    // events. The other connection here does not wait at all.
    void aDatabaseNotInWalModeNeverHoldsWritesBack()
    {
        data::Koneksi::setPakaiWal(false);
        struct Pulihkan {
            ~Pulihkan() { data::Koneksi::setPakaiWal(true); }
        } pulihkan;
        Setup s(false);
        const QList<QVariantList> mode = s.db.rows(QStringLiteral("pragma journal_mode = delete"));
        QCOMPARE(mode.value(0).value(0).toString(), QStringLiteral("delete"));
        QVERIFY(s.db.exec(QStringLiteral("begin")));
        for (int i = 0; i < 1000; ++i)
            s.db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow(QString::number(5000 + i).toLatin1().constData(),
                                                                   "1/01/04", "Banyak"));
        QVERIFY(s.db.exec(QStringLiteral("commit")));
        QVERIFY(s.db.exec(QStringLiteral("pragma busy_timeout = 0")));

        s.show();
        QVERIFY(s.w->DataCombo1->model()->canFetchMore(QModelIndex()));
        QVERIFY(s.db.exec(QStringLiteral("update Gaji_Pegawai set NamaPegawai = 'Dua Lagi' where NoInduk = '2'")));
        s.pick(s.w->DataCombo1, 0);
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Dua Lagi"));

        // The preview of many slips stays open while another window writes.
        s.type(s.w->DataCombo1, QStringLiteral("5000"));
        s.type(s.w->DataCombo2, QStringLiteral("5999"));
        s.w->Cmd_Cetak->click();
        QVERIFY2(s.fake.messages.isEmpty(), qPrintable(s.fake.last().text));
        QVERIFY(s.preview());
        QCOMPARE(s.w->Crp_Permintaan->lastRowCount(), 1000);
        QVERIFY(s.db.exec(QStringLiteral("update Gaji_Pegawai set NamaPegawai = 'Lain' where NoInduk = '5500'")));
        QVERIFY(s.db.exec(QStringLiteral("delete from Gaji_Pegawai where NoInduk = '1'")));
        s.closePreview();
        while (s.w->DataCombo1->model()->canFetchMore(QModelIndex()))
            s.w->DataCombo1->model()->fetchMore(QModelIndex());
        QCOMPARE(s.w->DataCombo1->count(), 1007);
    }

    // A file made elsewhere with a rollback journal is put into WAL mode when
    // a window opens it.
    void aFileWithARollbackJournalIsPutIntoWalMode()
    {
        Setup s(false);
        QCOMPARE(s.db.rows(QStringLiteral("pragma journal_mode = delete")).value(0).value(0).toString(),
                 QStringLiteral("delete"));
        s.show();
        s.db.rows(QStringLiteral("select count(*) from Gaji_Pegawai")); // reads the file's header afresh
        QCOMPARE(s.db.rows(QStringLiteral("pragma journal_mode")).value(0).value(0).toString(), QStringLiteral("wal"));
    }

    void pickingANumberShowsItsName()
    {
        Setup s;
        s.pick(s.w->DataCombo1, 1); // 10
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Sepuluh"));
        QCOMPARE(s.w->Txt_Nama2->text(), QString());
        s.pick(s.w->DataCombo2, 4); // 3
        QCOMPARE(s.w->Txt_Nama2->text(), QStringLiteral("Tiga"));
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Sepuluh"));
        // Again after another lookup: the search starts at the first row, so
        // the first row of the number is found, whichever entry was picked.
        s.pick(s.w->DataCombo1, 0); // 2
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Dua"));
        s.pick(s.w->DataCombo1, 3); // 10, its second row
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Sepuluh"));
        // The empty number is a number like any other.
        s.pick(s.w->DataCombo1, 6);
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Tanpa Nomor"));
        QVERIFY(s.fake.messages.isEmpty());
    }

    void typedNumbersLookUpAsTheyChange()
    {
        Setup s;
        QTest::keyClicks(s.w->DataCombo1->lineEdit(), QStringLiteral("1"));
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Satu"));
        QTest::keyClicks(s.w->DataCombo1->lineEdit(), QStringLiteral("0"));
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Sepuluh"));
        // A number no row holds: the data control stands past its last row,
        // and the name box is emptied (no other employee's name beside it).
        QTest::keyClicks(s.w->DataCombo1->lineEdit(), QStringLiteral("0"));
        QCOMPARE(s.w->Txt_Nama1->text(), QString());
        QVERIFY(s.w->Ado_Permintaan->recordset().eof());
        // Emptied, the box looks up the empty number, which one row holds.
        s.type(s.w->DataCombo1, QString());
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Tanpa Nomor"));
        QVERIFY(s.fake.messages.isEmpty());
    }

    // A quote typed into a list is part of the number looked up: a number no
    // row holds leaves the data control past its last row and the name box
    // empty; a number that holds a quote is found.
    void aNumberWithAQuoteIsLookedUpAsItStands()
    {
        Setup s(false);
        s.db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("A'1", "1/01/04", "Petik"));
        s.show();
        s.pick(s.w->DataCombo1, 4); // 3: the fifth row
        QCOMPARE(s.w->Txt_Nama1->text(), QStringLiteral("Tiga"));
        s.w->DataCombo1->lineEdit()->setText(QStringLiteral("'"));
        QCOMPARE(s.w->Txt_Nama1->text(), QString());
        QVERIFY(s.w->Ado_Permintaan->recordset().eof());
        s.w->DataCombo2->lineEdit()->setText(QStringLiteral("O'Brien"));
        QCOMPARE(s.w->Txt_Nama2->text(), QString());
        s.w->DataCombo2->lineEdit()->setText(QStringLiteral("A'1"));
        QCOMPARE(s.w->Txt_Nama2->text(), QStringLiteral("Petik"));
        QVERIFY(s.fake.messages.isEmpty());
    }

    // Cetak puts each typed number into the formula as one quoted text: a
    // number holding a quote prints its own rows, and text that reads like
    // more formula selects nothing beyond the range.
    void aTypedNumberIsAlwaysOneText_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("rows");
        QTest::newRow("a quote in the number") << "A'1" << "A'1" << 1;
        QTest::newRow("formula typed into the list") << "1" << "1' or {NoInduk}<>'" << 1;
        QTest::newRow("a lone quote") << "'" << "'" << 0;
    }
    void aTypedNumberIsAlwaysOneText()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, rows);
        Setup s(false);
        s.db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow("A'1", "1/01/04", "Petik"));
        s.show();
        s.type(s.w->DataCombo1, first);
        s.type(s.w->DataCombo2, last);
        s.w->Cmd_Cetak->click();
        QVERIFY2(s.fake.messages.isEmpty(), qPrintable(s.fake.last().text));
        QCOMPARE(s.w->Crp_Permintaan->selectionFormula(), cetakFormula(first, last));
        QCOMPARE(s.w->Crp_Permintaan->lastRowCount(), rows);
    }

    // Twelve-character numbers show whole in the box and in its list.
    void wholeNumbersShowInTheLists()
    {
        Setup s(false);
        for (const char *no : {"197003150002", "197003150012"})
            s.db.insert(QStringLiteral("Gaji_Pegawai"), payrollRow(no, "1/01/04", "Panjang"));
        s.show();
        for (QComboBox *c : {s.w->DataCombo1, s.w->DataCombo2}) {
            QCOMPARE(c->view()->textElideMode(), Qt::ElideNone);
            for (const QString &no : {QStringLiteral("197003150002"), QStringLiteral("888888888888")}) {
                c->setEditText(no);
                QLineEdit *e = c->lineEdit();
                const int need = e->fontMetrics().horizontalAdvance(no) + 2 * 2; // the text's margins
                QVERIFY2(need <= e->contentsRect().width(),
                         qPrintable(QStringLiteral("%1: %2 > %3").arg(no).arg(need).arg(e->contentsRect().width())));
                QVERIFY(c->view()->width() >= need || c->view()->minimumWidth() >= need);
            }
            QVERIFY(c->geometry().right() < (c == s.w->DataCombo1 ? s.w->Txt_Nama1 : s.w->Txt_Nama2)->geometry().left());
        }
    }

    void theArrowsMoveTheDataControlOnly()
    {
        Setup s;
        payroll::DataControl *ado = s.w->Ado_Permintaan;
        auto name = [&] { return ado->recordset().text(QStringLiteral("NamaPegawai")); };
        QCOMPARE(name(), QStringLiteral("Dua"));
        QTest::mouseClick(ado->lastButton(), Qt::LeftButton);
        QCOMPARE(name(), QStringLiteral("Tanpa Nomor"));
        QTest::mouseClick(ado->previousButton(), Qt::LeftButton);
        QCOMPARE(name(), QStringLiteral("Dua Baru"));
        QTest::mouseClick(ado->firstButton(), Qt::LeftButton);
        QTest::mouseClick(ado->nextButton(), Qt::LeftButton);
        QCOMPARE(name(), QStringLiteral("Sepuluh"));
        QCOMPARE(s.w->Txt_Nama1->text(), QString());
        QCOMPARE(s.w->DataCombo1->currentText(), QString());
        QCOMPARE(QApplication::focusWidget(), s.w->Cmd_Batal);
    }

    void cetakStartsTheReportForTheRange_data()
    {
        QTest::addColumn<int>("first"); // index picked in DataCombo1, -1 for none
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("rows");
        QTest::newRow("1 to 2: every row of 1, 10 and 2") << 2 << 0 << cetakFormula("1", "2") << 5;
        QTest::newRow("2 to 10 as text selects nothing") << 0 << 1 << cetakFormula("2", "10") << 0;
        QTest::newRow("empty combos: the row without a number") << -1 << -1 << cetakFormula("", "") << 1;
        QTest::newRow("empty first, last 2: every row up to 2") << -1 << 0 << cetakFormula("", "2") << 6;
        QTest::newRow("first after last") << 4 << 2 << cetakFormula("3", "1") << 0;
    }
    void cetakStartsTheReportForTheRange()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, formula);
        QFETCH(int, rows);
        Setup s;
        if (first >= 0)
            s.pick(s.w->DataCombo1, first);
        if (last >= 0)
            s.pick(s.w->DataCombo2, last);
        QTest::mouseClick(s.w->Cmd_Cetak, Qt::LeftButton);
        QVERIFY2(s.fake.messages.isEmpty(), qPrintable(s.fake.last().text));
        report::Report *crp = s.w->Crp_Permintaan;
        QCOMPARE(crp->selectionFormula(), formula);
        QCOMPARE(crp->destination(), qint32(2));
        QCOMPARE(crp->action(), qint16(1));
        QCOMPARE(crp->lastRowCount(), rows);
        // The preview window shows the pages, over the printing window.
        report::PreviewWindow *d = s.preview();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->parentWidget(), s.w.data());
        QCOMPARE(d->rowCount(), rows);
        QCOMPARE(d->pageCount(), std::max(1, (rows + 2) / 3));
    }

    void cetakAgainRunsWithTheCombosAsTheyAre()
    {
        Setup s;
        s.pick(s.w->DataCombo1, 4);
        s.pick(s.w->DataCombo2, 4);
        s.w->Cmd_Cetak->click();
        QCOMPARE(s.w->Crp_Permintaan->lastRowCount(), 1);
        s.closePreview();
        s.pick(s.w->DataCombo1, 2);
        s.w->Cmd_Cetak->click();
        QCOMPARE(s.w->Crp_Permintaan->selectionFormula(), cetakFormula("1", "3"));
        QCOMPARE(s.w->Crp_Permintaan->lastRowCount(), 6);
        QVERIFY(s.preview());
    }

    void problemsAtCetakAreToldAndTheWindowStaysUsable_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("template missing") << "template" << "Template laporan tidak ditemukan:\n%1";
        QTest::newRow("a template number that is no number") << "nan" << "ukuran harus berupa angka";
    }
    void problemsAtCetakAreToldAndTheWindowStaysUsable()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        Setup s;
        s.pick(s.w->DataCombo1, 2);
        s.pick(s.w->DataCombo2, 0);
        if (fault == QLatin1String("template")) {
            QVERIFY(QFile::rename(s.rpt(), s.rpt() + QStringLiteral(".away")));
        } else {
            QVERIFY(QFile::copy(s.rpt(), s.rpt() + QStringLiteral(".away")));
            QFile f(s.rpt());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QString t = QString::fromUtf8(f.readAll());
            f.close();
            t.replace(QRegularExpression(QStringLiteral("\\n *ukuran *=[^\\n]*")), QStringLiteral("\nukuran = nan"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(t.toUtf8());
        }
        s.w->Cmd_Cetak->click();
        QCOMPARE(s.fake.messages.size(), 1);
        if (message.contains(QLatin1String("%1")))
            message = message.arg(s.rpt());
        QVERIFY2(s.fake.last().text.contains(message), qPrintable(s.fake.last().text));
        QVERIFY(!s.preview());
        QVERIFY(s.w && s.w->isVisible());

        // Put right, the next Cetak prints.
        QFile::remove(s.rpt());
        QVERIFY(QFile::rename(s.rpt() + QStringLiteral(".away"), s.rpt()));
        s.w->Cmd_Cetak->click();
        QCOMPARE(s.fake.messages.size(), 1);
        QVERIFY(s.preview());
        QCOMPARE(s.w->Crp_Permintaan->lastRowCount(), 5);
    }

    void batalCloses()
    {
        Setup s;
        QTest::mouseClick(s.w->Cmd_Batal, Qt::LeftButton);
        QTRY_VERIFY(s.w.isNull());
    }

    void opensFromItsNameOnceAndNotWithoutTheDatabase()
    {
        Setup s(false);
        app::WindowRegistry &r = app::WindowRegistry::instance();
        r.clear();
        app::daftarJendelaCetak(r);
        QVERIFY(r.terdaftar(QStringLiteral("frmLapGaji")));
        ui::Form *w = r.tampilkan(QStringLiteral("frmLapGaji"));
        QVERIFY(qobject_cast<frmLapGaji *>(w));
        QVERIFY(!w->parentWidget()); // no owner
        QCOMPARE(r.tampilkan(QStringLiteral("frmLapGaji")), w);
        w->close();
        QTRY_VERIFY(!r.jendela(QStringLiteral("frmLapGaji")));

        // Without the database the window says so and does not open.
        QVERIFY(QFile::rename(s.db.path(), s.db.path() + QStringLiteral(".away")));
        QVERIFY(!r.tampilkan(QStringLiteral("frmLapGaji")));
        QCOMPARE(s.fake.messages.size(), 1);
        QCOMPARE(s.fake.last().icon, ui::Icon::Critical);
        QVERIFY2(s.fake.last().text.contains(QDir::toNativeSeparators(s.db.path())), qPrintable(s.fake.last().text));
        r.clear();
    }
};

QTEST_MAIN(TestFrmLapGaji)
#include "test_frmLapGaji.moc"
