/*
 * Moves whole banks of programs between the program store, files and the instrument by way of
 * staging banks kept apart from the store. Loaders fill the banks from program dumps or raw bank
 * images, while the BankRuns functions pair staging banks with destinations into a TransmitRun.
 * StagedBank::Batch then turns one bank into the steps a sending run works through. An empty place
 * is carried through as a program without data, so slot numbers never shift. BanksAsSysex goes
 * straight from the store to bytes and uses no staging bank.
 */
#include "transfer/BankStaging.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "core/R12Sysex.h"
#include "model/ModelAccess.h"
#include "model/ProgramImage.h"
#include "model/ProgramStore.h"

namespace Transfer {

namespace {

constexpr qint64 FirstFactory = R12Sysex::FirstFactoryBank;

QString nameOf(const StagedProgram& p) { return QString::fromLatin1(p.Name()); }

// Source k goes with destination k, and the surplus of the longer list is dropped. Sources 0, 1, 2
// with destinations 4, 5 and staging bank 0 empty give the single pair 1 to 5. The refresh list
// stays empty for the caller to fill.
TransmitRun pairs(const StagingBanks& banks, int mode, const QList<qint64>& sources,
                  const QList<qint64>& destinations, bool start) {
    TransmitRun run{mode, {}, {}, start, {}};
    const qsizetype n = std::min(sources.size(), destinations.size());
    for (qsizetype k = 0; k < n; ++k) {
        if (!banks.Wy_Bank(sources[k]) || !R12Sysex::ValidBank(destinations[k])) continue;
        run.sources.append(sources[k]);
        run.destinations.append(destinations[k]);
    }
    return run;
}

TransmitRun writeRange(StagingBanks& banks, const ProgramStore& store, int mode, qint64 first, qint64 last,
                       bool start) {
    QList<qint64> numbers;
    // Copying comes before pairing: it creates missing staging banks, which pairs would otherwise
    // leave out. What was staged in these banks before is overwritten.
    for (qint64 n = first; n <= last; ++n) {
        banks.CopyFromBank(n, store);
        numbers.append(n);
    }
    return pairs(banks, mode, numbers, numbers, start);
}

// The number a text starts with, truncated toward zero; 0 for none.
}  // namespace

StagedProgram& StagedProgram::operator=(const ProgramImage& program) {
    std::memcpy(Fill(), program.Bytes().data(), Size);
    return *this;
}

// An empty view has the wrong length too, so passing one is how callers empty a place.
void StagedProgram::SetData(QByteArrayView image) {
    if (image.size() == Size)
        std::memcpy(Fill(), image.data(), Size);
    else
        Clear();
}

std::optional<ProgramImage> StagedProgram::Program() const { return ProgramImage::From(Bytes()); }

QByteArray StagedProgram::Name() const { return m_held ? ProgramBytes::Name(Bytes()) : QByteArray(); }

int StagedProgram::Cat() const {
    return m_held ? ProgramBytes::Cat(Bytes()) : 0;
}

QString StagedBank::get_Prog_Format(qint64 program) const { return ModelAccess::FormatPrg(m_bank, program); }

Sends::SendBatch StagedBank::Batch(qint64 destination) const {
    Sends::SendBatch batch;
    // There is a step for each of the 99 slots, filled or not, so a step's index in the batch
    // equals its slot. An invalid destination still gives 99 steps, all without a dump.
    for (int i = 0; i < Programs; ++i) {
        Sends::SendStep step;
        step.bank = int(destination);
        step.slot = i;
        const StagedProgram& p = PRG[size_t(i)];
        if (p.OK() && R12Sysex::ValidBank(destination)) {
            step.dump = R12Sysex::BuildProgramDump(p.Bytes(), destination, i);
            // The program is attached only next to a dump, so an empty step has nothing to put in
            // the store. The step owns its own copy, and restaging the bank later does not alter a
            // batch already built.
            if (const std::optional<ProgramImage> image = ProgramImage::From(p.Bytes()))
                step.program = std::make_shared<const ProgramImage>(*image);
            step.line = QStringLiteral("Writing  to: ") + ModelAccess::FormatPrg(destination, i) +
                        QStringLiteral("   ") + nameOf(p);
        }
        batch.steps.append(step);
    }
    return batch;
}

StagedBank* StagingBanks::Wy_Bank(qint64 slot) const {
    return slot >= 0 && slot < Slots ? m_slots[size_t(slot)].get() : nullptr;
}

namespace {

// The bank and program a whole 1178-byte dump names, when they are a place
// of the staging banks.
std::optional<std::pair<int, int>> stagingPlaceOf(QByteArrayView m) {
    // The length is checked first because the bytes below are read by fixed position.
    if (m.size() != R12Sysex::ProgramDumpSize) return std::nullopt;
    // Read as unsigned: where char is signed, a byte of 80 hex or more would turn negative and
    // pass the upper limit checks.
    const int bank = quint8(m[R12Sysex::DumpBankAt]);
    const int slot = quint8(m[R12Sysex::DumpProgramAt]);
    if (bank >= StagingBanks::FileBanks || slot >= StagedBank::Programs) return std::nullopt;
    return std::pair{bank, slot};
}

}  // namespace

StagedBank* StagingBanks::Renew(qint64 slot) {
    if (slot < 0 || slot >= Slots) return nullptr;
    std::unique_ptr<StagedBank>& bank = m_slots[size_t(slot)];
    if (!bank) return (bank = std::make_unique<StagedBank>(slot)).get();
    // Emptied in place: its blocks stay for the next programs.
    for (StagedProgram& p : bank->PRG) p.Clear();
    bank->NumberOfProg = 0;
    bank->Bank_OK = false;
    return bank.get();
}

int StagingBanks::LoadSysexColection(const QList<QByteArrayView>& dumps) { return stageDumps(dumps, false); }

int StagingBanks::LoadFramedSysexColection(const QList<QByteArrayView>& dumps) { return stageDumps(dumps, true); }

int StagingBanks::stageDumps(const QList<QByteArrayView>& dumps, bool check) {
    // Staged apart, in the spare banks. A program is touched once: by the
    // unpack of its dump, or emptied afterwards when no dump named it.
    std::array<std::bitset<StagedBank::Programs>, FileBanks> filled{};
    std::array<qint64, FileBanks> counts{};
    // The swap at the end needs a bank behind each spare pointer. Spares are missing on the first
    // load, and again after a swap with a slot that was empty.
    for (int b = 0; b < FileBanks; ++b)
        if (!m_spare[size_t(b)]) m_spare[size_t(b)] = std::make_unique<StagedBank>(b);
    int staged = 0;
    for (QByteArrayView m : dumps) {
        const auto place = stagingPlaceOf(m);
        if (!place) continue;
        const auto [bank, slot] = *place;
        // Unpacked straight into its place (the length is a dump's).
        char* image = m_spare[size_t(bank)]->PRG[size_t(slot)].Fill();
        if (!check)
            R12Sysex::UnpackDumpInto(m, image);
        else if (!R12Sysex::UnpackProgramDumpChecked(m, image))
            return -1;
        // Marked only after the unpack. A load that stops with -1 leaves its leftovers in the
        // spare banks, and the next load overwrites or clears each of them.
        filled[size_t(bank)].set(size_t(slot));
        // Counts dumps, not places: two dumps for the same program add 2 here but set one bit in
        // filled.
        ++counts[size_t(bank)];
        ++staged;
    }
    for (int b = 0; b < FileBanks; ++b) {
        StagedBank& bank = *m_spare[size_t(b)];
        for (int p = 0; p < StagedBank::Programs; ++p)
            if (!filled[size_t(b)][size_t(p)]) bank.PRG[size_t(p)].Clear();
        bank.NumberOfProg = counts[size_t(b)];
        bank.Bank_OK = counts[size_t(b)] > 0;
        // Each bank trades places with the spare of the same number, so Index() stays right. A
        // StagedBank pointer fetched before the load now points into the spare, not the staged
        // bank.
        std::swap(m_slots[size_t(b)], m_spare[size_t(b)]);
    }
    return staged;
}

int StagingBanks::LoadBankColection(QByteArrayView data) {
    // Integer division drops a partial image: 250,000 bytes hold two images of 101,376, and the
    // last 47,248 bytes are ignored.
    const int images = int(std::min<qsizetype>(data.size() / BankImageSize, FileBanks));
    if (images == 0) return 0;
    // All eight are renewed, even with fewer images: this empties the banks beyond the last image
    // and guarantees that the slots used below hold a bank.
    for (int b = 0; b < FileBanks; ++b) Renew(b);
    for (int i = 0; i < images; ++i) {
        StagedBank& b = *m_slots[size_t(i)];
        for (int k = 0; k < StagedBank::Programs; ++k)
            b.PRG[size_t(k)].SetData(data.sliced(i * BankImageSize + k * R12Sysex::ImageSize, R12Sysex::ImageSize));
        b.Bank_OK = true;
        // Renew has set the count to 0, so this gives 99 for every image, whatever its programs
        // contain.
        b.NumberOfProg += StagedBank::Programs;
    }
    return images;
}

QList<qint64> StagingBanks::Filled() const {
    QList<qint64> out;
    // Goes by the loaders' Bank_OK, which CopyFromBank does not set: a bank staged only from the
    // store is not listed.
    for (int b = 0; b < FileBanks; ++b)
        if (const StagedBank* bank = Wy_Bank(b); bank && bank->Bank_OK) out << b;
    return out;
}

QByteArray BanksAsSysex(const ProgramStore& store, const QList<qint64>& banks) {
    QList<qint64> chosen = banks;
    // Sorting must come first, since unique removes only neighbouring duplicates: 5, 1, 5, 9
    // becomes 1, 5, 9 and the range check leaves 1, 5.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    chosen.removeIf([](qint64 b) { return b < 0 || b >= StagingBanks::FileBanks; });
    // Sized once for the programs there are, then each packed into its place.
    qsizetype dumps = 0;
    for (qint64 b : chosen)
        for (int p = 0; p < StagedBank::Programs; ++p) dumps += store.Has(b, p);
    // The buffer starts uninitialised and does not grow, so the count from Has must match the
    // slots for which Image gives a program in the loop below.
    QByteArray out(dumps * R12Sysex::ProgramDumpSize, Qt::Uninitialized);
    char* m = out.data();
    for (qint64 b : chosen) {
        for (int p = 0; p < StagedBank::Programs; ++p) {
            const ProgramImage* image = store.Image(b, p);
            if (!image) continue;
            std::copy_n(R12Sysex::HeaderBytes, R12Sysex::HeaderSize, m);
            m[R12Sysex::CommandAt] = char(R12Sysex::Command::ProgramDump);
            m[R12Sysex::DumpBankAt] = char(b);
            m[R12Sysex::DumpProgramAt] = char(p);
            // The packed data fills the bytes from the seventh up to the closing F7: 1171 of the
            // dump's 1178.
            R12Sysex::Pack(image->Bytes().data(), m + R12Sysex::DumpProgramAt + 1);
            m[R12Sysex::ProgramDumpSize - 1] = char(0xF7);
            m += R12Sysex::ProgramDumpSize;
        }
    }
    return out;
}

QString BankNameShort(qint64 bank) {
    return bank >= 0 && bank <= 3 ? QStringLiteral("U-%1").arg(bank + 1) : QStringLiteral("F-%1").arg(bank - 3);
}

// All 99 places are rewritten, so an existing bank needs no clearing first. NumberOfProg and
// Bank_OK are left as they were. Returns nullptr only for a number outside the slots.
StagedBank* StagingBanks::CopyFromBank(qint64 bank, const ProgramStore& store) {
    StagedBank* b = Wy_Bank(bank);
    if (!b) b = Renew(bank);
    if (!b) return nullptr;
    for (int i = 0; i < StagedBank::Programs; ++i) {
        const ProgramImage* image = store.Image(bank, i);
        b->PRG[size_t(i)].SetData(image ? image->Bytes() : QByteArrayView());
    }
    return b;
}

namespace BankRuns {

TransmitRun Send_Bank(const StagingBanks& banks, qint64 own, qint64 destination, bool start) {
    TransmitRun run = pairs(banks, 0, {own}, {destination}, start);
    // Only a run that writes something asks for a redraw of the destination's list.
    if (!run.sources.isEmpty()) run.refresh = {destination};
    return run;
}

TransmitRun Write_Bank(StagingBanks& banks, const ProgramStore& store, qint64 own, qint64 destination, bool start) {
    banks.CopyFromBank(own, store);
    return Send_Bank(banks, own, destination, start);
}

TransmitRun Write_Bank_Phantom(StagingBanks& banks, std::span<const std::optional<ProgramImage>> phantom,
                               qint64 destination, bool start) {
    // The destination's own slot serves as the source. Since Renew empties it, a span shorter than
    // 99 leaves the remaining programs without data; entries past 99 are ignored.
    StagedBank* b = banks.Renew(destination);
    if (!b) return {};
    for (int i = 0; i < StagedBank::Programs && i < int(phantom.size()); ++i) {
        const std::optional<ProgramImage>& p = phantom[size_t(i)];
        b->PRG[size_t(i)].SetData(p ? p->Bytes() : QByteArrayView());
    }
    return Send_Bank(banks, destination, destination, start);
}

TransmitRun Send_Selected(const StagingBanks& banks, const QList<qint64>& sources, const QList<qint64>& destinations,
                          bool start) {
    return pairs(banks, 4, sources, destinations, start);
}

// Sends the staging banks as they stand, without the copy from the store that Write_Banks_ALL
// makes first.
TransmitRun Send_Banks_ALL(const StagingBanks& banks, bool start) {
    const QList<qint64> all{0, 1, 2, 3, 4, 5, 6, 7};
    return pairs(banks, 3, all, all, start);
}

TransmitRun Write_Banks_USER(StagingBanks& banks, const ProgramStore& store, bool start) {
    return writeRange(banks, store, 1, 0, FirstFactory - 1, start);
}

TransmitRun Write_Banks_FACTORY(StagingBanks& banks, const ProgramStore& store, bool start) {
    return writeRange(banks, store, 2, FirstFactory, R12Sysex::MaxBank, start);
}

TransmitRun Write_Banks_ALL(StagingBanks& banks, const ProgramStore& store, bool start) {
    return writeRange(banks, store, 3, 0, R12Sysex::MaxBank, start);
}

}  // namespace BankRuns

// Subtracting 3 makes the factory banks count from 1: bank 3 gives " U:4" and bank 4 gives " F:1".
QString get_BankDest_Format_sm(qint64 bank) {
    return bank < FirstFactory ? QStringLiteral(" U:") + QString::number(bank + 1)
                               : QStringLiteral(" F:") + QString::number(bank - 3);
}

QString get_BankDest_Format(qint64 bank) {
    return bank < FirstFactory ? QStringLiteral("Bank User ") + QString::number(bank + 1)
                               : QStringLiteral("Bank Factory ") + QString::number(bank - 3);
}

QString get_BankDest_Format_Ext(qint64 bank) {
    return bank < FirstFactory ? QStringLiteral("Bank U: ") + QString::number(bank + 1)
                               : QStringLiteral("Bank F: ") + QString::number(bank - 3);
}

}  // namespace Transfer
