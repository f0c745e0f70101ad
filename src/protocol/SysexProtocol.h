#pragma once
// Connects the protocol at start-up: the incoming sorter hands every whole
// system-exclusive message to VOD_MIDI_Module::MIDIExclRec, the MIDI layer's
// probe asks for dumps through VOD_MIDI_Module::Dump_Request, and the program
// model's hooks reach the parameter-change path and the program senders.
namespace SysexProtocol {

void Install();
// Removes what Install connected.
void Uninstall();

}  // namespace SysexProtocol
