#include "core/KeptFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "core/CoreState.h"

Q_LOGGING_CATEGORY(lcKeptFiles, "r12.files")

namespace KeptFiles {

namespace {

// Backups beyond this many of one file are not made: the user has a folder
// full of them already.
constexpr int MostBackups = 99;

QString key(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

QString nameOf(const QString& path) { return QFileInfo(path).fileName(); }

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A sentence of what the owner took, with the space before it.
QString then(const QString& what) { return what.isEmpty() ? QString() : QLatin1Char(' ') + WholeFiles::Sentence(what); }

// Keeps the bytes beside the file: as path.bad, or path.bad2 ... when an
// older, different backup is there (one holding these very bytes is used as
// it is). The name used, or empty with the reason.
QString keepAside(const QString& path, const QByteArray& bytes, QString* why) {
    const QString base = path + QStringLiteral(".bad");
    for (int n = 1; n <= MostBackups; ++n) {
        const QString name = n == 1 ? base : base + QString::number(n);
        const QFileInfo there(name);
        if (there.exists() || there.isSymLink()) {
            if (there.isFile() && WholeFiles::Read(name, nullptr, bytes.size()) == bytes) return nameOf(name);
            continue;
        }
        return WholeFiles::Write(name, bytes, why) ? nameOf(name) : QString();
    }
    *why = QStringLiteral("Every name from %1 to %2 is taken.")
               .arg(quoted(nameOf(base)), quoted(nameOf(base) + QString::number(MostBackups)));
    return {};
}

QString keepFirst(const QString& path) { return quoted(nameOf(path) + QStringLiteral(".bad")); }

// The file as it is on disk now.
Stamp stampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
#ifdef __APPLE__
    const timespec& modified = info.st_mtimespec;
#else
    const timespec& modified = info.st_mtim;
#endif
    return {true, quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(modified.tv_sec) * 1'000'000'000 + modified.tv_nsec};
}

// The file on disk is a file of exactly these bytes.
bool holds(const QString& path, const QByteArray& data) {
    const Stamp now = stampOf(path);
    if (!now.there || now.size != data.size()) return false;
    QString error;
    const QByteArray bytes = WholeFiles::Read(path, &error, data.size());
    return error.isEmpty() && bytes == data;
}

// A new note, unless the same was noted before: true when it is new.
bool note(FileState& f, const QString& text) {
    if (f.note == text) return false;
    f.note = text;
    f.told = false;
    return true;
}

}  // namespace

FileState& Register::entry(const QString& path) {
    const QString k = key(path);
    for (FileState& f : m_files)
        if (f.path == k) return f;
    FileState made;
    made.path = k;
    m_files.append(made);
    return m_files.last();
}

void Register::asOwned(const QString& path) {
    FileState& f = entry(path);
    f.seen = stampOf(path);
    // A missing or empty file is what no owner writes: it is still to be made.
    f.changed = !f.seen.there || f.seen.size == 0;
}

Reading Register::Read(const QString& path, qint64 maxSize) {
    Reading r;
    r.bytes = WholeFiles::Read(path, &r.error, maxSize);
    if (r.error.isEmpty())
        ReadWhole(path);
    else
        Unreadable(path, r.error);
    return r;
}

void Register::ReadWhole(const QString& path) {
    FileState& f = entry(path);
    const QString k = f.path;
    f = FileState();
    f.path = k;
    asOwned(path);
}

void Register::Unreadable(const QString& path, const QString& error, const QString& what) {
    FileState& f = entry(path);
    const QString reason = WholeFiles::Sentence(error);
    const QString why = QStringLiteral("It could not be read and is kept as it is: ") + reason;
    const QString text = QStringLiteral("The file %1 is there but could not be read: %2%3 It is kept as it is and "
                                        "will not be written over.")
                             .arg(quoted(nameOf(path)), reason, then(what));
    // Found again as it was: told once (what the owner adds comes in while
    // it is not told yet).
    if (f.held && f.why == why && (f.told || what.isEmpty())) return;
    // What the owner adds to a note not told yet is no new finding: the file
    // is logged once.
    const bool found = !(f.held && f.why == why);
    f.held = true;
    f.changed = true;
    f.why = why;
    f.toKeep.clear();
    note(f, text);
    if (found)
        Log(f.path, QStringLiteral("is there but could not be read: %1 It is kept as it is and will not be written over.")
                        .arg(reason));
}

void Register::NotWhole(const QString& path, const QByteArray& bytes, const QString& reason, const QString& what) {
    FileState& f = entry(path);
    // What the owner took is not what the file holds.
    f.changed = true;
    QString whyNot;
    const QString kept = keepAside(path, bytes, &whyNot);
    const QString found = QStringLiteral("could not be read completely: ") + WholeFiles::Sentence(reason);
    const QString head = QStringLiteral("The file %1 %2%3").arg(quoted(nameOf(path)), found, then(what));
    QString done;
    if (!kept.isEmpty()) {
        f.held = false;
        f.why.clear();
        f.toKeep.clear();
        done = QStringLiteral("It was kept as %1.").arg(quoted(kept));
    } else {
        f.held = true;
        f.toKeep = bytes;
        f.why = QStringLiteral("It will not be replaced until it can be kept as %1: %2")
                    .arg(keepFirst(path), WholeFiles::Sentence(whyNot));
        done = f.why;
    }
    if (note(f, head + QLatin1Char(' ') + done)) Log(f.path, found + QLatin1Char(' ') + done);
}

bool Register::IsHeld(const QString& path) {
    FileState& f = entry(path);
    if (f.held && !f.toKeep.isEmpty()) {
        QString whyNot;
        if (const QString kept = keepAside(path, f.toKeep, &whyNot); !kept.isEmpty()) {
            f.held = false;
            f.toKeep.clear();
            f.why.clear();
            Log(f.path, QStringLiteral("was kept as %1 now, and may be replaced.").arg(quoted(kept)));
        }
    }
    return f.held;
}

bool Register::MayWrite(const QString& path, QString* why) {
    if (why) why->clear();
    if (!IsHeld(path)) return true;
    if (why) *why = entry(path).why;
    return false;
}

bool Register::Write(const QString& path, const QByteArray& data, QString* why) {
    if (!MayWrite(path, why)) return false;
    if (!holds(path, data) && !WholeFiles::Write(path, data, why)) return false;
    asOwned(path);
    return true;
}

bool Register::WriteWith(const QString& path, const std::function<bool(QIODevice&)>& write, QString* why) {
    if (!MayWrite(path, why) || !WholeFiles::WriteWith(path, write, why)) return false;
    asOwned(path);
    return true;
}

void Register::Changed(const QString& path) { entry(path).changed = true; }

bool Register::IsChanged(const QString& path) {
    const FileState& f = entry(path);
    return f.changed || !(stampOf(path) == f.seen);
}

bool Register::WriteChanged(const QString& path, const std::function<bool(QIODevice&)>& write, QString* why) {
    if (!MayWrite(path, why)) return false;
    return !IsChanged(path) || WriteWith(path, write, why);
}

QStringList Register::Untold() {
    QStringList out;
    for (FileState& f : m_files) {
        if (f.told || f.note.isEmpty()) continue;
        out << f.note;
        f.told = true;
    }
    return out;
}

QString Register::Untold(const QString& path) {
    FileState& f = entry(path);
    if (f.told) return {};
    f.told = true;
    return f.note;
}

QList<Held> Register::HeldFiles() {
    QList<Held> out;
    // IsHeld may keep a backup and so change the list's entries, not its length.
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        const QString path = m_files[i].path;
        if (IsHeld(path)) out.append({nameOf(path), entry(path).why});
    }
    return out;
}

void Register::Forget() { m_files.clear(); }

bool Register::WriteIn(const QString& folder, const QString& name, const QByteArray& data, QString* why) {
    const QString path = folder + name;
    if (!MayWrite(path, why)) return false;
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        if (why) *why = QStringLiteral("The folder %1 can't be made.").arg(quoted(folder));
        return false;
    }
    return Write(path, data, why);
}

std::optional<QByteArray> Folder::Load(const QString& name) const {
    if (!Exists()) return QByteArray();
    Reading r = m_files->Read(PathOf(name));
    if (!r.error.isEmpty()) return std::nullopt;
    return std::move(r.bytes);
}

bool Folder::Save(const QString& name, const QByteArray& data, QString* why) const {
    if (!m_files) {
        if (why) *why = QStringLiteral("No folder is kept for %1.").arg(quoted(name));
        return false;
    }
    return m_files->WriteIn(m_path, name, data, why);
}

void Folder::NotWhole(const QString& name, const QByteArray& bytes, const QString& reason, const QString& what) const {
    if (Exists()) m_files->NotWhole(PathOf(name), bytes, reason, what);
}

QString Folder::Untold(const QString& name) const { return Exists() ? m_files->Untold(PathOf(name)) : QString(); }

bool Folder::IsHeld(const QString& name) const { return Exists() && m_files->IsHeld(PathOf(name)); }

Register& Run() { return Core::Current().Files.Kept; }

QString ByteCount(qint64 n) { return n == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(n); }

void Log(const QString& file, const QString& done) {
    QString line = QStringLiteral("The file %1 %2").arg(quoted(file), done);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    qCWarning(lcKeptFiles).noquote() << line;
}

}  // namespace KeptFiles
