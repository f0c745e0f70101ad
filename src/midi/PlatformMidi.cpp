#include "midi/PlatformMidi.h"

#include <QDebug>

#include "midi/RtMidiLayer.h"
#ifdef R12_HAVE_JACK
#include "midi/JackMidiLayer.h"
#endif

std::unique_ptr<MidiLayer> OpenPlatformMidi(const QString& clientName) {
    auto rt = std::make_unique<RtMidiLayer>(clientName);
#ifdef R12_HAVE_JACK
    if (!rt->IsOpen()) {
        rt.reset();
        auto jack = std::make_unique<JackMidiLayer>(clientName);
        if (jack->IsOpen()) return jack;
        qWarning().noquote() << "MIDI: neither the ALSA sequencer nor a JACK server can be opened";
        return jack;
    }
#endif
    return rt;
}
