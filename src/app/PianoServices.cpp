#include "app/PianoServices.h"

#include "controls/ComputerKeys.h"
#include "midi/KeyPiano.h"
#include "midi/KeyPianoState.h"
#include "midi/MidiAccess.h"
#include "midi/MidiService.h"
#include "model/NoteSender.h"

namespace {
// The piano windows' and the computer keyboard's notes over the MIDI layer.
class NoteSenders final : public Model::NoteSender {
public:
    explicit NoteSenders(KeyPiano& piano) : m_piano(piano) {}
    qint64 Channel() const override { return EditorChannel::Channel(); }
    void SetChannel(qint64 channel) override {
        if (channel >= 0 && channel <= 15) EditorChannel::Channel() = channel;
    }
    qint64 Velocity() const override { return PianoState::MIDIVolume(); }
    void SetVelocity(qint64 velocity) override {
        if (velocity >= 0 && velocity <= 127) PianoState::MIDIVolume() = velocity;
    }
    void Send(qint64 status, qint64 data1, qint64 data2) override { MidiAccess::Send_CC(status, data1, data2); }
    void ReleaseKeys() override { m_piano.ReleaseAll(); }
    void Silence() override { m_piano.Set_Silence(); }

private:
    KeyPiano& m_piano;
};
}  // namespace

PianoServices::PianoServices(MidiService& midi, QObject* parent)
    : QObject(parent),
      m_midi(midi),
      m_keys(std::make_unique<KeyPiano>(
          midi, [](qint64 status, qint64 data1, qint64 data2) { MidiAccess::Send_CC(status, data1, data2); })),
      m_typed(std::make_unique<KeyNotes>([this](const QString& key) { played(key); })),
      m_notes(std::make_unique<NoteSenders>(*m_keys)) {
    m_midi.SetComputerPiano(m_keys.get());
}

void PianoServices::PlayKeysTypedIn(QWidget& window) { m_typed->Serve(window); }

void PianoServices::played(const QString& key) {
    // A press of a key the key state holds on through the window system's
    // repeat is that repeat: it plays nothing (the space bar's silence and
    // the octave and velocity steps included).
    if (key.isEmpty()) return;
    if (const MidiHooks::KeyState* keys = m_midi.Keys(); keys && keys->Repeats(key.at(0).unicode())) return;
    m_keys->PlayNoteON(key);
}

PianoServices::~PianoServices() {
    // As a child of the root it may go after the root's MIDI service.
    if (MidiService::Current() == &m_midi) m_midi.SetComputerPiano(nullptr);
}
