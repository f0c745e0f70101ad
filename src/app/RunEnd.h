#pragma once
// Until the main window stands, the "MIDI Setup" window is the editor's
// window: closing it, or its OK button, ends the run. Minimising it or moving
// it to another desktop does not: the window system hides a window for those
// on its own (a spontaneous hide), while a close and the OK button hide it
// from the program.
#include <QObject>

class RunEnd : public QObject {
    Q_OBJECT
public:
    explicit RunEnd(QObject* parent = nullptr) : QObject(parent) {}
    // Watches the window; emits ended() once it is closed or hidden by the
    // program.
    void watch(QObject* window);

signals:
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
