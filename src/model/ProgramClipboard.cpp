#include "model/ProgramClipboard.h"

void ProgramClipboard::Set(QList<ProgramImage> programs) {
    m_programs = std::move(programs);
    emit changed();
}

QString ProgramClipboard::RangeString(bool full) const {
    if (m_programs.isEmpty()) return {};
    const QString first = QString::fromLatin1(m_programs.first().TrimmedName());
    if (!full || m_programs.size() == 1) return first;
    const QString last = QString::fromLatin1(m_programs.last().TrimmedName());
    return first + (m_programs.size() == 2 ? QStringLiteral(" and ") : QStringLiteral(" ... ")) + last;
}
