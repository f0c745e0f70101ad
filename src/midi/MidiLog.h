#pragma once
// Logging category of the MIDI layer ("r12.midi"): refused sends, dropped
// input, port trouble.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMidi)
