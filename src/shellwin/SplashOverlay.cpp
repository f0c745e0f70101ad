/*
 * Shows a picture over a host widget for a set number of timer ticks, then signals for the main
 * window and hides. ShowIntro sizes the overlay and its canvas and starts TimerStart; the last
 * counted tick starts the single-shot TimerClose, whose timeout hides the overlay. The canvas only
 * passes its painter to InitSplash, so picture and version are drawn in canvas coordinates.
 */
#include "shellwin/SplashOverlay.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "shellwin/ShellLogic.h"
#include "core/Fonts.h"

namespace {
// The canvas inside the overlay that shows the picture.
class SplashCanvas : public QWidget {
public:
    SplashCanvas(SplashOverlay* owner) : QWidget(owner), m_owner(owner) {
        // Mouse events pass through the canvas to the overlay, whose mousePressEvent takes them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // This place holds only until ShowIntro fits the canvas to the picture.
        setGeometry(135, 102, 100, 100);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        m_owner->InitSplash(g);
    }

private:
    SplashOverlay* m_owner;
};
}  // namespace

SplashOverlay::SplashOverlay(QWidget* host) : QWidget(host) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    hide();
    SplImg = new SplashCanvas(this);
    TimerClose.setInterval(ShellLogic::SplashCloseMs);
    TimerClose.setSingleShot(true);
    TimerStart.setInterval(ShellLogic::SplashTickMs);
    connect(&TimerStart, &QTimer::timeout, this, &SplashOverlay::TimerStart_Action);
    connect(&TimerClose, &QTimer::timeout, this, [this] { hide(); });
}

bool SplashOverlay::ShowIntro(int width, int height) {
    // The picture is built when the overlay first opens, after the window's
    // first frame.
    if (PP.isNull()) PP = ShellLogic::SplashPicture();
    if (PP.isNull()) return false;
    const QPoint at = ShellLogic::SplashPlace(width, height, PP.width(), PP.height());
    Picleft = at.x();
    Pictop = at.y();
    setGeometry(0, 0, width, height);
    show();
    raise();
    SplImg->setGeometry(Picleft, Pictop, PP.width(), PP.height());
    TimerStart.start();
    return true;
}

void SplashOverlay::HideMe() {
    hide();
    setGeometry(-100, -1000, 10, 10);
}

void SplashOverlay::InitSplash(QPainter& g) const {
    if (!PP.isNull()) g.drawImage(0, 0, PP);
    g.setFont(Fonts::System(12));
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    // The point is the left end of the text's baseline, not its top corner.
    g.drawText(QPointF(340, 202), QStringLiteral("Version. ") + QApplication::applicationVersion());
}

void SplashOverlay::TimerStart_Action() {
    ++g3;
    if (g3 != ShellLogic::SplashTicks) return;
    // TimerStart repeats, so it has to be stopped by hand.
    TimerStart.stop();
    TimerClose.start();
    emit showMainWindow();
}

void SplashOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }
