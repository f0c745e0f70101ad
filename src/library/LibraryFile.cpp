#include "library/LibraryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <algorithm>

#include "core/KeptFiles.h"
#include "core/WholeFiles.h"
#include "files/DataFiles.h"
#include "model/CategoryNames.h"

namespace LibraryFile {

namespace {
// The longest category name read from a file (the longest the user can give).
constexpr int NameCap = 20;
}  // namespace

void ReadNames(ProgramLibrary& library, QByteArrayView names, bool keepRenamed) {
    for (int n = 0; n < ProgramLibrary::ListedCategories; ++n) {
        if (keepRenamed && library.CatLabel(n) != CategoryNames::Default_Category(n)) continue;
        QByteArray name = NameIn(names, n).left(NameCap);
        for (char& ch : name)
            if (quint8(ch) < 32) ch = ' ';
        library.SetCatLabel(n, name.isEmpty() ? CategoryNames::Default_Category(n) : QString::fromLatin1(name));
    }
}

namespace {

// The file image in order, handed to put in parts (each image one part);
// false as soon as put answers false.
template <class Put>
bool putImage(const ProgramLibrary& library, Put&& put) {
    if (!put(QByteArrayView(DataFiles::LibrOpen))) return false;
    for (int c = 0; c < ProgramLibrary::Categories; ++c)
        for (qint64 i = 0, n = library.getCatSize(c); i < n; ++i)
            if (!put(library.Item(c, i)->Bytes())) return false;
    return put(QByteArrayView(DataFiles::LibrClose)) && put(QByteArrayView(library.cat_getCategories()));
}

// Writes the file image in parts of about 64 KB: no image of the whole
// library (up to 100 MB) is made first.
bool writeImage(const ProgramLibrary& library, QIODevice& out) {
    constexpr qsizetype PartSize = 64 * 1024;
    QByteArray part;
    part.reserve(PartSize + ProgramLibrary::ItemSize);
    const auto flush = [&] {
        const bool written = out.write(part) == part.size();
        part.truncate(0);
        return written;
    };
    return putImage(library, [&](QByteArrayView bytes) {
        part += bytes;
        return part.size() < PartSize || flush();
    }) && flush();
}
}  // namespace

QByteArray Collect(const ProgramLibrary& library) {
    QByteArray out;
    out.reserve(qsizetype(2 * DataFiles::MarkerSize + library.Total() * ProgramLibrary::ItemSize + 31 * 40));
    putImage(library, [&](QByteArrayView bytes) {
        out += bytes;
        return true;
    });
    return out;
}

QByteArray NameIn(QByteArrayView names, int n) {
    const QByteArray head = ProgramLibrary::Header(n);
    const QByteArray next = ProgramLibrary::Header(n + 1);
    const qsizetype b = names.indexOf(head);
    if (b < 0) return {};
    const qsizetype c = names.indexOf(next, b + head.size());
    if (c < 0) return {};
    return names.sliced(b + head.size(), c - b - head.size()).toByteArray();
}

QByteArrayView NamesOf(QByteArrayView data) {
    const QByteArrayView whole = DataFiles::SnapSectionView(data);
    if (whole.isNull()) return {};
    const qsizetype end = (whole.data() - data.data()) + whole.size() + DataFiles::MarkerSize;
    return end <= data.size() ? data.sliced(end) : QByteArrayView();
}

Loaded Load(ProgramLibrary& library, QByteArrayView data) {
    // The programs of a file image, all or none.
    Loaded result;
    const QByteArrayView section = DataFiles::SnapSectionView(data);
    if (section.size() < ProgramLibrary::ItemSize) return result;
    result.programs = true;
    const qint64 added = library.AddRecords(section);
    if (added < 0) {
        result.full = true;
        return result;
    }
    result.added = added;
    ReadNames(library, NamesOf(data));
    return result;
}

namespace {
// A number as the user reads it: 100,010.
QString counted(qint64 n) { return QLocale(QLocale::English).toString(n); }

// True while the library holds nothing the user made: no program, every
// category's name the default.
bool untouched(const ProgramLibrary& library) {
    if (library.Total() > 0) return false;
    for (int n = 0; n < ProgramLibrary::Categories; ++n)
        if (library.CatLabel(n) != CategoryNames::Default_Category(n)) return false;
    return true;
}
}  // namespace

AutosaveLoad::AutosaveLoad(KeptFiles::Register& files, ProgramLibrary& library, AutosaveRead read)
    : m_files(&files), m_library(&library), m_read(std::move(read)), m_watch(std::make_shared<Watch>()) {
    // What the user made before the load is no part of the file.
    m_watch->others = !untouched(library);
    // From here on every change of the programs and names but the load's own
    // marks the file (the category shown is not in it).
    const auto changed = [files = m_files, path = m_read.path, watch = m_watch] {
        if (watch->loading) return;
        watch->others = true;
        files->Changed(path);
    };
    QObject::connect(&library, &ProgramLibrary::categoryChanged, &library, changed);
    QObject::connect(&library, &ProgramLibrary::itemChanged, &library, changed);
    QObject::connect(&library, &ProgramLibrary::namesChanged, &library, changed);
}

bool AutosaveLoad::Next(qint64 copies) {
    ProgramLibrary::Filed& filed = m_read.filed;
    if (!m_begun) {
        // The first that fit, in the file's order.
        m_begun = true;
        filed.KeepFirst(m_library->Room());
    }
    m_watch->loading = true;
    m_done += m_library->Take(filed, std::max<qint64>(copies, 1));
    m_watch->loading = false;
    return filed.Rest() == 0 || m_library->Room() == 0;
}

void AutosaveLoad::setAside(const QString& reason, const QString& what) {
    // A file read in parts is read again, whole; one that can't be read now
    // is held instead.
    QString error;
    const QByteArray bytes =
        m_read.bytes.isEmpty() ? WholeFiles::Read(m_read.path, &error, DataFiles::MaxLibraryFileSize) : m_read.bytes;
    if (error.isEmpty())
        m_files->NotWhole(m_read.path, bytes, reason, what);
    else
        m_files->Unreadable(m_read.path, error, what);
}

Autosave AutosaveLoad::Finish() {
    while (!Next(ProgramLibrary::MaxPrograms)) {
    }
    Autosave result;
    const QString& path = m_read.path;
    if (!m_read.error.isEmpty()) {
        // Nothing was added: the library starts empty.
        result.status = Autosave::Held;
        m_files->Unreadable(path, m_read.error, QStringLiteral("The library starts empty."));
        result.message = m_files->Untold(path);
        return result;
    }
    const qint64 leftOut = m_read.records - m_done;
    result.loaded.programs = m_read.programs;
    result.loaded.added = m_done;
    result.loaded.full = leftOut > 0 && m_done == 0;
    result.leftOut = leftOut;
    if (result.loaded.programs && m_done > 0) {
        m_watch->loading = true;
        ReadNames(*m_library, m_read.names, true);
        m_watch->loading = false;
    }
    if (leftOut > 0) {
        result.status = Autosave::SetAside;
        setAside(QStringLiteral("It holds %1 programs; the library takes %2.")
                     .arg(counted(m_read.records), counted(m_library->Total() + m_library->Room())),
                 QStringLiteral("The first %1 were loaded; %2 were left out.").arg(counted(m_done), counted(leftOut)));
    } else if (m_read.size > 0 && !result.loaded.programs && !m_read.library) {
        // No program, and no library at all.
        result.status = Autosave::SetAside;
        setAside(QStringLiteral("It is not a library."), QStringLiteral("The library starts empty."));
    } else {
        result.status = m_read.size == 0 ? Autosave::Missing : Autosave::Read;
        m_files->ReadWhole(path);
    }
    // The file holds what the library holds unless someone else changed it.
    if (m_watch->others) m_files->Changed(path);
    result.message = m_files->Untold(path);
    return result;
}

Autosave LoadAutosave(KeptFiles::Register& files, ProgramLibrary& library, const QString& folder) {
    AutosaveLoad load(files, library, ReadAutosave(folder));
    return load.Finish();
}

bool SaveAutosave(KeptFiles::Register& files, const ProgramLibrary& library, const QString& folder, QString* error) {
    if (!files.MayWrite(QDir(folder).filePath(AutosaveName), error)) return false;
    if (!QDir().mkpath(folder)) {
        if (error) *error = QStringLiteral("The folder \"%1\" can't be made.").arg(folder);
        return false;
    }
    return files.WriteChanged(
        QDir(folder).filePath(AutosaveName), [&](QIODevice& out) { return writeImage(library, out); }, error);
}

QByteArray Read(const QString& path, QString* error) { return WholeFiles::Read(path, error, MaxFileSize); }

Saved Save(const ProgramLibrary& library, const QString& path, QString* error) {
    if (!library.hasData()) return Saved::Nothing;
    return WholeFiles::WriteWith(path, [&](QIODevice& out) { return writeImage(library, out); }, error) ? Saved::Written
                                                                                                      : Saved::Failed;
}

}  // namespace LibraryFile
