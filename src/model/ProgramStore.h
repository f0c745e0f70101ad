#pragma once
// A store of banks of 99 programs, each slot empty or holding one program
// image by value. The editor's store of the instrument's banks has nine banks:
// 0-3 the user banks, 4-7 the factory banks (mirrors of the instrument's banks
// of the same number) and 8 a scratch bank for offspring. Other stores (the
// phantom banks) are made with their own bank count.
//
// The store raises its own signals: slotChanged for a slot written or cleared,
// bankChanged for a bank written as a whole (one signal, not 99). A bank's
// slots are allocated on its first write, so a store of many banks costs
// nothing until they are used.
#include <QByteArrayView>
#include <QObject>
#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <vector>

#include "model/ProgramImage.h"

class ProgramStore : public QObject {
    Q_OBJECT
public:
    static constexpr int ProgramsPerBank = 99;
    static constexpr int BankImageSize = ProgramsPerBank * ProgramImage::Size;  // 101,376
    static constexpr int InstrumentBanks = 9;
    static constexpr int ScratchBank = 8;

    explicit ProgramStore(int banks = InstrumentBanks, QObject* parent = nullptr);
    ~ProgramStore() override;
    ProgramStore(const ProgramStore&) = delete;
    ProgramStore& operator=(const ProgramStore&) = delete;

    int BankCount() const { return int(m_banks.size()); }
    bool ValidSlot(qint64 bank, qint64 program) const {
        return bank >= 0 && bank < BankCount() && program >= 0 && program < ProgramsPerBank;
    }

    // The image in a slot; nullptr for an empty slot or one outside the store.
    const ProgramImage* Image(qint64 bank, qint64 program) const;
    bool Has(qint64 bank, qint64 program) const { return Image(bank, program) != nullptr; }
    // A copy of the slot's image; none for an empty slot or one outside the store.
    std::optional<ProgramImage> Copy(qint64 bank, qint64 program) const;

    // Each writes one slot and raises slotChanged; false, changing nothing,
    // for a slot outside the store or bytes that are not one whole image.
    bool Put(qint64 bank, qint64 program, const ProgramImage& image);
    bool Put(qint64 bank, qint64 program, QByteArrayView image);
    // Writes the slot's bytes in place: fill gets the slot's 1024 bytes to
    // write and returns true when it wrote a whole image; false leaves the
    // slot as it was (an empty slot stays empty) and raises nothing.
    template <class Fill>
    bool Write(qint64 bank, qint64 program, Fill&& fill);
    // Programs 0-98 of a bank from a bank image of 99 x 1024 bytes; any other
    // size or a bank outside the store changes nothing and returns false.
    bool FillBank(qint64 bank, QByteArrayView bankImage);
    // The bank image of 99 x 1024 bytes, empty slots as zeros; empty for a
    // bank outside the store.
    QByteArray BankImage(qint64 bank) const;
    // True when every program of the bank is there.
    bool BankComplete(qint64 bank) const;

    void ClearSlot(qint64 bank, qint64 program);
    void ClearBank(qint64 bank);
    // Every slot empty (one bankChanged per bank that held anything).
    void Clear();

signals:
    void slotChanged(int bank, int program);
    void bankChanged(int bank);

private:
    struct Bank {
        std::array<ProgramImage, ProgramsPerBank> images;
        std::bitset<ProgramsPerBank> used;
    };
    Bank& bank(qint64 index);
    ProgramImage* target(qint64 bank, qint64 program);
    void commit(qint64 bank, qint64 program);

    std::vector<std::unique_ptr<Bank>> m_banks;
};

template <class Fill>
bool ProgramStore::Write(qint64 bankIndex, qint64 program, Fill&& fill) {
    if (!ValidSlot(bankIndex, program)) return false;
    Bank& b = bank(bankIndex);
    // Filled into a copy when the slot holds a program, so a refused fill
    // leaves the program untouched.
    if (b.used[size_t(program)]) {
        ProgramImage scratch = b.images[size_t(program)];
        if (!fill(scratch.Data())) return false;
        b.images[size_t(program)] = scratch;
    } else if (!fill(b.images[size_t(program)].Data())) {
        return false;
    }
    commit(bankIndex, program);
    return true;
}
