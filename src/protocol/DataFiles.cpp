/*
 * Cuts editor files into their marked sections, puts such files together, and recognises the dumps
 * carried in sysex data. The section readers look for markers at their expected offsets first and
 * fall back to a search with Between. The file builders check sizes before they join anything, and
 * give an empty array for input that does not fit. No state is kept between calls.
 */
#include "protocol/DataFiles.h"

#include <cstring>

namespace DataFiles {

namespace {

// The bounds test must come first: the fixed offsets asked for can lie past the end of a short
// file, and sliced needs a range inside the data.
bool markerAt(const QByteArray& data, qsizetype offset, const QByteArray& marker) {
    return offset >= 0 && offset + marker.size() <= data.size() &&
           QByteArrayView(data).sliced(offset, marker.size()) == QByteArrayView(marker);
}

// Checks the half-open range from..to; the caller keeps it inside the message.
bool sevenBit(const QByteArray& message, qsizetype from, qsizetype to) {
    const char* d = message.constData();
    qsizetype i = from;
    // Eight bytes at a time: a whole bank file is checked on every load.
    for (; i + 8 <= to; i += 8) {
        // memcpy because d + i need not be aligned for a quint64. The mask picks the top bit of
        // each of the eight bytes, so byte order does not matter.
        quint64 word;
        std::memcpy(&word, d + i, 8);
        if (word & 0x8080808080808080ULL) return false;
    }
    for (; i < to; ++i)
        if (static_cast<unsigned char>(d[i]) & 0x80) return false;
    return true;
}

// The size is compared first, which keeps the indexed reads in range. The casts matter where char
// is signed: F0 would otherwise compare as a negative number.
bool dumpHeader(const QByteArray& m, int size, unsigned char command) {
    return m.size() == size && static_cast<unsigned char>(m[0]) == 0xF0 && m[1] == 0x01 && m[2] == 0x2A &&
           static_cast<unsigned char>(m[3]) == command && static_cast<unsigned char>(m[size - 1]) == 0xF7;
}

}  // namespace

QByteArray Between(const QByteArray& openMarker, const QByteArray& closeMarker, const QByteArray& data) {
    if (openMarker.isEmpty() || closeMarker.isEmpty()) return {};
    const qsizetype open = data.indexOf(openMarker);
    if (open < 0) return {};
    const qsizetype close = data.indexOf(closeMarker, 14);
    if (close < 0) return {};
    const qsizetype from = open + openMarker.size();
    // A close marker that starts at or before the end of the open one leaves no payload.
    if (close <= from) return {};
    return data.mid(from, close - from);
}

QByteArray BankSection(const QByteArray& data) {
    // With both markers in place the section is taken by size, so bytes in a program that happen
    // to look like a marker cannot cut it short.
    if (markerAt(data, 0, DataOpen) && markerAt(data, BankCloseOffset, DataClose))
        return data.mid(BankSectionOffset, BankSectionSize);
    return Between(DataOpen, DataClose, data);
}

QByteArray PlaylistSection(const QByteArray& data) {
    if (markerAt(data, ListOpenOffset, ListOpen) && markerAt(data, ListCloseOffset, ListClose))
        return data.mid(ListSectionOffset, PlaylistSectionSize);
    return Between(ListOpen, ListClose, data);
}

QByteArray SnapSection(const QByteArray& data) {
    if (markerAt(data, 0, LibrOpen)) {
        // The length alone can prove the snapshot form: two programs make 2 * MarkerSize + 2 *
        // ProgramSize bytes, remainder 0. Otherwise the close marker is tried only at
        // whole-program steps, so a lookalike inside a program is passed over.
        const qsizetype n = data.size();
        // A snapshot file holds nothing after its close marker.
        if (n >= 2 * MarkerSize && (n - 2 * MarkerSize) % ProgramSize == 0 && markerAt(data, n - MarkerSize, LibrClose))
            return data.mid(MarkerSize, n - 2 * MarkerSize);
        // A library file carries its category names behind the close marker.
        for (qsizetype at = MarkerSize; at + MarkerSize <= n; at += ProgramSize)
            if (markerAt(data, at, LibrClose)) return data.mid(MarkerSize, at - MarkerSize);
    }
    return Between(LibrOpen, LibrClose, data);
}

QByteArray UserFile(const QByteArray& bankSection, const QByteArray& playlists) {
    // Exact sizes put each marker at the same offset in every file written.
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
    // An image of another size is left out, since it would shift all programs after it when
    // Records cuts the section.
    QByteArray body;
    for (const QByteArray& image : images)
        if (image.size() == ProgramSize) body += image;
    if (body.isEmpty()) return {};
    return LibrOpen + body + LibrClose;
}

QList<QByteArray> Records(const QByteArray& section) {
    QList<QByteArray> out;
    // The division drops an incomplete last record: two programs and 10 spare bytes give two
    // records.
    const qsizetype count = section.size() / ProgramSize;
    out.reserve(count);
    for (qsizetype k = 0; k < count; ++k) out.append(section.mid(k * ProgramSize, ProgramSize));
    return out;
}

QByteArray CheckedPlaylists(const QByteArray& section, int* fixed) {
    int changed = 0;
    QByteArray out = section;
    // A section of another size comes back unchanged with a count of 0, so a count of 0 does not
    // prove the size right.
    if (section.size() == PlaylistSectionSize) {
        for (int n = 0; n < PlaylistCount; ++n) {
            for (int i = 0; i < PlaylistEntries; ++i) {
                // Each list takes 80 bytes, its bank numbers first and its program numbers after
                // them. Entry 3 of list 1 has its bank at 83 and its program at 83 +
                // PlaylistEntries. One bad half resets the pair and counts once.
                const int b = 80 * n + i;
                const int p = b + PlaylistEntries;
                if (static_cast<unsigned char>(out[b]) > MaxBank || static_cast<unsigned char>(out[p]) > MaxProgram) {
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

QList<QByteArray> CutMessages(const QByteArray& data) {
    QList<QByteArray> out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype start = data.indexOf(char(0xF0), pos);
        if (start < 0) break;
        // The message runs to the next F7, even across another F0. Bytes between messages are
        // skipped and an unfinished tail is dropped: 00 F0 01 F7 F0 02 gives only F0 01 F7.
        const qsizetype end = data.indexOf(char(0xF7), start + 1);
        if (end < 0) break;
        out.append(data.mid(start, end - start + 1));
        pos = end + 1;
    }
    return out;
}

bool IsEditBufferDump(const QByteArray& m) {
    return dumpHeader(m, EditBufferDumpSize, 0x03) && sevenBit(m, 4, m.size() - 1);
}

bool IsProgramDump(const QByteArray& m, bool checkAddress) {
    // The seven-bit check starts behind the four header bytes and stops before the F7, which both
    // have the top bit set.
    if (!dumpHeader(m, ProgramDumpSize, 0x02) || !sevenBit(m, 4, m.size() - 1)) return false;
    if (checkAddress && (static_cast<unsigned char>(m[4]) > MaxBank || static_cast<unsigned char>(m[5]) > MaxProgram))
        return false;
    return true;
}

bool IsPlaylistDump(const QByteArray& m) {
    if (!dumpHeader(m, PlaylistDumpSize, 0x5C)) return false;
    // No sevenBit pass is needed, as the bank and program limits are tighter.
    for (int k = 0; k < PlaylistCount * PlaylistEntries; ++k)
        if (static_cast<unsigned char>(m[4 + 2 * k]) > MaxBank || static_cast<unsigned char>(m[5 + 2 * k]) > MaxProgram)
            return false;
    return true;
}

QByteArray PlaylistDump(const QByteArray& fileForm) {
    if (fileForm.size() != PlaylistSectionSize) return {};
    int fixed = 0;
    // Only the count is wanted here: one bad entry refuses the whole dump instead of sending a
    // zeroed one.
    CheckedPlaylists(fileForm, &fixed);
    if (fixed) return {};
    QByteArray out = QByteArray::fromHex("F0012A5C");
    out.reserve(PlaylistDumpSize);
    // The dump pairs what the file keeps apart: each bank byte is followed at once by its program
    // byte.
    for (int n = 0; n < PlaylistCount; ++n) {
        for (int i = 0; i < PlaylistEntries; ++i) {
            out.append(fileForm[80 * n + i]);
            out.append(fileForm[80 * n + PlaylistEntries + i]);
        }
    }
    out.append(char(0xF7));
    return out;
}

}  // namespace DataFiles
