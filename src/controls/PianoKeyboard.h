#pragma once
// The drawn piano keyboard of the piano window: up to 128 keys from the left,
// 126 pixels an octave (seven white keys 18 apart, five black keys over
// them), each drawn from its up or down picture. A press or, with DragMe, a
// drag onto a key raises Key_ON; the release raises Key_OFF for every key
// that is on, in ascending order. The host lights and darkens keys with
// PaintKeyDN / PaintKeyUP (notes from MIDI or the computer keyboard). Key
// numbers are positions on the keyboard only; the host adds its octave.
//
// MouseDown, MouseDrag and MouseUp are the mouse's handlers in control
// coordinates (the widget's events call them).
#include <QImage>
#include <QWidget>
#include <array>

class PianoKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit PianoKeyboard(QWidget* parent = nullptr);

    // A drag across the keys presses each key entered.
    bool DragMe = false;

    // The key under a point (control coordinates), or -1; black keys answer
    // in rows 0-62, white keys at any height. Can exceed 127.
    static int PianoZone(int x, int y);
    // The x of key i's picture and its semitone.
    static int KeyLeft(int key);
    static int KeySemitone(int key) { return key % 12; }

    // Shows key 0-127 down (up) and marks it on (off); other keys: nothing.
    void PaintKeyDN(int key, bool refresh);
    void PaintKeyUP(int key, bool refresh);
    bool KeyOn(int key) const { return key >= 0 && key < 128 && m_on[std::size_t(key)]; }
    // The key drawn down last (-1 for none, and after any PaintKeyUP).
    int LastN() const { return m_lastN; }

    // False when the press is declined (outside, or no key 0-127).
    bool MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp();

signals:
    void Key_ON(int key);
    void Key_OFF(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture(int key, bool down) const;
    bool inside(int x, int y) const { return x >= 0 && x <= width() - 1 && y >= 0 && y <= 95; }

    std::array<bool, 128> m_on{};
    int m_lastN = -1;
    int m_dragX = 0;
    bool m_pressed = false;
};
