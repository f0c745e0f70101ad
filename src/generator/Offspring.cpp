/*
 * Stores copies of generated programs in two places, a fixed array of optional places and a
 * growing list, and signals after a change so that lists can redraw. Calls that are refused change
 * nothing and emit nothing.
 */
#include "generator/Offspring.h"

#include <algorithm>

const ProgramImage* Offspring::Kid(int index) const {
    if (index < 0 || index >= KidCount || !m_kids[size_t(index)]) return nullptr;
    return &*m_kids[size_t(index)];
}

void Offspring::SetKid(int index, const ProgramImage& image) {
    if (index < 0 || index >= KidCount) return;
    m_kids[size_t(index)] = image;
    emit kidsChanged();
}

bool Offspring::SetKids(std::span<const ProgramImage> images) {
    if (images.size() != size_t(KidCount)) return false;
    for (size_t i = 0; i < images.size(); ++i) m_kids[i] = images[i];
    emit kidsChanged();
    return true;
}

void Offspring::ClearKids() {
    for (auto& k : m_kids) k.reset();
    emit kidsChanged();
}

// The pointer leads into m_top, so a later KeepTop or ClearTop can leave it dangling when the
// vector moves or drops its elements.
const ProgramImage* Offspring::Top(int index) const {
    if (index < 0 || index >= TopCount()) return nullptr;
    return &m_top[size_t(index)];
}

bool Offspring::KeepTop(const ProgramImage& image) {
    if (TopCount() >= TopLimit) return false;
    m_top.push_back(image);
    emit topChanged();
    return true;
}

int Offspring::KeepTop(std::span<const ProgramImage> images) {
    // Cannot go below zero, because both KeepTop forms stop at TopLimit. With 20000 kept, five
    // images leave room for the first one.
    const size_t room = size_t(TopLimit - TopCount());
    const size_t kept = std::min(images.size(), room);
    if (kept == 0) return 0;
    m_top.insert(m_top.end(), images.begin(), images.begin() + std::ptrdiff_t(kept));
    emit topChanged();
    return int(kept);
}

void Offspring::ClearTop() {
    m_top.clear();
    emit topChanged();
}
