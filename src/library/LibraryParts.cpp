// Library files read a part at a time: the library's "Load" (LoadInParts)
// and the autosave read after the first frame (ReadAutosave). Neither makes
// an image of the whole file: a first reading counts the records of each
// category, so that each list is sized once, a second one files them.
#include "library/LibraryFile.h"

#include <QDir>
#include <algorithm>
#include <cstring>

#include "core/WholeFiles.h"
#include "files/DataFiles.h"

namespace LibraryFile {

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
    qint64 Records() const {
        qint64 n = 0;
        for (qint64 count : counts) n += count;
        return n;
    }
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

// Taken in parts: laid out so, with a program at least and a names section
// within its cap.
bool takenInParts(const Layout& layout, qint64 size) { return layout.end >= M + R && size - layout.end - M <= NamesCap; }

enum class Second { Read, Failed, Changed };

// The second reading: the section's records handed to put a part at a time
// (false from put: the file changed), then the close marker and the names
// behind it, and nothing more, into names.
template <class Put>
Second readSection(WholeFiles::PartReader& file, const Layout& layout, QByteArray& part, QByteArray& names, Put&& put) {
    for (qint64 from = M; from < layout.end; from += PartSize) {
        const qint64 want = std::min(PartSize, layout.end - from);
        const qint64 got = file.ReadAt(from, part.data(), want);
        if (got < 0) return Second::Failed;
        if (got != want || !put(QByteArrayView(part.constData(), got))) return Second::Changed;
    }
    const qint64 n = file.Size();
    QByteArray tail(n - layout.end + 1, Qt::Uninitialized);
    const qint64 got = file.ReadAt(layout.end, tail.data(), tail.size());
    if (got < 0) return Second::Failed;
    if (got != n - layout.end || !isMarker(tail.constData(), DataFiles::LibrClose) || !file.Unchanged())
        return Second::Changed;
    names = tail.sliced(M, got - M);
    return Second::Read;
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
    if (!takenInParts(layout, file.Size())) return {};
    InParts result;
    ProgramLibrary::Intake intake(library, layout.counts);
    if (!intake.Room()) {
        result.result = InParts::Full;
        return result;
    }
    const QString changed = QStringLiteral("The file changed while it was read. No program was added.");
    QByteArray names;
    switch (readSection(file, layout, part, names, [&](QByteArrayView records) { return intake.Put(records); })) {
    case Second::Failed: return failed(WholeFiles::Sentence(file.Error()));
    case Second::Changed: return failed(changed);
    case Second::Read: break;
    }
    result.added = intake.Commit();
    if (result.added < 0) return failed(changed);
    result.result = InParts::Added;
    ReadNames(library, names);
    return result;
}

namespace {
// The autosave filed in parts, when it is laid out so and holds no more
// programs than a library takes; false for any other file, or one that could
// not be read through or changed meanwhile.
bool fileInParts(WholeFiles::PartReader& file, AutosaveRead& read) {
    QByteArray part(PartSize, Qt::Uninitialized);
    const Layout layout = layoutOf(file, part);
    const qint64 records = layout.Records();
    if (!takenInParts(layout, file.Size()) || records > ProgramLibrary::MaxPrograms) return false;
    ProgramLibrary::Filed filed(layout.counts);
    const auto put = [&](QByteArrayView part) {
        filed.Put(part);
        return filed.Rest() <= records;
    };
    if (readSection(file, layout, part, read.names, put) != Second::Read || filed.Rest() != records) return false;
    read.library = read.programs = true;
    read.records = records;
    read.filed = std::move(filed);
    return true;
}

// The autosave read whole: the whole images of its section, as Load finds
// them, the first MaxPrograms filed.
void fileWhole(AutosaveRead& read) {
    const QByteArrayView data(read.bytes);
    const QByteArrayView section = DataFiles::SnapSectionView(data);
    read.records = section.size() / R;
    read.programs = read.records > 0;
    const QByteArrayView records = section.first(std::min(read.records, ProgramLibrary::MaxPrograms) * R);
    ProgramLibrary::Counts counts{};
    for (qint64 at = 0; at < records.size(); at += R)
        ++counts[size_t(ProgramLibrary::RecordCategory(records.data() + at))];
    read.filed = ProgramLibrary::Filed(counts);
    read.filed.Put(records);
    if (read.programs) read.names = NamesOf(data).toByteArray();
    const qsizetype open = data.indexOf(QByteArrayView(DataFiles::LibrOpen));
    read.library = open >= 0 && data.indexOf(QByteArrayView(DataFiles::LibrClose), open + M) >= 0;
}
}  // namespace

AutosaveRead ReadAutosave(const QString& folder) {
    AutosaveRead read;
    read.path = QDir(folder).filePath(AutosaveName);
    {
        // Over the cap of a library file: an autosave of too many programs
        // is read, so that the programs that fit are loaded and the file kept.
        WholeFiles::PartReader file(read.path, DataFiles::MaxLibraryFileSize);
        read.size = file.Size();
        read.error = file.Error();
        if (read.size == 0 || fileInParts(file, read)) return read;
    }
    const QString path = read.path;
    read = AutosaveRead();
    read.path = path;
    read.bytes = WholeFiles::Read(read.path, &read.error, DataFiles::MaxLibraryFileSize);
    read.size = read.bytes.size();
    if (read.error.isEmpty()) fileWhole(read);
    else read.bytes.clear();
    return read;
}

}  // namespace LibraryFile
