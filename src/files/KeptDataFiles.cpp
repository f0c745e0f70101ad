#include "files/KeptDataFiles.h"

#include "files/FilesState.h"
#include "model/ModelState.h"
#include "core/Seams.h"
#include "protocol/ProtocolService.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include "core/PreferencesFolder.h"
#include "core/KeptFiles.h"
#include "files/DataFiles.h"
#include "model/ModelAccess.h"
#include "protocol/FileServices.h"
#include "protocol/ProtocolSeams.h"
#include "model/InitProgram.h"
#include "model/R12Module.h"
#include "core/ResourceFiles.h"
#include "protocol/ProtocolFiles.h"
#include "protocol/ProgramSends.h"

namespace KeptDataFiles {

QString& FILEMANFileName() { return Files::Current().FileName; }
QString& FILEMANDialogTitle() { return Files::Current().DialogTitle; }
const QList<QByteArrayView>& SysexCol() { return Files::Current().SysexMessages; }
bool SysexIsDump(qsizetype k) {
    const QList<bool>& dumps = Files::Current().SysexDumps;
    return k >= 0 && k < dumps.size() && dumps[k];
}

namespace {

constexpr int UserFirstBank = R12Sysex::FirstUserBank;
constexpr int FactoryFirstBank = R12Sysex::FirstFactoryBank;

Files::State& files() { return Files::Current(); }

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The first bank of first .. first + 3 holding a program that is not a whole
// 1024-byte image, or -1.
int firstIncompleteBank(int first) {
    const ProgramStore& store = Model::Current().Store();
    for (int b = first; b < first + DataFiles::BankCount; ++b)
        if (!store.BankComplete(b)) return b;
    return -1;
}

QByteArray formatBanks(int first) {
    if (firstIncompleteBank(first) >= 0) return {};
    QByteArray out;
    out.reserve(DataFiles::BankSectionSize);
    const ProgramStore& store = Model::Current().Store();
    for (int b = first; b < first + DataFiles::BankCount; ++b)
        for (int p = 0; p < DataFiles::BankPrograms; ++p) out += store.Image(b, p)->Bytes();
    return out;
}

QByteArray playlistsFileForm() {
    QByteArray out;
    for (const Playlist& list : R12Module::PLAY_LIST) out += list.RenderMe();
    return out;
}

// Loads four banks from the bank section of the factory set "R12 All Banks
// Data.p_12". A resource that is missing or damaged leaves the slots it can't
// fill with the initial program, and the user is told once.
void loadFactorySet(int first) {
    const QByteArray set = R12_Factory_AllBanks();
    const QByteArrayView section = DataFiles::BankSectionView(set);
    bool whole = section.size() == DataFiles::BankSectionSize;
    for (int k = 0; k < DataFiles::BankCount; ++k) {
        const qsizetype from = std::min(qsizetype(k) * DataFiles::BankSize, section.size());
        whole = Load_Synth_Bank_Data(first + k, section.sliced(from, std::min<qsizetype>(DataFiles::BankSize, section.size() - from))) && whole;
    }
    if (!whole && !files().ToldFactorySet) {
        files().ToldFactorySet = true;
        FileServices::Tell(QStringLiteral("The factory banks are missing from the program's resources. "
                                          "The banks were filled with the initial program."));
    }
}

QString prefsPath(const QString& fileName) { return PreferencesFolder::Path() + fileName; }

// What was found of a data file, told to the user once.
void tellNote(const QString& path) {
    const QString note = KeptFiles::Run().Untold(path);
    if (!note.isEmpty()) FileServices::Tell(note);
}

bool saveDataFile(const QString& fileName, const QByteArray& image, int expectedSize, int firstBank,
                  const QString& banksWord, QString* why) {
    // Told in a box of its own, or handed to the caller.
    const auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        else
            FileServices::Tell(text);
        return false;
    };
    QString held;
    if (!KeptFiles::Run().MayWrite(prefsPath(fileName), &held))
        return fail(QStringLiteral("The %1 banks were not saved to %2. %3").arg(banksWord, quoted(fileName), held));
    // What a save that fails leaves: the file saved before, or none at all.
    const QString left = QFileInfo::exists(prefsPath(fileName))
                             ? QStringLiteral("The file %1 is unchanged.").arg(quoted(fileName))
                             : QStringLiteral("No file was written.");
    if (image.size() != expectedSize) {
        const int bank = firstIncompleteBank(firstBank);
        return fail(QStringLiteral("The %1 banks were not saved: %2 holds a program that is not complete. %3")
                        .arg(banksWord, ModelAccess::FormatBank(bank < 0 ? firstBank : bank), left));
    }
    QString reason;
    if (!PreferencesFolder::WriteStateFile(fileName, image, &reason))
        return fail(QStringLiteral("The %1 banks could not be saved to %2 in the preferences folder: %3 %4")
                        .arg(banksWord, quoted(fileName), reason, left));
    return true;
}

}  // namespace

LoadResult Told(LoadResult result) {
    if (result == LoadResult::NothingFound) ProtocolFiles::MOKBox(NoProgramsMessage, false, true, false);
    if (result == LoadResult::NoReceiver) FileServices::Tell(NoReceiverMessage);
    return result;
}

// --- sections and messages -------------------------------------------------------

QByteArray SectionBetween(const QByteArray& openMarker, const QByteArray& closeMarker, const QByteArray& data) {
    return DataFiles::Between(openMarker, closeMarker, data);
}

qint64 SortSysexFile(const QByteArray& data) {
    Files::State& state = files();
    state.SysexBytes = data;  // shared, not copied: the messages point into it
    if (!R12Sysex::CutMessages(state.SysexBytes, state.SysexMessages, state.SysexDumps)) {
        state.SysexBytes.clear();
        return -1;
    }
    return state.SysexMessages.size();
}

void DropSysexFile() {
    Files::State* state = Files::Attached();
    if (!state) return;
    state->SysexMessages.clear();
    state->SysexDumps.clear();
    state->SysexBytes.clear();
}

// --- user and factory data files ---------------------------------------------------

bool Load_Synth_Bank_Data(int bank, QByteArrayView data) {
    if (!R12Sysex::ValidBank(bank)) return false;
    ProgramStore& store = Model::Current().Store();
    const qsizetype whole = qsizetype(DataFiles::BankPrograms) * DataFiles::ProgramSize;
    if (data.size() >= whole) {
        // The bytes go straight into the store's slots, copied once.
        store.FillBank(bank, data.first(whole));
    } else {
        // Programs the data does not reach hold the initial program.
        const ProgramImage initial = InitProgram::Initial();
        const QSignalBlocker quiet(store);
        for (int p = 0; p < DataFiles::BankPrograms; ++p) {
            const qsizetype at = qsizetype(p) * DataFiles::ProgramSize;
            if (at + DataFiles::ProgramSize <= data.size())
                store.Put(bank, p, data.sliced(at, DataFiles::ProgramSize));
            else
                store.Put(bank, p, initial);
        }
    }
    if (ProtocolService* service = ProtocolService::Current()) emit service->bankChanged(int(bank));
    return data.size() >= whole;
}

QByteArray R12_Factory_AllBanks() { return ResourceFiles::R12AllBanksData(); }

QByteArray R12_Factory_All_1C() { return ResourceFiles::R12banksCat(); }

QByteArray UserBanksSection() { return formatBanks(UserFirstBank); }

QByteArray FactoryBanksSection() { return formatBanks(FactoryFirstBank); }

QByteArray Save_Synth_All_Banks() { return DataFiles::UserFile(UserBanksSection(), playlistsFileForm()); }

QByteArray Save_Synth_Factory_Banks() { return DataFiles::FactoryFile(FactoryBanksSection()); }

namespace {
// The reason given for a data file whose sections are not whole.
constexpr QLatin1StringView DamagedReason{"It is cut short or damaged."};
}  // namespace

bool LoadUserData(const QByteArray& content, const QString& readError) {
    const QString path = prefsPath(ModelAccess::UserDataFileName());
    const bool unreadable = !readError.isEmpty();
    if (unreadable)
        KeptFiles::Run().Unreadable(path, readError,
                              QStringLiteral("The user banks were filled from the factory set and the playlists emptied."));
    for (Playlist& list : R12Module::PLAY_LIST) {
        list = Playlist();
        list.InitializeMe();
    }
    bool banksLoaded = false;
    bool listsLoaded = false;
    int listsFixed = 0;
    // A file of 1000 bytes or fewer can't hold banks: it is not read.
    if (!unreadable && content.size() > 1000) {
        const QByteArrayView section = DataFiles::BankSectionView(content);
        if (section.size() == DataFiles::BankSectionSize) {
            for (int k = 0; k < DataFiles::BankCount; ++k)
                Load_Synth_Bank_Data(UserFirstBank + k, section.sliced(qsizetype(k) * DataFiles::BankSize, DataFiles::BankSize));
            banksLoaded = true;
        }
        const QByteArrayView lists = DataFiles::PlaylistSectionView(content);
        if (lists.size() == DataFiles::PlaylistSectionSize) {
            const QByteArray checked = DataFiles::CheckedPlaylists(lists.toByteArray(), &listsFixed);
            for (int n = 0; n < DataFiles::PlaylistCount; ++n) R12Module::PLAY_LIST[n].LoadMe(n, checked);
            listsLoaded = true;
        }
    }
    if (!banksLoaded) loadFactorySet(UserFirstBank);

    if (!unreadable && !content.isEmpty() && (!banksLoaded || !listsLoaded || listsFixed > 0)) {
        QStringList what;
        if (!banksLoaded) what << QStringLiteral("The user banks were filled from the factory set.");
        if (!listsLoaded) what << QStringLiteral("The playlists were emptied.");
        if (listsFixed > 0)
            what << QStringLiteral("%1 playlist entries outside the instrument's banks were cleared.").arg(listsFixed);
        KeptFiles::Run().NotWhole(path, content, DamagedReason, what.join(QLatin1Char(' ')));
    }
    tellNote(path);
    return banksLoaded;
}

bool LoadFactoryData(const QByteArray& content, const QString& readError) {
    const QString path = prefsPath(ModelAccess::FactoryDataFileName());
    const bool unreadable = !readError.isEmpty();
    const QString filled = QStringLiteral("The factory banks were filled from the factory set.");
    if (unreadable) KeptFiles::Run().Unreadable(path, readError, filled);
    bool banksLoaded = false;
    if (!unreadable && content.size() >= 1000) {
        const QByteArrayView section = DataFiles::BankSectionView(content);
        if (section.size() == DataFiles::BankSectionSize) {
            for (int k = 0; k < DataFiles::BankCount; ++k)
                Load_Synth_Bank_Data(FactoryFirstBank + k, section.sliced(qsizetype(k) * DataFiles::BankSize, DataFiles::BankSize));
            banksLoaded = true;
        }
    }
    if (!banksLoaded) {
        loadFactorySet(FactoryFirstBank);
        if (!unreadable && !content.isEmpty()) KeptFiles::Run().NotWhole(path, content, DamagedReason, filled);
    }
    tellNote(path);
    return banksLoaded;
}

bool SaveUserData(QString* why) {
    return saveDataFile(ModelAccess::UserDataFileName(), Save_Synth_All_Banks(), DataFiles::UserFileSize, UserFirstBank,
                        QStringLiteral("user"), why);
}

bool SaveFactoryData(QString* why) {
    return saveDataFile(ModelAccess::FactoryDataFileName(), Save_Synth_Factory_Banks(), DataFiles::FactoryFileSize,
                        FactoryFirstBank, QStringLiteral("factory"), why);
}

// --- sysex, program, bank and snapshot files ---------------------------------------

bool Load_Program_Single_File(const QByteArray& content) {
    QByteArray image;
    if (content.size() == DataFiles::ProgramSize) {
        image = content;
    } else {
        static constexpr char start = char(R12Sysex::Start), end = char(R12Sysex::End);
        const QByteArrayView body = DataFiles::BetweenView(QByteArrayView(&start, 1), QByteArrayView(&end, 1), content);
        if (body.isEmpty()) return false;
        // The message around the body: its F0 and F7 stand right beside it.
        const QByteArrayView message(body.data() - 1, body.size() + 2);
        // Only a whole dump of the instrument becomes a program: another
        // device's message of the same length is not one.
        if (!R12Sysex::IsEditBufferDump(message) && !R12Sysex::IsProgramDump(message, false)) return false;
        image = R12Sysex::UnpackDump(message);
    }
    const std::optional<ProgramImage> program = ProgramImage::From(image);
    if (!program) return false;
    // The program is the edit buffer now, whether or not an instrument is
    // there to receive it.
    ProgramSends::Send_Edit_Program(*program, true);
    return true;
}

LoadResult Load_Synth_All(const QByteArray& content) {
    const QByteArrayView section = DataFiles::BankSectionView(content);
    if (section.size() != DataFiles::BankSectionSize) return LoadResult::Refused;
    auto* loader = Seams::Use(FileHooks::Loader(), "bank loader");
    if (!loader) return Told(LoadResult::NoReceiver);
    loader->Load_BanksToBanks(section, FILEMANFileName(), -1);
    return LoadResult::Loaded;
}

namespace {

// The usual sysex file, in one pass over its dumps' bytes: cut by the frames
// of the messages, every program dump naming a slot of the instrument, and
// the dumps' data checked by the bank loader as it unpacks them. Anything
// else (no bank loader, too many messages, a dump for a slot the instrument
// does not have, no dump at all, a dump holding a byte of 80 hex or more)
// gives none, having staged and told nothing: the exact way then cuts the
// file again and finds what to report.
std::optional<LoadResult> loadFramedSysexFile(const QByteArray& content) {
    FileHooks::BankLoader* loader = FileHooks::Loader();
    if (!loader) return std::nullopt;
    Files::State& state = files();
    state.SysexBytes = content;
    if (!R12Sysex::CutMessagesByFrame(state.SysexBytes, state.SysexMessages, state.SysexDumps)) return std::nullopt;
    const QList<QByteArrayView>& messages = state.SysexMessages;
    const QList<bool>& framed = state.SysexDumps;
    qsizetype count = 0;
    for (qsizetype k = 0; k < messages.size(); ++k) {
        if (!framed[k]) continue;
        const QByteArrayView m = messages[k];
        if (!R12Sysex::ValidSlot(quint8(m[R12Sysex::DumpBankAt]), quint8(m[R12Sysex::DumpProgramAt])))
            return std::nullopt;
        ++count;
    }
    if (count == 0) return std::nullopt;
    // A file of nothing but dumps (the usual one) is handed on as it was cut.
    QList<QByteArrayView> dumps;
    if (count < messages.size()) {
        dumps.reserve(count);
        for (qsizetype k = 0; k < messages.size(); ++k)
            if (framed[k]) dumps.append(messages[k]);
    }
    if (!loader->Load_FramedSysexToBanks(count < messages.size() ? dumps : messages, FILEMANFileName(), -1))
        return std::nullopt;
    return LoadResult::Loaded;
}

}  // namespace

LoadResult LoadSysexFileToBanks(const QByteArray& content) {
    if (const std::optional<LoadResult> framed = loadFramedSysexFile(content)) return *framed;
    // The cut looks at every byte of a program dump once; its marks spare
    // a second look.
    if (SortSysexFile(content) < 0) {
        ProtocolFiles::MOKBox(TooManyMessagesMessage(), false, true, false);
        return LoadResult::Refused;
    }
    // Views into the file's bytes: the bank loader unpacks what it keeps.
    const QList<QByteArrayView>& messages = SysexCol();
    QList<QByteArrayView> dumps;
    dumps.reserve(messages.size());
    int skipped = 0;
    for (qsizetype k = 0; k < messages.size(); ++k) {
        if (!SysexIsDump(k)) continue;
        const QByteArrayView m = messages[k];
        if (R12Sysex::ValidSlot(quint8(m[R12Sysex::DumpBankAt]), quint8(m[R12Sysex::DumpProgramAt])))
            dumps.append(m);
        else
            ++skipped;
    }
    if (dumps.isEmpty()) return Told(LoadResult::NothingFound);
    auto* loader = Seams::Use(FileHooks::Loader(), "bank loader");
    if (!loader) return Told(LoadResult::NoReceiver);
    if (skipped > 0)
        FileServices::Tell(QStringLiteral("%1 program dumps of this file name a bank or program the instrument does not have; "
                                          "they were skipped.")
                               .arg(skipped));
    loader->Load_SysexToBanks(dumps, FILEMANFileName(), -1);
    return LoadResult::Loaded;
}

void LoadSysexFileToLibrary(const QByteArray&) { FileServices::Beep(); }

QByteArray SaveAllBanksasSysexFile() {
    if (firstIncompleteBank(UserFirstBank) >= 0) return {};
    QByteArray out;
    out.reserve(DataFiles::AllUserBanksSysexSize);
    for (int b = UserFirstBank; b < UserFirstBank + DataFiles::BankCount; ++b)
        for (int p = 0; p < DataFiles::BankPrograms; ++p)
            out += R12Sysex::BuildProgramDump(Model::Current().Store().Image(b, p)->Bytes(), b, p);
    QByteArray lists = ProgramSends::MakePlayListSysex();
    // An entry outside the instrument's banks would put a byte above 7 bits
    // into the file: such entries go out as bank 0, program 0.
    if (!R12Sysex::IsPlaylistDump(lists)) lists = DataFiles::PlaylistDump(DataFiles::CheckedPlaylists(playlistsFileForm()));
    if (lists.size() != R12Sysex::PlaylistDumpSize) return {};
    out += lists;
    return out;
}

LoadResult Load_Snap_File(const QByteArray& content) {
    const QByteArrayView section = DataFiles::SnapSectionView(content);
    if (section.isEmpty()) return LoadResult::Refused;
    if (section.size() < DataFiles::ProgramSize) return Told(LoadResult::NothingFound);
    auto* snapshots = Seams::Use(FileHooks::Snapshots(), "snapshot list");
    if (!snapshots) return Told(LoadResult::NoReceiver);
    // The whole records, as they stand in the file.
    const qsizetype images = section.size() / DataFiles::ProgramSize;
    std::memcpy(snapshots->SnapShotRoom(images), section.data(), size_t(images) * DataFiles::ProgramSize);
    snapshots->AddSnapShots(images);
    return LoadResult::Loaded;
}

void OpenOsUpdate() {
    if (auto* window = Seams::Use(FileHooks::OSUpdate(), "OS-update window")) window->ShowOSUpdate();
}


}  // namespace KeptDataFiles
