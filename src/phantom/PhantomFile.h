#pragma once
// The phantom bank file "R12_phantombanks.dat" of the preferences folder and
// the bank collection files (".r12_bankcol"), one format:
//   N x 101,376 bytes   the bank images, bank 0 first
//   10 bytes            "endofbanks"
//   the rest            the bank names in bank order, each followed by CR LF
// and the bank files a phantom bank is loaded from or exported to: a raw bank
// (101,376 bytes) or 99 program dumps (116,622 bytes).
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

#include "core/KeptFiles.h"
#include "phantom/PhantomBanks.h"

namespace PhantomFile {

inline constexpr char EndMarker[] = "endofbanks";
inline constexpr QLatin1StringView FileName{"R12_phantombanks.dat"};
// A damaged phantom bank file is kept under this name before it is replaced.
inline constexpr QLatin1StringView DamagedSuffix{".bad"};
constexpr qsizetype DumpSize = 1178;
// The largest file read: every bank and a generous name list.
constexpr qint64 MaxFileSize = qint64(PhantomBanks::MaxBanks) * PhantomBanks::BankBytes + 16 * 1024 * 1024;
constexpr qsizetype DumpBankSize = PhantomBanks::Slots * DumpSize;  // 116,622

inline constexpr QLatin1StringView NotCollectionMessage{"This file is not a Rodazed 12 banks collection."};
inline constexpr QLatin1StringView TooManyBanksMessage{"The file holds more than 1001 banks; only the first 1001 were read."};
inline constexpr QLatin1StringView StoreFullMessage{"The phantom banks are full (1001 banks); no bank was added."};

// The whole file of the store's banks; empty for a store without banks.
QByteArray Format(const PhantomBanks& banks);

// The banks of a file. The end marker is taken at a bank boundary (k x
// 101,376, k >= 1) first, else at its first occurrence, so a program named
// "endofbanks" does not cut a file this editor wrote. Refused (none) when no
// marker stands after a whole bank. More banks than the store takes are cut,
// and *cut says so. A CR ends a name (a LF right after it is skipped); an
// empty name reads as "BANK " and the bank's number; CR and LF never stay in
// a name.
std::optional<PhantomCollection> Parse(const QByteArray& data, bool* cut = nullptr);

// The bank image of a bank file: a raw bank as it is, a bank of 99 dumps
// unpacked in file order (their heads are not looked at); none for any other
// length.
std::optional<QByteArray> ImportBank(QByteArrayView data);
// The 99 program dumps of the shown bank addressed to instrument bank 0-7;
// empty when a program is not whole or the bank is outside 0-7.
QByteArray ExportBank(const PhantomBanks& banks, int bank);

// The whole file (a phantom bank file or a collection), up to the largest a
// full store writes; empty for a missing or empty file, or one that can't be
// read (*error then says why).
QByteArray Read(const QString& path, QString* error = nullptr);

// The phantom bank file's path in a folder (ending in "/").
QString Path(const QString& folder);

// Reads the file into the store at the start: a missing or empty file gives
// one bank of initial programs without a word. A file that could not be
// read whole is never written over (core/KeptFiles): one that can't be read
// is held, one that is no phantom bank file or holds more than 1001 banks
// is kept as path + DamagedSuffix first; the same bank, or the first 1001
// banks, follow. Returns what the user is to be told (empty for nothing).
// From then on every change of the banks and their names marks the file
// changed. The file's findings and changes go to the register handed in,
// which outlives the banks.
QString LoadAtStart(KeptFiles::Register& files, PhantomBanks& banks, const QString& path);
// The same for a file already read whole (KeptFiles::Reading's bytes and
// error, e.g. read on another thread with WholeFiles::Read): what the file
// holds replaces the store's banks, and every later change marks the file.
QString LoadRead(KeptFiles::Register& files, PhantomBanks& banks, const QString& path, const KeptFiles::Reading& read);
// Writes the store whole when the file changed since it was read or last
// written (nothing for an unchanged file, nor for a store without banks: an
// earlier file stays). False, with the reason, when it can't be written or
// is held; the old file is then as it was.
bool Save(KeptFiles::Register& files, const PhantomBanks& banks, const QString& path, QString* why = nullptr);

}  // namespace PhantomFile
