/*
 * Turns typed characters into note-on and note-off messages, and steps the shared velocity and
 * octave. PlayNoteON records the note and channel in the key's slot and starts the service's
 * timer; PlayNoteOff reads that slot to build the matching note-off. The slots belong to this
 * object, while the notes() flags, velocity and octave live in the shared MIDI state.
 */
#include "midi/KeyPiano.h"

#include "core/ServiceTimer.h"
#include "midi/KeyPianoState.h"
#include "midi/MidiService.h"

namespace {
// The note keys by semitone: z s x d c v g b h n j m.
constexpr char NoteKeys[12] = {'z', 's', 'x', 'd', 'c', 'v', 'g', 'b', 'h', 'n', 'j', 'm'};
}  // namespace

KeyPiano::KeyPiano(MidiService& midi, Sender send) : m_midi(midi), m_send(std::move(send)) {}

int KeyPiano::Semitone(int code) {
    for (int s = 0; s < 12; ++s)
        if (NoteKeys[s] == code) return s;
    return -1;
}

QString KeyPiano::VelocityText(qint64 velocity) {
    return QStringLiteral("Note Velocity: ") + QString::number(velocity);
}

// The octave is kept as the note number of its lowest key: 60 shows as 60 / 12 - 2 = 3.
QString KeyPiano::OctaveText(qint64 octave) { return QStringLiteral("Octave ") + QString::number(octave / 12 - 2); }

void KeyPiano::PlayNoteON(const QString& key) {
    namespace K = PianoState;
    // References into the shared state, so the steps below change it directly.
    qint64& octave = K::octave();
    qint64& MIDIVolume = K::MIDIVolume();
    if (key.isEmpty()) return;
    const int code = key.at(0).unicode();
    if (code == ' ') {
        Set_Silence();
        return;
    }
    // The code indexes tables of 256 entries, so a character beyond 255 must stop here.
    if (code < 0 || code > 255) return;
    const int semitone = Semitone(code);
    if (semitone >= 0) {
        // A held key repeats: it sounds once.
        if (m_started[std::size_t(code)].note >= 0) return;
        const qint64 note = octave + semitone;
        // The highest octave is cut short: at 120, 'g' (semitone 6) gives 126, but 'h' (8) gives
        // 128 and stays silent, its slot left free.
        if (note > 127) return;
        const qint64 channel = EditorChannel::Channel();
        if (m_send) m_send(0x90 + channel, note, MIDIVolume);
        m_started[std::size_t(code)] = {note, channel};
        K::notes()[std::size_t(code)] = 1;
        if (K::VPiano_Win()) emit noteShown(int(note), true);
        m_midi.TimerNote.SetMode(ServiceTimer::Repeating);
        return;
    }
    switch (code) {
    case 'i':
        // Steps stay within 0-127: 121 still goes to 126, where it stops, and downwards 5 goes to
        // 0.
        if (MIDIVolume < 122) MIDIVolume += 5;
        emit statusShown(VelocityText(MIDIVolume));
        break;
    case 'u':
        if (MIDIVolume > 4) MIDIVolume -= 5;
        emit statusShown(VelocityText(MIDIVolume));
        break;
    case 'o':
        if (octave > 0) octave -= 12;
        emit statusShown(OctaveText(octave));
        break;
    case 'p':
        if (octave < 115) octave += 12;
        emit statusShown(OctaveText(octave));
        break;
    default:
        break;
    }
}

bool KeyPiano::Holds(int code) const { return code >= 0 && code < 256 && m_started[std::size_t(code)].note >= 0; }

void KeyPiano::PlayNoteOff(int code) {
    if (!Holds(code)) return;
    const Started started = m_started[std::size_t(code)];
    // The slot is emptied before anything is sent, so a call for the same key from the sender or a
    // slot finds nothing to release.
    m_started[std::size_t(code)] = {};
    PianoState::notes()[std::size_t(code)] = 0;
    if (m_send) m_send(0x80 + started.channel, started.note, PianoState::MIDIVolume());
    if (PianoState::VPiano_Win()) emit noteShown(int(started.note), false);
}

void KeyPiano::Set_Silence() {
    // The key slots stay filled, so a key still held sends its own note-off later as well.
    if (!m_send) return;
    for (qint64 channel = 0; channel < 16; ++channel) m_send(0xB0 + channel, 123, 0);
}

void KeyPiano::ReleaseAll() {
    for (int code = 0; code < 256; ++code) PlayNoteOff(code);
}
