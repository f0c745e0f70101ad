/*
 * Runs one parameter control inside a widget and keeps it in step with the parameter table. Input
 * handlers pass the pointer position or wheel movement to DrawnControl, along with a host built
 * from the edits and preferences; mirror() then copies the table's value into the private control
 * and requests a repaint. InitializeMe must come first, as the handlers do nothing without a
 * control.
 */
#include "controls/SingleControlCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "controls/DrawnControl.h"
#include "controls/WheelDirection.h"
#include "model/R12Module.h"

SingleControlCanvas::SingleControlCanvas(Model::ParameterEdits& edits, const R12Module::ParamTable& params,
                                         const Core::State::Preferences& prefs, QWidget* parent)
    : QWidget(parent), m_edits(edits), m_params(params), m_prefs(prefs) {}

void SingleControlCanvas::InitializeMe(qint64 index, qint64 group, const QString& caption, qint64 left, qint64 top,
                                       qint64 width, qint64 height, qint64 min, qint64 max, qint64 kind, qint64 param,
                                       qint64 nrpn) {
    // A second call destroys the earlier control, so a pointer taken from Control() before it must
    // not be used afterwards.
    m_control = std::make_unique<ParameterControl>();
    m_control->InitializeMe(index, group, caption, left, top, width, height, min, max, kind, param, nrpn);
    reDraw(false);
}

void SingleControlCanvas::Par_SetValue(qint64, qint64 value) {
    if (!m_control) return;
    m_control->setValue(value);
    reDraw(false);
}

void SingleControlCanvas::reDraw(bool) { update(); }

void SingleControlCanvas::mirror() {
    if (!m_control) return;
    // Looked up by the control's own index; where the table has no entry, the control keeps its
    // value and no repaint is requested.
    const ParameterControl* table = m_params.At(m_control->xIndex);
    if (table) Par_SetValue(0, table->xValue);
}

void SingleControlCanvas::paintEvent(QPaintEvent*) {
    if (!m_control) return;
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    DrawnControl::GetImage(*m_control, g);
}

void SingleControlCanvas::mousePressEvent(QMouseEvent* event) {
    if (!m_control) return;
    const QPoint p = event->position().toPoint();
    // DrawnControl expects positions relative to the control: with Left 100, a press at x 130
    // arrives as 30. The result decides whether the moves and the release are forwarded.
    m_tracking = DrawnControl::MouseDown(*m_control, p.x() - m_control->Left, p.y() - m_control->Top,
                                         DrawnControl::HostOf(m_edits, m_prefs));
    mirror();
}

void SingleControlCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!m_control || !m_tracking) return;
    const QPoint p = event->position().toPoint();
    DrawnControl::MouseDrag(*m_control, p.x() - m_control->Left, p.y() - m_control->Top, DrawnControl::HostOf(m_edits, m_prefs));
    mirror();
}

void SingleControlCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_control || !m_tracking) return;
    m_tracking = false;
    const QPoint p = event->position().toPoint();
    DrawnControl::MouseUp(*m_control, p.x() - m_control->Left, p.y() - m_control->Top, DrawnControl::HostOf(m_edits, m_prefs));
    mirror();
}

void SingleControlCanvas::wheelEvent(QWheelEvent* event) {
    if (!m_control) return event->ignore();
    const bool taken =
        DrawnControl::MouseWheel(*m_control, WheelDirection::Towards(*event), DrawnControl::HostOf(m_edits, m_prefs));
    mirror();
    // A movement the control did not take is left unaccepted, so Qt offers it to the parent
    // widget.
    event->setAccepted(taken);
}
