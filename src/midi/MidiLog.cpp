/*
 * Defines the lcMidi category object that the header only declares.
 */
#include "midi/MidiLog.h"

Q_LOGGING_CATEGORY(lcMidi, "r12.midi")
