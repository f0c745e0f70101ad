#include "app/RenameLinks.h"

#include "library/ProgramLibrary.h"
#include "phantom/PhantomBanks.h"
#include "phantom/SnapShots.h"
#include "transfer/RenamePlaces.h"

// A library entry: the name in, the bank manager's grid redraws on the
// library's itemChanged.
class RenameLinks::Library final : public Transfer::LibraryNames {
public:
    explicit Library(ProgramLibrary& library) : m_library(library) {}
    QByteArray Name(qint64 category, qint64 entry) const override {
        return m_library.get_Name(category, entry).toLatin1();
    }
    void SetName(qint64 category, qint64 entry, const QByteArray& name) override {
        m_library.set_Name(category, entry, name);
    }

private:
    ProgramLibrary& m_library;
};

// A row of the shown phantom bank: the name goes in through the row rename,
// which writes the bank only while the phantom banks are listed; the
// category stays the row's own.
class RenameLinks::Phantom final : public Transfer::PhantomRows {
public:
    explicit Phantom(PhantomBanks& banks) : m_banks(banks) {}
    std::optional<ProgramImage> Program(qint64 row) const override {
        const ProgramImage* shown = row >= 0 && row < m_banks.ShownCount() ? m_banks.Shown(int(row)) : nullptr;
        if (!shown) return std::nullopt;
        return *shown;
    }
    void Update_Row(qint64 row, const ProgramImage& program) override {
        if (row >= 0 && row < m_banks.ShownCount()) m_banks.RenameRow(int(row), program.Name());
    }

private:
    PhantomBanks& m_banks;
};

// A snapshot: its name and category, its row redrawn.
class RenameLinks::Snapshots final : public Transfer::SnapshotRows {
public:
    explicit Snapshots(SnapShots& snaps) : m_snaps(snaps) {}
    void SnapList(qint64 index, const ProgramImage& program) override {
        if (index < 0 || index >= m_snaps.Count()) return;
        m_snaps.Rename(int(index), program.Name());
        m_snaps.SetCategory(int(index), int(program.Cat()));
    }

private:
    SnapShots& m_snaps;
};

RenameLinks::RenameLinks(ProgramLibrary& library, PhantomBanks& phantom, SnapShots& snaps,
                         Transfer::RenamePlaces& places)
    : m_places(places),
      m_library(std::make_unique<Library>(library)),
      m_phantom(std::make_unique<Phantom>(phantom)),
      m_snaps(std::make_unique<Snapshots>(snaps)) {}

RenameLinks::~RenameLinks() {
    if (m_places.library == m_library.get()) m_places.library = nullptr;
    if (m_places.phantom == m_phantom.get()) m_places.phantom = nullptr;
    if (m_places.snapshots == m_snaps.get()) m_places.snapshots = nullptr;
}

void RenameLinks::Install() { m_places = {m_library.get(), m_phantom.get(), m_snaps.get()}; }
