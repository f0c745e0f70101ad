#pragma once
// The byte layouts of the editor's own files, as pure functions on byte
// blocks: no program store, no dialogs, no file system. Every reader here
// takes any bytes (short, long, random) and answers with an empty result or
// false rather than reading outside its input.
//
// User data file "vedav12.dat" and all-data file ".p_12" (405,876 bytes):
//   0        "Vedav12 Data>"
//   13       bank section: 4 banks x 99 programs x 1024 bytes (405,504)
//   405,517  "<Vedav12 Data"
//   405,530  "Vedav12pList>"
//   405,543  playlists: 4 x (40 bank bytes, 40 program bytes) (320)
//   405,863  "<Vedav12pList"
// Factory data file "vedav12fk.dat" (405,530 bytes): the first three parts.
// Snapshot file ".r12l": "Vedav12 Libr>", n x 1024 bytes, "<Vedav12 Libr".
// The messages of sysex and bank files are the codec's (core/R12Sysex).
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include "core/R12Sysex.h"

namespace DataFiles {

constexpr int ProgramSize = R12Sysex::ImageSize;
constexpr int BankPrograms = R12Sysex::ProgramsPerBank;
constexpr int BankCount = R12Sysex::BanksPerSet;
constexpr int BankSize = ProgramSize * BankPrograms;         // 101,376
constexpr int BankSectionSize = BankSize * BankCount;        // 405,504
constexpr int PlaylistCount = R12Sysex::PlaylistCount;
constexpr int PlaylistEntries = R12Sysex::PlaylistEntries;
constexpr int PlaylistSectionSize = R12Sysex::PlaylistDataSize;
constexpr int MarkerSize = 13;
constexpr int BankSectionOffset = MarkerSize;                                  // 13
constexpr int BankCloseOffset = BankSectionOffset + BankSectionSize;           // 405,517
constexpr int ListOpenOffset = BankCloseOffset + MarkerSize;                   // 405,530
constexpr int ListSectionOffset = ListOpenOffset + MarkerSize;                 // 405,543
constexpr int ListCloseOffset = ListSectionOffset + PlaylistSectionSize;       // 405,863
constexpr int UserFileSize = ListCloseOffset + MarkerSize;                     // 405,876
constexpr int FactoryFileSize = ListOpenOffset;                                // 405,530
// The largest library (or snapshot) file read: about 131,000 programs. Other
// files keep the reader's own cap (WholeFiles::MaxFileSize).
constexpr qint64 MaxLibraryFileSize = 128LL * 1024 * 1024;

constexpr int BankFileSize = R12Sysex::ProgramDumpSize * BankPrograms;                   // 116,622
constexpr int AllUserBanksSysexSize = BankFileSize * BankCount + R12Sysex::PlaylistDumpSize;  // 466,813

inline constexpr char DataOpen[] = "Vedav12 Data>";
inline constexpr char DataClose[] = "<Vedav12 Data";
inline constexpr char ListOpen[] = "Vedav12pList>";
inline constexpr char ListClose[] = "<Vedav12pList";
inline constexpr char LibrOpen[] = "Vedav12 Libr>";
inline constexpr char LibrClose[] = "<Vedav12 Libr";

// --- marker-delimited sections --------------------------------------------

// The bytes strictly between the first open marker and the first close marker
// that begins at byte offset 14 or later; empty when either is missing, when
// that close marker does not stand after the open marker, or when the two
// overlap. The close-marker search does not depend on the open marker.
QByteArray Between(QByteArrayView openMarker, QByteArrayView closeMarker, const QByteArray& data);

// The bank section of a data file. When the markers stand at their fixed
// offsets (0 and 405,517) the section is cut by offset, so marker text inside
// a program name cannot end it early; otherwise the markers are searched.
QByteArray BankSection(const QByteArray& data);
// The playlist section, by its fixed offsets (405,530 and 405,863) when the
// markers stand there, else by its markers anywhere in the data.
QByteArray PlaylistSection(const QByteArray& data);

// The same sections as views into data, for loaders that take their programs
// straight from the file's bytes: valid only while data lives unchanged.
QByteArrayView BetweenView(QByteArrayView openMarker, QByteArrayView closeMarker, QByteArrayView data);
QByteArrayView BankSectionView(QByteArrayView data);
QByteArrayView PlaylistSectionView(QByteArrayView data);
// The program section of a snapshot or library file. A file that begins with
// the open marker is cut at the first close marker that stands on a record
// boundary (13 + 1024 k); a file of exactly 26 + 1024 n bytes with its close
// marker at the end is cut there. Anything else: the marker search.
QByteArrayView SnapSectionView(QByteArrayView data);

// --- writers ------------------------------------------------------------------

// The whole user data file (also the all-data file); empty unless the bank
// section is 405,504 bytes and the playlists 320 bytes.
QByteArray UserFile(const QByteArray& bankSection, const QByteArray& playlists);
// The whole factory data file; empty unless the bank section is 405,504 bytes.
QByteArray FactoryFile(const QByteArray& bankSection);
// "Vedav12 Libr>", the images, "<Vedav12 Libr". Images that are not 1024 bytes
// are left out; no image at all gives an empty result.
QByteArray SnapFile(const QList<QByteArray>& images);

// --- records ----------------------------------------------------------------

// The whole 1024-byte records of a section, in order; a shorter rest is dropped.
QList<QByteArray> Records(const QByteArray& section);

// The playlist section with every entry whose bank is above 7 or whose
// program is above 98 set to bank 0, program 0 (an unused entry). Counts the
// entries it changed in *fixed when given. A block of another size comes back
// unchanged.
QByteArray CheckedPlaylists(const QByteArray& section, int* fixed = nullptr);

// --- the playlists as a message --------------------------------------------------

// The playlist dump F0 01 2A 5C <320> F7 of the four playlists given in their
// file form (per list 40 banks, then 40 programs): each entry travels as its
// bank byte, then its program byte. Empty unless the block is 320 bytes and
// every entry is in range.
QByteArray PlaylistDump(const QByteArray& fileForm);

}  // namespace DataFiles
