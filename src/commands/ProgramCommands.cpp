/*
 * Carries out a program command given as a number, on a bank program, on the edit buffer or on the
 * clipboard. The row menu ends in the same dispatcher as a direct call, so both pass the same
 * checks. What can act is asked twice: to grey the menu's items, and again before a command runs.
 * The clipboard pointer is the one thing that changes between calls, and it may be null.
 */
#include "commands/ProgramCommands.h"

#include <optional>

#include "core/R12Sysex.h"
#include "model/PopupMenus.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "model/InitProgram.h"
#include "files/ProgramFiles.h"
#include "protocol/ProtocolService.h"
#include "protocol/ProgramSends.h"

namespace {

// The whole program of a store slot, or none.
std::optional<ProgramImage> wholeProgram(const ProgramStore& store, qint64 bank, qint64 program) {
    // The slot is checked first, so the store is not asked for one out of range. The result is a
    // copy, which a later change of the slot does not touch.
    const ProgramImage* image = R12Sysex::ValidSlot(bank, program) ? store.Image(bank, program) : nullptr;
    if (!image) return std::nullopt;
    return *image;
}

}  // namespace

// Looks only at the target, not at a slot: an enabled code can still return false from Run.
bool ProgramCommands::Enabled(qint64 code) const {
    switch (code) {
    case 1: case 2: case 3: case 4: return m_library != nullptr;
    case 9: return m_parts.tools.Exists(Tool::Rename);
    case 5: case 6: case 7: case 8: case 11: case 12: case 15: return true;
    default: return false;
    }
}

bool ProgramCommands::Run(qint64 code, qint64 bank, qint64 program) {
    // Codes 1 to 4 get past this only with a clipboard installed, which is why m_library is used
    // below without a null test.
    if (!Enabled(code)) return false;
    switch (code) {
    case 1: {
        const std::optional<ProgramImage> p = wholeProgram(m_parts.store, bank, program);
        if (!p) return false;
        m_library->CopyOne(*p);
        return true;
    }
    case 2: m_library->CopyEdit(); return true;
    case 3: m_library->PasteToEdit(); return true;
    case 4:
        return R12Sysex::ValidSlot(bank, program) && m_library->PasteToBank(bank, program);
    case 5: {
        const std::optional<ProgramImage> p = wholeProgram(m_parts.store, bank, program);
        if (!p) return false;
        const QByteArray dump = ProgramSends::BuildEditBufferDump(*p);
        return !dump.isEmpty() && ProgramFiles::Save_Single_Program_As(dump, QString::fromLatin1(p->Name()));
    }
    case 6: case 15: return ProgramFiles::Load_RAM_Program_As(QString(), 0, 0);
    case 7: {
        // The store is not consulted, so a slot that holds no program can be initialized too.
        if (!R12Sysex::ValidSlot(bank, program)) return false;
        return ProgramSends::Send_Write_Program(InitProgram::Initial(), bank, program, true);
    }
    case 8: {
        return ProgramSends::Send_Edit_Program(InitProgram::Initial(), true);
    }
    // Banks 0 to 3 pass and higher ones are refused: bank 4, program 0 returns false even when the
    // rename window exists.
    case 9:
        // The factory banks are not renamed.
        if (!R12Sysex::ValidSlot(bank, program) || bank > 3) return false;
        if (const std::optional<ProgramImage> p = wholeProgram(m_parts.store, bank, program)) {
            ToolRequest request;
            request.bank = bank;
            request.program = program;
            request.subject = p;
            m_parts.tools.OpenFor(Tool::Rename, request);
            return true;
        }
        return false;
    case 11: {
        // The arguments are ignored; the selection is read at the moment of the call.
        const std::optional<ProgramImage> p = wholeProgram(m_parts.store, m_parts.selection.Bank, m_parts.selection.Program);
        return p && ProgramSends::Send_Edit_Program(*p, true);
    }
    case 12: {
        if (!m_parts.edit.Ready()) return false;
        const ProgramImage& edit = m_parts.edit.Program();
        const QByteArray dump = ProgramSends::BuildEditBufferDump(edit);
        return !dump.isEmpty() && ProgramFiles::Save_Single_Program_As(dump, QString::fromLatin1(edit.Name()));
    }
    default: return false;
    }
}

void ProgramCommands::RowMenu(const QString& name, qint64 bank, qint64 program) {
    // Tags of the items, mapped to the program command they run.
    struct Entry {
        QString text;
        qint64 tag;
        qint64 code;
    };
    // Decided once per menu, so a refresh while it is open keeps the same rows.
    const bool paste = m_library && !m_library->RangeString(false).isEmpty();
    auto entriesFor = [this, paste](const QString& shown) {
        const QString trimmed = shown.trimmed();
        // Tag and code differ: tag 4 is "Rename" and runs code 9, while "Paste" has tag 2 and runs
        // code 4.
        QList<Entry> entries{{QStringLiteral("Copy ") + trimmed, 1, 1}};
        if (paste) entries.append({QStringLiteral("Paste ") + m_library->RangeString(true), 2, 4});
        entries.append({QStringLiteral("Rename ") + trimmed, 4, 9});
        entries.append({QStringLiteral("-"), 0, 0});
        entries.append({QStringLiteral("Save ") + trimmed, 5, 5});
        entries.append({QStringLiteral("Load Program"), 6, 6});
        entries.append({QStringLiteral("-"), 0, 0});
        entries.append({QStringLiteral("Initialize "), 7, 7});
        return entries;
    };
    auto fill = [this](Popup::MenuItem& menu, const QList<Entry>& entries) {
        for (const Entry& e : entries) {
            if (e.text == QLatin1String("-")) {
                menu.Children.append(Popup::MenuItem{e.text, 0, true, {}, true, false});
                continue;
            }
            menu.Append(e.text, e.tag).Enabled = Enabled(e.code);
        }
    };
    const QList<Entry> entries = entriesFor(name);
    Popup::MenuItem menu;
    fill(menu, entries);
    // Two levels may be null: the place itself, or the menu installed there, read anew at each
    // opening.
    Popup::PopupMenu* popups = m_parts.popups ? *m_parts.popups : nullptr;
    // A right click selects its row, and the instrument's answer to that
    // selection may replace the row's program while the menu is open: the
    // menu then names the program the row shows.
    QMetaObject::Connection follow;
    // The lambda holds this call's locals by reference, so the connection must end before the
    // method returns. Without a service or a menu, follow stays empty and disconnecting it does
    // nothing.
    if (ProtocolService* service = m_parts.protocol; service && popups)
        follow = QObject::connect(service, &ProtocolService::bankChanged, service, [&](int changed) {
            if (changed != bank) return;
            const ProgramImage* p = m_parts.store.Image(bank, program);
            if (!p) return;
            Popup::MenuItem now;
            fill(now, entriesFor(QString::fromLatin1(p->TrimmedName())));
            popups->Refresh(now);
        });
    const std::optional<qint64> chosen = Popup::PopUp(popups, menu);
    QObject::disconnect(follow);
    if (!chosen) return;
    for (const Entry& e : entries)
        if (e.tag != 0 && e.tag == *chosen) {
            // Run reads the store again, so "Copy" takes the program the slot holds now, even if
            // it was replaced while the menu was open.
            Run(e.code, bank, program);
            return;
        }
}
