#pragma once
// What was written into some folders while one of these lived: every file
// made, replaced, changed or removed there (by its name), and the bytes of the
// files made, replaced or changed. A file counts as written when its identity,
// size or times changed (every whole-file write makes a new file and renames
// it over the old one); on Linux every write event in the folders counts too,
// so that a temporary file written and then removed is not missed.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#endif

class FolderWrites {
public:
    explicit FolderWrites(const QStringList& folders) : m_folders(folders) {
        for (const QString& folder : m_folders) m_before.insert(stamps(folder));
#ifdef __linux__
        m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        for (const QString& folder : m_folders)
            if (m_watch >= 0)
                m_names.insert(inotify_add_watch(m_watch, QFile::encodeName(folder).constData(),
                                                 IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM |
                                                     IN_DELETE | IN_ATTRIB),
                               folder);
#endif
    }
    ~FolderWrites() {
#ifdef __linux__
        if (m_watch >= 0) ::close(m_watch);
#endif
    }
    FolderWrites(const FolderWrites&) = delete;
    FolderWrites& operator=(const FolderWrites&) = delete;

    // The files written so far, by their paths, sorted.
    QStringList Written() {
        QSet<QString> touched = m_events;
#ifdef __linux__
        drain(touched);
        m_events = touched;
#endif
        QMap<QString, Stamp> now;
        for (const QString& folder : m_folders) now.insert(stamps(folder));
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!m_before.contains(it.key()) || !(m_before[it.key()] == it.value())) touched.insert(it.key());
        for (auto it = m_before.cbegin(); it != m_before.cend(); ++it)
            if (!now.contains(it.key())) touched.insert(it.key());
        QStringList out(touched.cbegin(), touched.cend());
        out.sort();
        return out;
    }
    // The bytes of the files written that are there now.
    qint64 Bytes() {
        qint64 bytes = 0;
        for (const QString& path : Written()) {
            struct stat info {};
            if (::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode)) bytes += info.st_size;
        }
        return bytes;
    }

private:
    struct Stamp {
        quint64 device = 0, inode = 0;
        qint64 size = 0, modified = 0, changed = 0;
        bool operator==(const Stamp&) const = default;
    };
    static qint64 nanoseconds(const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }
    static QMap<QString, Stamp> stamps(const QString& folder) {
        QMap<QString, Stamp> out;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QString path = QDir(folder).filePath(name);
            struct stat info {};
            if (::stat(QFile::encodeName(path).constData(), &info) != 0) continue;
#ifdef __APPLE__
            out.insert(path, {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                              nanoseconds(info.st_mtimespec), nanoseconds(info.st_ctimespec)});
#else
            out.insert(path, {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                              nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)});
#endif
        }
        return out;
    }
#ifdef __linux__
    void drain(QSet<QString>& touched) {
        if (m_watch < 0) return;
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t got = ::read(m_watch, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && m_names.contains(event->wd))
                    touched.insert(QDir(m_names[event->wd]).filePath(QFile::decodeName(event->name)));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }
    int m_watch = -1;
    QMap<int, QString> m_names;
#endif
    QStringList m_folders;
    QMap<QString, Stamp> m_before;
    QSet<QString> m_events;
};
