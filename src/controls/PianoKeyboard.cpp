/*
 * Maps points to keys, keeps an on/off flag for each of 128 keys and paints each from its flag. A
 * press or drag finds its key with PianoZone, emits Key_ON and lights the key; keys entered in one
 * drag stay on together until MouseUp clears them. m_lastN stops the same key from being raised
 * twice in a row, and m_dragX filters out moves that stay in one column.
 */
#include "controls/PianoKeyboard.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/ResourcePictures.h"

namespace {
// Picture x of each semitone within an octave of 126 pixels.
constexpr int Offset[12] = {0, 11, 18, 32, 36, 54, 65, 72, 84, 90, 104, 108};
constexpr int OctaveWidth = 126;
}  // namespace

PianoKeyboard::PianoKeyboard(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Key 61 is semitone 1 of octave 5, so its picture starts at 126 * 5 + 11 = 641.
int PianoKeyboard::KeyLeft(int key) { return OctaveWidth * (key / 12) + Offset[key % 12]; }

int PianoKeyboard::PianoZone(int x, int y) {
    if (x < 0) return -1;
    const int octave = x / OctaveWidth;
    const int offset = x - OctaveWidth * octave;
    const int base = 12 * octave;
    // Black keys overlap the white ones, so they are tested first. At x 140 the octave is 1 and
    // the offset 14: y 30 gives black key 13, y 70 falls through to white key 12.
    if (y < 63) {
        for (int s : {1, 3, 6, 8, 10}) {
            const int left = s == 1 ? Offset[s] - 1 : Offset[s];
            const int width = s == 1 ? 12 : 11;
            if (offset >= left && offset < left + width) return base + s;
        }
    }
    for (int s : {0, 2, 4, 5, 7, 9, 11})
        if (offset >= Offset[s] && offset < Offset[s] + 18) return base + s;
    return -1;
}

QImage PianoKeyboard::picture(int key, bool down) const {
    using namespace ResourcePictures;
    switch (key % 12) {
    case 0: return down ? key_Cd() : key_Cu();
    case 2: return down ? key_Dd() : key_Du();
    case 4: return down ? key_Ed() : key_Eu();
    case 5: return down ? key_Fd() : key_Fu();
    case 7: return down ? key_Gd() : key_Gu();
    case 9: return down ? key_Ad() : key_Au();
    case 11: return down ? key_Bd() : key_Bu();
    default: return down ? key_Sd() : key_Su();
    }
}

void PianoKeyboard::PaintKeyDN(int key, bool refresh) {
    if (key < 0 || key > 127) return;
    m_lastN = key;
    m_on[std::size_t(key)] = true;
    if (refresh) update(KeyLeft(key), 0, 18, height());
}

void PianoKeyboard::PaintKeyUP(int key, bool refresh) {
    if (key < 0 || key > 127) return;
    m_on[std::size_t(key)] = false;
    // Cleared whichever key goes up, so the next press raises Key_ON even on the key lit last.
    m_lastN = -1;
    if (refresh) update(KeyLeft(key), 0, 18, height());
}

bool PianoKeyboard::MouseDown(int x, int y) {
    if (!inside(x, y)) return false;
    m_dragX = x;
    const int key = PianoZone(x, y);
    if (key < 0 || key > 127) return false;
    // A key already lit last is not raised again, yet the press is still taken, so its release
    // reaches MouseUp and turns the key off.
    if (key != m_lastN) {
        emit Key_ON(key);
        PaintKeyDN(key, true);
    }
    return true;
}

void PianoKeyboard::MouseDrag(int x, int y) {
    if (!DragMe || x == m_dragX) return;
    if (!inside(x, y)) return;
    m_dragX = x;
    const int key = PianoZone(x, y);
    if (key == m_lastN || key < 0 || key > 127) return;
    emit Key_ON(key);
    PaintKeyDN(key, true);
}

void PianoKeyboard::MouseUp() {
    for (int key = 0; key < 128; ++key) {
        if (!m_on[std::size_t(key)]) continue;
        // The flag is cleared before the signal, so a handler asking KeyOn gets false; the single
        // update after the loop replaces a repaint per key.
        PaintKeyUP(key, false);
        emit Key_OFF(key);
    }
    update();
    m_dragX = -1;
}

void PianoKeyboard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x29, 0x29, 0x29));
    // Ascending: a white key comes after the black key on its left (its
    // picture is clear there) and before the black key on its right.
    for (int key = 0; key < 128; ++key) {
        const int left = KeyLeft(key);
        // KeyLeft grows with the key number, so no later key can be visible either.
        if (left >= width()) break;
        p.drawImage(left, 0, picture(key, m_on[std::size_t(key)]));
    }
}

void PianoKeyboard::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    m_pressed = event->button() == Qt::LeftButton && MouseDown(at.x(), at.y());
    if (!m_pressed) event->ignore();
}

void PianoKeyboard::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) return;
    const QPoint at = event->position().toPoint();
    MouseDrag(at.x(), at.y());
}

void PianoKeyboard::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed || event->button() != Qt::LeftButton) return;
    m_pressed = false;
    MouseUp();
}
