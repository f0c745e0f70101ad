#pragma once
// The port file "qordsiph12.ini" of the preferences folder: ten positional
// lines, the three port numbers, the three remembered display names (
// instrument input, keyboard input, output) and four switches ("on"/"off").
#include <QString>

namespace App_Module {

inline const QString MidiPortFile = QStringLiteral("qordsiph12.ini");

// "R" reads the file into MIDI_Module (a missing file reads as empty lines),
// "W" writes the same ten values; any other mode does nothing.
// Returns false only when a write failed.
bool ReadWrite_MIDI(const QString& mode);

}  // namespace App_Module
