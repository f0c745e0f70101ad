#include "midi/PlatformMidi.h"

#include <QDebug>

#include "midi/RtMidiLayer.h"
#ifdef R12_HAVE_JACK
#include "midi/JackMidiLayer.h"
#endif
#ifdef __linux__
#include <unistd.h>
#endif

namespace {
// Whether the ALSA sequencer's device is there for us: asked of the file
// system, so that no client is made only to learn it (and RtMidi prints no
// complaint where there is no ALSA).
bool alsaSequencerThere() {
#ifdef __linux__
    return ::access("/dev/snd/seq", R_OK | W_OK) == 0;
#else
    return true;
#endif
}
}  // namespace

std::unique_ptr<MidiLayer> OpenPlatformMidi(const QString& clientName) {
    std::unique_ptr<MidiLayer> rt;
    if (alsaSequencerThere()) rt = std::make_unique<RtMidiLayer>(clientName);
#ifdef R12_HAVE_JACK
    if (!rt || !rt->IsOpen()) {
        rt.reset();
        auto jack = std::make_unique<JackMidiLayer>(clientName);
        if (jack->IsOpen()) return jack;
        // A layer not open opens on Reopen, which the MIDI client tries
        // every second: a server started later is taken up when it comes,
        // and one that refused the client is asked again.
        const QString told = jack->OpenRefused()
                                 ? QStringLiteral("MIDI: the JACK server refused the client %1 times (%2); it is "
                                                  "asked again every second")
                                       .arg(JackMidiLayer::OpenTries)
                                       .arg(jack->OpenFailure())
                                 : QStringLiteral("MIDI: neither the ALSA sequencer nor a JACK server can be opened "
                                                  "(%1); a JACK server started later is used")
                                       .arg(jack->OpenFailure());
        qWarning().noquote() << told;
        return jack;
    }
#endif
    return rt ? std::move(rt) : std::make_unique<RtMidiLayer>(clientName);
}
