/*
 * Keeps one morph in a fixed table that is replaced whole or emptied; stepsChanged goes out after
 * the last entry is written, so listeners see no half-filled table.
 */
#include "generator/MorphSteps.h"

const ProgramImage* MorphSteps::Step(int index) const {
    if (index < 0 || index >= Count || !m_steps[size_t(index)]) return nullptr;
    // Points into the table itself, so a caller must not keep it past Clear.
    return &*m_steps[size_t(index)];
}

bool MorphSteps::SetSteps(std::span<const ProgramImage> steps) {
    if (steps.size() != size_t(StepCount)) return false;
    for (size_t i = 0; i < steps.size(); ++i) m_steps[i] = steps[i];
    emit stepsChanged();
    return true;
}

void MorphSteps::Clear() {
    for (auto& s : m_steps) s.reset();
    emit stepsChanged();
}
