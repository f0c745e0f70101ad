/*
 * Carries out the editor's commands, whether they come as a menu row, an editors-list name, a tool
 * code or a button code. Bind ties the enabled rows to menu handlers; Run then switches on the
 * row's kind and hands the work to the tool windows, files, bank queue, program commands or edit
 * surface. Names and codes are looked up in ToolTable and meet in runTool, which also serves the
 * snapshot, receive and send rows. The window's callbacks, the surface and the snapshot callback
 * may be unset, so each is tested before use.
 */
#include "commands/CommandService.h"

#include <utility>

#include "commands/ProgramCommands.h"
#include "commands/ToolTable.h"
#include "core/Seams.h"
#include "files/ProgramFiles.h"
#include "files/DialogFiles.h"
#include "menus/MenuHandlers.h"
#include "model/Clipboards.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"
#include "protocol/ProtocolSeams.h"
#include "protocol/BankQueue.h"
#include "protocol/SysexExchange.h"
#include "protocol/ProgramSends.h"

namespace {
using MenuCommands::Kind;
using MenuCommands::MenuCommand;

// The edit buffer as a whole program, or nullptr.
const ProgramImage* wholeEdit(const EditBuffer& edit) { return edit.Ready() ? &edit.Program() : nullptr; }

// The layer and arpeggiator copies of the edit buffer.
void layerCommand(const MenuCommand& c, EditBuffer& edit, Clipboards& clips) {
    // An edit buffer that is not ready is neither read nor changed. The copies go from it into the
    // clipboards; the pastes and the swap are operations of the edit buffer itself, so they are
    // given only a layer or nothing.
    if (!edit.Ready()) return;
    switch (c.kind) {
    case Kind::CopyLayer: clips.CopyLayer(edit.Program(), c.a); break;
    case Kind::PasteLayer: edit.PasteLayer(c.a, true, true); break;
    case Kind::SwapLayers: edit.SwapLayers(true, true); break;
    case Kind::CopyArp: clips.CopyArp(edit.Program(), c.a); break;
    case Kind::PasteArp: edit.PasteArp(c.a, true, true); break;
    default: break;
    }
}

// The four user banks' dumps (or one of them) queued for the "Transmit" window.
void stageBanks(const MenuCommand& c) {
    // Menu rows number the user banks from 1 and the queue from 0, so a = 3 stages bank 2.
    if (c.kind == Kind::TransmitBank) {
        BankQueue::AppendBank(c.a - 1, true);
        return;
    }
    // The flag is true for bank 0 alone, the first of the four; a single bank above is its own
    // first and gets true as well.
    for (int bank = 0; bank < 4; ++bank) BankQueue::AppendBank(bank, bank == 0);
}
}  // namespace

// Kinds that reach the default count as enabled even when running them may do nothing, as with a
// layer command while the edit buffer is not ready. A new kind that depends on a window or a
// callback needs its own case here, or Bind gives it a handler regardless.
bool CommandService::Enabled(const MenuCommand& c) const {
    const ToolWindows& tools = m_parts.tools;
    const ProgramCommands& programs = m_parts.programs;
    switch (c.kind) {
    case Kind::OpenTool: return tools.Exists(c.tool);
    case Kind::ReceiveBank: return tools.Exists(Tool::ReceiveWindow);
    case Kind::TransmitBank:
    case Kind::TransmitAllBanks: return tools.Exists(Tool::TransmitQueue);
    // These stage what they read in the "Bank Loader" window.
    case Kind::FilesLoad:
    case Kind::LoadBank: return tools.Exists(Tool::BankLoader);
    case Kind::ProgramCommand: return programs.Enabled(c.a);
    // Copy and Paste Program need the library's clipboard (either view); the
    // edit buffer's rename is the "Rename" window's.
    case Kind::CopyProgram: return programs.Enabled(1) && programs.Enabled(2);
    // Command 3 pastes to the edit buffer and 4 to a bank slot, as 2 and 1 copy from them. Which
    // of the pair applies is known only when the row is run, so both must be available.
    case Kind::PasteProgram: return programs.Enabled(3) && programs.Enabled(4);
    case Kind::RenameProgram: return tools.Exists(Tool::Rename);
    case Kind::AddSnapshot: return bool(m_addSnapshot);
    case Kind::WindowAction: return bool(m_window.act);
    default: return true;
    }
}

// The result is the row's fixed handled value and no sign of success: a command that found nothing
// to work on returns the same.
bool CommandService::Run(const MenuCommand& c) {
    EditBuffer& edit = m_parts.edit;
    switch (c.kind) {
    case Kind::OpenTool: OpenTool(c.tool); break;
    case Kind::ReceiveBank: {
        ToolRequest request;
        request.kind = c.a;
        m_parts.tools.OpenFor(Tool::ReceiveWindow, request);
        break;
    }
    case Kind::TransmitBank:
    case Kind::TransmitAllBanks:
        // The transfer type is set and the banks are queued before the window opens. A single bank
        // passes its number, 1 to 4; all four together pass 10.
        if (m_parts.transferType) m_parts.transferType(c.kind == Kind::TransmitBank ? c.a : 10);
        stageBanks(c);
        OpenTool(Tool::TransmitQueue);
        break;
    case Kind::FilesLoad: DialogFiles::F_LOAD(c.a, QString(), c.b); break;
    case Kind::FilesSave: DialogFiles::F_SAVE(c.a, QString(), c.b); break;
    case Kind::LoadBank: ProgramFiles::Load_Single_Bank_As(c.a); break;
    case Kind::SaveBank: ProgramFiles::Save_Single_Bank_As(c.a, QString::fromLatin1(c.text)); break;
    case Kind::ProgramCommand: m_parts.programs.Run(c.a, 0, 0); break;
    case Kind::CopyProgram:
    case Kind::PasteProgram:
    case Kind::RenameProgram: programCommand(c.kind); break;
    case Kind::AddSnapshot: ByName(QStringLiteral("Snap")); break;
    case Kind::RequestEditBuffer: ByName(QStringLiteral("Receive")); break;
    case Kind::SendEditBuffer: ByName(QStringLiteral("Send")); break;
    case Kind::Page: page(c.a, false); break;
    case Kind::PageAgain: page(c.a, true); break;
    case Kind::LastChanged:
        if (ProtocolSeams::EditSurface* s = surface()) s->LastChanged();
        break;
    case Kind::WindowAction:
        if (m_window.act) m_window.act(MenuCommands::WindowAct(c.a));
        break;
    // Kinds without a case above end up here, and layerCommand ignores those it does not know, so
    // a new kind left out of this switch would do nothing without a sign.
    default: layerCommand(c, edit, m_parts.clips); break;
    }
    return c.handled;
}

void CommandService::programCommand(Kind kind) {
    // The banks view works on the current bank program, every other view on
    // the edit buffer.
    const bool banks = m_window.banksShown && m_window.banksShown();
    const MenuCommands::ProgramTarget t =
        MenuCommands::ChooseProgramTarget(kind, banks, m_parts.selection.Bank, m_parts.selection.Program);
    // Renaming the edit buffer has command 0 and so takes the second branch, which opens the
    // "Rename" window directly. With the banks view on bank 2, program 5, the same menu item gives
    // command 9 and becomes Run(9, 2, 5).
    if (t.kind != MenuCommands::ProgramTarget::Nothing && t.command != 0) {
        m_parts.programs.Run(t.command, t.bank, t.program);
    } else if (t.kind == MenuCommands::ProgramTarget::EditBuffer && kind == Kind::RenameProgram && m_parts.edit.Ready()) {
        ToolRequest request;
        request.subject = m_parts.edit.Program();
        m_parts.tools.OpenFor(Tool::Rename, request);
    }
}

void CommandService::OpenTool(Tool tool) { m_parts.tools.Open(tool); }

ProtocolSeams::EditSurface* CommandService::surface() const { return Seams::Use(m_surface, "edit surface"); }

// The voice editor's page; again: laid out anew even when it is shown.
void CommandService::page(int number, bool again) {
    if (ProtocolSeams::EditSurface* s = surface()) {
        if (again) s->SetParGroupIndex(0);
        s->ArrangeMe(number);
    }
}

// --- the tools by name and code --------------------------------------------------

bool CommandService::toolEnabled(const ToolTable::Entry& e) const {
    switch (e.act) {
    case ToolTable::Act::Open: return m_parts.tools.Exists(e.tool);
    case ToolTable::Act::AddSnapshot: return bool(m_addSnapshot);
    case ToolTable::Act::Nothing: return false;
    default: return true;
    }
}

void CommandService::runTool(const ToolTable::Entry& e) {
    using A = ToolTable::Act;
    // ByName, ByCode and Dispatch come here without asking first. The snapshot case below relies
    // on this test, since calling an empty std::function throws.
    if (!toolEnabled(e)) return;
    const ProgramImage* edit = wholeEdit(m_parts.edit);
    switch (e.act) {
    case A::Open: OpenTool(e.tool); break;
    case A::AddSnapshot:
        // Only the list grows: the window, wherever it stands, shows the row
        // and the window with the keys keeps them.
        if (edit) m_addSnapshot(*edit);
        break;
    case A::RequestEditBuffer:
        // The user asks for the instrument's program: changes it has not
        // received give way to it.
        m_parts.edit.MarkReceived();
        SysexExchange::Dump_Request(SysexExchange::EditBufferRequest, 0, 0);
        break;
    case A::SendEditBuffer:
        if (edit) ProgramSends::Send_Edit_Program(*edit, true);
        break;
    case A::SaveAll: DialogFiles::F_SAVE(6, QString(), 0, QByteArray()); break;
    case A::LoadAll: DialogFiles::F_LOAD(6, QString(), 0, 0); break;
    case A::Nothing: break;
    }
}

void CommandService::ByName(const QString& name) {
    if (const ToolTable::Entry* e = ToolTable::ByName(name)) runTool(*e);
}

bool CommandService::NameEnabled(const QString& name) const {
    const ToolTable::Entry* e = ToolTable::ByName(name);
    return e && toolEnabled(*e);
}

void CommandService::ByCode(qint64 code) {
    if (const ToolTable::Entry* e = ToolTable::ByAccess(code)) runTool(*e);
}

bool CommandService::CodeEnabled(qint64 code) const {
    const ToolTable::Entry* e = ToolTable::ByAccess(code);
    return e && toolEnabled(*e);
}

void CommandService::Dispatch(qint64 code) {
    if (const ToolTable::Entry* tool = ToolTable::ByCommand(code)) {
        runTool(*tool);
        return;
    }
    if (code == 776) {
        if (ProtocolSeams::EditSurface* s = surface()) s->LastChanged();
        return;
    }
    // Code 1000 gives page 0 and 1020 page 20; the range test comes before the narrowing to int.
    if (code >= 1000 && code <= 1020) page(int(code - 1000), code == 1001);
}

namespace Commands {
void Bind(Menus::MenuHandlers& handlers, CommandService& service, std::span<const MenuCommands::MenuCommand> rows) {
    for (const MenuCommands::MenuCommand& row : rows) {
        // Asked once, while binding: a snapshot or window callback set afterwards does not bring
        // back a row passed over here.
        if (!service.Enabled(row)) continue;
        // The handler keeps the address of the row and a reference to the service, not copies, so
        // both must outlive the handlers. The static array behind MenuCommands::Table() does.
        const MenuCommands::MenuCommand* command = &row;
        handlers.Add(QString::fromLatin1(row.item), [&service, command] { return service.Run(*command); });
    }
}
}  // namespace Commands
