/*
 * Builds the argument bundles for the library windows out of the objects the services own. A Parts
 * bundle lists objects the window works on, taken once when the function is called. A Links bundle
 * holds callbacks that run later, on a user's action, and look up what they need from the services
 * at that moment. Several callbacks keep a reference to the services, so the services must outlive
 * every window given these links.
 */
#include "app/LibraryParts.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "commands/MenuCommands.h"
#include "core/CoreState.h"
#include "files/ProgramFiles.h"
#include "generator/GeneratorRoot.h"
#include "model/ModelState.h"
#include "protocol/BankSelection.h"
#include "protocol/ProtocolState.h"
#include "transfer/BankStaging.h"
#include "transfer/Transfers.h"

namespace App {

// The braces fill the members of Parts by position, so a member added or moved in
// BankManagerWindow::Parts needs the same change here.
BankManagerWindow::Parts BankManagerParts(R12Services& services) {
    Model::State& state = services.State();
    LibraryRoot& library = services.Library();
    return {library.Library(),
            state.Store(),
            state.Edit(),
            state.Current(),
            library.Drags(),
            library.BankWrites(),
            state.Events(),
            state.View(),
            state.CategoryLabels(),
            state.Popups,
            Protocol::Current().Messages,
            Protocol::Current().Dialogs,
            state.Senders,
            Core::Current().LoadFlag};
}

BankManagerWindow::Links BankManagerLinks(R12Services& services) {
    BankManagerWindow::Links links;
    links.transmitBank = [&services](qint64 bank) {
        // The bank staged from the store, written back into the same bank by
        // the "Transmit" window once the user starts it.
        if (bank < 0 || bank > 7) return;
        // Banks count from 0, so 0 to 7 pass and 8 is dropped without a message. The bank is given
        // twice below, as the source in the store and as the destination.
        Transfer::Transfers& transfers = services.Transfers();
        transfers.ShowAndSend(
            Transfer::BankRuns::Write_Bank(transfers.Staging(), services.State().Store(), bank, bank, false));
    };
    SelectionAndFiles(links);
    // The queue comes by value and is moved on, so the caller's result is whatever ShowSendQueue
    // answers.
    links.sendQueue = [&services](Sends::SendQueue queue) {
        return services.Transfers().ShowSendQueue(std::move(queue));
    };
    links.helpOnLine = [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(MenuCommands::HelpAddress))); };
    // std::ref keeps the link on the services' own command object instead of a copy.
    links.commands = std::ref(services.Commands());
    links.topKids = [&services] { return services.Generators().TopKids(); };
    return links;
}

// None of these four callbacks captures anything, so they can be set without a services object.
void SelectionAndFiles(BankManagerWindow::Links& links) {
    links.selectProgram = SelectAndSend();
    links.loadBank = [](qint64 bank) { ProgramFiles::Load_Single_Bank_As(bank); };
    links.saveBank = [](qint64 bank, const QString& name) { return ProgramFiles::Save_Single_Bank_As(bank, name); };
    links.viewMode = [](qint64 mode) { BankSelection::Change_List_View_Mode(mode); };
}

// The same store, broker and write queue as the bank manager gets, so both windows work on one set
// of data.
LibraryGrid::Parts LibraryGridParts(R12Services& services) {
    Model::State& state = services.State();
    LibraryRoot& library = services.Library();
    return {library.Library(), state.Store(), state.Edit(), library.Drags(), library.BankWrites(), Core::Current().LoadFlag};
}

SelectProgram SelectAndSend() {
    return [](qint64 bank, qint64 program) { BankSelection::SelectBankProgram(bank, program, true); };
}

}  // namespace App
