/*
 * Brings programs from files into the library and writes the library back out. The load, import
 * and drop entry points meet in readFile, which tries the library file reader in parts, then the
 * same format read whole, then the sysex and single program readers, and stops at the first that
 * takes the data. The reader results are folded into Took, so the order of the last two can change
 * without touching the messages. Saving answers a bool that fun_New_Library relies on before it
 * empties anything.
 */
#include "library/LibraryCommands.h"

#include "core/R12_FileTypes.h"
#include "core/WholeFiles.h"
#include "library/LibraryFile.h"
#include "library/SysexImport.h"
#include "library/ProgramLibrary.h"
#include "protocol/FileServices.h"

// The services are kept as references to the owner's pointers, so one installed later is seen at
// the next call; those pointer variables must outlive this object.
LibraryCommands::LibraryCommands(ProgramLibrary& library, MessageBoxService* const& boxes,
                                 FileDialogService* const& dialogs)
    : m_library(library), m_boxes(boxes), m_dialogs(dialogs) {}

void LibraryCommands::tell(const QString& text) const { FileServices::Tell(m_boxes, text); }

int LibraryCommands::ask(const QString& question) const {
    // fun_New_Library reads 0 as Cancel, 1 as OK and any other answer as No.
    return m_boxes ? m_boxes->ask(question, true, true, true) : 0;
}

LibraryCommands::Took LibraryCommands::dumpsOf(const QByteArray& data) {
    switch (SysexImport::Load_To_PrgLibrary(m_library, data, [this](const QString& q) { return ask(q); })) {
    case SysexImport::Result::Added: return Took::Added;
    case SysexImport::Result::NoneAdded: return Took::Nothing;
    case SysexImport::Result::Full: return Took::Full;
    case SysexImport::Result::NoDumps:
    case SysexImport::Result::Cancelled: return Took::No;
    }
    return Took::No;
}

LibraryCommands::Took LibraryCommands::programOf(const QByteArray& data) {
    switch (SysexImport::Load_Program_Single_to_Lib(m_library, data)) {
    case SysexImport::Single::Added: return Took::Added;
    case SysexImport::Single::Full: return Took::Full;
    case SysexImport::Single::NotOne: return Took::No;
    }
    return Took::No;
}

LibraryCommands::Took LibraryCommands::programsOf(const QByteArray& data, Order order) {
    if (order == Order::ProgramFirst) {
        const Took one = programOf(data);
        // Only No passes the data on: a Full here ends the chain, so the dumps are not tried on a
        // library that has no room.
        return one != Took::No ? one : dumpsOf(data);
    }
    const Took dumps = dumpsOf(data);
    if (dumps == Took::Added || dumps == Took::Full) return dumps;
    const Took one = programOf(data);
    // When the dumps gave Nothing and the program reader gives No, Nothing is returned; readFile
    // answers false for both without a message.
    return one != Took::No ? one : dumps;
}

std::optional<bool> LibraryCommands::libraryInParts(const QString& path) {
    WholeFiles::PartReader file(path, LibraryFile::MaxFileSize);
    const LibraryFile::InParts loaded = LibraryFile::LoadInParts(m_library, file);
    switch (loaded.result) {
    case LibraryFile::InParts::NotTaken: return std::nullopt;
    case LibraryFile::InParts::Added: return true;
    case LibraryFile::InParts::Full: tell(LibraryFile::FullText); return false;
    case LibraryFile::InParts::Failed: tell(loaded.message); return false;
    }
    return std::nullopt;
}

// The chain of readers over a file (see LoadFile); dropped: the drop's floor
// and no word on an empty file.
bool LibraryCommands::readFile(const QString& path, Order order, bool dropped) {
    // This tests whether there is an answer, not whether it is true: a full library gives an
    // optional holding false, which must end the chain because the user was already told.
    if (const std::optional<bool> inParts = libraryInParts(path)) return *inParts;
    QString error;
    const QByteArray data = LibraryFile::Read(path, &error);
    // Checked before the size, since a failed read also gives empty data and would otherwise be
    // reported as an empty file.
    if (!error.isEmpty()) {
        tell(WholeFiles::Sentence(error));
        return false;
    }
    if (data.isEmpty() && !dropped) {
        tell(QStringLiteral("The file is empty."));
        return false;
    }
    Took took = Took::No;
    // Data under the floor skips every reader and leaves took at No: a file of 1010 bytes is tried
    // when chosen in a dialog, but adds nothing when dropped.
    if (data.size() >= (dropped ? ProgramLibrary::ItemSize : LibraryFile::SaveableSize)) {
        const LibraryFile::Loaded loaded = LibraryFile::Load(m_library, data);
        if (loaded.full) tell(LibraryFile::FullText);
        // Too many programs set both programs and full, so this returns false after the message
        // and the later readers never see a library file.
        if (loaded.programs || loaded.full) return loaded.programs && !loaded.full;
        took = programsOf(data, order);
    }
    if (took == Took::Full) tell(LibraryFile::FullText);
    return took == Took::Added;
}

bool LibraryCommands::LoadFile(const QString& path) { return readFile(path, Order::DumpsFirst, false); }

bool LibraryCommands::ImportFile(const QString& path) { return readFile(path, Order::ProgramFirst, false); }

bool LibraryCommands::Drop_File_toLib(const QString& path) {
    return !path.isEmpty() && readFile(path, Order::ProgramFirst, true);
}

bool LibraryCommands::SaveFile(const QString& path) {
    QString error;
    switch (LibraryFile::Save(m_library, path, &error)) {
    case LibraryFile::Saved::Written: return true;
    case LibraryFile::Saved::Nothing: tell(LibraryFile::NothingText); return false;
    case LibraryFile::Saved::Failed:
        tell(QStringLiteral("The library could not be saved. ") + WholeFiles::Sentence(error));
        return false;
    }
    return false;
}

void LibraryCommands::Load_LibraryPrg_As() {
    const QString path = m_dialogs ? m_dialogs->openPath(LoadTitle, {FileTypes::Vx_Library}, {}) : QString();
    if (!path.isEmpty()) LoadFile(path);
}

void LibraryCommands::Load_LibraryPrg_Import_As() {
    const QList<FileType> types{FileTypes::RawSysex, FileTypes::Vx_SingleProgram, FileTypes::Vx_ProgramBank,
                                FileTypes::Vx_Library};
    const QString path = m_dialogs ? m_dialogs->openPath(LoadTitle, types, {}) : QString();
    if (!path.isEmpty()) ImportFile(path);
}

bool LibraryCommands::file_Save_Library_As() {
    // Asked before the dialog opens, so nobody picks a path for a file that SaveFile would not
    // write.
    if (!m_library.hasData()) {
        tell(LibraryFile::NothingText);
        return false;
    }
    const QString path =
        m_dialogs ? m_dialogs->savePath(QStringLiteral("Save Rodazed 12 Program Library"), {FileTypes::Vx_Library}, {})
                  : QString();
    return !path.isEmpty() && SaveFile(path);
}

void LibraryCommands::fun_New_Library() {
    // An empty library skips the question but still runs the two calls at the end, so category 0
    // is shown either way.
    if (m_library.hasData()) {
        const int answer = ask(QStringLiteral("Would you like to save changes to the library?"));
        // OK empties only once the library was written; Cancel never.
        if (answer == 0 || (answer == 1 && !file_Save_Library_As())) return;
    }
    m_library.ClearAll();
    m_library.SetCurrentCat(0);
}
