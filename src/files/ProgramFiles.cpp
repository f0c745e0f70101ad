/*
 * Takes the editor's program files through the open and save dialogs. A load goes from the dialog
 * through WholeFiles::Read to a size check, then to KeptDataFiles or the bank loader. A save
 * builds its whole block first and asks for a path once that block is complete. The chosen path
 * and the ReadFailed flag in Files::Current() are shared by these steps: they tell a load that got
 * no bytes whether the dialog was cancelled, the read failed or the file was empty. Both are reset
 * when the next open dialog starts, so they must be looked at before that.
 */
#include "files/ProgramFiles.h"
#include "model/ModelState.h"
#include "core/Seams.h"

#include <algorithm>

#include "files/DataFiles.h"
#include "files/FilesState.h"
#include "model/ModelAccess.h"
#include "protocol/FileServices.h"
#include "files/KeptDataFiles.h"
#include "protocol/BankQueue.h"
#include "core/R12Sysex.h"
#include "core/WholeFiles.h"

namespace ProgramFiles {

QString& FILEMAN_FileName() { return Files::Current().ChosenPath; }

namespace {

// A file was chosen, but it held nothing usable and nobody has said so yet.
void tellIfChosen(const QString& message) {
    // No bytes can mean three things. A cancelled dialog leaves the path empty, and a failed read
    // has set ReadFailed and been told already, so the message is kept for a file that was read
    // but gave nothing.
    if (!FILEMAN_FileName().isEmpty() && !Files::Current().ReadFailed) FileServices::Tell(message);
}

bool bankComplete(qint64 bank) {
    return Model::Current().Store().BankComplete(bank);
}

}  // namespace

QString checkFileName(const QString& text) {
    static constexpr QLatin1StringView replaced{"/\\|.,:;"};
    QString out = text;
    // Characters are swapped one for one, so blanks inside the name are not merged: "A/B: 1."
    // becomes "A B  1", with two blanks before the 1 and the last one trimmed. A name made of
    // nothing but replaced characters ends up empty.
    for (QChar& c : out)
        if (replaced.contains(c) || c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    while (out.startsWith(QLatin1Char(' '))) out.remove(0, 1);
    while (out.endsWith(QLatin1Char(' '))) out.chop(1);
    return out;
}

bool WriteChosenFile(const QString& path, const QByteArray& data) {
    QString error;
    if (WholeFiles::Write(path, data, &error)) return true;
    FileServices::Tell(NotSavedText(path, error));
    return false;
}

QString NotSavedText(const QString& path, const QString& error) {
    return QStringLiteral("The file \"%1\" could not be saved: %2\nAny file already there is unchanged.").arg(path, error);
}

namespace {

// The open dialog; the path chosen (empty: none), remembered as the file
// being loaded.
QString chooseFileToLoad(const QString& title, const QList<FileType>& types, const QString& suggestedName) {
    // Cleared before the dialog opens, so that a cancelled one leaves no path from an earlier load
    // for tellIfChosen to find.
    FILEMAN_FileName().clear();
    Files::Current().ReadFailed = false;
    const QString path = FileServices::OpenPath(title, types, checkFileName(suggestedName));
    if (path.isEmpty()) return {};
    FILEMAN_FileName() = path;
    // Reached once a path is chosen: cancelling leaves the kept file name and the kept sysex file
    // as they were.
    KeptDataFiles::FILEMANFileName() = path;
    KeptDataFiles::DropSysexFile();
    return path;
}

// Tells that the chosen file could not be read, when it could not.
bool tellReadFailed(const QString& path, const QString& error) {
    if (error.isEmpty()) return false;
    // Keeps tellIfChosen from giving a second message when the caller then finds no bytes.
    Files::Current().ReadFailed = true;
    FileServices::Tell(QStringLiteral("The file \"%1\" could not be read: %2").arg(path, error));
    return true;
}

}  // namespace

QByteArray File_Load_As(const QString& title, const QList<FileType>& types, const QString& suggestedName, qint64 maxSize) {
    const QString path = chooseFileToLoad(title, types, suggestedName);
    if (path.isEmpty()) return {};
    QString error;
    const QByteArray bytes = WholeFiles::Read(path, &error, maxSize);
    tellReadFailed(path, error);
    return bytes;
}

bool File_Save_As(const QByteArray& data, const QString& title, const QList<FileType>& types, const QString& suggestedName) {
    FILEMAN_FileName().clear();
    const QString path = FileServices::SavePath(title, types, checkFileName(suggestedName));
    if (path.isEmpty()) return false;
    // Set before the write, so the path stays remembered even when the write fails.
    FILEMAN_FileName() = path;
    return WriteChosenFile(path, data);
}

bool Save_Single_Program_As(const QByteArray& data, const QString& name) {
    // The callers hand the program's edit-buffer dump, which is empty for a
    // program that holds no whole image.
    if (data.isEmpty()) {
        FileServices::Tell(ProgramNotCompleteMessage);
        return false;
    }
    return File_Save_As(data, QStringLiteral("Save Rodazed 12 Program"), {FileTypes::Vx_SingleProgram, FileTypes::RawSysex}, name);
}

bool Load_RAM_Program_As(const QString&, qint64, qint64) {
    const QByteArray bytes = File_Load_As(QStringLiteral("Load Rodazed 12 Program"),
                                          {FileTypes::Vx_SingleProgram, FileTypes::RawSysex}, QString());
    if (bytes.isEmpty()) {
        tellIfChosen(NotProgramFileMessage);
        return false;
    }
    // The image itself, or one dump, each perhaps with one stray byte after it.
    static const int accepted[] = {R12Sysex::ImageSize,          R12Sysex::ImageSize + 1,
                                   R12Sysex::EditBufferDumpSize, R12Sysex::EditBufferDumpSize + 1,
                                   R12Sysex::ProgramDumpSize,    R12Sysex::ProgramDumpSize + 1};
    // The sizes let through are 1024, 1025, 1176, 1177, 1178 and 1179 bytes. Size is just the
    // first sieve: Load_Program_Single_File still judges the content, and because of the short
    // circuit below it does not see a file of another size.
    const bool sizeOK = std::find(std::begin(accepted), std::end(accepted), bytes.size()) != std::end(accepted);
    if (!sizeOK || !KeptDataFiles::Load_Program_Single_File(bytes)) {
        FileServices::Tell(NotProgramFileMessage);
        return false;
    }
    return true;
}

// The order of the tests matters. The bank number is checked before it is used, and AppendBank
// comes last because it fills the queue whose dumps are joined below. Leaving it out or moving it
// behind the loop would save whatever the queue held before.
bool Save_Single_Bank_As(qint64 bank, const QString& name) {
    // Every slot must hold a whole image, or the file would load as a short bank.
    if (!R12Sysex::ValidBank(bank) || !bankComplete(bank) ||
        BankQueue::AppendBank(bank, true) != DataFiles::BankPrograms) {
        FileServices::Tell(BankNotCompleteMessage);
        return false;
    }
    QByteArray block;
    // Room for 99 dumps of 1178 bytes, 116,622 in all, so the appends need not move the block as
    // it grows.
    block.reserve(DataFiles::BankFileSize);
    for (const QByteArray& dump : std::as_const(BankQueue::Dumps())) block += dump;
    return File_Save_As(block, QStringLiteral("Save Rodazed 12 Program Bank"), {FileTypes::Vx_ProgramBank, FileTypes::RawSysex}, name);
}

bool Load_Single_Bank_As(qint64 destinationBank, const QString&) {
    using KeptDataFiles::LoadResult;
    const QByteArray bytes = File_Load_As(QStringLiteral("Load Rodazed 12 Program Bank"),
                                          {FileTypes::Vx_ProgramBank, FileTypes::RawSysex}, QString());
    if (bytes.isEmpty()) {
        tellIfChosen(NotBankFileMessage);
        return false;
    }
    // The length is tested first, so a file too short for one message is not sorted at all.
    // Sorting also fills SysexCol, which the loop below walks, so it has to come before it.
    if (bytes.size() < R12Sysex::ShortestMessage || KeptDataFiles::SortSysexFile(bytes) != R12Sysex::ProgramsPerBank) {
        FileServices::Tell(NotBankFileMessage);
        return false;
    }
    // A bank is whole or it is not a bank: the bank loader takes whole banks
    // only, and a short one would shift every program after the gap. Each
    // dump is unpacked straight into its place in the bank image.
    QByteArray image(DataFiles::BankSize, Qt::Uninitialized);
    // Counts the dumps unpacked so far and so gives the next place in the image: the third goes to
    // 2 * 1024 = 2048. A message that is no dump, or does not unpack, leaves the count alone and
    // the next dump takes that place. The image starts uninitialized, so it may be handed on only
    // after the count has reached 99.
    qsizetype dumps = 0;
    const QList<QByteArrayView>& messages = KeptDataFiles::SysexCol();
    for (qsizetype k = 0; k < messages.size(); ++k)
        if (KeptDataFiles::SysexIsDump(k) &&
            R12Sysex::UnpackDumpInto(messages[k], image.data() + dumps * R12Sysex::ImageSize))
            ++dumps;
    if (dumps == 0) {
        KeptDataFiles::Told(LoadResult::NothingFound);
        return false;
    }
    if (dumps != R12Sysex::ProgramsPerBank) {
        FileServices::Tell(NotBankFileMessage);
        return false;
    }
    // Looked up last, so a bad file is reported as a bad file even when there is no loader.
    auto* loader = Seams::Use(FileHooks::Loader(), "bank loader");
    if (!loader) {
        KeptDataFiles::Told(LoadResult::NoReceiver);
        return false;
    }
    loader->Load_BanksToBanks(image, FILEMAN_FileName(), destinationBank);
    return true;
}

bool Save_All_Data_As() {
    const QByteArray image = KeptDataFiles::Save_Synth_All_Banks();
    // The size is the test for completeness: anything but a full user data file is refused before
    // the dialog opens.
    if (image.size() != DataFiles::UserFileSize) {
        FileServices::Tell(BankNotCompleteMessage);
        return false;
    }
    return File_Save_As(image, QStringLiteral("Save Rodazed 12 Program"), {FileTypes::Vx_AllData}, QString());
}

bool Load_All_Data_As() {
    const QByteArray bytes = File_Load_As(QStringLiteral("Load Rodazed 12 User Data"), {FileTypes::Vx_AllData, FileTypes::Vx_Library},
                                          QString());
    if (bytes.isEmpty()) {
        tellIfChosen(NotAllDataFileMessage);
        return false;
    }
    // The dialog offers library files too, but the type picked decides nothing here: the file must
    // have exactly the size of a user data file.
    if (bytes.size() != DataFiles::UserFileSize) {
        FileServices::Tell(NotAllDataFileMessage);
        return false;
    }
    const KeptDataFiles::LoadResult result = KeptDataFiles::Load_Synth_All(bytes);
    if (result == KeptDataFiles::LoadResult::Refused) FileServices::Tell(NotAllDataFileMessage);
    return result == KeptDataFiles::LoadResult::Loaded;
}

bool Save_Snap_Shots(const QString& name) {
    // A snapshot that holds no whole image is left out of the file.
    auto* snapshots = Seams::Use(FileHooks::Snapshots(), "snapshot list");
    // Without a snapshot list there are no images, and the test for an empty block decides whether
    // a dialog is shown.
    const QList<QByteArray> images = snapshots ? snapshots->SnapShotImages() : QList<QByteArray>();
    const QByteArray block = DataFiles::SnapFile(images);
    if (block.isEmpty()) {
        FileServices::Tell(NothingToSaveMessage);
        return false;
    }
    return File_Save_As(block, QStringLiteral("Save Rodazed 12 Program Library"), {FileTypes::Vx_Library}, name);
}

bool Load_Snap_Shots(const QString&) {
    const QString path = chooseFileToLoad(QStringLiteral("Load Rodazed 12 Programs"), {FileTypes::Vx_Library}, QString());
    if (path.isEmpty()) return false;
    QString error;
    // The same steps as in File_Load_As, with the library's own size limit.
    const QByteArray data = WholeFiles::Read(path, &error, DataFiles::MaxLibraryFileSize);
    tellReadFailed(path, error);
    if (data.isEmpty()) {
        tellIfChosen(NotSnapFileMessage);
        return false;
    }
    // Stops a file too short to be worth parsing, such as one of nothing but the two 13-byte
    // markers, 26 bytes.
    if (data.size() < 200) {
        FileServices::Tell(NotSnapFileMessage);
        return false;
    }
    const KeptDataFiles::LoadResult result = KeptDataFiles::Load_Snap_File(data);
    if (result == KeptDataFiles::LoadResult::Refused) FileServices::Tell(NotSnapFileMessage);
    return result == KeptDataFiles::LoadResult::Loaded;
}

}  // namespace ProgramFiles
