#pragma once
// The windows and tools that the protocol asks for something, as one small
// interface per consumer (not owned; installed into the protocol's state,
// protocol/ProtocolState.h, by the composition root or by the window when it
// is created, nullptr removes). A seam may be empty: the
// protocol then does its own work (store, send, flags), skips the showing and
// reports the empty seam once (core/Seams.h).
//
// What the protocol only reports (the global dump, the playlists, a changed
// bank) are signals of ProtocolService. Messages to the user go through
// ModelAccess::ShowMessage; the edit buffer is shown through
// EditBuffer::Show and its signals; the "MIDI Setup" window's status
// line is the MIDI service's (MidiService).
#include <QByteArray>
#include <QString>

class ProgramImage;

namespace ProtocolSeams {

// The "Receive" window of bank transfers: it shows what the transfer
// (transfer/BankTransfer) does and drives it (Start, Retry, Close).
class ReceiveWindow {
public:
    virtual ~ReceiveWindow() = default;
    // The next request (kind 5, bank, program): the transfer sends it after
    // its request delay and watches the reply.
    virtual void Fire_Req(int kind, int bank, int program) = 0;
    virtual void SetProgress(int value) = 0;         // the progress bar PBar
    virtual void SetStatus(const QString& text) = 0; // the status label Stat
    virtual void Close() = 0;
    // The reply time-out's question, asked without waiting for the answer,
    // which comes back as the transfer's Retry or Decline; false when the
    // window does not ask (the message box service asks then).
    virtual bool AskAgain(const QString& /*question*/) { return false; }
    // The run that question asks about is over unanswered (the instrument
    // went, a new run began, the run came to its end): the question goes
    // without an answer.
    virtual void QuestionOver() {}
};

// The tools that asked for the instrument's edit buffer: each gets the
// received program (the edit buffer after it was stored and shown). When the
// answer for a write never came, the watchdog tells
// ProtocolService::writeRequestUnanswered.
class EditBufferTools {
public:
    virtual ~EditBufferTools() = default;
    virtual void ToCopy(const ProgramImage& program) = 0;     // library clipboard
    virtual void ToPhantom(const ProgramImage& program) = 0;  // phantom bank
    virtual void ToWrite(const ProgramImage& program) = 0;    // write-program action
};

// The command service's page commands: the edit surface of the main window.
class EditSurface {
public:
    virtual ~EditSurface() = default;
    virtual void ArrangeMe(int page) = 0;
    virtual void LastChanged() = 0;
    virtual void SetParGroupIndex(int page) = 0;  // mParGroupIndex
};

}  // namespace ProtocolSeams
