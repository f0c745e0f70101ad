#pragma once
// The received global-parameter dump: its values go into the store of the
// globals (GlobalValues::MAIN_PAR) and the global settings panel shows them.
#include <QByteArray>

namespace GlobalDumps {

// Takes a message that starts F0 01 2A 0F and ends with F7: the bytes from
// offset 4 up to the F7, at most 42, become MAIN_PAR[0], [1] ...; globals the
// message does not carry keep their values. Then the protocol service raises
// globalDumpReceived so the panel shows them (a panel not made yet shows the
// stored values when it is made). Any other message (wrong
// header, no F7, a data byte of 80 hex or more) changes nothing: false.
bool Main_Dump(const QByteArray& message);

}  // namespace GlobalDumps
