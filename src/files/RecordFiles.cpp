/*
 * Reads the 1024-byte records of a snapshot or library file into memory the caller hands out. The
 * constructor looks for the markers and picks one of two ways: straight, where ReadRecords fills
 * the rows from the open file, or whole, where readWhole keeps the file's bytes and ReadRecords
 * copies from them. m_section, m_sectionAt and m_afterView describe the section in both, but for a
 * library file they are final only after ReadRecords, which may meet an earlier close marker. A
 * failed read leaves its reason in m_error and m_size at 0.
 */
#include "files/RecordFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>
#ifdef Q_OS_LINUX
#include <sys/uio.h>
#include <unistd.h>
#endif

#include "core/WholeFiles.h"
#include "files/DataFiles.h"

namespace RecordFiles {

namespace {

constexpr qint64 MarkerBytes = DataFiles::MarkerSize;
// How far from its end a library file's close marker is looked for before
// the file is read: the category names behind it take far less.
constexpr qint64 TailWindow = 64 * 1024 + Reader::RecordSize;

// The records are read about a megabyte at a time, into as many rows of
// room as that takes, with one call to the system where it has one for it.
constexpr qint64 BatchBytes = 1024 * 1024;
// A batch ends at a megabyte or at 64 rows, whichever comes first: with room for one record a row
// it is 64 KB. The limit is tested before each row is asked for, so the last row may carry a batch
// past the megabyte.
constexpr size_t BatchRows = 64;

// Compares 13 bytes without knowing where the buffer ends; the caller must make sure that many
// follow.
bool closeMarkerAt(const char* at) { return std::memcmp(at, DataFiles::LibrClose, MarkerBytes) == 0; }

}  // namespace

Reader::Reader(const QString& path, qint64 maxSize) : m_maxSize(maxSize) {
    int fd = -1;
    const qint64 size = WholeFiles::OpenToRead(path, &m_error, maxSize, &fd);
    if (size == 0) return;
    m_path = path;
    // From here m_file owns the descriptor and closes it. When open fails nobody has taken it
    // over, so it is closed by hand.
    if (!m_file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        m_error = m_file.errorString();
        return;
    }
    m_size = size;
    const qint64 n = m_size;
    char head[MarkerBytes];
    if (n >= 2 * MarkerBytes && readAt(0, head, MarkerBytes) &&
        QByteArrayView(head, MarkerBytes) == QByteArrayView(DataFiles::LibrOpen)) {
        m_sectionAt = MarkerBytes;
        // A snapshot file: nothing behind its close marker.
        if ((n - 2 * MarkerBytes) % RecordSize == 0) {
            char tail[MarkerBytes];
            if (!readAt(n - MarkerBytes, tail, MarkerBytes)) return;
            if (closeMarkerAt(tail)) {
                // A file of 2074 bytes has 2074 - 26 = 2048 bytes between its markers: two
                // records. One of 26 bytes gives an empty section.
                m_section = n - 2 * MarkerBytes;
                m_straight = true;
                return;
            }
        }
        // A library file: the first close marker on a record boundary near
        // the end, the names behind it. One on an earlier boundary is met
        // while the records are read.
        const qint64 from = std::max(MarkerBytes, n - TailWindow);
        // Rounds up to the next record boundary, counted from behind the open marker. With n =
        // 200,000 the window starts at 133,440; that is 130 whole records and a part, so first is
        // 13 + 131 * 1024 = 134,157.
        const qint64 first = MarkerBytes + (from - MarkerBytes + RecordSize - 1) / RecordSize * RecordSize;
        if (first + MarkerBytes <= n) {
            QByteArray tail(n - first, Qt::Uninitialized);
            if (!readAt(first, tail.data(), tail.size())) return;
            for (qint64 at = first; at + MarkerBytes <= n; at += RecordSize) {
                if (!closeMarkerAt(tail.constData() + (at - first))) continue;
                m_section = at - MarkerBytes;
                m_after = tail.sliced(at - first + MarkerBytes);
                m_afterView = m_after;
                m_straight = true;
                // The boundaries before the window have not been looked at, so ReadRecords must
                // test the records as they come in.
                m_lookInside = true;
                return;
            }
        }
    }
    // Also reached when reading the head failed; the test then keeps the first error and skips a
    // second read.
    if (m_error.isEmpty()) readWhole();
}

bool Reader::readAt(qint64 offset, char* to, qint64 n) {
    if (m_file.pos() != offset && !m_file.seek(offset)) {
        m_error = m_file.errorString();
        m_size = 0;
        return false;
    }
    // One read may bring fewer bytes than asked for. Getting none before n is used up means the
    // file has become shorter since its size was taken.
    while (n > 0) {
        const qint64 got = m_file.read(to, n);
        if (got <= 0) {
            m_error = got < 0 ? m_file.errorString() : QStringLiteral("The file changed while it was read.");
            m_size = 0;
            return false;
        }
        to += got;
        n -= got;
    }
    return true;
}

// Drops what the constructor found and cuts the section anew, since Whole may call this on a file
// that was to be read straight. The section becomes an offset into m_whole, and m_afterView points
// into it, so m_whole must not be changed afterwards.
void Reader::readWhole() {
    m_haveWhole = true;
    m_straight = false;
    m_lookInside = false;
    m_whole = WholeFiles::Read(m_path, &m_error, m_maxSize);
    m_file.close();
    m_size = m_error.isEmpty() ? m_whole.size() : 0;
    m_section = 0;
    m_afterView = {};
    const QByteArrayView section = DataFiles::SnapSectionView(m_whole);
    if (section.isEmpty()) return;
    m_section = section.size();
    m_sectionAt = section.data() - m_whole.constData();
    const qsizetype end = m_sectionAt + m_section + MarkerBytes;
    if (end <= m_whole.size()) m_afterView = QByteArrayView(m_whole).sliced(end);
}

QByteArray Reader::Whole() {
    if (!m_haveWhole && m_error.isEmpty() && m_size > 0) readWhole();
    return m_whole;
}

bool Reader::readRowsAt(qint64 offset, std::span<const std::span<char>> rows) {
#ifdef Q_OS_LINUX
    std::vector<iovec> parts;
    parts.reserve(rows.size());
    for (const std::span<char> row : rows) parts.push_back({row.data(), row.size()});
    size_t first = 0;
    while (first < parts.size()) {
        // preadv takes its own offset and leaves the file position alone, so the pos() test in
        // readAt still holds.
        const ssize_t got = ::preadv(m_file.handle(), parts.data() + first, int(parts.size() - first), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            m_error = got < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("The file changed while it was read.");
            m_size = 0;
            return false;
        }
        offset += got;
        // Takes the bytes received off the rows in order. With rows of 2048 and 1024 bytes and
        // 2560 received, the first is done and the second goes on 512 bytes in, with 512 left.
        for (size_t left = size_t(got); left > 0 && first < parts.size();) {
            const size_t step = std::min(left, parts[first].iov_len);
            parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + step;
            parts[first].iov_len -= step;
            left -= step;
            if (parts[first].iov_len == 0) ++first;
        }
    }
    return true;
#else
    for (const std::span<char> row : rows) {
        if (!readAt(offset, row.data(), qint64(row.size()))) return false;
        offset += qint64(row.size());
    }
    return true;
#endif
}

qsizetype Reader::ReadRecords(const Room& room) {
    // Fixed before reading, because m_section may shrink on the way.
    const qsizetype total = Records();
    qsizetype placed = 0;
    std::vector<std::span<char>> rows;
    while (placed < total) {
        // A batch of rows of room, filled at once.
        rows.clear();
        qsizetype batch = 0;
        while (placed + batch < total && batch * RecordSize < BatchBytes && rows.size() < BatchRows) {
            // Rows already in this batch are taken off the number asked for. A span longer than
            // needed is cut to whole records, and one shorter than a record ends the batch.
            const std::span<char> space = room(total - placed - batch);
            const qsizetype k = std::min(qsizetype(space.size()) / RecordSize, total - placed - batch);
            if (k <= 0) break;
            rows.push_back(space.first(size_t(k * RecordSize)));
            batch += k;
        }
        if (batch == 0) {
            m_error = QStringLiteral("There is no room for the programs.");
            return -1;
        }
        const qint64 offset = m_sectionAt + placed * RecordSize;
        if (!m_straight) {
            qint64 at = offset;
            for (const std::span<char> row : rows) {
                std::memcpy(row.data(), m_whole.constData() + at, row.size());
                at += qint64(row.size());
            }
            placed += batch;
            continue;
        }
        if (!readRowsAt(offset, rows)) return -1;
        for (const std::span<char> row : rows) {
            const qsizetype k = qsizetype(row.size()) / RecordSize;
            // The marker is found after its batch was read, so the room may hold bytes from behind
            // the section; the number returned tells how many records count. With a marker in
            // place of record 5, close is 13 + 5 * 1024 = 5133, the section 5120 bytes, and
            // After() starts at 5146.
            for (qsizetype j = 0; m_lookInside && j < k; ++j) {
                if (!closeMarkerAt(row.data() + j * RecordSize)) continue;
                // The section ends on this boundary: what stands behind the
                // marker, to the end of the file, is read again.
                const qint64 close = m_sectionAt + (placed + j) * RecordSize;
                m_section = (placed + j) * RecordSize;
                m_after = QByteArray(m_size - close - MarkerBytes, Qt::Uninitialized);
                if (!readAt(close + MarkerBytes, m_after.data(), m_after.size())) return -1;
                m_afterView = m_after;
                return placed + j;
            }
            placed += k;
        }
    }
    return placed;
}

}  // namespace RecordFiles
