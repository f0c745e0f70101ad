#pragma once
// The places the rename window writes to that belong to other owners: the
// library's entries, the rows of the shown phantom bank and the snapshots.
// Owned by the composition root for the whole run; installed into the
// transfers' rename places, taken out again when it goes.
#include <memory>

class PhantomBanks;
class SnapShots;
class ProgramLibrary;
namespace Transfer {
struct RenamePlaces;
}

class RenameLinks {
public:
    RenameLinks(ProgramLibrary& library, PhantomBanks& phantom, SnapShots& snaps, Transfer::RenamePlaces& places);
    ~RenameLinks();
    RenameLinks(const RenameLinks&) = delete;
    RenameLinks& operator=(const RenameLinks&) = delete;

    void Install();

private:
    class Library;
    class Phantom;
    class Snapshots;
    Transfer::RenamePlaces& m_places;
    std::unique_ptr<Library> m_library;
    std::unique_ptr<Phantom> m_phantom;
    std::unique_ptr<Snapshots> m_snaps;
};
