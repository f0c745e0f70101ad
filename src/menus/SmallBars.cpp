// The one-menu bars: the application's, the bank loader's and the sysex saver's.
#include "menus/MenuBars.h"

namespace Menus {

void AppMenuBar::Constructor() { Untitled0(); }

void AppMenuBar::Untitled0() {
    Add({
        {"", "EditMenu", "Edit"},
        {"EditMenu", "VoiceMenu", "Voice"},
    });
}

void BankLoaderMenuBar::Constructor() { Untitled0(); }

void BankLoaderMenuBar::Untitled0() {
    Add({
        {"", "FileMenu", "&File"},
        {"FileMenu", "FileLoadAllData", "Load All Rodazed 12 Data"},
        {"FileMenu", "FileLoadProgramBank", "Load Program Bank"},
        {"FileMenu", "FileLoadSysexFile", "Load Sysex File"},
        {"FileMenu", "UntitledSeparator", "-"},
        {"FileMenu", "FileClose", "Close"},
    });
}

void SysexSaverMenuBar::Constructor() { Untitled0(); }

void SysexSaverMenuBar::Untitled0() {
    Add({
        {"", "FileMenu", "&File"},
        {"FileMenu", "FileQuit", "&Quit", "Cmd+Q", MenuKind::Quit},
    });
}

}  // namespace Menus
