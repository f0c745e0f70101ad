#include "phantom/PhantomFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "core/R12Sysex.h"
#include "core/KeptFiles.h"
#include "core/WholeFiles.h"

namespace PhantomFile {

namespace {
constexpr qsizetype B = PhantomBanks::BankBytes;
constexpr qsizetype MarkerSize = 10;

// Where the bank part ends: the marker at a bank boundary, else the first.
qsizetype markerAt(const QByteArray& data) {
    for (qsizetype at = B; at + MarkerSize <= data.size(); at += B)
        if (QByteArrayView(data).sliced(at, MarkerSize) == EndMarker) return at;
    return data.indexOf(EndMarker);
}

// The name part of a file: every CR ends one; a LF right after it belongs
// to it. At most `banks` names.
QList<QByteArray> namesOf(QByteArrayView names, int banks) {
    QList<QByteArray> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < names.size() && out.size() < banks; ++i) {
        if (names[i] != '\r') continue;
        QByteArray name = names.sliced(start, i - start).toByteArray();
        name.replace('\n', ' ');
        if (name.isEmpty()) name = "BANK " + QByteArray::number(out.size() + 1);
        out.append(name);
        start = i + 1;
        if (start < names.size() && names[start] == '\n') {
            ++start;
            ++i;
        }
    }
    return out;
}

QByteArray namePart(const PhantomBanks& banks) {
    QByteArray out = EndMarker;
    for (int b = 0; b < banks.Count(); ++b) {
        QByteArray name = banks.Name(b);
        name.replace('\r', ' ').replace('\n', ' ');
        out.append(name);
        out.append("\r\n");
    }
    return out;
}

// Every bank image, one at a time, then the marker and the names.
bool writeTo(const PhantomBanks& banks, QIODevice& out) {
    QByteArray buffer(B, Qt::Uninitialized);
    for (int b = 0; b < banks.Count(); ++b)
        if (!banks.CopyBank(b, buffer.data()) || out.write(buffer) != B) return false;
    const QByteArray names = namePart(banks);
    return out.write(names) == names.size();
}

// A file with its marker at a bank boundary, read into the store bank by
// bank (the file never whole in memory): true when it held more banks than
// the store takes (the first were read). None for any other file, or one
// that could not be read to its end: the store is then as it was, or is
// replaced anew by the caller.
std::optional<bool> loadInPlace(PhantomBanks& banks, const QString& path) {
    QFile f(path);
    const qint64 size = QFileInfo(path).size();
    if (size < B + MarkerSize || size > MaxFileSize || !f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    qint64 count = 0;
    QByteArray probe(MarkerSize, Qt::Uninitialized);
    for (qint64 at = B; at + MarkerSize <= size && count == 0; at += B)
        if (f.seek(at) && f.read(probe.data(), MarkerSize) == MarkerSize && probe == EndMarker) count = at / B;
    if (count == 0 || !f.seek(count * B + MarkerSize)) return std::nullopt;
    const QByteArray names = f.readAll();
    const int kept = int(std::min<qint64>(count, PhantomBanks::MaxBanks));
    bool whole = true;
    banks.ReplaceReading(
        [&](int bank, char* into) {
            if (bank >= kept) return false;
            whole = whole && f.seek(qint64(bank) * B) && f.read(into, B) == B;
            return whole;
        },
        [&](int n) { return namesOf(names, n); });
    if (!whole) return std::nullopt;
    return count > PhantomBanks::MaxBanks;
}

// What stands in for a file that could not be read or was no phantom bank
// file: one bank of initial programs.
void startAnew(PhantomBanks& banks) {
    banks.RemoveAll();
    banks.AddInitializedBank();
}

constexpr QLatin1StringView StartAnew{"The phantom banks start with one bank of initial programs."};
constexpr QLatin1StringView TooManyReason{"It holds more than 1001 banks."};
constexpr QLatin1StringView TooManyWhat{"Only the first 1001 were read."};
}  // namespace

QByteArray Read(const QString& path, QString* error) {
    // A file of up to 1001 banks may be larger than other files: a cap of its own.
    return WholeFiles::Read(path, error, MaxFileSize);
}

QByteArray Format(const PhantomBanks& banks) {
    if (banks.Count() == 0) return {};
    QByteArray out;
    out.reserve(banks.Count() * B + MarkerSize + banks.Count() * 24);
    banks.AppendImages(out);
    out.append(namePart(banks));
    return out;
}

std::optional<PhantomCollection> Parse(const QByteArray& data, bool* cut) {
    if (cut) *cut = false;
    if (data.size() < B) return std::nullopt;
    const qsizetype marker = markerAt(data);
    if (marker < B) return std::nullopt;
    PhantomCollection c;
    int banks = int(marker / B);
    if (banks > PhantomBanks::MaxBanks) {
        banks = PhantomBanks::MaxBanks;
        if (cut) *cut = true;
    }
    c.banks = banks;
    c.names = namesOf(QByteArrayView(data).sliced(marker + MarkerSize), banks);
    // Shared, not copied: the banks are taken from where they lie.
    c.data = data;
    return c;
}

std::optional<QByteArray> ImportBank(QByteArrayView data) {
    if (data.size() == B) return data.toByteArray();
    if (data.size() != DumpBankSize) return std::nullopt;
    QByteArray image(B, '\0');
    for (int i = 0; i < PhantomBanks::Slots; ++i)
        if (!R12Sysex::UnpackDumpInto(data.sliced(i * DumpSize, DumpSize), image.data() + qsizetype(i) * 1024))
            return std::nullopt;
    return image;
}

QByteArray ExportBank(const PhantomBanks& banks, int bank) {
    if (!R12Sysex::ValidBank(bank) || banks.ShownCount() != PhantomBanks::Slots) return {};
    QByteArray out;
    out.reserve(DumpBankSize);
    for (int s = 0; s < PhantomBanks::Slots; ++s) {
        const ProgramImage* p = banks.Shown(s);
        if (!p) return {};
        out.append(R12Sysex::BuildProgramDump(p->Bytes(), bank, s));
    }
    return out.size() == DumpBankSize ? out : QByteArray();
}

QString Path(const QString& folder) { return folder + FileName; }

namespace {
// What a file read whole holds, into the store.
QString loadRead(KeptFiles::Register& files, PhantomBanks& banks, const QString& path, const KeptFiles::Reading& read) {
    const auto told = [&files, &path] { return files.Untold(path); };
    if (read.bytes.isEmpty()) {
        // A missing or empty file: the first start.
        startAnew(banks);
        if (!read.error.isEmpty()) files.Unreadable(path, read.error, StartAnew);
        return told();
    }
    bool cut = false;
    if (std::optional<PhantomCollection> c = Parse(read.bytes, &cut)) {
        banks.Replace(*c);
        if (cut) files.NotWhole(path, read.bytes, TooManyReason, TooManyWhat);
        return told();
    }
    // Kept before anything can overwrite it.
    files.NotWhole(path, read.bytes, QStringLiteral("It is not a phantom banks file."), StartAnew);
    startAnew(banks);
    return told();
}

QString loadAtStart(KeptFiles::Register& files, PhantomBanks& banks, const QString& path) {
    const auto told = [&files, &path] { return files.Untold(path); };
    if (const std::optional<bool> cut = loadInPlace(banks, path)) {
        if (!*cut) {
            files.ReadWhole(path);
            return told();
        }
        // More banks than the store takes: the whole file is kept first.
        QString error;
        const QByteArray all = Read(path, &error);
        if (all.isEmpty())
            files.Unreadable(path, error.isEmpty() ? QStringLiteral("The file changed while it was read.") : error);
        else
            files.NotWhole(path, all, TooManyReason, TooManyWhat);
        return told();
    }
    return loadRead(files, banks, path, files.Read(path, MaxFileSize));
}

// From here on every change of the banks and their names marks the file
// (what the window shows and selects is not in it).
void markChanges(KeptFiles::Register& files, PhantomBanks& banks, const QString& path) {
    const auto changed = [&files, path] { files.Changed(path); };
    QObject::connect(&banks, &PhantomBanks::banksReset, &banks, changed);
    QObject::connect(&banks, &PhantomBanks::bankAdded, &banks, changed);
    QObject::connect(&banks, &PhantomBanks::bankRenamed, &banks, changed);
    QObject::connect(&banks, &PhantomBanks::rowChanged, &banks, changed);
}
}  // namespace

QString LoadAtStart(KeptFiles::Register& files, PhantomBanks& banks, const QString& path) {
    const QString told = loadAtStart(files, banks, path);
    markChanges(files, banks, path);
    return told;
}

QString LoadRead(KeptFiles::Register& files, PhantomBanks& banks, const QString& path, const KeptFiles::Reading& read) {
    // As the register's Read notes a file read whole (one that could not be read
    // is noted below).
    if (read.error.isEmpty()) files.ReadWhole(path);
    const QString told = loadRead(files, banks, path, read);
    markChanges(files, banks, path);
    return told;
}

bool Save(KeptFiles::Register& files, const PhantomBanks& banks, const QString& path, QString* why) {
    if (why) why->clear();
    if (banks.Count() == 0) return true;
    return files.WriteChanged(path, [&](QIODevice& out) { return writeTo(banks, out); }, why);
}

}  // namespace PhantomFile
