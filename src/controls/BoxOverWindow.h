#pragma once
// A box (a notice, a question, a dialog, a pop-up menu) ends with the window
// it stands over: once that window is closed the box is hidden, which ends
// the event loop of a box that waits in one. Closed means still hidden at
// the next turn of the event loop: a window that refuses to close is hidden
// and shown again at once, and keeps its box. The window's deletion need
// not have come (another box's wait may hold it back), nor its box's: a
// box that waits for nothing ends all the same.
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class BoxOverWindow final : public QObject {
public:
    // over: the window the box stands over (none: the box ends only by
    // itself). ending runs just before the box is hidden.
    BoxOverWindow(QWidget& box, QWidget* over, std::function<void()> ending = {}, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void overHidden();

    QPointer<QWidget> m_box;
    QPointer<QWidget> m_over;
    std::function<void()> m_ending;
};
