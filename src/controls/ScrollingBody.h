#pragma once
// A window's body that scrolls where the window is smaller than the body
// needs. The body's minimum size is what it needs to show every control of
// it; where the window gives it less, it keeps that size and bars bring each
// part into view (down and across); where the window gives it as much or
// more, the body fills the window as it would standing alone, and no bar
// shows: no frame, the window's own ground, keys passed on to the window as
// before. A body whose minimum changes (a wider page) is laid out anew.
//
// A body whose right edge holds no control (a picture at the window's side)
// may say how wide that strip is: the vertical bar then stands over it and
// takes no width from the body, which keeps the width it would have alone.
//
// The wheel goes to the control under the pointer; the body scrolls by it
// only where no control took it (down, or across for a wheel turned across).
// A list of the body that scrolls keeps it at its ends too (Qt's lists give
// it up there), so that the page does not jump under the hand; a list whose
// rows all fit takes nothing.
//
// One turn of the wheel has one target: its notches go where its first
// went. A turn that began by scrolling the page goes on scrolling it, though
// the page brings a control under the still pointer; one that began on a
// control goes on to that control, at the end of its range too, and never to
// the page. A turn ends when the wheel rests (WheelRestMs between two
// notches), when the pointer moves (further than a drag starts: the page
// moving under a still pointer is no move of it), with a touchpad's end of
// scrolling, and when its control is gone or hidden; a touchpad's start of
// scrolling begins a new one. The next turn picks its target by the
// pointer's place again.
//
// The rest is measured between the times the window system gave the notches
// (when the hand turned the wheel), not between the times the editor reads
// them: an editor that reads late (a busy machine, a page being drawn, a
// process held) may read two notches the hand gave 0.12 s apart a second
// apart, and notches that waited for it all at once. Where two notches do
// not both carry such a time (a wheel made up in the program carries none)
// or the later one's is earlier (the window system's clock wrapped or went
// back), the rest is measured on the editor's clock between its readings of
// them, the hand-stepped one while tests run on it.
//
// The area's own minimum is the body's, unless the window sets a smaller one
// (the user may then make the window smaller than its body needs, and it
// scrolls); WindowsOnScreen lowers it where the screen's available area can't
// hold the window at that minimum. Its maximum is the body's.
#include <QPointer>
#include <QScrollArea>
#include <memory>
#include "core/ServiceTimer.h"

class QWheelEvent;

class ScrollingBody final : public QScrollArea {
public:
    // Takes the body (made its child); the window puts the area where the
    // body would stand. freeRight: the width of the strip at the body's
    // right edge that holds no control.
    explicit ScrollingBody(QWidget* body, QWidget* parent = nullptr, int freeRight = 0);
    ~ScrollingBody() override;

    // The body at its own size, and the least the area takes.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Lets the area be smaller than its minimum by so much (never below
    // nothing): for a window the screen can't hold at its minimum.
    void AllowLessBy(const QSize& over);

    // Scrolls the least that brings the widget of the body, and `margin`
    // pixels round it, whole into the part of the area the bars leave in
    // sight (the vertical bar stands over the free strip); one larger than
    // that part shows its left or top edge. (QScrollArea's ensureWidgetVisible
    // brings a list's current row only, and counts the strip under the bar
    // as seen.)
    void BringIntoView(const QWidget& widget, int margin);

    // The wheel's rest that ends a turn. The notches of one turn, however
    // slowly the hand turns, come a few tenths of a second apart at most
    // (0.12 s in a steady turn); the hand that stops to look for the control
    // it means to turn next rests longer. Half a second keeps a slow turn
    // whole and lets the next one start by the pointer's place as soon as
    // the eye has found it.
    static constexpr int WheelRestMs = 500;

protected:
    // Keys go on to the window, as they would without the area.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class WheelWatch;
    // The turn under way: none, the page's, or a control's.
    enum class Target { None, Page, Control };
    struct Turn {
        Target target = Target::None;
        QPointer<QWidget> control;  // the widget that took its first notch
        QPointF at;                 // the pointer, on the screen, at its first notch
        quint64 given = 0;          // the window system's time of its last notch (0: none)
        qint64 read = 0;            // the editor's clock when it read that notch
    };

    // A notch over the area (the watch saw it before any widget of the body):
    // true when it is the area's to deliver.
    bool wheelOver(QObject* receiver, QWheelEvent& wheel);
    // The notch of a turn, to the turn's target or, for a new turn, by the
    // pointer's place.
    void notch(const QWheelEvent& wheel);
    // The wheel rested between the turn's last notch and this one.
    bool rested(const QWheelEvent& wheel) const;
    // As the window system hands it on: the widget under the pointer, then
    // each parent up to the body, until one takes it; then a list under the
    // pointer that keeps it at its end; else the page. The widget that took
    // it, or nullptr for the page.
    QWidget* byPlace(const QWheelEvent& wheel);
    // The notch to that widget alone, at the pointer's place in it; true
    // when it took it.
    bool deliver(QWidget& to, const QWheelEvent& wheel);
    void scrollPage(const QWheelEvent& wheel);
    // A list under the wheel's place that scrolls the way it turns.
    QAbstractScrollArea* listTaking(const QWheelEvent& wheel) const;

    int m_freeRight;
    Turn m_turn;
    ElapsedClock m_clock;
    bool m_delivering = false;  // the wheels the area hands on go their way
    std::unique_ptr<WheelWatch> m_watch;
};
