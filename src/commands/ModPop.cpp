/*
 * Runs the tools and the numbered program commands from free functions that find what they need
 * through shared state: the attached command state for the clipboard, the current protocol service
 * for the windows, and the declaration module for the edit buffer and the store. AccessPRO and
 * EditorsListMenu look up a ToolTable entry and pass it to run. ProgramListMenu carries out a
 * program command on a slot or the edit buffer, and ProgBankMenu offers some of these commands in
 * a pop-up menu. Each path checks that its command is enabled before acting.
 */
#include "commands/ModPop.h"
#include "commands/CommandsState.h"
#include "commands/ToolTable.h"

#include <utility>

#include "core/R12Sysex.h"
#include "model/CategoryNames.h"
#include "model/Declaration_Module.h"
#include "model/Program_Module.h"
#include "model/QOR_PROGRAM.h"
#include "files/File_Manager.h"
#include "files/Files_Module.h"
#include "protocol/ProtocolService.h"
#include "protocol/VOD_MIDI_Module.h"
#include "protocol/ZZZZZ_Dumps.h"

namespace ModPop {

// Goes through Attached(), which gives nullptr when no state is attached, where Current() would
// throw. Callers must test the result or have passed CommandEnabled.
Clipboard* Library() { return Core::MemberOr(Commands::Attached(), &Commands::State::Library); }

namespace {

// The whole program of a store slot, or none.
std::optional<QOR_PROGRAM> wholeProgram(qint64 bank, qint64 program) {
    if (!R12Sysex::ValidSlot(bank, program)) return std::nullopt;
    return Declaration_Module::Slot(bank, program);
}

// The application's tool windows, or none.
ToolWindows* windows() {
    ProtocolService* service = ProtocolService::Current();
    return service ? service->Windows() : nullptr;
}

// Without a protocol service no window exists, so a true result also means that windows() is not
// null. The unchecked uses of windows() below rest on that.
bool has(Tool tool) {
    const ToolWindows* w = windows();
    return w && w->Exists(tool);
}

bool editBufferWhole() {
    return Declaration_Module::EVL_EDIT() && std::as_const(*Declaration_Module::EVL_EDIT()).OK();
}

// Whether the entry's act has what it works on.
bool enabled(const ToolTable::Entry& e) {
    // For a snapshot the window itself must exist, because run hands it the program through
    // OpenFor. Sending the edit buffer counts as enabled even when the buffer is not whole; run
    // then sends nothing.
    switch (e.act) {
    case ToolTable::Act::Open:
    case ToolTable::Act::AddSnapshot: return has(e.tool);
    case ToolTable::Act::Nothing: return false;
    default: return true;
    }
}

void run(const ToolTable::Entry& e) {
    using A = ToolTable::Act;
    if (!enabled(e)) return;
    switch (e.act) {
    case A::Open: windows()->Open(e.tool); break;
    case A::AddSnapshot:
        if (editBufferWhole()) {
            ToolRequest request;
            request.subject = *Declaration_Module::EVL_EDIT();
            windows()->OpenFor(e.tool, request);
        }
        break;
    case A::RequestEditBuffer: VOD_MIDI_Module::Dump_Request(VOD_MIDI_Module::EditBufferRequest, 0, 0); break;
    case A::SendEditBuffer:
        if (editBufferWhole()) ZZZZZ::Send_Edit_Program(QOR_PROGRAM(*Declaration_Module::EVL_EDIT()), true);
        break;
    case A::SaveAll: Files_Module::F_SAVE(6, QString(), 0, QByteArray()); break;
    case A::LoadAll: Files_Module::F_LOAD(6, QString(), 0, 0); break;
    case A::Nothing: break;
    }
}

// The initial program, or none when its image is not whole.
std::optional<QOR_PROGRAM> initialProgram() {
    QOR_PROGRAM fresh;
    fresh.INITIALIZE();
    if (!fresh.OK()) return std::nullopt;
    return fresh;
}

}  // namespace

// Answers for the command in general, not for a slot: the clipboard for 1 to 4, the "Rename"
// window for 9. Numbers not listed, such as 10, are refused.
bool CommandEnabled(qint64 code) {
    switch (code) {
    case 1: case 2: case 3: case 4: return Library() != nullptr;
    case 9: return has(Tool::Rename);
    case 5: case 6: case 7: case 8: case 11: case 12: case 15: return true;
    default: return false;
    }
}

// Bank and program matter for 1, 4, 5, 7 and 9 only; the others ignore them. False means that the
// command was refused or that the step it called reported failure. Codes 2 and 3 return true
// without a result from the clipboard.
bool ProgramListMenu(qint64 code, qint64 bank, qint64 program) {
    // Past this test Library() is not null for 1 to 4 and windows() is not null for 9, so the
    // cases use them unchecked.
    if (!CommandEnabled(code)) return false;
    switch (code) {
    case 1: {
        const std::optional<QOR_PROGRAM> p = wholeProgram(bank, program);
        if (!p) return false;
        Library()->CopyOne(*p);
        return true;
    }
    case 2: Library()->CopyEdit(); return true;
    case 3: Library()->PasteToEdit(); return true;
    case 4:
        return R12Sysex::ValidSlot(bank, program) && Library()->PasteToBank(bank, program);
    case 5: {
        const std::optional<QOR_PROGRAM> p = wholeProgram(bank, program);
        if (!p) return false;
        // A stored program is saved in the same edit format that case 12 uses for the edit buffer.
        // An empty dump means there is nothing to save, and no file is asked for.
        const QByteArray dump = ZZZZZ::Format_QOR_PROGRAM_Edit(*p);
        return !dump.isEmpty() && File_Manager::Save_Single_Program_As(dump, QString::fromLatin1(p->Name()));
    }
    case 6: case 15: return File_Manager::Load_RAM_Program_As(QString(), 0, 0);
    case 7: {
        if (!R12Sysex::ValidSlot(bank, program)) return false;
        // The two initialize commands differ in their target: 7 writes the initial program to the
        // given slot, 8 sends it to the edit buffer and needs no slot.
        const std::optional<QOR_PROGRAM> fresh = initialProgram();
        return fresh && ZZZZZ::Send_Write_Program(*fresh, bank, program, true);
    }
    case 8: {
        const std::optional<QOR_PROGRAM> fresh = initialProgram();
        return fresh && ZZZZZ::Send_Edit_Program(*fresh, true);
    }
    case 9:
        // The factory banks are not renamed.
        if (!R12Sysex::ValidSlot(bank, program) || bank > 3) return false;
        if (const std::optional<QOR_PROGRAM> p = wholeProgram(bank, program)) {
            ToolRequest request;
            request.bank = bank;
            request.program = program;
            request.subject = p;
            // True tells that the window was opened with the program, not that a new name was
            // given.
            windows()->OpenFor(Tool::Rename, request);
            return true;
        }
        return false;
    case 11: {
        // Takes the slot from the program module's current bank and program, not from the
        // arguments.
        const std::optional<QOR_PROGRAM> p = wholeProgram(Program_Module::Cur_SBn(), Program_Module::Cur_SPr());
        return p && ZZZZZ::Send_Edit_Program(*p, true);
    }
    case 12: {
        const QOR_PROGRAM* edit = Declaration_Module::EVL_EDIT();
        if (!edit || !std::as_const(*edit).OK()) return false;
        const QByteArray dump = ZZZZZ::Format_QOR_PROGRAM_Edit(*edit);
        return !dump.isEmpty() && File_Manager::Save_Single_Program_As(dump, QString::fromLatin1(edit->Name()));
    }
    default: return false;
    }
}

bool AccessEnabled(qint64 code) {
    const ToolTable::Entry* e = ToolTable::ByAccess(code);
    return e && enabled(*e);
}

void AccessPRO(qint64 code, qint64, qint64) {
    if (const ToolTable::Entry* e = ToolTable::ByAccess(code)) run(*e);
}

bool EditorsEnabled(const QString& name) {
    const ToolTable::Entry* e = ToolTable::ByName(name);
    return e && enabled(*e);
}

void EditorsListMenu(const QString& name) {
    if (const ToolTable::Entry* e = ToolTable::ByName(name)) run(*e);
}

// Tags identify menu items and are not command numbers: "Rename" has tag 4 but runs command 9,
// while "Paste" has tag 2 and runs command 4. The separators have tag 0.
void ProgBankMenu(const QString& name, qint64 bank, qint64 program) {
    // Tags of the items, mapped to the program command they run.
    struct Entry {
        QString text;
        qint64 tag;
        qint64 code;
    };
    // Decided once, before the menu opens, so a refresh while it is open offers the same items.
    // Paste is left out when there is no clipboard or its range text is empty.
    const bool paste = Library() && !Library()->RangeString(false).isEmpty();
    auto entriesFor = [paste](const QString& shown) {
        const QString trimmed = shown.trimmed();
        QList<Entry> entries{{QStringLiteral("Copy ") + trimmed, 1, 1}};
        if (paste) entries.append({QStringLiteral("Paste ") + Library()->RangeString(true), 2, 4});
        entries.append({QStringLiteral("Rename ") + trimmed, 4, 9});
        entries.append({QStringLiteral("-"), 0, 0});
        entries.append({QStringLiteral("Save ") + trimmed, 5, 5});
        entries.append({QStringLiteral("Load Program"), 6, 6});
        entries.append({QStringLiteral("-"), 0, 0});
        entries.append({QStringLiteral("Initialize "), 7, 7});
        return entries;
    };
    auto fill = [](Declaration_Module::MenuItem& menu, const QList<Entry>& entries) {
        for (const Entry& e : entries) {
            if (e.text == QLatin1String("-")) {
                menu.Children.append(Declaration_Module::MenuItem{e.text, 0, true, {}, true, false});
                continue;
            }
            menu.Append(e.text, e.tag).Enabled = CommandEnabled(e.code);
        }
    };
    const QList<Entry> entries = entriesFor(name);
    fill(Declaration_Module::NewBaseMenu(), entries);
    // A right click selects its row, and the instrument's answer to that
    // selection may replace the row's program while the menu is open: the
    // menu then names the program the row shows.
    QMetaObject::Connection follow;
    // The slot captures this call's locals by reference, so the connection must not outlive the
    // call; it is cut as soon as the menu returns. Without a service, follow stays empty and
    // disconnecting it does nothing.
    if (ProtocolService* service = ProtocolService::Current())
        follow = QObject::connect(service, &ProtocolService::bankChanged, service, [&](int changed) {
            if (changed != bank) return;
            const std::optional<QOR_PROGRAM> p = Declaration_Module::Slot(bank, program);
            if (!p) return;
            Declaration_Module::MenuItem now;
            fill(now, entriesFor(QString::fromLatin1(p->trimName())));
            // Only the texts and the enabled marks can differ from the first fill. Tags and codes
            // do not depend on the name, so the choice can still be looked up in the entries built
            // before.
            Declaration_Module::RefreshOpenMenu(now);
        });
    const std::optional<qint64> chosen = Declaration_Module::PopUpBaseMenu();
    QObject::disconnect(follow);
    if (!chosen) return;
    // ProgramListMenu checks the command again, which matters if the clipboard or the window went
    // away while the menu was open.
    for (const Entry& e : entries)
        if (e.tag != 0 && e.tag == *chosen) {
            ProgramListMenu(e.code, bank, program);
            return;
        }
}

}  // namespace ModPop
