#pragma once
// The windows and tools that the protocol reaches, as hooks that those windows
// install when they are created. Every hook may be left empty: the protocol
// then does its own work (store, send, flags) and skips the showing.
//
// Messages to the user go through Declaration_Module::ShowMessage; the edit
// buffer is shown through QOR_PROGRAM::Display_Sound and EditorView; the
// "MIDI Setup" window's status line is the MIDI service's (MidiService).
#include <QByteArray>
#include <QString>
#include <functional>

class QOR_PROGRAM;

namespace ProtocolSeams {

// The "Receive" window of bank transfers: it shows what the transfer
// (protocol/BankTransfer) does and drives it (Start, Retry, Close).
class ReceiveWindow {
public:
    virtual ~ReceiveWindow() = default;
    // The next request (kind 5, bank, program): the transfer sends it after
    // its request delay and watches the reply.
    virtual void Fire_Req(int kind, int bank, int program) = 0;
    virtual void SetProgress(int value) = 0;         // the progress bar PBar
    virtual void SetStatus(const QString& text) = 0; // the status label Stat
    virtual void Close() = 0;
};
// The open "Receive" window, or nullptr (not owned).
extern ReceiveWindow* Receiver;

// The global settings panel: stores a received global-parameter dump (the
// whole message) and redraws (PGlobals_Module_Lumbra::Main_Dump).
extern std::function<void(const QByteArray& message)> MainDump;

// The playlist panel of the browser pane redraws its list.
extern std::function<void()> DisplayPlayList;

// Redraws the lists of one store bank (NewLibrary_Module::UpdateProgramBanks).
extern std::function<void(int bank)> UpdateProgramBanks;

// The tools that asked for the instrument's edit buffer: each gets the
// received program (the edit buffer after it was stored and shown).
extern std::function<void(const QOR_PROGRAM& program)> EditBufferToCopy;     // library clipboard
extern std::function<void(const QOR_PROGRAM& program)> EditBufferToPhantom;  // phantom bank
extern std::function<void(const QOR_PROGRAM& program)> EditBufferToWrite;    // write-program action
// Opens the write-program window "Write Program to Rodazed 12" (the
// watchdog's last resort when the answer for a write never came).
extern std::function<void()> OpenWriteWindow;

// The command dispatcher's targets: the editors menu (ModPop::EditorsListMenu),
// the tool openers (ModPop::AccessPRO) and the edit surface of the main window.
extern std::function<void(const QString& entry)> EditorsListMenu;
extern std::function<void(int code, int a, int b)> AccessPRO;
class EditSurface {
public:
    virtual ~EditSurface() = default;
    virtual void ArrangeMe(int page) = 0;
    virtual void LastChanged() = 0;
    virtual void SetParGroupIndex(int page) = 0;  // mParGroupIndex
};
extern EditSurface* EdP;

// Every hook back to empty.
void ResetForTests();

}  // namespace ProtocolSeams
