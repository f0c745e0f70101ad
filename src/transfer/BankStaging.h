#pragma once
// Banks held on the computer apart from the program store (StagedBank), the
// slots that hold them (the staging banks, Wy_Bank), the runs that write them
// into the instrument's banks through the "Transmit" window, and the small
// texts of the transfer and bank windows.
//
// Bank numbers are 0-7 (0-3 U1-U4, 4-7 F1-F4), programs 0-98.
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <span>

#include "model/ProgramImage.h"
#include "transfer/BankSend.h"

class ProgramStore;

namespace Transfer {

// A program of a staged bank: a whole 1024-byte image held inline, or none.
// Banks are staged from files of up to 792 programs; an unpacked dump goes
// straight into its place, without a block of its own.
class StagedProgram {
public:
    static constexpr int Size = 1024;

    // The program's image.
    StagedProgram& operator=(const ProgramImage& program);
    // The bytes as the image; another length leaves none.
    void SetData(QByteArrayView image);
    // The 1024 bytes to fill in place; the program holds them from now on.
    char* Fill() {
        m_held = true;
        return m_bytes.data();
    }
    void Clear() { m_held = false; }

    bool OK() const { return m_held; }
    bool HasData() const { return m_held; }
    // The image, empty when none.
    QByteArrayView Bytes() const { return m_held ? QByteArrayView(m_bytes.data(), Size) : QByteArrayView(); }
    // A copy of the image (empty when none).
    QByteArray GetData() const { return Bytes().toByteArray(); }
    // The program as the rest of the editor holds one; none when none.
    std::optional<ProgramImage> Program() const;
    // Bytes 402-421, blanks kept; empty when none.
    QByteArray Name() const;
    // The category of byte 426 (above 25 read as 0); 0 when none.
    int Cat() const;

private:
    std::array<char, Size> m_bytes;  // left unset until filled
    bool m_held = false;
};

// One bank of 99 programs; a new bank's programs hold no data.
class StagedBank {
public:
    static constexpr int Programs = 99;

    explicit StagedBank(qint64 bank) : m_bank(bank) {}

    std::array<StagedProgram, Programs> PRG;
    qint64 NumberOfProg = 0;  // how many programs the loaders put in
    bool Bank_OK = false;     // a loader put a program in

    qint64 Index() const { return m_bank; }
    // "U1 P 7" for program 6 of bank 0.
    QString get_Prog_Format(qint64 program) const;
    // The steps that write this bank into the destination bank: a program
    // without data leaves nothing for its slot.
    Sends::SendBatch Batch(qint64 destination) const;

private:
    qint64 m_bank;
};

// The staging banks: slot n holds the bank of number n (slots 0-10, 0-7
// used), empty until a bank is stored there.
class StagingBanks {
public:
    static constexpr int Slots = 11;

    // The bank in the slot, or nullptr (empty, or no such slot).
    StagedBank* Wy_Bank(qint64 slot) const;
    // The slot's bank emptied (its programs without data, nothing counted),
    // made when the slot has none; nullptr for no such slot.
    StagedBank* Renew(qint64 slot);
    // The slot's bank as a copy of the program store's bank of that number
    // (made when the slot is empty).
    StagedBank* CopyFromBank(qint64 bank, const ProgramStore& store);

    // --- staging from files (banks 0-7 of 99 programs) ---------------------------
    static constexpr int FileBanks = 8;
    static constexpr qsizetype BankImageSize = qsizetype(StagedBank::Programs) * 1024;  // 101,376
    // Replaces banks 0-7 with new ones holding the program dumps, in order:
    // each a whole 1178-byte dump whose 5th byte names the bank and 6th the
    // program; a dump for a place outside banks 0-7, programs 0-98 or of
    // another length is skipped. A later dump for the same place replaces
    // the image and is counted again. Returns the dumps staged.
    int LoadSysexColection(const QList<QByteArrayView>& dumps);
    // The same for dumps taken by their frame alone (their data not looked
    // at yet): each is checked as it is unpacked. -1 when one holds a byte of
    // 80 hex or more between F0 and F7: banks 0-7 are then as they were.
    int LoadFramedSysexColection(const QList<QByteArrayView>& dumps);
    // The whole bank images at the start of data (the rest dropped; at most
    // eight) into banks 0, 1, ...: all eight banks are replaced. Data
    // without a whole image changes nothing. Returns the images staged.
    int LoadBankColection(QByteArrayView data);
    // Banks 0-7 that hold a staged program, in order.
    QList<qint64> Filled() const;

private:
    // Banks 0-7 from the dumps, staged in the spare banks and swapped in
    // once every dump is unpacked (with check, each dump's data checked on
    // the way: -1 and banks 0-7 as they were when one fails).
    int stageDumps(const QList<QByteArrayView>& dumps, bool check);

    std::array<std::unique_ptr<StagedBank>, Slots> m_slots;
    // Banks 0-7 of the next load of dumps, staged apart and swapped in once
    // every dump is in (then holding the banks they replaced).
    std::array<std::unique_ptr<StagedBank>, FileBanks> m_spare;
};

// A run of the "Transmit" window: its mode (0 one bank, 1 the user banks, 2
// the factory banks, 3 all banks, 4 chosen banks), the pairs of source
// (staging bank) and destination (instrument bank), whether it starts at
// once, and the banks whose lists are redrawn once the window closed.
struct TransmitRun {
    int mode = 0;
    QList<qint64> sources;
    QList<qint64> destinations;
    bool start = false;
    QList<qint64> refresh;
};

// The runs of the bank object's sends. A pair whose staging bank is empty is
// left out (none left: an empty run, nothing to show).
namespace BankRuns {
TransmitRun Send_Bank(const StagingBanks& banks, qint64 own, qint64 destination, bool start);
// Bank `own` of the store into its staging bank, then written to destination.
TransmitRun Write_Bank(StagingBanks& banks, const ProgramStore& store, qint64 own, qint64 destination, bool start);
// The phantom bank's programs into the staging bank of the destination,
// and that bank written to the destination.
// A missing program leaves its slot empty.
TransmitRun Write_Bank_Phantom(StagingBanks& banks, std::span<const std::optional<ProgramImage>> phantom,
                               qint64 destination, bool start);
TransmitRun Send_Selected(const StagingBanks& banks, const QList<qint64>& sources, const QList<qint64>& destinations,
                          bool start);
TransmitRun Send_Banks_ALL(const StagingBanks& banks, bool start);
TransmitRun Write_Banks_USER(StagingBanks& banks, const ProgramStore& store, bool start);
TransmitRun Write_Banks_FACTORY(StagingBanks& banks, const ProgramStore& store, bool start);
TransmitRun Write_Banks_ALL(StagingBanks& banks, const ProgramStore& store, bool start);
}  // namespace BankRuns

// " U:4" / " F:1": the Transmit window's list of banks.
QString get_BankDest_Format_sm(qint64 bank);
// "Bank User 2" / "Bank Factory 4": the Transmit window's title in mode 0.
QString get_BankDest_Format(qint64 bank);
// The program dumps that write the listed store banks (in ascending order,
// programs 0-98 each) into the same banks of the instrument, back to back:
// 116,622 bytes a bank. A slot without a program gives no message.
QByteArray BanksAsSysex(const ProgramStore& store, const QList<qint64>& banks);
// "U-1" ... "U-4", "F-1" ... "F-4": the Bank Loader's short bank names.
QString BankNameShort(qint64 bank);
// "Bank U: 1" / "Bank F: 1": the Bank Loader's bank buttons.
QString get_BankDest_Format_Ext(qint64 bank);

}  // namespace Transfer
