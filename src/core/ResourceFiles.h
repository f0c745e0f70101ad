#pragma once
// The resources folder: pictures and data files shipped beside the program.
// Data files are read on first use and kept; a missing file reads as empty.
#include <QByteArray>
#include <QString>

namespace ResourceFiles {

// The folder the resources are read from: <exe dir>/../Resources in the build
// tree, else <exe dir>/../share/rodazed12-editor/Resources when installed.
QString folder();

// Points the loaders at another folder (tests); an empty path restores the default.
// Forgets every file read so far.
void setFolder(const QString& path);
// Counts the calls of setFolder: a cache of things read from the folder is
// stale once this has changed.
quint64 generation();

// Full path of a resource by name.
QString path(const QString& name);

// The whole content of a data file (through the capped whole-file reader),
// empty when the file is missing, unreadable or too large. Each file is read
// at most once: later calls (also after a failed read) return the bytes of
// the first, until setFolder.
QByteArray data(const QString& name);

// The five data files, by their exact names.
QByteArray R12_Basic_Programs();  // "R12_Basic_Programs.syx": the initial program
QByteArray R12AllBanksData();     // "R12 All Banks Data.p_12": factory set, categorised
QByteArray R12banksCat();         // "R12banksCat": factory set, first release
QByteArray basicrez();            // "basicrez.dat": picture pack holding the splash
QByteArray phknpack();            // "phknpack": picture pack holding the knob film strip

// The slices of the two picture packs: 0-based offset and length. A pack
// shorter than its slice gives what there is.
constexpr qint64 SplashOffset = 1042668;
constexpr qint64 SplashLength = 429574;
constexpr qint64 KnobStripOffset = 4096;
constexpr qint64 KnobStripLength = 513292;
QByteArray Slice(const QByteArray& pack, qint64 offset, qint64 length);

}  // namespace ResourceFiles
