#pragma once

#include "ui/Dialogs.h"

#include <QWidget>

#include <memory>

namespace data {
class Koneksi;
class ModelKueri;
struct DbError;
} // namespace data

namespace ui {

// A window of the program: a top-level window of its own, never a child in
// the main window. An owner keeps it above that window. Closing it destroys
// it, so the next opening loads it afresh. Its one-line boxes hold one line
// (ui/SatuBaris), whatever is pasted into them.
class Form : public QWidget
{
    Q_OBJECT
public:
    explicit Form(QWidget *owner = nullptr);

    // The window's load: runs once, before the window is first shown. When it
    // returns false the window has said why and does not open.
    virtual bool Form_Load() { return true; }

    // Sets the size of the client area, in twips.
    void setClientSizeTwips(double width, double height);
    // Centres the window on the screen it is on.
    void centerOnScreen();
    // Centres the window when it is first shown (once its size is final).
    void setTengahSaatTampil(bool tengah) { m_tengahSaatTampil = tengah; }
    // Tiles the program's background picture behind the controls.
    void setLatarGambar(bool gambar) { m_latarGambar = gambar; }
    // Moves the window's outer top-left corner to a place on the screen, in twips.
    void moveToTwips(double left, double top);

signals:
    void activated();

protected:
    // Runs every time the window becomes the active window.
    virtual void Form_Activate() {}
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    // A control that holds the focus and is disabled (a button that disables
    // itself by its own action) does not hand the focus on to the next
    // control: the window keeps it, so the next key cannot edit a box the user
    // did not choose.
    bool focusNextPrevChild(bool next) override;

    // Opens the window's own connection to Gaji.mdb. When the file cannot be
    // opened it shows a critical message naming the file and what went wrong,
    // and returns nullptr.
    std::unique_ptr<data::Koneksi> bukaKoneksi();

private:
    bool m_tengahSaatTampil = false;
    bool m_latarGambar = false;
    bool m_sudahTampil = false;
};

// The critical message a window shows when Gaji.mdb cannot be opened.
void laporGagalBuka(QWidget *parent, const QString &pesan);
// The same for a file that opened but whose first read failed (`path`: the file).
void laporGagalBaca(QWidget *parent, const QString &path, const data::DbError &e);
// The same for a read that failed once the window was open (a list reading
// its further rows, a page of a report): a warning, since the window goes on
// with what it had read.
void laporGagalBacaLanjut(QWidget *parent, const QString &path, const data::DbError &e);
QString pesanGagalBacaLanjut(const QString &path, const data::DbError &e);
// Tells each failure of `model` to read its further rows through
// laporGagalBacaLanjut, over `jendela`, once the event that made it read is
// over (a view asks for rows while it lays out or paints).
void awasiBacaan(QWidget *jendela, data::ModelKueri *model);
// A statement the database refused, under "Provider Error", in the database's
// words (Indonesian first, the original beside them).
void laporGagalData(QWidget *parent, const data::DbError &e, Icon icon = Icon::Exclamation);

} // namespace ui
