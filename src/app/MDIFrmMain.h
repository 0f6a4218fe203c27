#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace ui {
class StatusPanels;
}

namespace app {

// One step of a banner label: it moves right by `step` twips and goes back to
// 0 once its left edge lies beyond `limit` (strictly greater).
int langkahBanner(int left, int step, double limit);

// The main window: menus, the toolbar (hidden until a sign-in grants it), the
// scrolling title banner, the picture panel and the status bar. It holds no
// data; every task opens in a window of its own.
class MDIFrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDIFrmMain(QWidget *parent = nullptr);

    // The eight properties a sign-in writes.
    QAction *mnDtPegawai() const { return m_mnDtPegawai; }
    QAction *mnJabatan() const { return m_mnJabatan; }
    QAction *mnTunjangan() const { return m_mnTunjangan; }
    QAction *mnWilayah() const { return m_mnWilayah; }
    QAction *mnUKerja() const { return m_mnUKerja; }
    QMenu *mnTransaksi() const { return m_mnTransaksi; }
    QAction *mnCGaji() const { return m_mnCGaji; }
    QToolBar *Toolbar1() const { return m_toolbar; }

    // Runs the command of the toolbar button with this key; an unknown key
    // does nothing. Keys are compared exactly, with case.
    void Toolbar1_ButtonClick(const QString &key);

    // One tick of the title banner.
    void Timer2_Timer();
    int label1Left() const { return m_left1; } // twips
    int label2Left() const { return m_left2; }
    QTimer *timer2() const { return m_timer2; }
    QLabel *label1() const { return m_label1; }
    QLabel *label2() const { return m_label2; }
    ui::StatusPanels *statusPanels() const { return m_status; }

    // The window that is open on the screen right now (nullptr once closed).
    static MDIFrmMain *current();

protected:
    void closeEvent(QCloseEvent *e) override;
    QMenu *createPopupMenu() override { return nullptr; } // the toolbar is not the user's to show

private:
    void buildMenus();
    void buildToolbar();
    void buildCentral();
    void placeBanner();
    void tampilkan(const QString &nama, bool owned = false);

    QAction *m_mnDtPegawai = nullptr;
    QAction *m_mnJabatan = nullptr;
    QAction *m_mnTunjangan = nullptr;
    QAction *m_mnWilayah = nullptr;
    QAction *m_mnUKerja = nullptr;
    QMenu *m_mnTransaksi = nullptr;
    QAction *m_mnCGaji = nullptr;
    QToolBar *m_toolbar = nullptr;

    QWidget *m_picture1 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QTimer *m_timer2 = nullptr;
    int m_left1 = 2280;
    int m_left2 = 1560;
    ui::StatusPanels *m_status = nullptr;
};

} // namespace app
