#include "app/Startup.h"

#include <QApplication>
#include <memory>

#include "app/AppSettings.h"
#include "app/Migration_Module.h"
#include "app/R12Application.h"
#include "app/R12Services.h"
#include "core/App_Module.h"
#include "core/Pref_Module.h"
#include "dialogs/FileUi.h"
#include "midi/KeyCodes.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "model/Declaration_Module.h"
#include "model/QOR_PROGRAM.h"
#include "model/R12Module.h"
#include "protocol/VOD_FileL_Module.h"
#include "setupwin/MIDI_IO.h"

namespace App {

namespace {
std::unique_ptr<R12Services> g_services;
}  // namespace

QList<Step> OpenSteps() {
    return {
        {QStringLiteral("parameter table"), [] { R12Module::Load_R12_Parameters(); }},
        {QStringLiteral("layer clipboard"), [] { Declaration_Module::COPY_Layer.clear(); }},
        {QStringLiteral("received parameter queue"), [] { MIDI_Module::PRMC.Clear(); }},
        {QStringLiteral("wheel step"), [] { Pref_Module::Pref_Control[Pref_Module::WheelStep] = 1; }},
        {QStringLiteral("no bulk receive"), [] { MIDI_Module::Receive_TYPE = -1; }},
        {QStringLiteral("settings"),
         [] {
             const QStringList failed = StartMeUp();
             if (!failed.isEmpty())
                 qWarning("start-up: %s not done", qPrintable(failed.join(QStringLiteral(", "))));
         }},
        // Message boxes, file dialogs and pop-up menus for everything below.
        {QStringLiteral("dialogs"), [] { FileUi::Install(); }},
        {QStringLiteral("edit buffer"),
         [] {
             Declaration_Module::EVL_EDIT = std::make_shared<QOR_PROGRAM>();
             Declaration_Module::EVL_EDIT->INITIALIZE();
         }},
        // The banks kept between runs; a missing or damaged file gives the
        // factory set.
        {QStringLiteral("factory banks"),
         [] { VOD_FileL_Module::PreLoad_Falstory(App_Module::Load_PREFER(Declaration_Module::DataFactory_File_Name())); }},
        {QStringLiteral("user banks"),
         [] { VOD_FileL_Module::PreLoad_App(App_Module::Load_PREFER(Declaration_Module::Data_File_Name())); }},
        {QStringLiteral("services"),
         [] {
             g_services.reset();  // the old one first: it undoes its own connections
             g_services = std::make_unique<R12Services>();
             QObject::connect(g_services.get(), &R12Services::userMessage,
                              [](const QString& text) { Declaration_Module::ShowMessage(text); });
         }},
        {QStringLiteral("computer keyboard"), [] { KeyCodes::Install(); }},
        {QStringLiteral("MIDI Setup hooks"), [] { MIDI_IO::InstallHooks(); }},
        {QStringLiteral("MIDI"), [] { MIDI_OSX_Module::Initialize_MIDI_OSX(); }},
    };
}

QStringList RunSteps(const QList<Step>& steps) {
    QStringList failed;
    for (const Step& s : steps)
        if (!R12Application::Guard(s.run)) failed << s.name;
    return failed;
}

void Event_Open() {
    Migration_Module::QUITED = false;
    const QStringList failed = RunSteps(OpenSteps());
    if (!failed.isEmpty()) qWarning("start-up: failed steps: %s", qPrintable(failed.join(QStringLiteral(", "))));
}

bool QuitApp(const std::function<bool()>& confirm, const std::function<void(const QString&)>& tell) {
    return Migration_Module::QuitApp(confirm, QuitSaves(), tell);
}

void Shutdown() {
    R12Application::Guard([] { MIDI_IO::Destroy(); });
    g_services.reset();
}

}  // namespace App
