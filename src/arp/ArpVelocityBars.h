#pragma once
// The velocity bars of the arpeggiator: one column per step, the bar's
// height the step's velocity (0-127) scaled to the canvas. No back buffer:
// a changed step invalidates its column and the paint event draws the
// columns asked for. The gaps between the columns show the host.
//
// In the arpeggiator editor (EditOn false) a press or a drag sets the
// velocity of the step under the pointer from its height and sends it; on
// the main editor's page (EditOn true) a press asks for the layer's editor to
// be opened or closed.
#include <QWidget>

#include "arp/CanvasBounds.h"

class QPainter;

#include "arp/StepRow.h"
#include "controls/PanelMouse.h"

namespace Model {
class ParameterEdits;
}

class ArpVelocityBars : public QWidget, public CanvasBounds {
    Q_OBJECT
public:
    // A step set goes through the edits (none: the canvas only shows).
    explicit ArpVelocityBars(Model::ParameterEdits* edits, QWidget* parent = nullptr);

    int Cols = 0;
    bool EditOn = false;
    bool Initialized = false;

    QList<qint64>& Value() { return m_row.Value; }
    StepRow& Steps() { return m_row; }
    qint64 LayerType() const { return m_row.LayerType; }
    void SetLayerType(qint64 layer) { m_row.LayerType = layer; }

    void InitializeMe();
    void setBounds(int left, int top, int width, int height);
    int getCol(qint64 x) const;
    int getValue(qint64 y) const;
    // One step's velocity (0-127, anything else ignored): with send, an
    // unchanged one does nothing and a changed one is reported, then sent;
    // the column is invalidated.
    void SetValue(int step, qint64 velocity, bool send);
    // The same, sent even when unchanged.
    void SetValueS(int step, qint64 velocity);
    // The step's column, drawn on g.
    void PaintColumn(QPainter& g, int step, qint64 velocity);
    void reDraw(bool erase);
    void reDrawRect(int x, int y, int width, int height, bool erase);

    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp(qint64, qint64) {}
    void Event_MouseMove(qint64, qint64) {}

signals:
    void ValueChanged(qint64 step, qint64 velocity);
    void toggleRequested(qint64 layer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect columnRect(int step) const;

    StepRow m_row;
    PanelMouse m_mouse;
};
