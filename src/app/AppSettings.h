#pragma once
// The shell's part of start-up and quit: StartMeUp (start values, the
// preferences folder, the settings files), "Tessarinepro.ini" over the
// editor's variables, and the saves of the quit in their order.
#include <QList>
#include <QString>

#include "app/QuitSequence.h"

class GeneratorRoot;
class ProgramLibrary;

namespace App {

// "R" reads "Tessarinepro.ini" into the port numbers, the MIDI channel and
// the velocity of played notes (and keeps its lines for the next write);
// "W" writes them. False only when a write failed (the reason in *why).
bool ReadWrite_Ini(const QString& mode, QString* why = nullptr);

// The velocity 100 and the lowest note key 36, the knob film
// strip, the preferences folder, then the settings file and the preferences file. Each step runs on its own: one
// that fails skips none of the others. The names of the steps that failed.
QStringList StartMeUp();

// The saves of the quit, in their order: the MIDI port file (stopping MIDI),
// the library's autosave (none without a library), the user data file, the
// factory data file, the settings file, and the generator views' settings
// files (none without generators).
QList<QuitSteps::SaveStep> QuitSaves(GeneratorRoot* generators, ProgramLibrary* library);

}  // namespace App
