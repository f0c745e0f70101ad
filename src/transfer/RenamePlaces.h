#pragma once
// The places a rename writes to that other windows keep: the library's
// entries (the bank manager installs them), the shown phantom bank and the
// snapshot list (the phantom banks install them). Not owned; nullptr: that
// kind of rename does nothing.
#include <QByteArray>
#include <QtGlobal>
#include <optional>

#include "model/ProgramImage.h"

namespace Transfer {

class LibraryNames {
public:
    virtual ~LibraryNames() = default;
    virtual QByteArray Name(qint64 category, qint64 entry) const = 0;
    // The entry's name (its first 20 bytes, blank-padded); then the library
    // grid is redrawn.
    virtual void SetName(qint64 category, qint64 entry, const QByteArray& name) = 0;
};

class PhantomRows {
public:
    virtual ~PhantomRows() = default;
    // The program of a row of the shown phantom bank.
    virtual std::optional<ProgramImage> Program(qint64 row) const = 0;
    // Stores the program back into that row (its cells rewritten).
    virtual void Update_Row(qint64 row, const ProgramImage& program) = 0;
};

class SnapshotRows {
public:
    virtual ~SnapshotRows() = default;
    // The snapshot at that index becomes the program (its row rewritten).
    virtual void SnapList(qint64 index, const ProgramImage& program) = 0;
};

struct RenamePlaces {
    LibraryNames* library = nullptr;
    PhantomRows* phantom = nullptr;
    SnapshotRows* snapshots = nullptr;
};

}  // namespace Transfer
