#pragma once
// Module variables shared by the whole editor (one thread: no locking).
#include <QByteArray>
#include <QList>

#include "core/CoreState.h"
#include "core/R12Sysex.h"

namespace Declarations {
// The sysex header of every message to the instrument: F0, manufacturer 01,
// device 2A.
inline constexpr QByteArrayView QHEAD{R12Sysex::HeaderBytes, R12Sysex::HeaderSize};

// True while the editor itself loads values into the edit buffer or its
// lists: the parameter-change path sends nothing, lists ignore their events.
// Set it through a LoadingHold, never by hand. A facade over the core state
// (core/CoreState.h): reads and assignments reach the application's flag.
struct LoadingFlag {
    operator bool() const;
    const LoadingFlag& operator=(bool on) const;
};
inline constexpr LoadingFlag LoadingNow{};

// Holds LoadingNow true for its lifetime. Holds nest: an inner hold that ends
// leaves LoadingNow true for the holds around it, and the outermost hold puts
// back the value it found (also when an exception unwinds the holds).
class LoadingHold {
public:
    LoadingHold();
    // The same over a flag handed in (a window given the run's flag).
    explicit LoadingHold(Core::State::Loading& loading);
    ~LoadingHold();
    LoadingHold(const LoadingHold&) = delete;
    LoadingHold& operator=(const LoadingHold&) = delete;

    // How many holds are open (0: none).
    static int Depth();

private:
    Core::State::Loading* m_loading = nullptr;  // nullptr: the application's
};

// Lines 0 and 1 of "Tessarinepro.ini" as last read, written back unchanged
// at quit (kept in the core state).
QList<QByteArray>& ssA();
}  // namespace Declarations
