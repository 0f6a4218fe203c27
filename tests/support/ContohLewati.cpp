// A test program that passes, fails or skips, as its function is named on the
// command line (contoh_lewati lewati).
#include <QtTest>

class ContohLewati : public QObject
{
    Q_OBJECT
private slots:
    void lulus() { QVERIFY(true); }
    void gagal() { QFAIL("fails on purpose"); }
    void lewati() { QSKIP("skips on purpose"); }
};

QTEST_GUILESS_MAIN(ContohLewati)
#include "ContohLewati.moc"
