#pragma once
#include <QtGlobal>

namespace Model {

// The notes and controllers of the piano windows and the computer keyboard:
// the editor's channel and note velocity (shared by every note source), one
// channel message, and the computer-keyboard player's releases and silence. The composition root
// implements it over the MIDI layer (Model::State::Notes).
class NoteSender {
public:
    virtual ~NoteSender() = default;
    // The channel (0-15) of every channel message the editor sends.
    virtual qint64 Channel() const = 0;
    virtual void SetChannel(qint64 channel) = 0;
    // The note-on velocity (0-127) of the piano and the computer keyboard.
    virtual qint64 Velocity() const = 0;
    virtual void SetVelocity(qint64 velocity) = 0;
    // One three-byte channel message, the status byte whole (0x90 + channel).
    virtual void Send(qint64 status, qint64 data1, qint64 data2) = 0;
    // The note-off of every note the computer keyboard still sounds.
    virtual void ReleaseKeys() = 0;
    // All Notes Off on every channel.
    virtual void Silence() = 0;
};

}  // namespace Model
