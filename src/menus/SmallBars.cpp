// The one-menu bars: the application's, the bank loader's and the sysex saver's.
#include "menus/MenuBars.h"

namespace Menus {

void AppMenuBar::Constructor() { AddEditMenu(); }

void AppMenuBar::AddEditMenu() {
    Add({
        {"", "EditMenu", "Edit"},
        {"EditMenu", "VoiceMenu", "Voice"},
    });
}

void BankLoaderMenuBar::Constructor() { AddFileMenu(); }

void BankLoaderMenuBar::AddFileMenu() {
    // The first string of each later row repeats the name in the FileMenu row, which ties the item
    // to that menu.
    Add({
        {"", "FileMenu", "&File"},
        {"FileMenu", "FileLoadAllData", "Load All Rodazed 12 Data"},
        {"FileMenu", "FileLoadProgramBank", "Load Program Bank"},
        {"FileMenu", "FileLoadSysexFile", "Load Sysex File"},
        {"FileMenu", "Separator", "-"},
        {"FileMenu", "FileClose", "Close"},
    });
}

void SysexSaverMenuBar::Constructor() { AddFileMenu(); }

void SysexSaverMenuBar::AddFileMenu() {
    // MenuKind::Quit makes RoleOf in QtMenuBar.cpp return QuitRole, by which Qt may move the item
    // into the macOS application menu.
    Add({
        {"", "FileMenu", "&File"},
        {"FileMenu", "FileQuit", "&Quit", "Cmd+Q", MenuKind::Quit},
    });
}

}  // namespace Menus
