#pragma once
// State of the NRPN receiver: the high and low 7 bits of the parameter number
// being received (controllers 99 and 98). 255 means no number received yet;
// a pair completed from that state carries a number of 1024 or more and is
// not applied.
namespace MIDI_Module {
inline int PAR_MSB = 255;
inline int PAR_LSB = 255;
}  // namespace MIDI_Module
