#pragma once
// The one program clipboard of every program list (the library's COPY): the
// programs last copied from a bank, the library, the edit buffer, the phantom
// banks, the snapshots or another list, in the order they were copied. Every
// entry is the program as it was at copy time, so a later change of the
// program it came from (a rename, a knob turned) changes no entry and no
// entry changes its origin: a list handed to Set may share its memory with
// the list it came from (a whole library category) until either side
// changes, and the side that changes takes its own copy first. Only whole
// programs are held. A copy replaces what it held; a paste reads it and
// leaves it as it was.
//
// The library owns the one the editor uses (ProgramLibrary::Clip()); tests
// of a single list may make their own.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <span>

#include "model/ProgramImage.h"

class ProgramClipboard : public QObject {
    Q_OBJECT
public:
    explicit ProgramClipboard(QObject* parent = nullptr) : QObject(parent) {}

    int Count() const { return int(m_programs.size()); }
    const QList<ProgramImage>& Programs() const { return m_programs; }
    // Replaces the clipboard by these programs / copies of the images / the
    // whole 1024-byte blocks among these (others skipped).
    void Set(QList<ProgramImage> programs);
    void Replace(std::span<const ProgramImage> images);
    void ReplaceBytes(const QList<QByteArray>& blocks);
    void Clear() { Set({}); }
    // The entries as blocks of 1024 bytes.
    QList<QByteArray> Blocks() const;

    // Names the programs for a menu item, each name trimmed of blanks: empty
    // for an empty clipboard; with full false the first name; with full true
    // one name, two joined by " and ", more the first and the last joined by
    // " ... ".
    QString RangeString(bool full) const;
    QString Copy_RangeString(bool full) const { return RangeString(full); }

signals:
    void changed();

private:
    QList<ProgramImage> m_programs;
};
