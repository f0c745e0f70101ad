#pragma once
// What a JACK server that did not start said of JACK's registry of servers:
// one for the whole machine, of eight entries, where a server killed keeps
// its entry until a server of the same name starts. Empty when the server
// said nothing of it.
#include <QByteArray>

inline QByteArray jackRegistryFull(const QByteArray& serverOutput) {
    if (!serverOutput.contains("Too many servers already active")) return {};
    return "JACK's registry of servers is full: servers killed under other names keep their entries "
           "(tests/midi/e2e/jack_registry.sh lists them; with --free it frees those of dead servers)";
}
