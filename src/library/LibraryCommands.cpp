#include "library/LibraryCommands.h"

#include "core/R12_FileTypes.h"
#include "core/WholeFiles.h"
#include "files/LibraryFile.h"
#include "files/SysexImport.h"
#include "model/Library_Class.h"
#include "protocol/FileServices.h"

namespace LibraryCommands {

namespace {

// Says why the file could not be read, if it could not.
bool libraryFileUnread(const QString& error) {
    if (error.isEmpty()) return false;
    FileServices::Tell(WholeFiles::Sentence(error));
    return true;
}

}  // namespace

bool LoadFile(Library_Class& library, const QString& path) {
    QString error;
    const QByteArray data = LibraryFile::Read(path, &error);
    if (data.isEmpty()) {
        if (!libraryFileUnread(error)) FileServices::Tell(QStringLiteral("The file is empty."));
        return false;
    }
    const LibraryFile::Loaded loaded = LibraryFile::Load(library, data);
    if (loaded.full) FileServices::Tell(LibraryFile::FullText);
    if (loaded.programs) return !loaded.full;
    // Not a library: the program dumps of a sysex file.
    return ImportDumps(library, data, true);
}

bool ImportDumps(Library_Class& library, const QByteArray& data, bool beepWhenNone) {
    const auto ask = [](const QString& question) {
        MessageBoxService* boxes = FileServices::Messages();
        return boxes ? boxes->ask(question, true, true, true) : 0;
    };
    switch (SysexImport::Load_To_PrgLibrary(library, data, ask)) {
    case SysexImport::Result::Added: return true;
    case SysexImport::Result::Full: FileServices::Tell(LibraryFile::FullText); return false;
    case SysexImport::Result::NoDumps:
        if (beepWhenNone) FileServices::Beep();
        return false;
    case SysexImport::Result::Cancelled: return false;
    }
    return false;
}

bool Drop_File_toLib(Library_Class& library, const QString& path) {
    if (path.isEmpty()) return false;
    QString error;
    const QByteArray data = LibraryFile::Read(path, &error);
    if (libraryFileUnread(error) || data.size() < Library_Class::ItemSize) return false;
    const LibraryFile::Loaded loaded = LibraryFile::Load(library, data);
    if (loaded.full) FileServices::Tell(LibraryFile::FullText);
    if (loaded.programs || loaded.full) return loaded.programs && !loaded.full;
    switch (SysexImport::Load_Program_Single_to_Lib(library, data)) {
    case SysexImport::Single::Added: return true;
    case SysexImport::Single::Full: FileServices::Tell(LibraryFile::FullText); return false;
    case SysexImport::Single::NotOne: break;
    }
    return ImportDumps(library, data, false);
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
    const QString path = FileServices::OpenPath(QStringLiteral("Load Rodazed 12 Program Library"),
                                                {FileTypes::Vx_Library, FileTypes::RawSysex}, {});
    if (!path.isEmpty()) LoadFile(library, path);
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
}

}  // namespace LibraryCommands
