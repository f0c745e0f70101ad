#include "Startup.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <memory>

#include "App_Module.h"
#include "Declaration_Module.h"
#include "FileUi.h"
#include "KeyCodes.h"
#include "MIDI_IO.h"
#include "MIDI_OSX_Module.h"
#include "QOR_PROGRAM.h"
#include "R12Application.h"
#include "R12Module.h"
#include "SysexProtocol.h"
#include "VOD_FileL_Module.h"
#include "WholeFiles.h"

namespace App {

namespace {

// Fills a QMenu from a menu tree; every leaf carries its tag.
void fillMenu(QMenu& menu, const Declaration_Module::MenuItem& item) {
    for (const auto& child : item.Children) {
        if (child.Separator) {
            menu.addSeparator();
        } else if (!child.Children.isEmpty()) {
            fillMenu(*menu.addMenu(child.Text), child);
        } else {
            menu.addAction(child.Text)->setData(child.Tag);
        }
    }
}

std::optional<qint64> popUp(const Declaration_Module::MenuItem& root, const Declaration_Module::PopupPlace& where) {
    QMenu menu;
    fillMenu(menu, root);
    if (menu.isEmpty()) return std::nullopt;
    QPoint at = where.Screen ? *where.Screen : QCursor::pos();
    at.rx() -= where.LeftShift;
    QAction* chosen = menu.exec(at);
    if (!chosen) return std::nullopt;
    return chosen->data().toLongLong();
}

}  // namespace

void Event_Open() {
    R12Module::Load_R12_Parameters();
    App_Module::CREATE_FOLDER();

    // Message boxes, file dialogs and pop-up menus for everything below.
    FileUi::Install();
    Declaration_Module::MessageHook = [](const QString& text) { ZZZZZ::MOKBox(text, false, true, false); };
    Declaration_Module::PopupHook = popUp;

    Declaration_Module::EVL_EDIT = std::make_shared<QOR_PROGRAM>();
    Declaration_Module::EVL_EDIT->INITIALIZE();

    // The banks kept between runs; a missing or damaged file gives the
    // factory set.
    VOD_FileL_Module::PreLoad_Falstory(App_Module::Load_PREFER(Declaration_Module::DataFactory_File_Name()));
    VOD_FileL_Module::PreLoad_App(App_Module::Load_PREFER(Declaration_Module::Data_File_Name()));

    SysexProtocol::Install();
    KeyCodes::Install();
    MIDI_IO::InstallHooks();
    MIDI_OSX_Module::Initialize_MIDI_OSX();
}

void QuitApp() {
    R12Application::Guard([] { MIDI_OSX_Module::KillMIDI_OSX(); });
    R12Application::Guard([] { VOD_FileL_Module::PreSave_App(); });
    R12Application::Guard([] { VOD_FileL_Module::PreSave_Factory(); });
    R12Application::Guard([] { MIDI_IO::Destroy(); });
}

}  // namespace App
