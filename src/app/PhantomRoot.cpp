#include "app/PhantomRoot.h"

#include "commands/CommandService.h"
#include "core/CoreState.h"
#include "files/ProgramFiles.h"
#include "files/KeptDataFiles.h"
#include "generator/GeneratorRoot.h"
#include "midi/MidiAccess.h"
#include "model/ProgramClipboard.h"
#include "model/ModelState.h"
#include "phantom/PhantomBanks.h"
#include "phantom/PhantomCommands.h"
#include "phantom/SnapCommands.h"
#include "phantom/SnapShots.h"
#include "transfer/BankStaging.h"
#include "protocol/FileServices.h"
#include "protocol/ProtocolState.h"
#include "toolwin/ToolWindows.h"
#include "transfer/Transfers.h"
#include "protocol/SysexExchange.h"
#include "protocol/ProgramSends.h"

namespace {
// All notes off (controller 123) on each of the 16 channels.
void silence() {
    for (int channel = 0; channel < 16; ++channel) MidiAccess::Send_CC(0xB0 + channel, 123, 0);
}

// A program into the edit buffer, shown, and to the instrument's edit
// buffer; `then` once its dump left, or was given up.
bool sendToEdit(const ProgramImage& program, std::function<void(bool left)> then) {
    return ProgramSends::Send_Edit_Program(program, true, std::move(then));
}

// What the phantom banks' commands reach beyond their banks.
PhantomCommands::Parts phantomParts(Model::State& state, const GeneratorRoot& generators, Protocol::State& protocol,
                                    std::function<void()> showEditor, Transfer::Transfers& transfers) {
    return {state.Store(), silence, [] { return KeptDataFiles::R12_Factory_AllBanks(); },
            [&generators] { return generators.TopKids(); },
            [&transfers](std::span<const std::optional<ProgramImage>> bank, int destination) {
                return transfers.ShowAndSend(
                    Transfer::BankRuns::Write_Bank_Phantom(transfers.Staging(), bank, destination, false));
            },
            std::move(showEditor),
            sendToEdit,
            [] { SysexExchange::RequestForPhantom(); },
            [] { SysexExchange::RequestForWrite(); },
            state.Popups,
            protocol.Messages,
            Core::Current().LoadFlag,
            protocol.Dialogs,
            ProgramFiles::File_Save_As};
}

// What the snapshots' commands reach beyond the snapshots.
SnapCommands::Parts snapParts(Model::State& state, ProgramClipboard& clipboard, ToolWindows& tools) {
    return {clipboard,
            tools,
            silence,
            sendToEdit,
            [] { ProgramFiles::Save_Snap_Shots(QString()); },
            [] { ProgramFiles::Load_Snap_Shots(QString()); },
            state.Popups,
            Core::Current().LoadFlag};
}
}  // namespace

PhantomRoot::PhantomRoot(Model::State& state, ProgramClipboard& clipboard, const GeneratorRoot& generators,
                         Protocol::State& protocol, ToolWindows& tools, Transfer::Transfers& transfers,
                         CommandService& commands, std::function<void()> showEditor)
    : m_commands(commands),
      m_banks(std::make_unique<PhantomBanks>(clipboard)),
      m_bankCommands(std::make_unique<PhantomCommands>(
          *m_banks, phantomParts(state, generators, protocol, std::move(showEditor), transfers))),
      m_snaps(std::make_unique<SnapShots>(state.CategoryLabels())),
      m_snapCommands(std::make_unique<SnapCommands>(*m_snaps, snapParts(state, clipboard, tools))),
      m_snapshotFile(std::make_unique<SnapshotHook>(*m_snaps)) {
    // Every snapshot taken is heard.
    QObject::connect(m_snaps.get(), &SnapShots::added, m_snaps.get(), [] { FileServices::Beep(); });
    // Add Snapshot only appends here: the "Snapshots" window, a view of the
    // list, shows the row wherever it stands.
    m_commands.SetSnapshots([snaps = m_snaps.get()](const ProgramImage& program) { snaps->Add(program); });
}

PhantomRoot::~PhantomRoot() { m_commands.SetSnapshots({}); }
