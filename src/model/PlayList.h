#pragma once
// One playlist of the instrument: 40 entries, each a bank (0-7) and a
// program (0-98), held as a 40-byte block of banks and a 40-byte block of
// programs (entry i at byte i of each).
#include <QByteArray>

class PlayListClass {
public:
    static constexpr int Entries = 40;
    static constexpr int BlockSize = 320;  // the four playlists of a file or dump

    QByteArray Bank;     // empty until InitializeMe or a load
    QByteArray Program;

    // New bank and program blocks of 40 zero bytes each.
    void InitializeMe();
    // The 40 bank bytes, then the 40 program bytes (80 bytes; entries missing
    // from a playlist that was never filled read as 0).
    QByteArray RenderMe() const;
    // From the data-file layout: playlist n (0-3) of a 320-byte block, banks
    // at 80n + i, programs at 80n + 40 + i. Returns false and changes nothing
    // for another block size or n outside 0-3.
    bool LoadMe(int n, const QByteArray& block);
    // From the playlist dump layout: bank at 80n + 2i, program at 80n + 2i + 1.
    bool LoadFromSysex(int n, const QByteArray& block);

    int BankAt(int entry) const;     // 0 for an entry outside 0-39 or not filled
    int ProgramAt(int entry) const;
};
