/*
 * Presents an Offspring as rows for a list: reads go straight to it, and its change signal is
 * passed on through announceAll.
 */
#include "generator/OffspringSource.h"

#include "generator/Offspring.h"
#include "model/ProgramStore.h"

OffspringSource::OffspringSource(const Offspring& kids, QObject* parent) : ProgramSource(parent), m_kids(&kids) {
    connect(&kids, &Offspring::kidsChanged, this, &OffspringSource::announceAll);
    // Clearing the pointer before announcing makes Image return nullptr to whoever reads again.
    connect(&kids, &QObject::destroyed, this, [this] {
        m_kids = nullptr;
        announceAll();
    });
}

int OffspringSource::Count() const { return Offspring::KidCount; }

const ProgramImage* OffspringSource::Image(int row) const { return m_kids ? m_kids->Kid(row) : nullptr; }

ProgramSource::Label OffspringSource::LabelOf(int row) const {
    return row >= 0 && row < Offspring::KidCount ? Label{ProgramStore::ScratchBank, row} : Label{};
}
