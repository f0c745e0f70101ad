#pragma once
// The splash overlay of the main window: hidden until ShowIntro, then it
// covers its host's whole area with the splash picture centred and the
// version written on it; on the sixth 400 ms tick it raises its host (the
// main window comes to the front) and hides itself 150 ms later. A click on
// it is taken and does nothing. Without a splash picture it never shows.
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class SplashOverlay : public QWidget {
    Q_OBJECT
public:
    explicit SplashOverlay(QWidget* host);

    // Starts the show over an area of width x height; false (nothing
    // changed, no timer started) when there is no splash picture.
    bool ShowIntro(int width, int height);
    // Hides the overlay at once and parks it; the tick count goes on, so the
    // show still ends by bringing the host to the front.
    void HideMe();
    // Draws the picture and the version into g at the picture's origin.
    void InitSplash(QPainter& g) const;

    QImage PP;            // the splash picture, from the first show on
    int Picleft = 0, Pictop = 0;
    int g3 = 0;           // ticks since creation, never reset
    QWidget* SplImg = nullptr;
    QTimer TimerStart, TimerClose;

signals:
    // The sixth tick: the main window is to come to the front.
    void showMainWindow();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void TimerStart_Action();
};
