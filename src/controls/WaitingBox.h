#pragma once
// A box, dialog or menu that waits for its answer in an event loop of its own
// (QDialog::exec, QMenu::exec), made on the stack around that loop:
//
//     WaitingBox waiting(*box, over);
//     box->exec();
//
// While it waits no widget is deleted: a window closed meanwhile (by another
// program, a timer, the instrument's messages) goes once the loop has ended
// and the handler that opened the box has returned to the loop it came from,
// so that handler never runs on over a window that is gone. What the box is
// made of goes as usual.
//
// The box ends unanswered with the window it stands over (controls/
// BoxOverWindow), whose deletion this wait or another holds back.
#include <QList>
#include <QObject>
#include <QPointer>

#include "controls/BoxOverWindow.h"

class QWidget;

class WaitingBox final : public QObject {
public:
    // over: the window the box belongs to (none: it ends only by itself).
    WaitingBox(QWidget& box, QWidget* over);
    ~WaitingBox() override;
    WaitingBox(const WaitingBox&) = delete;
    WaitingBox& operator=(const WaitingBox&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool partOfTheBox(const QObject* object) const;

    QPointer<QWidget> m_box;
    BoxOverWindow m_over;
    // The widgets whose deletion waits for the box.
    QList<QPointer<QObject>> m_held;
};
