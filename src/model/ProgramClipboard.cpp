/*
 * Holds copied programs as values and converts them to and from raw blocks. Every replacement ends
 * in Set, so changed is emitted once per copy, after the new list is in place.
 */
#include "model/ProgramClipboard.h"

void ProgramClipboard::Set(QList<ProgramImage> programs) {
    m_programs = std::move(programs);
    emit changed();
}

void ProgramClipboard::Replace(std::span<const ProgramImage> images) {
    Set(QList<ProgramImage>(images.begin(), images.end()));
}

// Blocks that give no image are dropped while the order of the rest is kept; if none is usable,
// the clipboard ends up empty.
void ProgramClipboard::ReplaceBytes(const QList<QByteArray>& blocks) {
    QList<ProgramImage> programs;
    programs.reserve(blocks.size());
    for (const QByteArray& b : blocks)
        if (std::optional<ProgramImage> image = ProgramImage::From(b)) programs << *image;
    Set(std::move(programs));
}

QList<QByteArray> ProgramClipboard::Blocks() const {
    QList<QByteArray> out;
    out.reserve(m_programs.size());
    for (const ProgramImage& image : m_programs) out << image.ToByteArray();
    return out;
}

QString ProgramClipboard::RangeString(bool full) const {
    if (m_programs.isEmpty()) return {};
    const QString first = QString::fromLatin1(m_programs.first().TrimmedName());
    // A single program is named once even with full true, not as both ends of a range.
    if (!full || m_programs.size() == 1) return first;
    const QString last = QString::fromLatin1(m_programs.last().TrimmedName());
    return first + (m_programs.size() == 2 ? QStringLiteral(" and ") : QStringLiteral(" ... ")) + last;
}
