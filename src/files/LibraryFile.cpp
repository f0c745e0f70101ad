#include "files/LibraryFile.h"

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
#include "model/Library_Class.h"

namespace LibraryFile {

namespace {
// The longest category name read from a file (the longest the user can give).
constexpr int NameCap = 20;

// The names of categories 0-25 from the bytes behind the close marker.
void readCategoryNames(Library_Class& library, QByteArrayView names) {
    for (int n = 0; n < Library_Class::ListedCategories; ++n) {
        QByteArray name = NameIn(names, n).left(NameCap);
        for (char& ch : name)
            if (quint8(ch) < 32) ch = ' ';
        library.SetCatLabel(n, name.isEmpty() ? NewLibrary_Module::Default_Category(n) : QString::fromLatin1(name));
    }
}

// The file image in order, handed to put in parts (each image one part);
// false as soon as put answers false.
template <class Put>
bool putImage(const Library_Class& library, Put&& put) {
    if (!put(QByteArrayView(DataFiles::LibrOpen))) return false;
    for (int c = 0; c < Library_Class::Categories; ++c)
        for (qint64 i = 0, n = library.getCatSize(c); i < n; ++i)
            if (!put(library.Item(c, i)->Bytes())) return false;
    return put(QByteArrayView(DataFiles::LibrClose)) && put(QByteArrayView(library.cat_getCategories()));
}

// Writes the file image in parts of about 64 KB: no image of the whole
// library (up to 100 MB) is made first.
bool writeImage(const Library_Class& library, QIODevice& out) {
    constexpr qsizetype PartSize = 64 * 1024;
    QByteArray part;
    part.reserve(PartSize + Library_Class::ItemSize);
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

QByteArray Collect(const Library_Class& library) {
    QByteArray out;
    out.reserve(qsizetype(2 * DataFiles::MarkerSize + library.Total() * Library_Class::ItemSize + 31 * 40));
    putImage(library, [&](QByteArrayView bytes) {
        out += bytes;
        return true;
    });
    return out;
}

QByteArray NameIn(QByteArrayView names, int n) {
    const QByteArray head = Library_Class::Header(n);
    const QByteArray next = Library_Class::Header(n + 1);
    const qsizetype b = names.indexOf(head);
    if (b < 0) return {};
    const qsizetype c = names.indexOf(next, b + head.size());
    if (c < 0) return {};
    return names.sliced(b + head.size(), c - b - head.size()).toByteArray();
}

namespace {
// The programs of a file image, all or none (fitting false), or as many as
// the library has room for, first first (the rest counted in *leftOut).
Loaded loadImage(Library_Class& library, QByteArrayView data, bool fitting, qint64* leftOut = nullptr) {
    Loaded result;
    QByteArrayView section = DataFiles::SnapSectionView(data);
    if (section.size() < Library_Class::ItemSize) return result;
    result.programs = true;
    if (fitting) {
        const qint64 records = section.size() / Library_Class::ItemSize;
        const qint64 taken = std::clamp<qint64>(library.Room(), 0, records);
        if (leftOut) *leftOut = records - taken;
        if (taken == 0) {
            result.full = true;
            return result;
        }
        section = section.first(taken * Library_Class::ItemSize);
    }
    const qint64 added = library.AddRecords(section);
    if (added < 0) {
        result.full = true;
        return result;
    }
    result.added = added;
    // The names stand behind the section's close marker (of the whole section).
    const QByteArrayView whole = DataFiles::SnapSectionView(data);
    const qsizetype end = (whole.data() - data.data()) + whole.size() + DataFiles::MarkerSize;
    readCategoryNames(library, end <= data.size() ? data.sliced(end) : QByteArrayView());
    return result;
}
}  // namespace

Loaded Load(Library_Class& library, QByteArrayView data) { return loadImage(library, data, false); }

namespace {
// A number as the user reads it: 100,010.
QString counted(qint64 n) { return QLocale(QLocale::English).toString(n); }

// The autosave's programs that fit into the library, when it holds more
// than the library takes: the reason and what was loaded, for the user.
void loadFitting(Library_Class& library, const QByteArray& data, Autosave& result, QString& reason, QString& what) {
    const qint64 capacity = library.Room() + library.Total();
    result.loaded = loadImage(library, data, true, &result.leftOut);
    reason = QStringLiteral("It holds %1 programs; the library takes %2.")
                 .arg(counted(result.loaded.added + result.leftOut), counted(capacity));
    what = QStringLiteral("The first %1 were loaded; %2 were left out.")
               .arg(counted(result.loaded.added), counted(result.leftOut));
}
}  // namespace

Autosave LoadAutosave(Library_Class& library, const QString& folder) {
    Autosave result;
    const QString path = QDir(folder).filePath(AutosaveName);
    // Over the cap of a library file: an autosave of too many programs is
    // read, so that the programs that fit are loaded and the file kept.
    QString error;
    const QByteArray data = WholeFiles::Read(path, &error, DataFiles::MaxLibraryFileSize);
    QByteArray notWhole;  // the bytes of a file read but not taken whole
    QString reason, what;
    if (DataFiles::SnapSectionView(data).size() >= Library_Class::ItemSize) {
        // A program section lies between the pair of markers.
        result.loaded = Load(library, data);
        if (result.loaded.full) {
            notWhole = data;
            loadFitting(library, notWhole, result, reason, what);
        }
    } else if (!data.isEmpty()) {
        // No program: the empty library's autosave, or no library at all.
        const qsizetype open = data.indexOf(DataFiles::LibrOpen);
        if (open < 0 || data.indexOf(DataFiles::LibrClose, open + DataFiles::MarkerSize) < 0) {
            notWhole = data;
            reason = QStringLiteral("It is not a library.");
            what = QStringLiteral("The library starts empty.");
        }
    }
    if (!error.isEmpty()) {
        // Nothing was added: the library starts empty.
        result = Autosave();
        result.status = Autosave::Held;
        KeptFiles::Unreadable(path, error, QStringLiteral("The library starts empty."));
    } else if (!notWhole.isEmpty()) {
        result.status = Autosave::SetAside;
        KeptFiles::NotWhole(path, notWhole, reason, what);
    } else {
        result.status = data.isEmpty() ? Autosave::Missing : Autosave::Read;
        KeptFiles::ReadWhole(path);
    }
    result.message = KeptFiles::Untold(path);
    // From here on every change of the programs and names marks the file
    // (the category shown is not in it).
    const auto changed = [path] { KeptFiles::Changed(path); };
    QObject::connect(&library, &Library_Class::categoryChanged, &library, changed);
    QObject::connect(&library, &Library_Class::itemChanged, &library, changed);
    QObject::connect(&library, &Library_Class::namesChanged, &library, changed);
    return result;
}

bool SaveAutosave(const Library_Class& library, const QString& folder, QString* error) {
    if (!KeptFiles::MayWrite(QDir(folder).filePath(AutosaveName), error)) return false;
    if (!QDir().mkpath(folder)) {
        if (error) *error = QStringLiteral("The folder \"%1\" can't be made.").arg(folder);
        return false;
    }
    return KeptFiles::WriteChanged(
        QDir(folder).filePath(AutosaveName), [&](QIODevice& out) { return writeImage(library, out); }, error);
}

QByteArray Read(const QString& path, QString* error) { return WholeFiles::Read(path, error, MaxFileSize); }

Saved Save(const Library_Class& library, const QString& path, QString* error) {
    if (!library.hasData()) return Saved::Nothing;
    return WholeFiles::WriteWith(path, [&](QIODevice& out) { return writeImage(library, out); }, error) ? Saved::Written
                                                                                                      : Saved::Failed;
}

}  // namespace LibraryFile
