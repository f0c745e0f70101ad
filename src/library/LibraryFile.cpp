#include "library/LibraryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <algorithm>
#include <cstring>

#include "core/KeptFiles.h"
#include "core/WholeFiles.h"
#include "files/DataFiles.h"
#include "model/CategoryNames.h"
#include "library/ProgramLibrary.h"

namespace LibraryFile {

namespace {
// The longest category name read from a file (the longest the user can give).
constexpr int NameCap = 20;

// The names of categories 0-25 from the bytes behind the close marker; with
// keepRenamed a category whose name is no longer the default keeps it.
void readCategoryNames(ProgramLibrary& library, QByteArrayView names, bool keepRenamed = false) {
    for (int n = 0; n < ProgramLibrary::ListedCategories; ++n) {
        if (keepRenamed && library.CatLabel(n) != NewLibrary_Module::Default_Category(n)) continue;
        QByteArray name = NameIn(names, n).left(NameCap);
        for (char& ch : name)
            if (quint8(ch) < 32) ch = ' ';
        library.SetCatLabel(n, name.isEmpty() ? NewLibrary_Module::Default_Category(n) : QString::fromLatin1(name));
    }
}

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

namespace {
// The names stand behind the program section's close marker.
QByteArrayView namesOf(QByteArrayView data) {
    const QByteArrayView whole = DataFiles::SnapSectionView(data);
    const qsizetype end = (whole.data() - data.data()) + whole.size() + DataFiles::MarkerSize;
    return end <= data.size() ? data.sliced(end) : QByteArrayView();
}
}  // namespace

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
    readCategoryNames(library, namesOf(data));
    return result;
}

namespace {
// A number as the user reads it: 100,010.
QString counted(qint64 n) { return QLocale(QLocale::English).toString(n); }
}  // namespace

AutosaveBytes ReadAutosave(const QString& folder) {
    AutosaveBytes read;
    read.path = QDir(folder).filePath(AutosaveName);
    // Over the cap of a library file: an autosave of too many programs is
    // read, so that the programs that fit are loaded and the file kept.
    read.bytes = WholeFiles::Read(read.path, &read.error, DataFiles::MaxLibraryFileSize);
    if (!read.error.isEmpty()) read.bytes.clear();
    return read;
}

namespace {
// True while the library holds nothing the user made: no program, every
// category's name the default.
bool untouched(const ProgramLibrary& library) {
    if (library.Total() > 0) return false;
    for (int n = 0; n < ProgramLibrary::Categories; ++n)
        if (library.CatLabel(n) != NewLibrary_Module::Default_Category(n)) return false;
    return true;
}
}  // namespace

AutosaveLoad::AutosaveLoad(KeptFiles::Register& files, ProgramLibrary& library, AutosaveBytes read)
    : m_files(&files), m_library(&library), m_read(std::move(read)), m_watch(std::make_shared<Watch>()) {
    const QByteArrayView section = DataFiles::SnapSectionView(m_read.bytes);
    // A section shorter than one program holds none.
    if (section.size() >= ProgramLibrary::ItemSize)
        m_section = section.first(section.size() / ProgramLibrary::ItemSize * ProgramLibrary::ItemSize);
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

bool AutosaveLoad::add(qint64 records) {
    m_watch->loading = true;
    const qint64 added = m_library->AddRecords(
        m_section.sliced(m_done * ProgramLibrary::ItemSize, records * ProgramLibrary::ItemSize));
    m_watch->loading = false;
    if (added > 0) m_done += added;
    return added > 0;
}

bool AutosaveLoad::Next(qint64 records) {
    const qint64 all = m_section.size() / ProgramLibrary::ItemSize;
    const qint64 rest = all - m_done - m_leftOut;
    if (rest <= 0) return true;
    const qint64 take = std::min({rest, std::max<qint64>(records, 1), m_library->Room()});
    if (take > 0) add(take);
    if (take == rest) return true;
    if (m_library->Room() > 0) return false;
    // The library is full: the rest is left out.
    m_capacity = m_library->Total();
    m_leftOut = all - m_done;
    return true;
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
    result.loaded.programs = !m_section.isEmpty();
    result.loaded.added = m_done;
    result.loaded.full = m_leftOut > 0 && m_done == 0;
    result.leftOut = m_leftOut;
    if (result.loaded.programs && m_done > 0) {
        m_watch->loading = true;
        readCategoryNames(*m_library, namesOf(m_read.bytes), true);
        m_watch->loading = false;
    }
    const QByteArray& bytes = m_read.bytes;
    const qsizetype open = bytes.indexOf(DataFiles::LibrOpen);
    if (m_leftOut > 0) {
        result.status = Autosave::SetAside;
        m_files->NotWhole(path, bytes,
                            QStringLiteral("It holds %1 programs; the library takes %2.")
                                .arg(counted(m_done + m_leftOut), counted(m_capacity)),
                            QStringLiteral("The first %1 were loaded; %2 were left out.")
                                .arg(counted(m_done), counted(m_leftOut)));
    } else if (!bytes.isEmpty() && !result.loaded.programs &&
               (open < 0 || bytes.indexOf(DataFiles::LibrClose, open + DataFiles::MarkerSize) < 0)) {
        // No program, and no library at all.
        result.status = Autosave::SetAside;
        m_files->NotWhole(path, bytes, QStringLiteral("It is not a library."),
                            QStringLiteral("The library starts empty."));
    } else {
        result.status = bytes.isEmpty() ? Autosave::Missing : Autosave::Read;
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

namespace {
constexpr qint64 M = DataFiles::MarkerSize;
constexpr qint64 R = ProgramLibrary::ItemSize;
// Files are read 64 records (64 KB) at a time.
constexpr qint64 PartSize = 64 * R;
// The most bytes behind the close marker read in parts.
constexpr qint64 NamesCap = 64 * 1024;

bool isMarker(const char* at, const char* marker) { return std::memcmp(at, marker, M) == 0; }

// Where the program section of a file ends and how its records file, from a
// first reading of it; end < 0 for a file that is not laid out so.
struct Layout {
    qint64 end = -1;  // where the close marker ending the section stands
    ProgramLibrary::Counts counts{};
};

// The counts of the records ahead of the close marker the section rule
// finds (DataFiles::SnapSectionView): a file of whole records between the
// markers is cut at its end, any other at the first close marker on a
// record boundary.
Layout layoutOf(WholeFiles::PartReader& file, QByteArray& part) {
    const qint64 n = file.Size();
    char mark[M];
    if (n < 2 * M + R || file.ReadAt(0, mark, M) != M || !isMarker(mark, DataFiles::LibrOpen)) return {};
    const bool snapshot =
        (n - 2 * M) % R == 0 && file.ReadAt(n - M, mark, M) == M && isMarker(mark, DataFiles::LibrClose);
    Layout layout;
    const qint64 last = snapshot ? n - M : n;
    for (qint64 from = M; from < last; from += PartSize) {
        const qint64 want = std::min(PartSize, last - from);
        const qint64 got = file.ReadAt(from, part.data(), want);
        if (got < 0) return {};
        for (qint64 j = 0; j + M <= got; j += R) {
            if (!snapshot && isMarker(part.constData() + j, DataFiles::LibrClose)) {
                layout.end = from + j;
                return layout;
            }
            if (j + R <= got) ++layout.counts[size_t(ProgramLibrary::RecordCategory(part.constData() + j))];
        }
        if (got < want) return {};
    }
    if (snapshot) layout.end = n - M;
    return layout;
}

InParts failed(const QString& why) {
    InParts result;
    result.result = InParts::Failed;
    result.message = why;
    return result;
}
}  // namespace

InParts LoadInParts(ProgramLibrary& library, WholeFiles::PartReader& file) {
    QByteArray part(PartSize, Qt::Uninitialized);
    const Layout layout = layoutOf(file, part);
    const qint64 n = file.Size();
    if (layout.end < M + R || n - layout.end - M > NamesCap) return {};
    InParts result;
    ProgramLibrary::Intake intake(library, layout.counts);
    if (!intake.Room()) {
        result.result = InParts::Full;
        return result;
    }
    const QString changed = QStringLiteral("The file changed while it was read. No program was added.");
    for (qint64 from = M; from < layout.end; from += PartSize) {
        const qint64 want = std::min(PartSize, layout.end - from);
        const qint64 got = file.ReadAt(from, part.data(), want);
        if (got < 0) return failed(WholeFiles::Sentence(file.Error()));
        if (got != want || !intake.Put(QByteArrayView(part.constData(), got))) return failed(changed);
    }
    // The close marker and the names behind it, and nothing more.
    QByteArray tail(n - layout.end + 1, Qt::Uninitialized);
    const qint64 got = file.ReadAt(layout.end, tail.data(), tail.size());
    if (got < 0) return failed(WholeFiles::Sentence(file.Error()));
    if (got != n - layout.end || !isMarker(tail.constData(), DataFiles::LibrClose) || !file.Unchanged())
        return failed(changed);
    result.added = intake.Commit();
    if (result.added < 0) return failed(changed);
    result.result = InParts::Added;
    readCategoryNames(library, QByteArrayView(tail).sliced(M, got - M));
    return result;
}

Saved Save(const ProgramLibrary& library, const QString& path, QString* error) {
    if (!library.hasData()) return Saved::Nothing;
    return WholeFiles::WriteWith(path, [&](QIODevice& out) { return writeImage(library, out); }, error) ? Saved::Written
                                                                                                      : Saved::Failed;
}

}  // namespace LibraryFile
