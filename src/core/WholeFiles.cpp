#include "core/WholeFiles.h"

#include <QFile>
#include <QSaveFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace WholeFiles {

namespace {

// A descriptor that closes itself.
struct OwnedFd {
    int fd = -1;
    OwnedFd() = default;
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd() {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

// Opens the file at path for reading and looks at what was opened (not at
// what the path named a moment before): a file of 1 to maxSize bytes gives
// its size; anything else 0, with *error saying why. A pipe or device in the
// file's place is opened without waiting for a writer and refused.
qint64 openToRead(const QString& path, QString* error, qint64 maxSize, OwnedFd& out) {
    if (error) error->clear();
    if (path.isEmpty()) return 0;
    const QByteArray name = QFile::encodeName(path);
    OwnedFd file;
    do file.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (file.fd < 0 && errno == EINTR);
    if (file.fd < 0) {
        // A missing file is no error (see Read); one that is there but
        // can't be opened is.
        if (errno != ENOENT && errno != ENOTDIR && error) *error = qt_error_string(errno);
        return 0;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        if (error) *error = qt_error_string(errno);
        return 0;
    }
    if (!S_ISREG(info.st_mode)) {
        // A folder (or anything else that is no file) in the file's place is
        // a file that can't be read, not a missing one.
        if (error) *error = QStringLiteral("It is not a file.");
        return 0;
    }
    if (info.st_size > maxSize) {
        if (error) *error = QStringLiteral("The file is too large.");
        return 0;
    }
    if (info.st_size > 0) out.fd = file.release();
    return qint64(info.st_size);
}

// Reads up to n bytes; -1 on an error (errno says which).
qint64 readSome(int fd, char* to, qint64 n) {
    qint64 done = 0;
    while (done < n) {
        const ssize_t got = ::read(fd, to + done, size_t(n - done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += got;
    }
    return done;
}

}  // namespace

QByteArray Read(const QString& path, QString* error, qint64 maxSize) {
    OwnedFd file;
    const qint64 size = openToRead(path, error, maxSize, file);
    if (size == 0) return {};
    // The size the opened file had; a file that grows or shrinks while it is
    // read gives what it holds at its end, still within maxSize.
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 got = readSome(file.fd, bytes.data(), size);
    while (got == bytes.size() && got >= 0) {
        char more[4096];
        const qint64 extra = readSome(file.fd, more, sizeof more);
        if (extra <= 0) {
            if (extra < 0) got = -1;
            break;
        }
        if (bytes.size() + extra > maxSize) {
            if (error) *error = QStringLiteral("The file is too large.");
            return {};
        }
        bytes.append(more, extra);
        got = bytes.size();
    }
    if (got < 0) {
        if (error) *error = qt_error_string(errno);
        return {};
    }
    bytes.truncate(got);
    return bytes;
}

PartReader::PartReader(const QString& path, qint64 maxSize) {
    OwnedFd file;
    m_size = openToRead(path, &m_error, maxSize, file);
    struct stat info {};
    if (m_size > 0 && ::fstat(file.fd, &info) == 0) {
        m_modified = info.st_mtim;
        m_statusChanged = info.st_ctim;
        m_fd = file.release();
    } else if (m_size > 0) {
        m_error = qt_error_string(errno);
        m_size = 0;
    }
}

PartReader::~PartReader() {
    if (m_fd >= 0) ::close(m_fd);
}

qint64 PartReader::ReadAt(qint64 offset, char* to, qint64 n) {
    if (m_fd < 0 || offset < 0 || n < 0) return -1;
    qint64 done = 0;
    while (done < n) {
        const ssize_t got = ::pread(m_fd, to + done, size_t(n - done), off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            m_error = qt_error_string(errno);
            return -1;
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

bool PartReader::Unchanged() const {
    const auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    struct stat info {};
    return m_fd >= 0 && ::fstat(m_fd, &info) == 0 && qint64(info.st_size) == m_size &&
           same(info.st_mtim, m_modified) && same(info.st_ctim, m_statusChanged);
}

bool Write(const QString& path, const QByteArray& data, QString* error) {
    return WriteWith(path, [&](QIODevice& out) { return out.write(data) == data.size(); }, error);
}

namespace {

// What the writers write to: every part written whole, or the system's
// reason kept. The file device answers a write the disk could take only
// part of with that part and no error; the rest, written again, brings the
// reason ("No space left on device").
class WholeWrites final : public QIODevice {
public:
    explicit WholeWrites(QSaveFile& file) : m_file(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    const QString& Reason() const { return m_reason; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 n) override {
        qint64 done = 0;
        while (done < n) {
            const qint64 wrote = m_file.write(data + done, n - done);
            if (wrote <= 0) {
                if (m_reason.isEmpty())
                    m_reason = m_file.error() != QFileDevice::NoError ? m_file.errorString()
                                                                      : QStringLiteral("The file could not be written.");
                return -1;
            }
            done += wrote;
        }
        return n;
    }

private:
    QSaveFile& m_file;
    QString m_reason;
};

}  // namespace

bool WriteWith(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    if (error) error->clear();
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("No file name.");
        return false;
    }
    QSaveFile f(path);
    // Unbuffered: a write the disk refuses fails at that write, with its reason.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error) *error = Sentence(f.errorString());
        return false;
    }
    WholeWrites out(f);
    const bool written = write(out) && out.Reason().isEmpty();
    // The reason of a failed write, taken before the commit clears it.
    QString reason = out.Reason();
    if (written && f.commit()) return true;
    if (reason.isEmpty())
        reason = f.error() != QFileDevice::NoError ? f.errorString() : QStringLiteral("The file could not be written.");
    if (error) *error = Sentence(reason);
    f.cancelWriting();
    return false;
}

QString Sentence(const QString& reason) {
    const QString text = reason.trimmed();
    if (text.isEmpty() || text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('!')) ||
        text.endsWith(QLatin1Char('?')))
        return text;
    return text + QLatin1Char('.');
}

}  // namespace WholeFiles
