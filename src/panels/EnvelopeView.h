#pragma once
// The envelope graph of the voice editor: one envelope of the edit buffer
// (attack, decay, sustain, release) drawn over its background picture, its
// breakpoints dragged with the mouse. Every drag step that changes a value
// goes out through the one parameter-change path (Model::ParameterEdits);
// the edit buffer then hands the value back through SetValue.
//
// The graph is drawn into a back buffer (Face); the paint event only copies it.
#include <QImage>
#include <QWidget>

#include "model/ParameterEdits.h"
#include "panels/EnvGraph.h"

class EnvelopeView : public QWidget {
    Q_OBJECT
public:
    // edits: where a drag's changes go (not owned; it outlives the graph).
    explicit EnvelopeView(Model::ParameterEdits& edits, QWidget* parent = nullptr);

    // Geometry of the graph picture in the control, pictures and limits;
    // lines is not read (the graph always draws points 0 to 4).
    void Initialize(qint64 left, qint64 top, qint64 width, qint64 height, qint64 lines, bool background, bool grid);
    // Byte positions and NRPN numbers of attack, decay, sustain and release.
    void InitializePar(qint64 attack, qint64 decay, qint64 sustain, qint64 release);
    void InitializeNR(qint64 attack, qint64 decay, qint64 sustain, qint64 release);
    // Time or level of a point; neither sends nor draws.
    void SetValueX(qint64 point, qint64 value);
    void SetValueY(qint64 point, qint64 level);
    // One parameter as the edit buffer holds it (0 attack, 1 decay, 2 sustain,
    // 3 release), then redrawn.
    void SetValue(qint64 kind, qint64 value);
    void SetValueS(qint64 attack, qint64 decay, qint64 sustain, qint64 release);
    // Render into the back buffer: over the background picture, or over a
    // drawn grid. Neither asks the screen to refresh.
    void PaintMeP();
    void PaintMe();
    // Asks for a repaint without erasing.
    void ParEnvel();
    void reDraw(bool erase);
    void ScaleMe(float zoom);
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);
    void Resized();

    const EnvGraph& Graph() const { return m_graph; }
    // The back buffer (what the paint event copies).
    const QImage& Face() const { return m_face; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void drawCurve(QPainter& g, bool filled);
    void drawHeldText(QPainter& g);

    Model::ParameterEdits& m_edits;
    EnvGraph m_graph;
    QImage m_face;
    QImage m_slfBk;
};
