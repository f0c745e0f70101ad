#include "model/LibraryClipboard.h"

void LibraryClipboard::Replace(std::span<const ProgramImage> images) {
    m_entries.assign(images.begin(), images.end());
    emit changed();
}

void LibraryClipboard::ReplaceBytes(const QList<QByteArray>& blocks) {
    m_entries.clear();
    m_entries.reserve(size_t(blocks.size()));
    for (const QByteArray& b : blocks)
        if (std::optional<ProgramImage> image = ProgramImage::From(b)) m_entries.push_back(*image);
    emit changed();
}

void LibraryClipboard::Clear() {
    m_entries.clear();
    emit changed();
}

QList<QByteArray> LibraryClipboard::Blocks() const {
    QList<QByteArray> out;
    out.reserve(qsizetype(m_entries.size()));
    for (const ProgramImage& image : m_entries) out << image.ToByteArray();
    return out;
}

QString LibraryClipboard::Copy_RangeString(bool range) const {
    const size_t n = m_entries.size();
    if (n == 0) return {};
    auto name = [this](size_t k) { return QString::fromLatin1(m_entries[k].TrimmedName()); };
    if (!range || n == 1) return name(0);
    return name(0) + (n == 2 ? QStringLiteral(" and ") : QStringLiteral(" ... ")) + name(n - 1);
}
