/*
 * Builds the BrowserParts from references into the state and from functions that call the
 * protocol, so state and protocol must outlive the result.
 */
#include "app/BrowserLinks.h"

#include "model/PopupMenus.h"
#include "model/ModelState.h"
#include "protocol/BankSelection.h"
#include "protocol/SysexExchange.h"

std::unique_ptr<BrowserParts> MakeBrowserParts(Model::State& state, ProtocolService& protocol) {
    // The values are given by position and must keep the order BrowserParts expects. The functions
    // capture nothing.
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
        [] { return ProgramSends::Send_PlayLists(); },
        [] { SysexExchange::Dump_Request(SysexExchange::PlaylistRequest, 0, 0); },
        [](qint64 bank, qint64 program) { Popup::PopCatMenu(QStringLiteral("BN"), bank, program); },
    });
}
