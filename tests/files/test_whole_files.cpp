// The one reader of whole files: what it gives and says for every kind of
// thing that can sit at a path, and that it never waits on a pipe.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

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
    case Kind::Pipe: ::mkfifo(QFile::encodeName(path).constData(), 0600); break;
    case Kind::Unreadable:
        write(path, "secret");
        ::chmod(QFile::encodeName(path).constData(), 0200);
        break;
    case Kind::UnderAFile:
        write(path, "a file, not a folder");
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
        QString error = QStringLiteral("left from before");
        EXPECT_EQ(WholeFiles::Read(path, &error, c.maxSize), c.expected);
        if (c.error == QStringLiteral("*"))
            EXPECT_FALSE(error.isEmpty()) << "a file that is there but can't be read is not a missing one";
        else
            EXPECT_EQ(error, c.error);
    }
}

}  // namespace
