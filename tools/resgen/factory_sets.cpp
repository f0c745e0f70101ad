// Our own factory sets: "R12 All Banks Data.p_12" and "R12banksCat", each four
// banks of 99 programs in the all-data layout (405,876 bytes):
//   "Vedav12 Data>", 396 program images, "<Vedav12 Data",
//   "Vedav12pList>", four empty playlists (320 zero bytes), "<Vedav12pList".
// Every program is the neutral initial program with a handful of sound
// parameters set to other values inside their ranges, named after its set,
// bank and slot ("F1-001" ... "F4-099", "C1-001" ... "C4-099") and given a
// category 0-25, so the banks show distinct, valid programs from the first
// start on.
#include <QDir>
#include <random>

#include "files/DataFiles.h"
#include "model/InitProgram.h"
#include "model/ProgramFields.h"
#include "model/R12ModuleTable.h"
#include "generators.h"

namespace resgen {

namespace {

constexpr int Banks = DataFiles::BankCount;
constexpr int Programs = DataFiles::BankPrograms;
constexpr int Categories = ProgramFields::MaxCategory + 1;
constexpr int ChangedParameters = 12;

// Parameters left at their neutral value so that every program sounds:
// oscillator 1 level, voice volume, amp envelope amount.
bool keepNeutral(int byte) { return byte == 8 || byte == 93 || byte == 169; }

QByteArray program(char prefix, int bank, int slot, std::mt19937& rng) {
    QByteArray image = InitProgram::Image();
    std::vector<const R12Module::Table::Row*> rows;
    for (const auto& r : R12Module::Table::LayerA())
        if (r.byte < ProgramFields::NameA && r.max > r.min && !keepNeutral(r.byte)) rows.push_back(&r);
    for (int i = 0; i < ChangedParameters && !rows.empty(); ++i) {
        const auto* r = rows[std::uniform_int_distribution<size_t>(0, rows.size() - 1)(rng)];
        const char v = char(std::uniform_int_distribution<int>(r->min, r->max)(rng));
        image[r->byte] = v;
        image[r->byte + ProgramFields::LayerSize] = v;
    }
    const QByteArray name = QByteArray(1, prefix) + QByteArray::number(bank + 1) + '-' +
                            QByteArray::number(slot + 1).rightJustified(3, '0');
    ProgramImage program = ProgramImage::From(image).value();
    ProgramFields p(program);
    p.SetNameA(name);
    p.SetNameB(name);
    p.SetCat((bank * Programs + slot) % Categories);
    return program.ToByteArray();
}

QByteArray factorySet(char prefix, unsigned seed) {
    std::mt19937 rng(seed);
    QByteArray banks;
    banks.reserve(Banks * Programs * ProgramFields::Size);
    for (int b = 0; b < Banks; ++b)
        for (int p = 0; p < Programs; ++p) banks += program(prefix, b, p, rng);
    // The all-data layout is the user data file's: banks, then empty playlists.
    return DataFiles::UserFile(banks, QByteArray(DataFiles::PlaylistSectionSize, '\0'));
}

}  // namespace

bool writeFactorySets(const QDir& out) {
    bool ok = writeFile(out.filePath(QStringLiteral("R12 All Banks Data.p_12")), factorySet('F', 12001));
    ok = writeFile(out.filePath(QStringLiteral("R12banksCat")), factorySet('C', 12002)) && ok;
    return ok;
}

}  // namespace resgen
