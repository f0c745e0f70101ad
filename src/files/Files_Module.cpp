/*
 * Connects the kind numbers of the file commands with dialogs, file access and the code that takes
 * or supplies the bytes. A load runs from F_LOAD through SetFileDial and ShowMeOpen to a
 * whole-file read, and then returns to F_LOAD, which picks the receiver by kind and target. A save
 * gathers its bytes in F_SAVE first and opens the dialog only when there is something to write.
 * Bytes and default extension live in the attached Files::State, so a state must be attached
 * before these functions are used.
 */
#include "files/Files_Module.h"
#include "core/Seams.h"

#include "files/File_Manager.h"
#include "files/FilesState.h"
#include "protocol/FileServices.h"
#include "files/VOD_FileL_Module.h"
#include "core/WholeFiles.h"

namespace Files_Module {

// DialogFiles::FILEMANData reaches this same field, so a load through either namespace replaces
// the bytes the other one sees.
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
        default: return nullptr;
    }
}

}  // namespace

void F_LOAD(qint64 kind, const QString& name, qint64 target, qint64) {
    // Must come before SetFileDial, which has no file type for kind 6 and would return false
    // without showing a dialog.
    if (kind == KindAllData) {
        File_Manager::Load_All_Data_As();
        return;
    }
    if (!SetFileDial(kind, 1, name)) return;
    const QByteArray bytes = FILEMANData();
    // A file this short goes to no receiver. The user is told only when sysex was meant for the
    // banks; other loads end silently.
    if (bytes.size() < 10) {
        if (kind == KindSysex && target == TargetBanks) FileServices::Tell(VOD_FileL_Module::NoProgramsMessage);
        return;
    }
    if (kind == KindSysex) {
        if (target == TargetLibrary) VOD_FileL_Module::LoadSysexFileToLibrary(bytes);
        if (target == TargetBanks) VOD_FileL_Module::LoadSysexFileToBanks(bytes);
    } else if (kind == KindArpTemplates) {
        if (auto* arp = Seams::Use(FileHooks::Arp(), "arpeggiator templates"))
            arp->Load_Arp_Templates(bytes);
        else
            VOD_FileL_Module::Told(VOD_FileL_Module::LoadResult::NoReceiver);
    }
}

bool F_SAVE(qint64 kind, const QString& name, qint64, const QByteArray& data) {
    VOD_FileL_Module::FILEMANFileName().clear();
    QByteArray bytes;
    switch (kind) {
        case KindArpTemplates:
            // The null test stands before the count, so a missing receiver and an empty template
            // collection both end the save before a dialog opens.
            if (auto* arp = Seams::Use(FileHooks::Arp(), "arpeggiator templates"); arp && arp->ARP_COL_count() > 0)
                bytes = arp->Save_Arp_Templates();
            else
                return false;
            break;
        case KindAllData:
            File_Manager::Save_All_Data_As();
            return false;
        case KindSysex:
            bytes = VOD_FileL_Module::SaveAllBanksasSysexFile();
            if (bytes.isEmpty()) {
                FileServices::Tell(File_Manager::BankNotCompleteMessage);
                return false;
            }
            break;
        case KindSysexBytes:
            bytes = data;
            kind = KindSysex;
            break;
        default:
            return false;
    }
    // Catches empty bytes from the caller (kind 151) or from the template receiver, before
    // FILEMANData is overwritten.
    if (bytes.isEmpty()) return false;
    // SetFileDial takes no bytes as an argument: in mode 2 it writes what stands in FILEMANData,
    // so this must come first.
    FILEMANData() = bytes;
    return SetFileDial(kind, 2, name);
}

bool SetFileDial(qint64 kind, qint64 mode, const QString& name) {
    const FileType* type = typeOfKind(kind);
    if (!type) return false;
    // Set before the dialog because ShowMeOpen appends DefExt to the chosen path; set later, a
    // name would get the extension of the previous kind.
    DefExt() = type->Extension;
    VOD_FileL_Module::FILEMANFileName() = name;
    if (mode == 1) {
        VOD_FileL_Module::FILEMANDialogTitle() = QStringLiteral("Load ") + type->Name;
        FILEMANData().clear();
        // The open dialog gets no suggested name; the name argument serves as a suggestion in mode
        // 2 only.
        if (!ShowMeOpen(1, *type, QString())) return false;
        QString error;
        VOD_FileL_Module::DropSysexFile();
        // Reads the path ShowMeOpen has just recorded, not the name passed in. On an error the
        // user is told here, and the false result stops F_LOAD before its size check.
        FILEMANData() = WholeFiles::Read(VOD_FileL_Module::FILEMANFileName(), &error);
        if (!error.isEmpty()) {
            FileServices::Tell(QStringLiteral("The file \"%1\" could not be read: %2")
                                   .arg(VOD_FileL_Module::FILEMANFileName(), error));
            return false;
        }
        return true;
    }
    if (mode == 2) {
        VOD_FileL_Module::FILEMANDialogTitle() = QStringLiteral("Save ") + type->Name + QStringLiteral(" As");
        if (!ShowMeOpen(2, *type, name)) return false;
        return File_Manager::WriteChosenFile(VOD_FileL_Module::FILEMANFileName(), FILEMANData());
    }
    return false;
}

bool ShowMeOpen(qint64 mode, const FileType& type, const QString& name) {
    if (mode != 1 && mode != 2) return false;
    const QString title = VOD_FileL_Module::FILEMANDialogTitle();
    const QString suggested = File_Manager::checkFileName(name);
    QString path = mode == 2 ? FileServices::SavePath(title, {type}, suggested) : FileServices::OpenPath(title, {type}, suggested);
    // An empty path means that nothing was chosen; returning here keeps it from being extended to
    // a bare ".syx" and recorded as a file name.
    if (path.isEmpty()) return false;
    if (mode == 2 && !DefExt().isEmpty() && !CheckExtensions(path.right(DefExt().size()))) path += DefExt();
    VOD_FileL_Module::FILEMANFileName() = path;
    return true;
}

QByteArray Load_File(const QString& path) { return WholeFiles::Read(path); }

// Compares the whole text, dot included: ".SYX" matches, while "syx", "bank.syx" and an empty text
// do not.
bool CheckExtensions(const QString& tail) {
    static const char* const known[] = {".r12p", ".m_m", ".syx", ".r12l", ".m_s", ".r12", ".r12b", ".r12a"};
    for (const char* ext : known)
        if (tail.compare(QLatin1String(ext), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace Files_Module
