#pragma once
// What the panels send to the instrument besides parameter edits: the touch
// sliders' controller messages and the changes of the global settings. The
// composition root implements both over the MIDI layer and hands them to the
// model state (Model::State::Sliders, Model::State::Globals); no panel calls
// a MIDI module itself.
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

}  // namespace Model
