#include "core/WholeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace WholeFiles {

qint64 SizeToRead(const QString& path, QString* error, qint64 maxSize) {
    if (error) error->clear();
    if (path.isEmpty()) return 0;
    const QFileInfo info(path);
    // One look at the file system when a file is there (its type and size
    // come together); whether anything is there is asked only when not.
    if (!info.isFile()) {
        // A folder (or anything else that is no file) in the file's place is
        // a file that can't be read, not a missing one.
        if (error && info.exists()) *error = QStringLiteral("It is not a file.");
        return 0;
    }
    if (info.size() > maxSize) {
        if (error) *error = QStringLiteral("The file is too large.");
        return 0;
    }
    return info.size();
}

QByteArray Read(const QString& path, QString* error, qint64 maxSize) {
    if (SizeToRead(path, error, maxSize) == 0) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return {};
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return {};
    }
    if (bytes.size() > maxSize) {
        if (error) *error = QStringLiteral("The file is too large.");
        return {};
    }
    return bytes;
}

bool Write(const QString& path, const QByteArray& data, QString* error) {
    return WriteWith(path, [&](QIODevice& out) { return out.write(data) == data.size(); }, error);
}

bool WriteWith(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    if (error) error->clear();
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("No file name.");
        return false;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !write(f) || !f.commit()) {
        if (error)
            *error = f.error() != QFileDevice::NoError ? f.errorString() : QStringLiteral("The file could not be written.");
        f.cancelWriting();
        return false;
    }
    return true;
}

QString Sentence(const QString& reason) {
    const QString text = reason.trimmed();
    if (text.isEmpty() || text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('!')) ||
        text.endsWith(QLatin1Char('?')))
        return text;
    return text + QLatin1Char('.');
}

}  // namespace WholeFiles
