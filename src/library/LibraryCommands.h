#pragma once
// The library's own file commands, shared by every window that shows the
// library: bring programs in from library, program and sysex files, save the
// library, start a new one after the save question. The dialogs and
// questions go through the services handed in (the installed ones, which
// may come later: none, and no dialog opens, questions are answered Cancel
// and messages go to the log).
#include <QByteArray>
#include <QString>
#include <optional>

class FileDialogService;
class ProgramLibrary;
class MessageBoxService;

class LibraryCommands {
public:
    // The title of the dialogs that bring programs into the library.
    static constexpr QLatin1StringView LoadTitle{"Load Rodazed 12 Programs"};

    LibraryCommands(ProgramLibrary& library, MessageBoxService* const& boxes, FileDialogService* const& dialogs);

    // A file into the library, appended; false when nothing was added. Files
    // chosen in a dialog are looked at from 1000 bytes on, dropped ones from
    // 1024. The first reader that takes the file ends the chain: a library
    // file (its records straight from the file), then the other two in the
    // order of the entry point: Load takes the program dumps of a sysex file
    // before one program (so a Cancel to the sort question still lets the
    // program in, into its own category); Import and drops take one program
    // before the dumps. One program (1024, 1176 or 1178 bytes) goes to the
    // category its byte 426 names, which is then shown. A file that no
    // reader takes, or whose sort question was cancelled, adds nothing and
    // shows nothing.
    bool LoadFile(const QString& path);
    bool ImportFile(const QString& path);
    bool Drop_File_toLib(const QString& path);
    // Saves the library as a file; false when nothing was written.
    bool SaveFile(const QString& path);
    // The library's "Load": the open dialog for library files, then LoadFile.
    void Load_LibraryPrg_As();
    // "Import" and "Load File": the open dialog for sysex, program, bank and
    // library files, then ImportFile.
    void Load_LibraryPrg_Import_As();
    // "Nothing to save." for an empty library, else the save dialog and SaveFile.
    bool file_Save_Library_As();
    // "Would you like to save changes to the library?" when it holds
    // programs: Cancel keeps it, OK empties it only once it was saved, NO
    // empties it. Emptied, the library shows category 0; the names stay.
    void fun_New_Library();

private:
    // The readers after the library file's, in the order they are tried.
    enum class Order { DumpsFirst, ProgramFirst };
    // What a reader made of the data: not its kind, its kind but nothing
    // added (the question answered, none of the messages a program dump),
    // added, or the library too full to add.
    enum class Took { No, Nothing, Added, Full };

    bool readFile(const QString& path, Order order, bool dropped);
    // A library file straight from the disk into the library; none when the
    // file is to be read whole.
    std::optional<bool> libraryInParts(const QString& path);
    // One program or the program dumps of sysex data, in the order given;
    // the dumps first, a Cancel or no program dump among them still lets the
    // program reader try.
    Took programsOf(const QByteArray& data, Order order);
    Took dumpsOf(const QByteArray& data);
    Took programOf(const QByteArray& data);
    void tell(const QString& text) const;
    int ask(const QString& question) const;

    ProgramLibrary& m_library;
    MessageBoxService* const& m_boxes;
    FileDialogService* const& m_dialogs;
};
