#include "files/LibraryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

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

Loaded Load(Library_Class& library, QByteArrayView data) {
    Loaded result;
    const QByteArrayView section = DataFiles::SnapSectionView(data);
    if (section.size() < Library_Class::ItemSize) return result;
    result.programs = true;
    const qint64 added = library.AddRecords(section);
    if (added < 0) {
        result.full = true;
        return result;
    }
    result.added = added;
    // The names stand behind the section's close marker.
    const qsizetype end = (section.data() - data.data()) + section.size() + DataFiles::MarkerSize;
    readCategoryNames(library, end <= data.size() ? data.sliced(end) : QByteArrayView());
    return result;
}

Autosave LoadAutosave(Library_Class& library, const QString& folder) {
    Autosave result;
    const QString path = QDir(folder).filePath(AutosaveName);
    if (!QFileInfo::exists(path)) return result;
    QString error;
    bool marked = false;
    {
        const QByteArray data = Read(path, &error);
        if (data.isEmpty() && error.isEmpty()) return result;  // an empty file: nothing kept
        if (DataFiles::SnapSectionView(data).size() >= Library_Class::ItemSize) {
            // A program section lies between the pair of markers.
            marked = true;
            result.loaded = Load(library, data);
        } else if (error.isEmpty()) {
            // No program: the empty library's autosave, or no library at all.
            const qsizetype open = data.indexOf(DataFiles::LibrOpen);
            marked = open >= 0 && data.indexOf(DataFiles::LibrClose, open + DataFiles::MarkerSize) >= 0;
        }
    }
    if (!error.isEmpty() || !marked) {
        result = Autosave();
        const QString bad = QDir(folder).filePath(SetAsideName);
        QFile::remove(bad);
        const bool kept = QFile::rename(path, bad);
        const QString why = error.isEmpty() ? QStringLiteral("It is not a library.") : WholeFiles::Sentence(error);
        result.status = Autosave::SetAside;
        result.message = QStringLiteral("The library saved at the last quit (\"%1\") could not be read. %2 ").arg(AutosaveName, why) +
                         (kept ? QStringLiteral("It was kept as \"%1\"; the library starts empty.").arg(SetAsideName)
                               : QStringLiteral("The library starts empty."));
        return result;
    }
    result.status = Autosave::Read;
    if (result.loaded.full) result.message = FullText;
    return result;
}

bool SaveAutosave(const Library_Class& library, const QString& folder, QString* error) {
    if (!QDir().mkpath(folder)) {
        if (error) *error = QStringLiteral("The folder \"%1\" can't be made.").arg(folder);
        return false;
    }
    return WholeFiles::WriteWith(
        QDir(folder).filePath(AutosaveName), [&](QIODevice& out) { return writeImage(library, out); }, error);
}

QByteArray Read(const QString& path, QString* error) { return WholeFiles::Read(path, error, MaxFileSize); }

Saved Save(const Library_Class& library, const QString& path, QString* error) {
    if (!library.hasData()) return Saved::Nothing;
    return WholeFiles::WriteWith(path, [&](QIODevice& out) { return writeImage(library, out); }, error) ? Saved::Written
                                                                                                      : Saved::Failed;
}

}  // namespace LibraryFile
