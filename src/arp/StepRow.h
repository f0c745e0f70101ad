#pragma once
// The 32 steps one arpeggiator canvas shows, the notes of a note grid or the
// velocities of a row of bars, and the rules of setting one step: a value
// the canvas does not take is ignored, an asked send skips an unchanged
// value (SetValue) or sends it anyway (SetValueS), and every accepted value
// is reported and repainted. A sent step goes through the parameter path as
// an edit of its own byte (its NRPN follows from the byte); it reaches only
// its own layer. A row without a parameter path only shows its steps.
//
// The order of what happens is the canvases': the note grid stores, sends,
// reports, repaints; the velocity bars store, report, send, repaint.
#include <QList>
#include <QtGlobal>
#include <array>
#include <functional>

#include "arp/ArpMath.h"

namespace Model {
class ParameterEdits;
}

class StepRow {
public:
    enum class Kind { Notes, Velocities };
    StepRow(Kind kind, Model::ParameterEdits* edits);

    // Entries 0-32: entry k the value of step k (entry 32 is not a step).
    QList<qint64> Value;
    // The steps the bulk changes act on; every one once SelectAll ran.
    std::array<bool, ArpMath::Steps> Selected{};
    // 0 layer A, any other value layer B.
    qint64 LayerType = 0;
    // The number of steps shown (0-32).
    int Cols = 0;

    // The canvas's report of an accepted value (ValueChanged) and its
    // repaint of the step.
    std::function<void(int step, qint64 value)> changed;
    std::function<void(int step)> repaint;

    void SelectAll();
    // A note takes 0 and above (128 and above: no note); a velocity 0-127.
    bool Accepts(qint64 value) const;
    // Stores the value of a step (0-31); with send, an unchanged value does
    // nothing and a changed one is sent. False when nothing was done.
    bool SetValue(int step, qint64 value, bool send);
    // Stores and sends the value even when it is unchanged.
    bool SetValueS(int step, qint64 value);
    // The byte position of a step in the edit buffer.
    int Position(int step) const;
    // Steps 0-31 as an array.
    ArpMath::StepValues Steps() const;

private:
    bool set(int step, qint64 value, bool send, bool skipUnchanged);
    void send(int step);

    Kind m_kind;
    Model::ParameterEdits* m_edits;
};
