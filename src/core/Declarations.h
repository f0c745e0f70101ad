#pragma once
// Module variables shared by the whole editor (one thread: no locking).
#include <QByteArray>

namespace Declarations {
// The sysex header of every message to the instrument: F0, manufacturer 01,
// device 2A.
inline const QByteArray QHEAD = QByteArray::fromHex("F0012A");

// True while the editor itself loads values into the edit buffer or its
// lists: the parameter-change path sends nothing, lists ignore their events.
// Setters set it true before their work and false after it.
extern bool GONOT;

// Switch of the port file's line 10, written back at quit; nothing else reads it.
inline bool XP_ON = false;
}  // namespace Declarations
