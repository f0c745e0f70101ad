#pragma once
// Snapshot and library files read straight into the memory that keeps their
// images: each 1024-byte record is copied once, from the file into its
// place, with no buffer of the whole file between.
//
// The program section is cut as DataFiles::SnapSectionView cuts the file's
// bytes. The two usual layouts are read record by record: the open marker at
// the start and the close marker at the end of a file of 26 + 1024 n bytes
// (a snapshot file), or the close marker on a record boundary within the
// last 64 KB with the category names behind it (a library file; a close
// marker on an earlier record boundary ends the section there). Any other
// file is read whole and cut by SnapSectionView.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <functional>
#include <span>

namespace RecordFiles {

// Room for 1 to most records, one after the other: a span of a whole number
// of 1024-byte records. Each row of room stays where it is until the read
// is over: several are filled at once.
using Room = std::function<std::span<char>(qsizetype most)>;

class Reader {
public:
    // Opens the file and looks at its ends. A missing or empty file has
    // Size() 0 and no Error(); one that is no file, larger than maxSize or
    // can't be read has Size() 0 and the reason in Error() (the words of
    // WholeFiles::Read).
    Reader(const QString& path, qint64 maxSize);

    const QString& Error() const { return m_error; }
    qint64 Size() const { return m_size; }
    // The program section's bytes: 0 when the file holds none (or an empty
    // one). Until ReadRecords, a close marker on an earlier record boundary
    // may still make it shorter.
    qsizetype SectionSize() const { return m_section; }
    // Its whole records (SectionSize() / 1024).
    qsizetype Records() const { return m_section / RecordSize; }

    // Reads the section's whole records in order into the room that room
    // gives, asking until each has a place. Returns their number (Records()
    // after it), or -1 when the file could not be read to the end (Error()
    // says why; the room's bytes are then of no use).
    qsizetype ReadRecords(const Room& room);
    // The bytes behind the section's close marker (the category names of a
    // library file); complete after ReadRecords.
    QByteArrayView After() const { return m_afterView; }
    // The whole file's bytes, read now if they were not (empty with Error()
    // when that fails).
    QByteArray Whole();

    static constexpr qsizetype RecordSize = 1024;

private:
    bool readAt(qint64 offset, char* to, qint64 n);
    // Fills the rows one after the other from the offset on.
    bool readRowsAt(qint64 offset, std::span<const std::span<char>> rows);
    void readWhole();

    QFile m_file;
    QString m_path;
    QString m_error;
    qint64 m_size = 0;
    qint64 m_maxSize = 0;
    qsizetype m_section = 0;
    qsizetype m_sectionAt = 0;  // offset of the section in the file
    bool m_straight = false;  // the records are read from the file in place
    bool m_lookInside = false;  // a close marker inside the section ends it
    bool m_haveWhole = false;
    QByteArray m_whole;
    QByteArray m_after;
    QByteArrayView m_afterView;  // into m_after or m_whole
};

}  // namespace RecordFiles
