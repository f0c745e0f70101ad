#pragma once
// The note grid of the arpeggiator: one column per step, one row per note
// from Offset (the bottom row) up, the step's note a light cell in its
// column; a step without a note leaves its column empty. Every column is
// painted into the back buffer on its own, so a changed step repaints and
// invalidates one column; the paint event copies the buffer.
//
// In the arpeggiator editor (EditOn false) a press or a drag sets the note of
// the step under the pointer and sends it. On the main editor's page
// (EditOn true) it only shows the steps, and a press asks for the layer's
// editor to be opened or closed (toggleRequested).
#include <QImage>
#include <QWidget>

#include "arp/CanvasBounds.h"
#include "arp/StepRow.h"
#include "controls/PanelMouse.h"

namespace Model {
class ParameterEdits;
}

class ArpNoteGrid : public QWidget, public CanvasBounds {
    Q_OBJECT
public:
    // A step set goes through the edits (none: the canvas only shows).
    explicit ArpNoteGrid(Model::ParameterEdits* edits, QWidget* parent = nullptr);

    int Cols = 0;
    int Rows = 0;
    int Offset = 0;      // the note of the bottom row
    bool EditOn = false;  // true: shows only, a press toggles the editor
    bool Initialized = false;
    QImage Face;

    // The step notes (entries 0-32) and the selection the bulk changes use.
    QList<qint64>& Value() { return m_row.Value; }
    std::array<bool, ArpMath::Steps>& Selected() { return m_row.Selected; }
    StepRow& Steps() { return m_row; }
    qint64 LayerType() const { return m_row.LayerType; }
    void SetLayerType(qint64 layer) { m_row.LayerType = layer; }

    // The buffer for the present size, every step selected; no column
    // painted yet.
    void InitializeMe();
    void setBounds(int left, int top, int width, int height);
    int getCol(qint64 x) const;
    int getRow(qint64 y) const;
    // One step's note: with send, an unchanged note does nothing and a
    // changed one is sent; the note is reported (ValueChanged) and its
    // column repainted. A negative note is ignored.
    void SetValue(int step, qint64 note, bool send);
    // The same, sent even when unchanged.
    void SetValueS(int step, qint64 note);
    // Stores the note and repaints the step's column into the buffer; with
    // redraw, invalidates that column.
    void PaintColumn(int step, qint64 note, bool redraw);
    // Every column from Value, then the whole canvas invalidated.
    void Paint_Me();
    void reDraw(bool erase);
    void reDrawRect(int x, int y, int width, int height, bool erase);

    // Mouse in canvas coordinates: true when the press is taken (a drag
    // follows).
    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp(qint64, qint64) {}
    void Event_MouseMove(qint64, qint64) {}

signals:
    void ValueChanged(qint64 note, qint64 step);
    // A press on the main editor's grid: the editor of this layer.
    void toggleRequested(qint64 layer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    StepRow m_row;
    PanelMouse m_mouse;
};
