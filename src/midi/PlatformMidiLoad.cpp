#include "midi/PlatformMidiLoad.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "midi/MidiLog.h"

namespace {
// The module's one entry: OpenPlatformMidi, the layer handed over whole.
using OpenLayer = MidiLayer* (*)(const QString& clientName);
}  // namespace

std::unique_ptr<MidiLayer> LoadPlatformMidi(const QString& folder, const QString& clientName) {
    const QString path = QDir(folder).filePath(QStringLiteral(R12_PLATFORM_MIDI_MODULE));
    // Named plainly: for a file that is not there QLibrary reports the last
    // of the other names it tried.
    if (!QFileInfo::exists(path)) {
        qCWarning(lcMidi).noquote() << "the MIDI module" << path << "is missing";
        return nullptr;
    }
    // Never unloaded: the layer's code stays while the layer lives.
    QLibrary module(path);
    const auto open = reinterpret_cast<OpenLayer>(module.resolve("r12OpenPlatformMidi"));
    if (!open) {
        qCWarning(lcMidi).noquote() << "the MIDI module cannot be loaded:" << module.errorString();
        return nullptr;
    }
    return std::unique_ptr<MidiLayer>(open(clientName));
}
