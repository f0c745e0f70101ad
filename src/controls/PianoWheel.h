#pragma once
// A drawn vertical wheel of the piano window: a background picture with a
// thumb whose height marks an integer value in Min-Max. Vertical drags set
// the value and raise ValueChanged; keys and the scroll wheel do nothing. The
// kind is Modulation (30: stays where it is left) or Pitch (31: starts at 64;
// its window sets it back to 64 when the button is released, on released()).
// The control sends nothing itself.
//
// Travel = the control's height - the thumb's height; with a background not
// taller than its thumb the travel counts as 1, so the values stay in range.
#include <QWidget>

class PianoWheel : public QWidget {
    Q_OBJECT
public:
    enum Kind : qint64 { Modulation = 30, Pitch = 31 };

    PianoWheel(qint64 kind, qint64 min, qint64 max, QWidget* parent = nullptr);

    qint64 Value = 0;
    qint64 Min = 0;
    qint64 Max = 127;
    qint64 CntType = Modulation;

    // The control takes its background picture's size and starts at Min (a
    // pitch wheel at 64), raising nothing.
    void Prepare();
    // New bounds; the values per pixel are worked out from the height.
    void SetMinMax(qint64 min, qint64 max);
    // Stores the value; repaints when it is 0 or more and differs from the
    // value shown. Raises nothing.
    void SetValue(qint64 value);
    // A drag to y (control coordinates).
    void MouseDrag(int y);

    float Range() const { return m_range; }
    int Travel() const { return m_travel; }
    qint64 Shown() const { return m_shown; }

signals:
    void ValueChanged();
    // The mouse button was released after a press on the control.
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    qint64 m_shown = -99;  // the value the thumb was last asked to show
    float m_range = 1;
    int m_travel = 1;
};
