#pragma once
// On/off options drawn as LEDs ("LED_Ch1.bmp" lit, "LED_Ch0.bmp" dark). A
// press anywhere toggles the switch and raises Clicked; SetValue sets it
// quietly. CaptionedLedToggle also paints its caption on a dark ground.
#include <QColor>
#include <QWidget>

class LedToggle : public QWidget {
    Q_OBJECT
public:
    explicit LedToggle(QWidget* parent = nullptr);

    bool Value = false;
    qint64 GroupType = 0;   // the host's number; the switch never reads it

    // LedToggle takes 30 x 12, then OpenMe (a host may resize there).
    virtual void Prepare();
    // Sets the state and repaints; raises nothing.
    virtual void SetValue(bool on);
    void reDraw(bool erase);

signals:
    void Clicked();
    void OpenMe();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class CaptionedLedToggle : public LedToggle {
    Q_OBJECT
public:
    explicit CaptionedLedToggle(QWidget* parent = nullptr);

    QString Caption;
    QColor fcolor = QColor(0xFF, 0xFF, 0xFF);
    qint64 tSize = 11;

    // OpenMe only; the size stays as laid out.
    void Prepare() override;
    void PaintMe(QPainter& g);
    // Top of the LED: 0 without caption, else trunc((height - 12) / 2).
    static int LedTop(bool hasCaption, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
};
