/*
 * Keeps program images in banks allocated on first write, with a used bit per slot that decides
 * whether its bytes count as a program. Readers go through Image, which checks the range, the bank
 * and the bit. Writers store the bytes, set the bits and only then raise the signal, so a listener
 * that reads the store at once finds the new program. Clearing drops bits but keeps the memory.
 */
#include "model/ProgramStore.h"

#include <cstring>


// A negative count becomes 0, since converted to size_t it would ask for an enormous vector.
ProgramStore::ProgramStore(int banks, QObject* parent) : QObject(parent), m_banks(size_t(qMax(0, banks))) {}

ProgramStore::~ProgramStore() = default;

// Does no range check of its own; callers validate the index first.
ProgramStore::Bank& ProgramStore::bank(qint64 index) {
    auto& b = m_banks[size_t(index)];
    if (!b) b = std::make_unique<Bank>();
    return *b;
}

const ProgramImage* ProgramStore::Image(qint64 bankIndex, qint64 program) const {
    if (!ValidSlot(bankIndex, program)) return nullptr;
    const auto& b = m_banks[size_t(bankIndex)];
    if (!b || !b->used[size_t(program)]) return nullptr;
    return &b->images[size_t(program)];
}

// The returned value outlasts a later overwrite of the slot, whereas the pointer from Image would
// show the new bytes.
std::optional<ProgramImage> ProgramStore::Copy(qint64 bankIndex, qint64 program) const {
    const ProgramImage* image = Image(bankIndex, program);
    if (!image) return std::nullopt;
    return *image;
}

void ProgramStore::commit(qint64 bankIndex, qint64 program) {
    bank(bankIndex).used[size_t(program)] = true;
    emit slotChanged(int(bankIndex), int(program));
}

bool ProgramStore::Put(qint64 bankIndex, qint64 program, const ProgramImage& image) {
    if (!ValidSlot(bankIndex, program)) return false;
    bank(bankIndex).images[size_t(program)] = image;
    commit(bankIndex, program);
    return true;
}

bool ProgramStore::Put(qint64 bankIndex, qint64 program, QByteArrayView image) {
    if (image.size() != ProgramImage::Size) return false;
    return Write(bankIndex, program, [&](char* into) {
        std::memcpy(into, image.data(), ProgramImage::Size);
        return true;
    });
}

bool ProgramStore::FillBank(qint64 bankIndex, QByteArrayView bankImage) {
    if (bankIndex < 0 || bankIndex >= BankCount() || bankImage.size() != BankImageSize) return false;
    Bank& b = bank(bankIndex);
    // Images lie back to back: program 2 is read from byte 2048.
    for (int i = 0; i < ProgramsPerBank; ++i)
        std::memcpy(b.images[size_t(i)].Data(), bankImage.data() + qsizetype(i) * ProgramImage::Size, ProgramImage::Size);
    b.used.set();
    emit bankChanged(int(bankIndex));
    return true;
}

QByteArray ProgramStore::BankImage(qint64 bankIndex) const {
    if (bankIndex < 0 || bankIndex >= BankCount()) return {};
    // Cleared slots come out as zeros too, although their old bytes are still in the bank, because
    // Image hides them.
    QByteArray out(BankImageSize, '\0');
    for (int i = 0; i < ProgramsPerBank; ++i)
        if (const ProgramImage* image = Image(bankIndex, i))
            std::memcpy(out.data() + qsizetype(i) * ProgramImage::Size, image->Bytes().data(), ProgramImage::Size);
    return out;
}

bool ProgramStore::BankComplete(qint64 bankIndex) const {
    if (bankIndex < 0 || bankIndex >= BankCount()) return false;
    const auto& b = m_banks[size_t(bankIndex)];
    return b && b->used.all();
}

void ProgramStore::ClearSlot(qint64 bankIndex, qint64 program) {
    // Has also proves that the bank is allocated, which the next line relies on.
    if (!Has(bankIndex, program)) return;
    m_banks[size_t(bankIndex)]->used.reset(size_t(program));
    emit slotChanged(int(bankIndex), int(program));
}

void ProgramStore::ClearBank(qint64 bankIndex) {
    if (bankIndex < 0 || bankIndex >= BankCount()) return;
    auto& b = m_banks[size_t(bankIndex)];
    if (!b || b->used.none()) return;
    b->used.reset();
    emit bankChanged(int(bankIndex));
}

void ProgramStore::Clear() {
    for (int i = 0; i < BankCount(); ++i) ClearBank(i);
}
