/*
 * Checks the range of the place a drag names, then hands out a copy of the program there, so a
 * pointer already given out does not follow later changes to the row.
 */
#include "phantom/PhantomDrags.h"

#include "phantom/PhantomBanks.h"

PhantomDrags::PhantomDrags(PhantomBanks& banks, ProgramDrags& broker) : m_banks(banks), m_broker(broker) {
    m_broker.SetPhantom(this);
}

PhantomDrags::~PhantomDrags() { m_broker.SetPhantom(nullptr); }

bool PhantomDrags::Active() const { return m_banks.Active(); }

qint64 PhantomDrags::SelectedProgram() const { return m_banks.HasSelection() ? m_banks.SelectedProgram() : -1; }

const ProgramImage* PhantomDrags::Program(qint64 place) const {
    if (place < 0 || place >= qint64(m_held.size()) || place >= m_banks.ShownCount()) return nullptr;
    const ProgramImage* shown = m_banks.Shown(int(place));
    if (!shown) return nullptr;
    // Each place has its own slot, so the copies of two different rows can be held at once.
    return &m_held[size_t(place)].emplace(*shown);
}

void PhantomDrags::Put(qint64 place, const ProgramImage& program) {
    if (place >= 0 && place < m_banks.ShownCount()) m_banks.PutRow(int(place), program);
}
