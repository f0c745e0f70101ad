// The module's entry point, found by name when the program loads it.
#include "midi/Ports.h"
extern "C" int plantedOpenMidi() { return Midi::Ports(); }
