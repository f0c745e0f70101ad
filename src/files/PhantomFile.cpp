/*
 * Turns a set of phantom banks into one file image and back: bank images end to end, an end
 * marker, then one name per line. At start-up the bytes pass from Read through Parse into the
 * banks, and saving runs Format and writes the result whole. Single banks are converted apart from
 * that, as a raw image or a run of program dumps. Nothing is kept here between calls; refused data
 * comes back as nullopt or an empty array.
 */
#include "files/PhantomFile.h"

#include <QFileInfo>
#include <cstring>

#include "core/App_Module.h"
#include "core/R12Sysex.h"
#include "core/WholeFiles.h"

namespace PhantomFile {

namespace {
constexpr qsizetype B = PhantomBanks::BankBytes;
// Must equal the length of EndMarker: the boundary comparison slices this many bytes, and the
// names are read from just behind them.
constexpr qsizetype MarkerSize = 10;
// The largest file worth reading: every bank and a generous name list.
constexpr qint64 MaxFileSize = qint64(PhantomBanks::MaxBanks) * B + 16 * 1024 * 1024;

// Where the bank part ends: the marker at a bank boundary, else the first.
qsizetype markerAt(const QByteArray& data) {
    // Boundaries are tried first because program bytes inside a bank could happen to spell the
    // marker.
    for (qsizetype at = B; at + MarkerSize <= data.size(); at += B)
        if (QByteArrayView(data).sliced(at, MarkerSize) == EndMarker) return at;
    // Gives -1 without a marker, which Parse refuses along with any position below B.
    return data.indexOf(EndMarker);
}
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
    out.append(EndMarker);
    for (int b = 0; b < banks.Count(); ++b) {
        QByteArray name = banks.Name(b);
        // A line break inside a name would end it early on reading and shift every later name by
        // one bank.
        name.replace('\r', ' ').replace('\n', ' ');
        out.append(name);
        out.append("\r\n");
    }
    return out;
}

std::optional<PhantomCollection> Parse(const QByteArray& data, bool* cut) {
    if (cut) *cut = false;
    if (data.size() < B) return std::nullopt;
    const qsizetype marker = markerAt(data);
    if (marker < B) return std::nullopt;
    PhantomCollection c;
    // Rounds down, so an incomplete bank before the marker is dropped: a marker at 2 * B + 500
    // gives two banks.
    int banks = int(marker / B);
    if (banks > PhantomBanks::MaxBanks) {
        banks = PhantomBanks::MaxBanks;
        if (cut) *cut = true;
    }
    c.banks = banks;
    // The names: every CR ends one; a LF right after it belongs to it.
    const QByteArrayView names = QByteArrayView(data).sliced(marker + MarkerSize);
    qsizetype start = 0;
    // Text after the last CR is not taken, so there can be fewer names than banks. With "A\r\nB\r"
    // the CR at 1 yields "A", the LF is skipped, and the CR at 4 yields "B".
    for (qsizetype i = 0; i < names.size() && c.names.size() < banks; ++i) {
        if (names[i] != '\r') continue;
        QByteArray name = names.sliced(start, i - start).toByteArray();
        name.replace('\n', ' ');
        if (name.isEmpty()) name = "BANK " + QByteArray::number(c.names.size() + 1);
        c.names.append(name);
        start = i + 1;
        if (start < names.size() && names[start] == '\n') {
            ++start;
            ++i;
        }
    }
    // Shared, not copied: the banks are taken from where they lie.
    c.data = data;
    return c;
}

std::optional<QByteArray> ImportBank(QByteArrayView data) {
    if (data.size() == B) return data.toByteArray();
    if (data.size() != DumpBankSize) return std::nullopt;
    QByteArray image(B, '\0');
    // Position decides the slot: dump i fills the 1024 bytes from i * 1024. One dump that fails to
    // unpack refuses the whole bank.
    for (int i = 0; i < PhantomBanks::Slots; ++i)
        if (!R12Sysex::UnpackDumpInto(data.sliced(i * DumpSize, DumpSize), image.data() + qsizetype(i) * 1024))
            return std::nullopt;
    return image;
}

QByteArray ExportBank(const PhantomBanks& banks, int bank) {
    // The bank number goes into every dump built below, and a partly filled view is refused
    // because a bank file needs all its slots.
    if (!R12Sysex::ValidBank(bank) || banks.ShownCount() != PhantomBanks::Slots) return {};
    QByteArray out;
    out.reserve(DumpBankSize);
    for (int s = 0; s < PhantomBanks::Slots; ++s) {
        const QOR_PROGRAM& p = banks.Shown(s);
        if (!p.OK()) return {};
        out.append(R12Sysex::BuildProgramDump(p.Data(), bank, s));
    }
    return out.size() == DumpBankSize ? out : QByteArray();
}

QString Path() { return App_Module::FOLDER_PREFERENCE() + FileName; }

// Leaves at least one bank in every case and returns the text to show the user, empty when there
// is nothing to tell.
QString LoadAtStart(PhantomBanks& banks, const QString& path) {
    QString error;
    QByteArray data = Read(path, &error);
    const QString name = QFileInfo(path).fileName();
    if (data.isEmpty()) {
        banks.RemoveAll();
        banks.AddInitializedBank();
        // A missing or empty file: the first start.
        if (error.isEmpty()) return {};
        return QStringLiteral("The phantom banks file \"%1\" could not be read: %2 The phantom banks start with one "
                              "bank of initial programs.")
            .arg(name, WholeFiles::Sentence(error));
    }
    bool cut = false;
    if (std::optional<PhantomCollection> c = Parse(data, &cut)) {
        // Parse shares these bytes with the collection; letting go here leaves the collection's
        // reference as the only one in this function.
        data.clear();
        banks.Replace(*c);
        return cut ? TooManyBanksMessage : QString();
    }
    // Kept before anything can overwrite it.
    QString why;
    const bool kept = WholeFiles::Write(path + DamagedSuffix, data, &why);
    banks.RemoveAll();
    banks.AddInitializedBank();
    if (!kept)
        return QStringLiteral("The phantom banks file \"%1\" is damaged and could not be kept (%2). The phantom banks "
                              "start with one bank of initial programs.")
            .arg(name, why);
    return QStringLiteral("The phantom banks file \"%1\" is damaged; it was kept as \"%2\". The phantom banks start "
                          "with one bank of initial programs.")
        .arg(name, name + DamagedSuffix);
}

bool Save(const PhantomBanks& banks, const QString& path, QString* why) {
    if (why) why->clear();
    const QByteArray data = Format(banks);
    // Without banks nothing is written, so a file already there stays as it is, and this counts as
    // success.
    if (data.isEmpty()) return true;
    return WholeFiles::Write(path, data, why);
}

}  // namespace PhantomFile
