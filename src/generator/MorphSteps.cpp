#include "generator/MorphSteps.h"

MorphSteps::Steps& MorphSteps::entries() {
    if (!m_steps) m_steps = std::make_unique<Steps>();
    return *m_steps;
}

const ProgramImage* MorphSteps::Step(int index) const {
    if (!m_steps || index < 0 || index >= Count || !(*m_steps)[size_t(index)]) return nullptr;
    return &*(*m_steps)[size_t(index)];
}

bool MorphSteps::SetSteps(std::span<const ProgramImage> steps) {
    if (steps.size() != size_t(StepCount)) return false;
    Steps& places = entries();
    for (size_t i = 0; i < steps.size(); ++i) places[i] = steps[i];
    emit stepsChanged();
    return true;
}

void MorphSteps::Clear() {
    if (m_steps)
        for (auto& s : *m_steps) s.reset();
    emit stepsChanged();
}
