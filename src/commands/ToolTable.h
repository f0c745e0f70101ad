#pragma once
// The one table from every name and code the commands use to a tool window or
// view (toolwin/ToolWindows.h) and what each does.
#include <QString>
#include <QtGlobal>
#include <span>

#include "toolwin/ToolWindows.h"

// Every name and code by which menus, buttons and the command dispatcher ask
// for a tool, and what each does.
namespace ToolTable {

enum class Act {
    Open,               // opens the tool
    AddSnapshot,        // the edit buffer added to the snapshots; no window opens
    RequestEditBuffer,  // the instrument is asked for its edit buffer
    SendEditBuffer,     // the edit buffer goes to the instrument's edit buffer
    SaveAll,            // all data saved to a file
    LoadAll,            // all data loaded from a file
    Nothing,
};

struct Entry {
    const char* name;  // the editors list's name; "" for none
    int access;        // the tool code (CommandService::ByCode); 0 for none
    int command;       // the command dispatcher's code; 0 for none
    Act act;
    Tool tool;         // for Open
};

std::span<const Entry> Entries();
// The entry of a name, a tool code or a dispatcher code; none for any other.
const Entry* ByName(const QString& name);
const Entry* ByAccess(qint64 code);
const Entry* ByCommand(qint64 code);

}  // namespace ToolTable
