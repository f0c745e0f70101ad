#include "app/AppSettings.h"

#include "core/KeptFiles.h"
#include "core/App_Module.h"
#include "core/Declarations.h"
#include "core/Pref_Module.h"
#include "midi/KeyPianoState.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "model/ModelAccess.h"
#include "generator/GeneratorRoot.h"
#include "model/ModelState.h"
#include "library/LibraryFile.h"
#include "files/VOD_FileL_Module.h"
#include "model/ModelState.h"
#include "app/R12Application.h"
#include "controls/KnobFilm.h"

namespace App {

bool ReadWrite_Ini(const QString& mode, QString* why) {
    App_Module::MainSettings s{Declarations::ssA(),     MIDI_Module::MIDI_IN_NUMBER(),   MIDI_Module::MIDI_OUT_NUMBER(),
                               MIDI_Module::MIDI_KBD_NUMBER(), Key_Piano_Module::MIDI_CH(), Key_Piano_Module::MIDIVolume()};
    const bool ok = App_Module::ReadWrite_Ini(mode, s, why);
    if (mode == QLatin1String("R")) {
        Declarations::ssA() = s.ssA;
        MIDI_Module::MIDI_IN_NUMBER() = s.inNumber;
        MIDI_Module::MIDI_OUT_NUMBER() = s.outNumber;
        MIDI_Module::MIDI_KBD_NUMBER() = s.kbdNumber;
        Key_Piano_Module::MIDI_CH() = s.midiChannel;
        Key_Piano_Module::MIDIVolume() = s.midiVolume;
    }
    return ok;
}

QStringList StartMeUp() {
    struct Step {
        const char* name;
        std::function<bool()> run;
    };
    const Step steps[] = {
        {"velocity", [] { return Key_Piano_Module::MIDIVolume() = 100, true; }},
        {"octave", [] { return Key_Piano_Module::octave() = 36, true; }},
        {"knob film strip", [] { return KnobFilm::Load_Knob_PH(); }},
        {"preferences folder", [] { return App_Module::CREATE_FOLDER(); }},
        {"Tessarinepro.ini", [] { return ReadWrite_Ini(QStringLiteral("R")); }},
        {"zu12rf.ini", [] { return Pref_Module::ReadWrite_Pref(QStringLiteral("R")); }},
    };
    QStringList failed;
    for (const Step& s : steps) {
        bool ok = false;
        if (!R12Application::Guard([&] { ok = s.run(); }) || !ok) failed << QString::fromLatin1(s.name);
    }
    return failed;
}

QList<Migration_Module::SaveStep> QuitSaves(GeneratorRoot* generators, ProgramLibrary* library) {
    // Each says why it failed into the one message of the quit, none shows a
    // box of its own.
    return {
        {App_Module::MidiPortFile, [](QString& why) { return MIDI_OSX_Module::KillMIDI_OSX(&why); }},
        {LibraryFile::AutosaveName, [library](QString& why) {
             return !library || LibraryFile::SaveAutosave(KeptFiles::Run(), *library, App_Module::FOLDER_PREFERENCE(), &why);
         }},
        {ModelAccess::UserDataFileName(), [](QString& why) { return VOD_FileL_Module::PreSave_App(&why); }},
        {ModelAccess::FactoryDataFileName(),
         [](QString& why) { return VOD_FileL_Module::PreSave_Factory(&why); }},
        {App_Module::MainSettingsFile, [](QString& why) { return ReadWrite_Ini(QStringLiteral("W"), &why); }},
        // The generator views' exclusions, as their hide steps save them.
        {ProgramGenerator::SettingsFileName(ProgramGenerator::GeneticsPanel),
         [generators](QString& why) {
             return !generators ||
                    Generators::HideSettings(generators->GeneticsGenerator(), ProgramGenerator::GeneticsPanel, &why);
         }},
        {ProgramGenerator::SettingsFileName(ProgramGenerator::MorpherPanel),
         [generators](QString& why) {
             return !generators ||
                    Generators::HideSettings(generators->MorpherGenerator(), ProgramGenerator::MorpherPanel, &why);
         }},
    };
}

}  // namespace App
