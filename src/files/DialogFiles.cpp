/*
 * Takes one load or save from the kind number through the dialog to the receiver or the written
 * file. F_LOAD and F_SAVE choose by kind, SetFileDial prepares the dialog and does the reading or
 * writing, and ShowMeOpen asks for the path. The steps pass title, extension, path and bytes
 * through the attached Files::State, so their order matters: F_SAVE fills FILEMANData before
 * SetFileDial writes it, and SetFileDial sets the title and DefExt before ShowMeOpen reads them.
 * Kind 6 leaves this path at once for ProgramFiles.
 */
#include "files/DialogFiles.h"
#include "core/Seams.h"

#include "files/ProgramFiles.h"
#include "files/FilesState.h"
#include "protocol/FileServices.h"
#include "files/KeptDataFiles.h"
#include "core/WholeFiles.h"

namespace DialogFiles {

QByteArray& FILEMANData() { return Files::Current().Data; }
QString& DefExt() { return Files::Current().DefaultExtension; }

namespace {

constexpr qint64 KindAllData = 6;
constexpr qint64 KindSysex = 15;
constexpr qint64 KindSysexBytes = 151;
constexpr qint64 KindArpTemplates = 16;
constexpr qint64 TargetBanks = 98;
constexpr qint64 TargetLibrary = 99;

// The file type and default extension of a kind with a dialog here.
const FileType* typeOfKind(qint64 kind) {
    switch (kind) {
        case KindSysex: return &FileTypes::RawSysex;
        case KindArpTemplates: return &FileTypes::R12_ArpTemplates;
        // The null makes SetFileDial return false before it changes any state. Kinds 6 and 151
        // have no entry here, so their callers must deal with them first.
        default: return nullptr;
    }
}

}  // namespace

void F_LOAD(qint64 kind, const QString& name, qint64 target, qint64) {
    if (kind == KindAllData) {
        ProgramFiles::Load_All_Data_As();
        return;
    }
    if (!SetFileDial(kind, 1, name)) return;
    // This copy shares the bytes and keeps them alive for the receiver, even if FILEMANData is
    // replaced while it works.
    const QByteArray bytes = FILEMANData();
    if (bytes.size() < 10) {
        if (kind == KindSysex && target == TargetBanks) FileServices::Tell(KeptDataFiles::NoProgramsMessage);
        return;
    }
    if (kind == KindSysex) {
        if (target == TargetLibrary) KeptDataFiles::LoadSysexFileToLibrary(bytes);
        if (target == TargetBanks) KeptDataFiles::LoadSysexFileToBanks(bytes);
    } else if (kind == KindArpTemplates) {
        if (auto* arp = Seams::Use(FileHooks::Arp(), "arpeggiator templates"))
            arp->Load_Arp_Templates(bytes);
        else
            KeptDataFiles::Told(KeptDataFiles::LoadResult::NoReceiver);
    }
}

bool F_SAVE(qint64 kind, const QString& name, qint64, const QByteArray& data) {
    KeptDataFiles::FILEMANFileName().clear();
    QByteArray bytes;
    switch (kind) {
        case KindArpTemplates:
            if (auto* arp = Seams::Use(FileHooks::Arp(), "arpeggiator templates"); arp && arp->ARP_COL_count() > 0)
                bytes = arp->Save_Arp_Templates();
            else
                return false;
            break;
        case KindAllData:
            ProgramFiles::Save_All_Data_As();
            return false;
        case KindSysex:
            // Comes back empty when a user bank holds a program that is not a whole image; the
            // user is then told and no dialog opens.
            bytes = KeptDataFiles::SaveAllBanksasSysexFile();
            if (bytes.isEmpty()) {
                FileServices::Tell(ProgramFiles::BankNotCompleteMessage);
                return false;
            }
            break;
        case KindSysexBytes:
            bytes = data;
            // typeOfKind knows 15 but not 151, so without this change SetFileDial would refuse the
            // caller's bytes.
            kind = KindSysex;
            break;
        default:
            return false;
    }
    if (bytes.isEmpty()) return false;
    FILEMANData() = bytes;
    return SetFileDial(kind, 2, name);
}

bool SetFileDial(qint64 kind, qint64 mode, const QString& name) {
    const FileType* type = typeOfKind(kind);
    if (!type) return false;
    DefExt() = type->Extension;
    KeptDataFiles::FILEMANFileName() = name;
    if (mode == 1) {
        KeptDataFiles::FILEMANDialogTitle() = QStringLiteral("Load ") + type->Name;
        // Cleared before the dialog, so a cancelled or failed load does not leave the bytes of an
        // earlier file to be taken for the new one.
        FILEMANData().clear();
        if (!ShowMeOpen(1, *type, QString())) return false;
        QString error;
        // Releases the last sysex file's bytes together with the message views that point into
        // them, before the next file is read. A cancelled dialog returns earlier and leaves them
        // in place.
        KeptDataFiles::DropSysexFile();
        FILEMANData() = WholeFiles::Read(KeptDataFiles::FILEMANFileName(), &error);
        if (!error.isEmpty()) {
            FileServices::Tell(QStringLiteral("The file \"%1\" could not be read: %2")
                                   .arg(KeptDataFiles::FILEMANFileName(), error));
            return false;
        }
        return true;
    }
    if (mode == 2) {
        KeptDataFiles::FILEMANDialogTitle() = QStringLiteral("Save ") + type->Name + QStringLiteral(" As");
        if (!ShowMeOpen(2, *type, name)) return false;
        return ProgramFiles::WriteChosenFile(KeptDataFiles::FILEMANFileName(), FILEMANData());
    }
    return false;
}

bool ShowMeOpen(qint64 mode, const FileType& type, const QString& name) {
    if (mode != 1 && mode != 2) return false;
    const QString title = KeptDataFiles::FILEMANDialogTitle();
    const QString suggested = ProgramFiles::checkFileName(name);
    QString path = mode == 2 ? FileServices::SavePath(title, {type}, suggested) : FileServices::OpenPath(title, {type}, suggested);
    if (path.isEmpty()) return false;
    // The tested tail is as long as DefExt, so only known extensions of that length can match.
    // With ".syx", "bank" becomes "bank.syx", while "bank.SYX" stays as it is.
    if (mode == 2 && !DefExt().isEmpty() && !CheckExtensions(path.right(DefExt().size()))) path += DefExt();
    KeptDataFiles::FILEMANFileName() = path;
    return true;
}

// No error text is asked for, so a failed read is not told here; the shared file state is not
// changed by this function either.
QByteArray Load_File(const QString& path) { return WholeFiles::Read(path); }

bool CheckExtensions(const QString& tail) {
    static const char* const known[] = {".r12p", ".m_m", ".syx", ".r12l", ".m_s", ".r12", ".r12b", ".r12a"};
    for (const char* ext : known)
        if (tail.compare(QLatin1String(ext), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace DialogFiles
