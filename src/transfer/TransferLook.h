#pragma once
// The small pieces the transfer windows share: fonts in pixel sizes, the
// fixed frame of a transfer window, a label, a button and a slider at their
// places.
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QString>
#include <QWidget>

// A transfer window that is told whenever it becomes the active window,
// and when it is shown.
class ActiveWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    virtual void Activated() = 0;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};

namespace TransferLook {

// The system font at a pixel size.
QFont SystemFont(int pixels, bool bold = false);
// Helvetica (or the closest face) at a pixel size.
QFont Helvetica(int pixels);

// A modal dialog frame of fixed size with a title: close and minimise boxes,
// no maximise box; while the window is open the editor's other windows take
// no input; destroyed when closed.
void Frame(QWidget& window, const QString& title, int width, int height);

// Places the window (its content) centred on the main screen.
void Centre(QWidget& window);

QLabel* Label(QWidget* parent, const QString& text, const QFont& font, const QRect& place,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
QPushButton* Button(QWidget* parent, const QString& caption, const QRect& place, int pixels = 11);
QProgressBar* Bar(QWidget* parent, const QRect& place, int maximum);
QSlider* Slider(QWidget* parent, const QRect& place, int minimum, int maximum, int value, int page, bool tracking);

}  // namespace TransferLook
