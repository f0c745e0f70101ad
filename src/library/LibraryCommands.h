#pragma once
// The library's own file commands, shared by every window that shows the
// library: bring programs in from library, program and sysex files, save the
// library, start a new one after the save question. The dialogs and
// questions go through FileServices.
#include <QByteArray>
#include <QString>

class Library_Class;

namespace LibraryCommands {

// The title of the dialogs that bring programs into the library.
inline constexpr QLatin1StringView LoadTitle{"Load Rodazed 12 Programs"};

// A file into the library, appended; false when nothing was added. Files
// chosen in a dialog are looked at from 1000 bytes on, dropped ones from
// 1024. The first reader that takes the file ends the chain: a library file
// (its records straight from the file), then the other two in the order of
// the entry point: Load takes the program dumps of a sysex file before one
// program (so a Cancel to the sort question still lets the program in, into
// its own category); Import and drops take one program before the dumps.
// One program (1024, 1176 or 1178 bytes) goes to the category its byte 426
// names, which is then shown. A file that no reader takes beeps, unless it
// was dropped.
bool LoadFile(Library_Class& library, const QString& path);
bool ImportFile(Library_Class& library, const QString& path);
bool Drop_File_toLib(Library_Class& library, const QString& path);
// Saves the library as a file; false when nothing was written.
bool SaveFile(Library_Class& library, const QString& path);
// The library's "Load": the open dialog for library files, then LoadFile.
void Load_LibraryPrg_As(Library_Class& library);
// "Import" and "Load File": the open dialog for sysex, program, bank and
// library files, then ImportFile.
void Load_LibraryPrg_Import_As(Library_Class& library);
// "Nothing to save." for an empty library, else the save dialog and SaveFile.
bool file_Save_Library_As(Library_Class& library);
// "Would you like to save changes to the library?" when it holds programs:
// Cancel keeps it, OK empties it only once it was saved, NO empties it.
// Emptied, the library shows category 0; the names stay.
void fun_New_Library(Library_Class& library);

}  // namespace LibraryCommands
