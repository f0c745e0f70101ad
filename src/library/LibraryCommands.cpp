#include "library/LibraryCommands.h"

#include "core/R12_FileTypes.h"
#include "core/WholeFiles.h"
#include "library/LibraryFile.h"
#include "library/SysexImport.h"
#include "library/Library_Class.h"
#include "protocol/FileServices.h"

#include <optional>

namespace LibraryCommands {

namespace {

// Says why the file could not be read, if it could not.
bool libraryFileUnread(const QString& error) {
    if (error.isEmpty()) return false;
    FileServices::Tell(WholeFiles::Sentence(error));
    return true;
}

// The readers after the library file's, in the order they are tried.
enum class Order { DumpsFirst, ProgramFirst };
// What a reader made of the data: not its kind, its kind but nothing added
// (the question answered, none of the messages a program dump), added, or
// the library too full to add.
enum class Took { No, Nothing, Added, Full };

Took dumpsOf(Library_Class& library, const QByteArray& data) {
    const auto ask = [](const QString& question) {
        MessageBoxService* boxes = FileServices::Messages();
        return boxes ? boxes->ask(question, true, true, true) : 0;
    };
    switch (SysexImport::Load_To_PrgLibrary(library, data, ask)) {
    case SysexImport::Result::Added: return Took::Added;
    case SysexImport::Result::NoneAdded: return Took::Nothing;
    case SysexImport::Result::Full: return Took::Full;
    case SysexImport::Result::NoDumps:
    case SysexImport::Result::Cancelled: return Took::No;
    }
    return Took::No;
}

Took programOf(Library_Class& library, const QByteArray& data) {
    switch (SysexImport::Load_Program_Single_to_Lib(library, data)) {
    case SysexImport::Single::Added: return Took::Added;
    case SysexImport::Single::Full: return Took::Full;
    case SysexImport::Single::NotOne: return Took::No;
    }
    return Took::No;
}

// One program or the program dumps of sysex data, in the order given; the
// dumps first, a Cancel or no program dump among them still lets the
// program reader try.
Took programsOf(Library_Class& library, const QByteArray& data, Order order) {
    if (order == Order::ProgramFirst) {
        const Took one = programOf(library, data);
        return one != Took::No ? one : dumpsOf(library, data);
    }
    const Took dumps = dumpsOf(library, data);
    if (dumps == Took::Added || dumps == Took::Full) return dumps;
    const Took one = programOf(library, data);
    return one != Took::No ? one : dumps;
}

// A library file straight from the disk into the library; none when the
// file is to be read whole.
std::optional<bool> libraryInParts(Library_Class& library, const QString& path) {
    WholeFiles::PartReader file(path, LibraryFile::MaxFileSize);
    const LibraryFile::InParts loaded = LibraryFile::LoadInParts(library, file);
    switch (loaded.result) {
    case LibraryFile::InParts::NotTaken: return std::nullopt;
    case LibraryFile::InParts::Added: return true;
    case LibraryFile::InParts::Full: FileServices::Tell(LibraryFile::FullText); return false;
    case LibraryFile::InParts::Failed: FileServices::Tell(loaded.message); return false;
    }
    return std::nullopt;
}

// The chain of readers over a file (see LoadFile); dropped: the drop's floor
// and no beep.
bool readFile(Library_Class& library, const QString& path, Order order, bool dropped) {
    if (const std::optional<bool> inParts = libraryInParts(library, path)) return *inParts;
    QString error;
    const QByteArray data = LibraryFile::Read(path, &error);
    if (libraryFileUnread(error)) return false;
    if (data.isEmpty() && !dropped) {
        FileServices::Tell(QStringLiteral("The file is empty."));
        return false;
    }
    Took took = Took::No;
    if (data.size() >= (dropped ? Library_Class::ItemSize : LibraryFile::SaveableSize)) {
        const LibraryFile::Loaded loaded = LibraryFile::Load(library, data);
        if (loaded.full) FileServices::Tell(LibraryFile::FullText);
        if (loaded.programs || loaded.full) return loaded.programs && !loaded.full;
        took = programsOf(library, data, order);
    }
    if (took == Took::Full) FileServices::Tell(LibraryFile::FullText);
    if (took == Took::No && !dropped) FileServices::Beep();
    return took == Took::Added;
}

}  // namespace

bool LoadFile(Library_Class& library, const QString& path) { return readFile(library, path, Order::DumpsFirst, false); }

bool ImportFile(Library_Class& library, const QString& path) {
    return readFile(library, path, Order::ProgramFirst, false);
}

bool Drop_File_toLib(Library_Class& library, const QString& path) {
    return !path.isEmpty() && readFile(library, path, Order::ProgramFirst, true);
}

bool SaveFile(Library_Class& library, const QString& path) {
    QString error;
    switch (LibraryFile::Save(library, path, &error)) {
    case LibraryFile::Saved::Written: return true;
    case LibraryFile::Saved::Nothing: FileServices::Tell(LibraryFile::NothingText); return false;
    case LibraryFile::Saved::Failed:
        FileServices::Tell(QStringLiteral("The library could not be saved. ") + WholeFiles::Sentence(error));
        return false;
    }
    return false;
}

void Load_LibraryPrg_As(Library_Class& library) {
    const QString path = FileServices::OpenPath(LoadTitle, {FileTypes::Vx_Library}, {});
    if (!path.isEmpty()) LoadFile(library, path);
}

void Load_LibraryPrg_Import_As(Library_Class& library) {
    const QString path = FileServices::OpenPath(
        LoadTitle, {FileTypes::RawSysex, FileTypes::Vx_SingleProgram, FileTypes::Vx_ProgramBank, FileTypes::Vx_Library},
        {});
    if (!path.isEmpty()) ImportFile(library, path);
}

bool file_Save_Library_As(Library_Class& library) {
    if (!library.hasData()) {
        FileServices::Tell(LibraryFile::NothingText);
        return false;
    }
    const QString path =
        FileServices::SavePath(QStringLiteral("Save Rodazed 12 Program Library"), {FileTypes::Vx_Library}, {});
    return !path.isEmpty() && SaveFile(library, path);
}

void fun_New_Library(Library_Class& library) {
    if (library.hasData()) {
        MessageBoxService* boxes = FileServices::Messages();
        const int answer =
            boxes ? boxes->ask(QStringLiteral("Would you like to save changes to the library?"), true, true, true) : 0;
        // OK empties only once the library was written; Cancel never.
        if (answer == 0 || (answer == 1 && !file_Save_Library_As(library))) return;
    }
    library.ClearAll();
    library.SetCurrentCat(0);
}

}  // namespace LibraryCommands
