#pragma once
// Whole files read and written byte for byte: the one reader and the one
// writer of every file the editor touches.
//
// Every write goes to a temporary file in the target's folder that replaces
// the old file only once it has been written completely (QSaveFile): a failed
// or interrupted write leaves the old file as it was.
#include <QByteArray>
#include <QString>
#include <functional>
#include <ctime>

class QIODevice;

namespace WholeFiles {

// Files larger than this are refused by the reader: no file of the editor
// comes anywhere near it, and reading one whole would only waste memory.
// (Program libraries, which grow with the musician's collection, have a cap
// of their own: DataFiles::MaxLibraryFileSize.)
constexpr qint64 MaxFileSize = 64LL * 1024 * 1024;

// The whole content of the file. Empty for a missing, empty, unreadable or
// oversized file (larger than maxSize), or a folder in its place; *error then
// says why (empty for a missing or empty file, so a file that is there but
// can't be read is never taken for a missing one).
QByteArray Read(const QString& path, QString* error = nullptr, qint64 maxSize = MaxFileSize);
// Writes the data as the whole file (temporary file, then rename). False, with
// the reason in *error when the file can't be written (the system's words as
// a sentence: "No space left on device."); the old file is then unchanged.
// The folder must exist.
bool Write(const QString& path, const QByteArray& data, QString* error = nullptr);
// The same with the file's bytes written in parts by write (so no image of
// the whole file need be made first); false from write, or a part that
// could not be written, keeps the old file.
bool WriteWith(const QString& path, const std::function<bool(QIODevice& out)>& write, QString* error = nullptr);

// A file read a part at a time at any offset, for a reader that need not
// hold the whole file at once. Opened as Read opens a file, with the same
// checks and the same reasons.
class PartReader {
public:
    PartReader(const QString& path, qint64 maxSize);
    virtual ~PartReader();
    PartReader(const PartReader&) = delete;
    PartReader& operator=(const PartReader&) = delete;

    // The size of the opened file; 0 when it could not be opened (Error()
    // says why: empty for a missing or empty file, as Read's *error).
    qint64 Size() const { return m_size; }
    const QString& Error() const { return m_error; }
    // Reads up to n bytes at offset into to: fewer only where the file
    // ends, -1 on a failure (Error() then says why).
    virtual qint64 ReadAt(qint64 offset, char* to, qint64 n);
    // True while the file has the size and the time of its last change it
    // had when opened.
    bool Unchanged() const;

private:
    int m_fd = -1;
    qint64 m_size = 0;
    QString m_error;
    timespec m_modified{}, m_statusChanged{};
};

// A reason as a sentence for a message: the system's texts ("Permission
// denied") end with a full stop there; an empty reason stays empty.
QString Sentence(const QString& reason);

}  // namespace WholeFiles
