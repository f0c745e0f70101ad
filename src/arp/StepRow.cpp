/*
 * Keeps the step values of one canvas and turns each change into callbacks and, when asked, a
 * parameter edit. SetValue and SetValueS both end in set(), which checks, stores and then
 * notifies; the kind decides the accepted range, the byte position and the notifying order.
 */
#include "arp/StepRow.h"

#include "core/Seams.h"
#include "model/ParameterEdits.h"

StepRow::StepRow(Kind kind, Model::ParameterEdits* edits)
    : Value(ArpMath::Steps + 1, 0), m_kind(kind), m_edits(edits) {}

void StepRow::SelectAll() { Selected.fill(true); }

bool StepRow::Accepts(qint64 value) const {
    return m_kind == Kind::Notes ? value >= 0 : value >= 0 && value <= 127;
}

int StepRow::Position(int step) const {
    return m_kind == Kind::Notes ? ArpMath::NotePosition(LayerType, step) : ArpMath::VelocityPosition(LayerType, step);
}

ArpMath::StepValues StepRow::Steps() const {
    ArpMath::StepValues out{};
    for (int k = 0; k < ArpMath::Steps; ++k) out[size_t(k)] = Value.value(k);
    return out;
}

bool StepRow::SetValue(int step, qint64 value, bool send) { return set(step, value, send, true); }

bool StepRow::SetValueS(int step, qint64 value) { return set(step, value, true, false); }

bool StepRow::set(int step, qint64 value, bool sendIt, bool skipUnchanged) {
    if (step < 0 || step >= ArpMath::Steps || !Accepts(value)) return false;
    // Value is public and can have been shortened from outside; it is grown back to 33 entries,
    // since indexing past the end is not allowed.
    if (Value.size() <= ArpMath::Steps) Value.resize(ArpMath::Steps + 1);
    // Without a send, an unchanged value still goes on to be stored, reported and repainted.
    if (sendIt && skipUnchanged && Value[step] == value) return false;
    Value[step] = value;
    if (m_kind == Kind::Notes) {
        if (sendIt) send(step);
        if (changed) changed(step, value);
    } else {
        if (changed) changed(step, value);
        if (sendIt) send(step);
    }
    if (repaint) repaint(step);
    return true;
}

void StepRow::send(int step) {
    if (Model::ParameterEdits* edits = Seams::Use(m_edits, "parameter edits"))
        edits->Change(Model::ParameterEdits::Edit{Position(step), Value[step], Model::ParameterEdits::Source::ArpStep});
}
