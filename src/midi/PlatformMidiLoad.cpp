#include "midi/PlatformMidiLoad.h"

#include <QDir>
#include <QLibrary>

#include "midi/MidiLog.h"

namespace {
// The module's one entry: OpenPlatformMidi, the layer handed over whole.
using OpenLayer = MidiLayer* (*)(const QString& clientName);
}  // namespace

std::unique_ptr<MidiLayer> LoadPlatformMidi(const QString& folder, const QString& clientName) {
    // Never unloaded: the layer's code stays while the layer lives.
    QLibrary module(QDir(folder).filePath(QStringLiteral(R12_PLATFORM_MIDI_MODULE)));
    const auto open = reinterpret_cast<OpenLayer>(module.resolve("r12OpenPlatformMidi"));
    if (!open) {
        qCWarning(lcMidi).noquote() << "the MIDI module cannot be loaded:" << module.errorString();
        return nullptr;
    }
    return std::unique_ptr<MidiLayer>(open(clientName));
}
