#pragma once
// A canvas holding one parameter control of its own (the patch maker's two
// voice-volume knobs). It draws the control, forwards mouse and wheel to it
// relative to the control, and after each event shows the value of the
// table's descriptor of the same byte, which the parameter path updated.
#include <QWidget>
#include <memory>

#include "core/CoreState.h"
#include "model/ParameterEdits.h"
#include "model/ParameterControl.h"

namespace R12Module {
class ParamTable;
}

class SingleControlCanvas : public QWidget {
    Q_OBJECT
public:
    // edits: where the control's changes go; params: the table it shows
    // the value of; prefs: what it drags and wheels by. Not owned; they
    // outlive the canvas.
    SingleControlCanvas(Model::ParameterEdits& edits, const R12Module::ParamTable& params,
                        const Core::State::Preferences& prefs, QWidget* parent = nullptr);

    qint64 LayerType = 0;

    // A new private control filled with these arguments (as ParameterControl).
    void InitializeMe(qint64 index, qint64 group, const QString& caption, qint64 left, qint64 top, qint64 width,
                      qint64 height, qint64 min, qint64 max, qint64 kind, qint64 param, qint64 nrpn);
    // Shows a value; the index is not read.
    void Par_SetValue(qint64 index, qint64 value);
    void reDraw(bool erase);
    // The private control; null before InitializeMe.
    ParameterControl* Control() const { return m_control.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void mirror();
    Model::ParameterEdits& m_edits;
    const R12Module::ParamTable& m_params;
    const Core::State::Preferences& m_prefs;
    std::unique_ptr<ParameterControl> m_control;
    bool m_tracking = false;
};
