#include "app/Startup.h"

#include <QApplication>
#include <memory>

#include "core/App_Module.h"
#include "model/Declaration_Module.h"
#include "dialogs/FileUi.h"
#include "midi/KeyCodes.h"
#include "setupwin/MIDI_IO.h"
#include "midi/MidiLayer.h"
#include "midi/MidiService.h"
#include "protocol/FileServices.h"
#include "model/QOR_PROGRAM.h"
#include "app/R12Application.h"
#include "model/R12Module.h"
#include "app/R12Services.h"
#include "protocol/VOD_FileL_Module.h"

namespace App {

namespace {
std::unique_ptr<R12Services> g_services;
}  // namespace

void Event_Open(std::unique_ptr<MidiLayer> midiLayer) {
    // The services first: every later step may tell the user something.
    g_services = std::make_unique<R12Services>();
    QObject::connect(g_services.get(), &R12Services::userMessage,
                     [](const QString& text) { FileServices::Tell(text); });
    R12Module::Load_R12_Parameters();
    App_Module::CREATE_FOLDER();

    // Message boxes, file dialogs and pop-up menus for everything below.
    FileUi::Install();

    Declaration_Module::EVL_EDIT = std::make_shared<QOR_PROGRAM>();
    Declaration_Module::EVL_EDIT->INITIALIZE();

    // The banks kept between runs; a missing or damaged file gives the
    // factory set.
    VOD_FileL_Module::PreLoad_Falstory(App_Module::Load_PREFER(Declaration_Module::DataFactory_File_Name()));
    VOD_FileL_Module::PreLoad_App(App_Module::Load_PREFER(Declaration_Module::Data_File_Name()));

    g_services->Midi().SetKeyState(&KeyCodes::Install());
    MIDI_IO::InstallHooks(g_services->Midi());
    g_services->StartMidi(std::move(midiLayer));
}

void QuitApp() {
    R12Application::Guard([] {
        if (g_services) g_services->Shutdown();
    });
    R12Application::Guard([] { VOD_FileL_Module::PreSave_App(); });
    R12Application::Guard([] { VOD_FileL_Module::PreSave_Factory(); });
    R12Application::Guard([] { MIDI_IO::Destroy(); });
    g_services.reset();
}

}  // namespace App
