#pragma once
// Qt's mouse events handed to the routing of a drawn panel, in the panel's
// own coordinates: a press the panel takes (Event_MouseDown answers true)
// brings it the drags and the release that follow; a move without such a
// press only records the pointer (Event_MouseMove), for the wheel.
#include <QMouseEvent>

class PanelMouse {
public:
    template <class Panel>
    void Press(Panel& panel, QMouseEvent* event) {
        const QPoint p = event->position().toPoint();
        m_tracking = panel.Event_MouseDown(p.x(), p.y());
        event->setAccepted(m_tracking);
    }
    template <class Panel>
    void Move(Panel& panel, QMouseEvent* event) {
        const QPoint p = event->position().toPoint();
        if (m_tracking && event->buttons() != Qt::NoButton)
            panel.Event_MouseDrag(p.x(), p.y());
        else
            panel.Event_MouseMove(p.x(), p.y());
    }
    template <class Panel>
    void Release(Panel& panel, QMouseEvent* event) {
        if (!m_tracking) return;
        m_tracking = false;
        const QPoint p = event->position().toPoint();
        panel.Event_MouseUp(p.x(), p.y());
    }

private:
    bool m_tracking = false;
};
