/*
 * Keeps one playlist as two parallel byte blocks and converts it between the file layout and the
 * dump layout. Both loaders check the whole block first, then pass each pair through take, so
 * stored pairs name valid slots. Edits call ensure before indexing and mark the list unsent only
 * when a byte really changes. Names are looked up in the current store at each call, so they
 * follow changes made there.
 */
#include "model/PlayList.h"

#include <utility>

#include "core/R12Sysex.h"
#include "model/CategoryNames.h"
#include "model/ModelState.h"

void Playlist::InitializeMe() {
    Bank = QByteArray(Entries, '\0');
    Program = QByteArray(Entries, '\0');
    m_unsent = false;
}

// Brings blocks of another size to full length, keeping the entries that fit. InitializeMe clears
// the unsent mark, so it is saved and put back; otherwise an edit not yet sent would be forgotten.
void Playlist::ensure() {
    if (Bank.size() != Entries || Program.size() != Entries) {
        const QByteArray bank = Bank, program = Program;
        const bool unsent = m_unsent;
        InitializeMe();
        m_unsent = unsent;
        for (int i = 0; i < Entries; ++i) {
            if (i < bank.size()) Bank[i] = bank[i];
            if (i < program.size()) Program[i] = program[i];
        }
    }
}

QByteArray Playlist::RenderMe() const {
    QByteArray out(2 * Entries, '\0');
    for (int i = 0; i < Entries; ++i) {
        // Reading through BankAt and ProgramAt gives 0 for entries beyond a short block, so an
        // unfilled list still renders at full length.
        out[i] = char(BankAt(i));
        out[Entries + i] = char(ProgramAt(i));
    }
    return out;
}

QByteArray Playlist::SendAsSysex() const {
    QByteArray out(2 * Entries, '\0');
    for (int i = 0; i < Entries; ++i) {
        out[2 * i] = char(BankAt(i));
        out[2 * i + 1] = char(ProgramAt(i));
    }
    return out;
}

// Bank and program are replaced together: a valid bank with an invalid program becomes 0, 0, not a
// mixture of old and new.
void Playlist::take(int entry, quint8 bank, quint8 program) {
    const bool inStore = R12Sysex::ValidSlot(bank, program);
    Bank[entry] = char(inStore ? bank : 0);
    Program[entry] = char(inStore ? program : 0);
}

bool Playlist::LoadMe(int n, const QByteArray& block) {
    // Checked before InitializeMe, so a refused block leaves the present entries and the unsent
    // mark alone.
    if (block.size() != BlockSize || n < 0 || n > 3) return false;
    InitializeMe();
    // For playlist 1, entry 2, the bank is byte 82 and the program byte 122.
    for (int i = 0; i < Entries; ++i) take(i, quint8(block[80 * n + i]), quint8(block[80 * n + Entries + i]));
    return true;
}

bool Playlist::LoadFromSysex(int n, const QByteArray& block) {
    if (block.size() != BlockSize || n < 0 || n > 3) return false;
    InitializeMe();
    // Pairs are interleaved here: for playlist 2, entry 3, the bank is byte 166 and the program
    // byte 167.
    for (int i = 0; i < Entries; ++i) take(i, quint8(block[80 * n + 2 * i]), quint8(block[80 * n + 2 * i + 1]));
    return true;
}

int Playlist::BankAt(int entry) const {
    if (entry < 0 || entry >= Bank.size()) return 0;
    // The cast to quint8 keeps a byte of 80 hex or above from reading as a negative number where
    // char is signed.
    return quint8(Bank[entry]);
}

int Playlist::ProgramAt(int entry) const {
    if (entry < 0 || entry >= Program.size()) return 0;
    return quint8(Program[entry]);
}

QString Playlist::GetBnPrName(int entry) const {
    const int b = BankAt(entry);
    // Bank 3 reads "U-4" and bank 4 starts the second series as "F-1".
    const QString bank = b < 4 ? QStringLiteral("U-%1").arg(b + 1) : QStringLiteral("F-%1").arg(b - 3);
    return bank + QStringLiteral(" P-%1").arg(ProgramAt(entry) + 1);
}

namespace {
const ProgramImage* programOf(const Playlist& list, int entry) {
    const int b = list.BankAt(entry), p = list.ProgramAt(entry);
    if (!R12Sysex::ValidSlot(b, p)) return nullptr;
    return Model::Current().Store().Image(b, p);
}
}  // namespace

QByteArray Playlist::GetProgName(int entry) const {
    const ProgramImage* program = programOf(*this, entry);
    return program ? program->Name() : QByteArray();
}

QString Playlist::GetCatName(int entry) const {
    const ProgramImage* program = programOf(*this, entry);
    return program ? CategoryNames::CategoryLabel(program->Cat()) : QString();
}

void Playlist::Exchange(int a, int b) {
    if (a < 0 || a >= Entries || b < 0 || b >= Entries) return;
    ensure();
    // Swapping equal entries changes nothing, so the list is not marked unsent.
    if (Bank[a] == Bank[b] && Program[a] == Program[b]) return;
    std::swap(Bank[a], Bank[b]);
    std::swap(Program[a], Program[b]);
    m_unsent = true;
}

bool Playlist::ChangeBnPr(int entry, qint64 bank, qint64 program) {
    // The slot is checked at full width, before the casts to char could turn a large number into a
    // valid-looking byte.
    if (entry < 0 || entry >= Entries || !R12Sysex::ValidSlot(bank, program)) return false;
    ensure();
    if (Bank[entry] == char(bank) && Program[entry] == char(program)) return true;
    Bank[entry] = char(bank);
    Program[entry] = char(program);
    m_unsent = true;
    return true;
}
