/*
 * Builds the labels, buttons, bars and sliders of the transfer windows at fixed places, and turns
 * show and activation events into one Activated call. Each helper gives the new widget to its
 * parent, which deletes it; the returned pointer is only for use.
 */
#include "transfer/TransferLook.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>


// One opening can call Activated twice, here and again when the window becomes active, so an
// implementation has to bear repeated calls.
void ActiveWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Activated();
}

void ActiveWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes on losing activation too; isActiveWindow lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activated();
}

namespace TransferLook {

QFont SystemFont(int pixels, bool bold) {
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QFont Helvetica(int pixels) {
    QFont f(QStringLiteral("Helvetica"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    return f;
}

void Frame(QWidget& window, const QString& title, int width, int height) {
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint);
    window.setAttribute(Qt::WA_DeleteOnClose);
    // Modal: while it is open the editor's other windows take no input.
    window.setWindowModality(Qt::ApplicationModal);
    window.setWindowTitle(title);
    window.setFixedSize(width, height);
}

// Needs the final size, so it goes after Frame. A 425 x 107 window on a free area of 1920 x 1040
// at the origin gets its corner at (959 - 212, 519 - 53) = (747, 466). Without a screen the window
// stays where it is.
void Centre(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(QRect(screen->availableGeometry().center() - window.rect().center(), window.size()));
}

QLabel* Label(QWidget* parent, const QString& text, const QFont& font, const QRect& place, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setGeometry(place);
    l->setAlignment(align);
    return l;
}

QPushButton* Button(QWidget* parent, const QString& caption, const QRect& place, int pixels) {
    auto* b = new QPushButton(caption, parent);
    b->setFont(SystemFont(pixels));
    b->setGeometry(place);
    b->setAutoDefault(false);
    return b;
}

QProgressBar* Bar(QWidget* parent, const QRect& place, int maximum) {
    auto* b = new QProgressBar(parent);
    b->setGeometry(place);
    b->setRange(0, maximum);
    b->setValue(0);
    b->setTextVisible(false);
    return b;
}

// With tracking off, valueChanged comes once the handle is let go, not during the drag.
QSlider* Slider(QWidget* parent, const QRect& place, int minimum, int maximum, int value, int page, bool tracking) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setGeometry(place);
    s->setRange(minimum, maximum);
    s->setSingleStep(1);
    s->setPageStep(page);
    s->setValue(value);
    s->setTracking(tracking);
    return s;
}

}  // namespace TransferLook
