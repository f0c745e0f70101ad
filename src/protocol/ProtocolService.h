#pragma once
// The protocol's object for the whole run, owned by the composition root: the
// watchdog of the tool requests (TimerED), the way to the application's tool
// windows and the protocol's notifications to the windows as Qt signals. The protocol reaches it through Current() while
// it exists.
#include <QByteArray>
#include <QObject>

#include "core/LogLimit.h"
#include "core/ServiceTimer.h"

class ToolWindows;

class ProtocolService : public QObject {
    Q_OBJECT
public:
    ProtocolService();
    ~ProtocolService() override;
    ProtocolService(const ProtocolService&) = delete;
    ProtocolService& operator=(const ProtocolService&) = delete;

    // The service of the running editor, or nullptr.
    static ProtocolService* Current();

    // The watchdog of the tool requests (VOD_MIDI_Module::TimerED).
    ServiceTimer TimerED;

    // Raises globalDumpReceived; with nothing connected the dump is logged as
    // unused (the empty seam reported) and the result is false.
    bool GlobalDump(const QByteArray& message);

    // The application's tool windows, which the commands open (not owned;
    // installed by the composition root; nullptr removes).
    void SetWindows(ToolWindows* windows) { m_windows = windows; }
    ToolWindows* Windows() const { return m_windows; }
    // --- a received playlist dump held back -----------------------------------
    // While the playlists hold edits not sent, a received playlist dump is
    // kept here (the latest one) and the user is asked, without waiting for
    // the answer (playListQuestion). True when it is held; false when nothing
    // can ask (nothing connected), and then it is not kept.
    bool HoldPlayLists(const QByteArray& dump);
    bool PlayListsHeld() const { return !m_heldPlayLists.isEmpty(); }
    // The held dump, given up (empty when none).
    QByteArray TakeHeldPlayLists();
    static QString PlayListQuestionText() {
        return QStringLiteral("Replace the playlists edited here with the instrument's?");
    }
    // The log of received messages that could not be applied: a few lines a
    // second at most.
    LogLimit& ReceiveLog() { return m_receiveLog; }

signals:
    // A global-parameter dump (the whole message) for the global settings
    // panel, which stores it and redraws (PGlobals_Module_Lumbra::Main_Dump).
    void globalDumpReceived(const QByteArray& message);
    // The playlists were replaced: the browser pane's playlist panel redraws.
    void playListChanged();
    // A store bank changed: its lists redraw (NewLibrary_Module::UpdateProgramBanks).
    void bankChanged(int bank);
    // A bank program became the current program (NewLibrary_Module::
    // SelectBankProgram): the bank lists select its row without raising
    // their own selection action.
    void programSelected(int bank, int program);
    // The program lists switch to a view mode (Change_List_View_Mode).
    void viewModeChanged(qint64 mode);
    // A playlist dump arrived while the playlists hold edits not sent: the
    // question to ask (OK replaces them, VOD_MIDI_Module::ReplacePlayLists).
    void playListQuestion(const QString& text);

private:
    ToolWindows* m_windows = nullptr;
    QByteArray m_heldPlayLists;
    LogLimit m_receiveLog;
};
