#pragma once
// The library's own file commands, shared by every window that shows the
// library: load a library file (or import the program dumps of a sysex
// file), save the library, start a new one after the save question. The
// dialogs and questions go through FileServices.
#include <QByteArray>
#include <QString>

class Library_Class;

namespace LibraryCommands {

// Loads a library file (appended); false when it held no programs.
bool LoadFile(Library_Class& library, const QString& path);
// The program dumps of a sysex file into the library, sorted by category
// (the question of unsorted ones asked); a beep when there are none and
// beepWhenNone.
bool ImportDumps(Library_Class& library, const QByteArray& data, bool beepWhenNone);
// A file dropped on a library grid: a library file, one program, or the
// program dumps of a sysex file; nothing when it is none of them.
bool Drop_File_toLib(Library_Class& library, const QString& path);
// Saves the library as a file; false when nothing was written.
bool SaveFile(Library_Class& library, const QString& path);
// The open dialog, then LoadFile.
void Load_LibraryPrg_As(Library_Class& library);
// "Nothing to save." for an empty library, else the save dialog and SaveFile.
bool file_Save_Library_As(Library_Class& library);
// "Would you like to save changes to the library?" when it holds programs:
// Cancel keeps it, OK empties it only once it was saved, NO empties it.
void fun_New_Library(Library_Class& library);

}  // namespace LibraryCommands
