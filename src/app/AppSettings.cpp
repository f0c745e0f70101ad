/*
 * Loads the editor's start values and settings, and lists the saves made at quit. Both ends work
 * on the program-wide variables behind Declarations, MidiAccess, EditorChannel and PianoState, and
 * ReadWrite_Ini carries these to and from the main settings file. StartMeUp runs its steps at once
 * and returns the names of those that failed, while QuitSaves only builds a list of functions that
 * do their work when they are called later.
 */
#include "app/AppSettings.h"

#include "core/KeptFiles.h"
#include "core/PreferencesFolder.h"
#include "core/Declarations.h"
#include "core/Preferences.h"
#include "midi/KeyPianoState.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "model/ModelAccess.h"
#include "generator/GeneratorRoot.h"
#include "model/ModelState.h"
#include "library/LibraryFile.h"
#include "files/KeptDataFiles.h"
#include "model/ModelState.h"
#include "app/R12Application.h"
#include "controls/KnobFilm.h"

namespace App {

bool ReadWrite_Ini(const QString& mode, QString* why) {
    // Filled from the current variables: a write finds the values to save here, and a read starts
    // out with them.
    PreferencesFolder::MainSettings s{Declarations::ssA(),     MidiAccess::MIDI_IN_NUMBER(),   MidiAccess::MIDI_OUT_NUMBER(),
                               MidiAccess::MIDI_KBD_NUMBER(), EditorChannel::Channel(), PianoState::MIDIVolume()};
    const bool ok = PreferencesFolder::ReadWrite_Ini(mode, s, why);
    // Copied back only for a read, whatever ok says; a field the call left alone returns with the
    // value it had.
    if (mode == QLatin1String("R")) {
        Declarations::ssA() = s.ssA;
        MidiAccess::MIDI_IN_NUMBER() = s.inNumber;
        MidiAccess::MIDI_OUT_NUMBER() = s.outNumber;
        MidiAccess::MIDI_KBD_NUMBER() = s.kbdNumber;
        EditorChannel::Channel() = s.midiChannel;
        PianoState::MIDIVolume() = s.midiVolume;
    }
    return ok;
}

QStringList StartMeUp() {
    struct Step {
        const char* name;
        std::function<bool()> run;
    };
    // The order matters: the velocity is set to 100 before the settings are read, so that the read
    // can replace it, and the folder is created before the two files are read.
    const Step steps[] = {
        {"velocity", [] { return PianoState::MIDIVolume() = 100, true; }},
        {"octave", [] { return PianoState::octave() = 36, true; }},
        {"knob film strip", [] { return KnobFilm::Load_Knob_PH(); }},
        {"preferences folder", [] { return PreferencesFolder::Create(); }},
        {"Tessarinepro.ini", [] { return ReadWrite_Ini(QStringLiteral("R")); }},
        {"zu12rf.ini", [] { return Preferences::ReadWrite_Pref(QStringLiteral("R")); }},
    };
    QStringList failed;
    for (const Step& s : steps) {
        bool ok = false;
        // ok starts as false for each step and is set inside the guarded call, so a step cut short
        // under Guard counts as failed, like one that returns false.
        if (!R12Application::Guard([&] { ok = s.run(); }) || !ok) failed << QString::fromLatin1(s.name);
    }
    return failed;
}

// The functions keep the raw pointers, so generators and library must outlive the returned list. A
// null one makes its steps report success without saving.
QList<QuitSteps::SaveStep> QuitSaves(GeneratorRoot* generators, ProgramLibrary* library) {
    // Each says why it failed into the one message of the quit, none shows a
    // box of its own.
    return {
        {PreferencesFolder::MidiPortFile, [](QString& why) { return MidiClient::Stop(&why); }},
        {LibraryFile::AutosaveName, [library](QString& why) {
             return !library || LibraryFile::SaveAutosave(KeptFiles::Run(), *library, PreferencesFolder::Path(), &why);
         }},
        {ModelAccess::UserDataFileName(), [](QString& why) { return KeptDataFiles::SaveUserData(&why); }},
        {ModelAccess::FactoryDataFileName(),
         [](QString& why) { return KeptDataFiles::SaveFactoryData(&why); }},
        {PreferencesFolder::MainSettingsFile, [](QString& why) { return ReadWrite_Ini(QStringLiteral("W"), &why); }},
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
