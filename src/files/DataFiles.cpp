/*
 * Cuts the bank, playlist and snapshot sections out of the editor's data files and joins such
 * sections back into whole files. The section views try the fixed layout through markerAt first
 * and fall back to the marker search of BetweenView; the QByteArray versions copy what the views
 * found. The writers check block sizes before joining, so that their output meets the same fixed
 * offsets when it is read again. No state is kept between calls, and a section that is not found
 * comes back empty.
 */
#include "files/DataFiles.h"

namespace DataFiles {

namespace {

// The bounds test must stay in front: data[offset] and sliced() need a range inside data, and &&
// stops before them when the marker would run past the end.
bool markerAt(QByteArrayView data, qsizetype offset, QByteArrayView marker) {
    // The first byte alone rules out almost every place a file is searched at.
    return offset >= 0 && offset + marker.size() <= data.size() && (marker.isEmpty() || data[offset] == marker[0]) &&
           data.sliced(offset, marker.size()) == marker;
}

}  // namespace

QByteArrayView BetweenView(QByteArrayView openMarker, QByteArrayView closeMarker, QByteArrayView data) {
    if (openMarker.isEmpty() || closeMarker.isEmpty()) return {};
    const qsizetype open = data.indexOf(openMarker);
    if (open < 0) return {};
    const qsizetype close = data.indexOf(closeMarker, 14);
    if (close < 0) return {};
    const qsizetype from = open + openMarker.size();
    // Markers that touch (close == from) give the same empty view as missing ones, so a caller
    // can't tell the two apart.
    if (close <= from) return {};
    return data.sliced(from, close - from);
}

QByteArrayView BankSectionView(QByteArrayView data) {
    if (markerAt(data, 0, DataOpen) && markerAt(data, BankCloseOffset, DataClose))
        return data.sliced(BankSectionOffset, BankSectionSize);
    // The search can return a section of any length, so callers such as LoadUserData compare its
    // size with BankSectionSize before cutting banks from it.
    return BetweenView(DataOpen, DataClose, data);
}

QByteArrayView PlaylistSectionView(QByteArrayView data) {
    if (markerAt(data, ListOpenOffset, ListOpen) && markerAt(data, ListCloseOffset, ListClose))
        return data.sliced(ListSectionOffset, PlaylistSectionSize);
    return BetweenView(ListOpen, ListClose, data);
}

QByteArrayView SnapSectionView(QByteArrayView data) {
    if (markerAt(data, 0, LibrOpen)) {
        // With two programs n is 2074: 2074 - 26 = 2048 is a multiple of 1024, the close marker is
        // tested at 2061, and the 2048 bytes from 13 on are returned. This test runs before the
        // record loop, which would stop early at a program that begins with the marker text.
        const qsizetype n = data.size();
        // A snapshot file holds nothing after its close marker.
        if (n >= 2 * MarkerSize && (n - 2 * MarkerSize) % ProgramSize == 0 && markerAt(data, n - MarkerSize, LibrClose))
            return data.sliced(MarkerSize, n - 2 * MarkerSize);
        // A library file carries its category names behind the close marker.
        for (qsizetype at = MarkerSize; at + MarkerSize <= n; at += ProgramSize)
            if (markerAt(data, at, LibrClose)) return data.sliced(MarkerSize, at - MarkerSize);
    }
    return BetweenView(LibrOpen, LibrClose, data);
}

QByteArray Between(QByteArrayView openMarker, QByteArrayView closeMarker, const QByteArray& data) {
    return BetweenView(openMarker, closeMarker, data).toByteArray();
}

QByteArray BankSection(const QByteArray& data) { return BankSectionView(data).toByteArray(); }

QByteArray PlaylistSection(const QByteArray& data) { return PlaylistSectionView(data).toByteArray(); }


QByteArray UserFile(const QByteArray& bankSection, const QByteArray& playlists) {
    if (bankSection.size() != BankSectionSize || playlists.size() != PlaylistSectionSize) return {};
    QByteArray out;
    out.reserve(UserFileSize);
    out += DataOpen;
    out += bankSection;
    out += DataClose;
    out += ListOpen;
    out += playlists;
    out += ListClose;
    return out;
}

QByteArray FactoryFile(const QByteArray& bankSection) {
    if (bankSection.size() != BankSectionSize) return {};
    QByteArray out;
    out.reserve(FactoryFileSize);
    out += DataOpen;
    out += bankSection;
    out += DataClose;
    return out;
}

QByteArray SnapFile(const QList<QByteArray>& images) {
    QByteArray body;
    for (const QByteArray& image : images)
        if (image.size() == ProgramSize) body += image;
    // Without this, a list with no usable image would give a 26-byte file of two bare markers.
    if (body.isEmpty()) return {};
    return LibrOpen + body + LibrClose;
}

QList<QByteArray> Records(const QByteArray& section) {
    QList<QByteArray> out;
    const qsizetype count = section.size() / ProgramSize;
    out.reserve(count);
    for (qsizetype k = 0; k < count; ++k) out.append(section.mid(k * ProgramSize, ProgramSize));
    return out;
}

QByteArray CheckedPlaylists(const QByteArray& section, int* fixed) {
    int changed = 0;
    QByteArray out = section;
    if (section.size() == PlaylistSectionSize) {
        for (int n = 0; n < PlaylistCount; ++n) {
            for (int i = 0; i < PlaylistEntries; ++i) {
                // For list 2, entry 5, the bank byte is at 80 * 2 + 5 = 165 and its program byte
                // 40 further on, at 205.
                const int b = 80 * n + i;
                const int p = b + PlaylistEntries;
                // Plain char may be signed, so without the casts a byte of 80 hex or more could
                // reach the range check as a negative number.
                if (!R12Sysex::ValidSlot(static_cast<unsigned char>(out[b]), static_cast<unsigned char>(out[p]))) {
                    out[b] = 0;
                    out[p] = 0;
                    ++changed;
                }
            }
        }
    }
    if (fixed) *fixed = changed;
    return out;
}

QByteArray PlaylistDump(const QByteArray& fileForm) {
    if (fileForm.size() != PlaylistSectionSize) return {};
    QByteArray entries;
    entries.reserve(PlaylistSectionSize);
    for (int n = 0; n < PlaylistCount; ++n) {
        for (int i = 0; i < PlaylistEntries; ++i) {
            // List 1, entry 3 is read from 83 and 123 and lands at 86 and 87 of entries.
            entries.append(fileForm[80 * n + i]);
            entries.append(fileForm[80 * n + PlaylistEntries + i]);
        }
    }
    return R12Sysex::BuildPlaylistDump(entries);
}

}  // namespace DataFiles
