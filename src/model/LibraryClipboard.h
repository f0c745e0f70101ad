#pragma once
// The one program clipboard of every program list: programs copied from a
// bank, the library, the edit buffer or another list, in the order they were
// copied. Every entry is an own copy taken at copy time, so a later change of
// the program it came from (a rename, a knob turned) changes no entry and no
// entry changes its origin. A copy replaces the clipboard; a paste leaves it.
#include <QList>
#include <QObject>
#include <QString>
#include <span>
#include <vector>

#include "model/ProgramImage.h"

class LibraryClipboard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Replaces the clipboard by copies of the images.
    void Replace(std::span<const ProgramImage> images);
    // Replaces it by the whole 1024-byte blocks among these (others skipped).
    void ReplaceBytes(const QList<QByteArray>& blocks);
    void Clear();
    qint64 Count() const { return qint64(m_entries.size()); }
    const std::vector<ProgramImage>& Entries() const { return m_entries; }
    // The entries as blocks of 1024 bytes.
    QList<QByteArray> Blocks() const;
    // The text naming the clipboard's programs (names trimmed): empty for
    // none, the first name, and with the range flag for two "A and B", for
    // three or more "A ... Z".
    QString Copy_RangeString(bool range) const;

signals:
    void changed();

private:
    std::vector<ProgramImage> m_entries;
};
