/*
 * Shows a short text in a small floating bar centred on the primary screen and closes, deleting
 * itself, one second after the last text. Creation and each new text start the same single-shot
 * timer.
 */
#include "piano/KeyStatusWindow.h"

#include <QPainter>
#include <QScreen>

#include "controls/FloatingWindow.h"
#include "model/ModelAccess.h"

KeyStatusWindow::KeyStatusWindow(QWidget* parent) : QWidget(parent) {
    FloatingWindow::Make(*this, Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setMinimumSize(64, 20);
    setFixedSize(275, 20);
    Stat = new QLabel(QStringLiteral("Label:"), this);
    Stat->setGeometry(15, 1, 240, 20);
    QFont f = QApplication::font();
    f.setPixelSize(12);
    f.setBold(true);
    Stat->setFont(f);
    Stat->setAlignment(Qt::AlignCenter);
    Stat->setStyleSheet(QStringLiteral("color: #80FF00; background: transparent;"));
    Timer1.setSingleShot(true);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &QWidget::close);
    // The frame is worked out from sizes alone, as if the area began at 0, 0; the shift moves it
    // to where the available area really starts.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(ModelAccess::CentredFrame(size(), screen->availableSize())
                        .translated(screen->availableGeometry().topLeft()));
    Timer1.start();
}

void KeyStatusWindow::ShowText(const QString& text) {
    Stat->setText(text);
    // Restarts a running count: texts at 0 and 600 ms close the window at 1600 ms.
    Timer1.start();
    show();
}

void KeyStatusWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x29, 0x29, 0x29));
}

void KeyStatusWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) setFocus();
}
