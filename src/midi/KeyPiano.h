#pragma once
// The computer keyboard as a one-octave music keyboard: twelve letter keys
// play the notes of one octave on the editor's channel, "i"/"u" step the note
// velocity, "o"/"p" the octave, and the space bar sends All Notes Off on
// every channel. A held key sounds once (auto-repeat plays nothing); the
// note-release timer of the MIDI service (TimerNote, 10 ms) finds the release
// by asking the key state and sends the note-off.
//
// Each key remembers the note and channel it started, so its note-off ends
// exactly that note even when the octave or the channel changed while it was
// held. ReleaseAll ends every note still sounding (a window that started
// notes loses the focus or closes, the editor quits).
//
// The shared values (channel, velocity, octave, whether the piano window was
// opened) are those of PianoState (midi/KeyPianoState.h). Messages go
// out through the sender handed in (the editor's: MidiAccess::Send_CC).
#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "midi/MidiHooks.h"

class MidiService;

class KeyPiano : public QObject, public MidiHooks::ComputerPiano {
    Q_OBJECT
public:
    // One three-byte channel message, the status byte whole (0x90 + channel).
    using Sender = std::function<void(qint64 status, qint64 data1, qint64 data2)>;

    // The service's note-release timer is started at every new note.
    KeyPiano(MidiService& midi, Sender send);

    // The text of one key press: only its first character counts.
    void PlayNoteON(const QString& key);
    // The note-off of the note key of that character code, when it holds one.
    void PlayNoteOff(int code) override;
    bool Holds(int code) const;
    // All Notes Off (controller 123, value 0) on channels 0 to 15, in order.
    void Set_Silence();
    // The note-off of every note still sounding, by key code in ascending order.
    void ReleaseAll();

    // The semitone 0-11 of a note key ('z' 0 ... 'm' 11), or -1.
    static int Semitone(int code);
    // The status window's texts.
    static QString VelocityText(qint64 velocity);
    static QString OctaveText(qint64 octave);

signals:
    // A note shown pressed or released on the piano window (while it was ever
    // opened, PianoState::VPiano_Win()).
    void noteShown(int note, bool on);
    // The velocity or octave keys changed (or tried to change) a value: the
    // status window shows the text for a second.
    void statusShown(const QString& text);

private:
    struct Started {
        qint64 note = -1;  // -1: the key holds no note
        qint64 channel = 0;
    };
    MidiService& m_midi;
    Sender m_send;
    std::array<Started, 256> m_started{};
};
