// The one reader of whole files: what it gives and says for every kind of
// thing that can sit at a path, and that it never waits on a pipe.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/WholeFiles.h"

namespace {

enum class Kind { Missing, Empty, Bytes, Folder, Pipe, Unreadable, UnderAFile, Link };

struct ReadCase {
    const char* name;
    Kind kind;
    QByteArray content;  // for Bytes and Link
    qint64 maxSize;
    QByteArray expected;
    QString error;  // "*" for the system's reason, whatever its words
};

// Makes the thing to be read inside the case's own folder and returns the path to hand to the
// reader, which for UnderAFile and Link is not the file that was written.
QString place(const QTemporaryDir& dir, const ReadCase& c) {
    const QString path = dir.filePath(QStringLiteral("f"));
    const auto write = [](const QString& to, const QByteArray& bytes) {
        QFile f(to);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    switch (c.kind) {
    case Kind::Missing: break;
    case Kind::Empty: write(path, {}); break;
    case Kind::Bytes: write(path, c.content); break;
    case Kind::Folder: QDir(dir.path()).mkdir(QStringLiteral("f")); break;
    // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
    // reader that simply opened the path would hang the test.
    case Kind::Pipe: ::mkfifo(QFile::encodeName(path).constData(), 0600); break;
    case Kind::Unreadable:
        // Mode 0200 leaves the owner write access but no read access, so the file exists and
        // opening it for reading fails.
        write(path, "secret");
        ::chmod(QFile::encodeName(path).constData(), 0200);
        break;
    case Kind::UnderAFile:
        write(path, "a file, not a folder");
        // The parent of this path is a plain file, so nothing can exist there; the reader is to
        // treat it like a missing file, without an error.
        return path + QStringLiteral("/inside");
    case Kind::Link:
        write(dir.filePath(QStringLiteral("target")), c.content);
        QFile::link(dir.filePath(QStringLiteral("target")), path);
        break;
    }
    return path;
}

TEST(WholeFiles, ReadGivesTheFileOrSaysWhyNot) {
    const QByteArray some = QByteArray("F0 01 2A").repeated(1000);
    // Missing and empty files give the same answer, no bytes and no error. The limit is inclusive:
    // 8000 bytes pass with a limit of 8000 and are refused with 7999.
    const ReadCase cases[] = {
        {"missing", Kind::Missing, {}, WholeFiles::MaxFileSize, {}, {}},
        {"empty", Kind::Empty, {}, WholeFiles::MaxFileSize, {}, {}},
        {"bytes", Kind::Bytes, some, WholeFiles::MaxFileSize, some, {}},
        {"exactly the limit", Kind::Bytes, some, some.size(), some, {}},
        {"one byte over", Kind::Bytes, some, some.size() - 1, {}, QStringLiteral("The file is too large.")},
        {"folder", Kind::Folder, {}, WholeFiles::MaxFileSize, {}, QStringLiteral("It is not a file.")},
        {"pipe, no writer", Kind::Pipe, {}, WholeFiles::MaxFileSize, {}, QStringLiteral("It is not a file.")},
        {"unreadable", Kind::Unreadable, {}, WholeFiles::MaxFileSize, {}, QStringLiteral("*")},
        {"path through a file", Kind::UnderAFile, {}, WholeFiles::MaxFileSize, {}, {}},
        {"link to a file", Kind::Link, some, WholeFiles::MaxFileSize, some, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == Kind::Unreadable && geteuid() == 0) continue;  // root reads anything
        QTemporaryDir dir;
        const QString path = place(dir, c);
        // The old text shows that the reader clears the error itself when it has nothing to
        // report.
        QString error = QStringLiteral("left from before");
        EXPECT_EQ(WholeFiles::Read(path, &error, c.maxSize), c.expected);
        if (c.error == QStringLiteral("*"))
            EXPECT_FALSE(error.isEmpty()) << "a file that is there but can't be read is not a missing one";
        else
            EXPECT_EQ(error, c.error);
    }
}

// A disk that is full, as a filesystem of 64 KB of its own (in a mount
// namespace of this process only): the write fails with the system's
// reason, and the old file stays as it was.
TEST(WholeFiles, AFullDiskGivesItsReasonAndKeepsTheOldFile) {
    // Making the mounts private, down through the whole tree, keeps the filesystem mounted below
    // from spreading back to the system's own namespace.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "a filesystem of its own needs the right to mount (root outside a locked-down container)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted: " << std::strerror(errno);
    const QString path = dir.filePath(QStringLiteral("kept.dat"));
    const QByteArray old(1000, 'o');
    // The old file has to be written after the mount; one made before would lie hidden beneath the
    // new filesystem.
    ASSERT_TRUE(WholeFiles::Write(path, old));
    // 96 KB is a little over the 64 KB there are and 1 MB far over, so the write runs out of space
    // both near its end and early on.
    for (const qsizetype size : {qsizetype(96 * 1024), qsizetype(1024 * 1024)}) {
        SCOPED_TRACE(size);
        QString error;
        EXPECT_FALSE(WholeFiles::Write(path, QByteArray(size, 'n'), &error));
        EXPECT_EQ(error, QStringLiteral("No space left on device."));
        // A write straight over the old file would have cut or replaced its 1000 bytes by the time
        // the space ran out.
        EXPECT_EQ(WholeFiles::Read(path), old);
    }
    ::umount(QFile::encodeName(dir.path()).constData());
}

}  // namespace
