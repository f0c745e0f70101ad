#pragma once
// What the panels send to the instrument besides parameter edits: the touch
// sliders' controller messages and the changes of the global settings. The
// composition root implements both over the MIDI layer and hands them to the
// model state (Model::State::Sliders, Model::State::Globals); no panel calls
// a MIDI module itself.
#include <QString>
#include <QtGlobal>

namespace Model {

class SliderSender {
public:
    virtual ~SliderSender() = default;
    // Touch slider 1 or 2 dragged to a position and pressure (each taken as
    // 0-127): the halves that changed go out as controllers 14/16 (slider 1)
    // or 15/17 (slider 2), position first, and the slider follows.
    virtual void Slide(int slider, qint64 position, qint64 pressure) = 0;
};

class GlobalSender {
public:
    virtual ~GlobalSender() = default;
    // A global's value as NRPN under its number on the editor's channel;
    // false when it did not go out.
    virtual bool Send(qint64 nrpn, qint64 value) = 0;
    // The instrument's MIDI channel global holds value (0 all channels,
    // 1-16): the editor's own channel and the "MIDI Setup" window's chooser
    // follow it.
    virtual void FollowChannel(qint64 value) = 0;
};

// The notes and controllers of the piano windows and the computer keyboard:
// the editor's channel and note velocity (shared by every note source), one
// channel message, and the computer-keyboard player. The composition root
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
    // A key typed in a window, for the computer-keyboard player.
    virtual void PlayKey(const QString& key) = 0;
    // The note-off of every note the computer keyboard still sounds.
    virtual void ReleaseKeys() = 0;
    // All Notes Off on every channel.
    virtual void Silence() = 0;
};

}  // namespace Model
