#pragma once
// The About window: 550 x 356, dark, fixed size, no close button. It shows
// the splash picture with the version, "Splash_pro.bmp", the credits lines
// scrolling upwards in a small box, the project's page as a link and "OK",
// its only way out. One exists at a time; closing destroys it.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    About();
};
