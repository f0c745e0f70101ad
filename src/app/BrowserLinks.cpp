#include "app/BrowserLinks.h"

#include "model/PopupMenus.h"
#include "model/ModelState.h"
#include "protocol/BankSelection.h"
#include "protocol/VOD_MIDI_Module.h"

std::unique_ptr<BrowserParts> MakeBrowserParts(Model::State& state, ProtocolService& protocol) {
    return std::make_unique<BrowserParts>(BrowserParts{
        protocol,
        state.Current(),
        state.PlayLists(),
        state.CategoryLabels(),
        state.Popups,
        state.Store(),
        state.View(),
        [](qint64 bank, qint64 program, bool send) { return BankSelection::SelectBankProgram(bank, program, send); },
        [](qint64 mode) { BankSelection::Change_List_View_Mode(mode); },
        [] { return ZZZZZ::Send_PlayLists(); },
        [] { VOD_MIDI_Module::Dump_Request(VOD_MIDI_Module::PlaylistRequest, 0, 0); },
        [](qint64 bank, qint64 program) { Declaration_Module::PopCatMenu(QStringLiteral("BN"), bank, program); },
    });
}
