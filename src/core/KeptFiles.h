#pragma once
// The files the editor keeps from one run to the next (the user and factory
// data files, the library's autosave, the phantom banks, the template
// library, the settings files and the panels' files), under one rule: a file
// that is there but could not be read whole is never written over.
//
//   - One that could not be read at all (its rights, its size, a folder in
//     its place, the disk) is held: kept as it is, and every write to it
//     this run is refused with the reason.
//   - One that was read but is cut short, damaged or holds more than its
//     owner takes has its bytes kept as "NAME.bad" (or "NAME.bad2" ... when
//     an older, different one is there) before anything replaces it; when
//     that copy can't be made the file is held until it can.
//
// Each finding is noted for the user once, naming the file and the reason;
// whoever reads the file tells the notes (Untold), and the quit names every
// file still held. Every such note is also one line of the log (Log), written
// where the note is made, so that a run nobody watches (offscreen, remote, a
// box closed unread) says what became of the file. The owners read and write
// through here; the bytes go through WholeFiles.
//
// A file is written only when it changed, so a quit after a run that changed
// nothing writes no byte:
//
//   - A file written whole from its image (Write) is left as it is when it
//     already holds those very bytes.
//   - A file too large to be made and compared for nothing (the library's
//     autosave, the phantom banks) is written in parts (WriteChanged) only
//     when it changed since it was read or last written: its owner marks
//     every change of what it holds (Changed). A file met missing or empty,
//     not read at all this run, not taken whole, or changed on disk since,
//     counts as changed.
#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/WholeFiles.h"

class QIODevice;

// The log of what became of the kept files ("r12.files").
Q_DECLARE_LOGGING_CATEGORY(lcKeptFiles)

namespace KeptFiles {

// A file on disk as it was seen: a new file in its place, or a change of
// its bytes, gives another.
struct Stamp {
    bool there = false;  // a file (not a folder, nothing)
    quint64 device = 0, inode = 0;
    qint64 size = 0, modified = 0;  // bytes; last change, in nanoseconds
    bool operator==(const Stamp&) const = default;
};

// What became of one kept file this run.
struct FileState {
    QString path;      // absolute and clean: the key
    bool held = false;  // not to be written over this run
    QString why;        // why it is held, a sentence for the quit's message
    QByteArray toKeep;  // bytes to keep as .bad before the file may be replaced
    QString note;       // what the user is to be told of it
    bool told = true;   // the note was told
    bool changed = true;  // what the owner holds is not known to be the file's bytes
    Stamp seen;           // the file when it was read or last written
};

// A whole file as read: its bytes (empty for a missing or empty file, or one
// that could not be read), and why a file that is there could not be read.
struct Reading {
    QByteArray bytes;
    QString error;
};
// Every file held now: its name and why.
struct Held {
    QString name;
    QString why;
};

// The files kept this run and what became of each. The run's register is in
// Core::State; the owners of kept files are handed it by the root, and the
// lower layers reach it through Run().
class Register {
public:
    // Reads the kept file whole (at most maxSize bytes). A file that is there
    // but can't be read is held and noted; one read whole (or missing) may be
    // written again.
    Reading Read(const QString& path, qint64 maxSize = WholeFiles::MaxFileSize);
    // The same findings for an owner that read the file its own way.
    void ReadWhole(const QString& path);
    // Held and noted: the reader's error, and what stands in for the file (a
    // sentence, or empty).
    void Unreadable(const QString& path, const QString& error, const QString& what = {});
    // The bytes read are not the whole file its owner wrote: kept as .bad now
    // (held until they can be), and noted with the reason and what the owner
    // took of them (sentences).
    void NotWhole(const QString& path, const QByteArray& bytes, const QString& reason, const QString& what = {});

    // True when the file is held (bytes still to keep are kept first, when they
    // now can be).
    bool IsHeld(const QString& path);
    // False, with the reason, for a held file.
    bool MayWrite(const QString& path, QString* why = nullptr);
    // WholeFiles::Write and WriteWith for a file that may be written. Write
    // leaves a file that holds these very bytes as it is (true).
    bool Write(const QString& path, const QByteArray& data, QString* why = nullptr);
    bool WriteWith(const QString& path, const std::function<bool(QIODevice& out)>& write, QString* why = nullptr);

    // What the owner holds changed: the file is to be written at its next save.
    void Changed(const QString& path);
    // True when the file is to be written to hold what its owner holds: marked
    // changed since it was read or last written, not read nor written this run,
    // met missing or empty, not taken whole, or changed on disk since.
    bool IsChanged(const QString& path);
    // WriteWith for a file whose owner marks every change: while it is not
    // changed nothing is written, write is not even called (true).
    bool WriteChanged(const QString& path, const std::function<bool(QIODevice& out)>& write, QString* why = nullptr);

    // The notes not told yet, oldest first; from now on they count as told.
    QStringList Untold();
    // The same for one file: its note when it was not told yet, else empty.
    QString Untold(const QString& path);
    // Every file held now: its name and why.
    QList<Held> HeldFiles();
    // A new run: nothing read yet.
    void Forget();

    // Write for the file name in folder, made when missing: false with the
    // reason when the file is held or the folder can't be made.
    bool WriteIn(const QString& folder, const QString& name, const QByteArray& data, QString* why = nullptr);

private:
    FileState& entry(const QString& path);
    // The file holds what its owner holds (read whole or just written).
    void asOwned(const QString& path);
    QList<FileState> m_files;
};

// The kept files of one folder, through a register: what the root hands an
// owner of files there. Made without a register, or with an empty path (no
// folder found), it reads every file as missing and writes none.
class Folder {
public:
    Folder() = default;
    // path ends in "/".
    Folder(Register& files, QString path) : m_files(&files), m_path(std::move(path)) {}
    bool Exists() const { return m_files && !m_path.isEmpty(); }
    // The path of a file of the folder.
    QString PathOf(const QString& name) const { return m_path + name; }
    // The file's bytes: empty for a missing or empty file, nothing for one
    // that is there but can't be read (held and noted).
    std::optional<QByteArray> Load(const QString& name) const;
    // Register::WriteIn for a file of the folder.
    bool Save(const QString& name, const QByteArray& data, QString* why = nullptr) const;
    // Register::NotWhole, Untold and IsHeld for a file of the folder.
    void NotWhole(const QString& name, const QByteArray& bytes, const QString& reason, const QString& what = {}) const;
    QString Untold(const QString& name) const;
    bool IsHeld(const QString& name) const;

private:
    Register* m_files = nullptr;
    QString m_path;
};

// The run's register (Core::State), for the lower layers' files.
Register& Run();

// "1 byte", "500 bytes": for the owners' reasons of NotWhole.
QString ByteCount(qint64 n);

// The one log line of a note of a kept file: the file (its path, or the name
// the user knows it by) and what was done with it, in sentences.
void Log(const QString& file, const QString& done);

}  // namespace KeptFiles
