#pragma once
// The About window: 550 x 356, dark, fixed size, without title bar or close
// button. It shows the splash picture with the version, "Splash_pro.bmp", the
// credits lines scrolling upwards in a small box, the project's page as a
// link and "OK", the user's only way out: the window manager's close (Alt+F4)
// and Escape leave it standing. One exists at a time; closing destroys it.
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class CommandButton;

class About : public QWidget {
    Q_OBJECT
public:
    // The single window, created when none exists.
    static About* Instance();
    static About* Existing();

    QStringList NSS;    // the credits lines
    QImage CreditPic;   // 166 x 59: the credits box, redrawn every tick
    float CR = 0.0f;    // how far the credits have scrolled, in pixels

    QLabel* StaticText1 = nullptr;
    QLabel* URLCAP = nullptr;
    CommandButton* QorBut1 = nullptr;
    QTimer TimerCr;

    // One tick of the credits (public for tests).
    void TimerCr_Action();

    // Whether it blocks every other window of the editor until "OK" (the
    // bank manager's About) or none (the main window's). Taken at once, also
    // by a window already shown.
    void SetBlocking(bool blocking);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    About();
};
