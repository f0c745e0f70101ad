#include "generator/OffspringTarget.h"

#include <limits>

#include "generator/Offspring.h"

namespace {
// The offspring's own numbers are int: a wider number is outside.
bool narrow(qint64 index) { return index >= 0 && index <= std::numeric_limits<int>::max(); }
}  // namespace

const ProgramImage* OffspringTarget::Kid(qint64 index) const { return narrow(index) ? m_kids.Kid(int(index)) : nullptr; }

const ProgramImage* OffspringTarget::Top(qint64 index) const { return narrow(index) ? m_kids.Top(int(index)) : nullptr; }

qint64 OffspringTarget::KeepTop(std::span<const ProgramImage> images) { return m_kids.KeepTop(images); }
