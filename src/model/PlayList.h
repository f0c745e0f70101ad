#pragma once
// One playlist of the instrument: 40 entries, each a bank (0-7) and a
// program (0-98), held as a 40-byte block of banks and a 40-byte block of
// programs (entry i at byte i of each).
//
// One rule for every road in (data file, all-data file, received dump): an
// entry outside banks 0-7 / programs 0-98 is loaded as bank 0, program 0, an
// edit outside them is refused, and the names of an entry outside the store
// read as empty. So an entry never indexes the store outside its slots and
// never puts a byte of 80 hex or above into a message.
#include <QByteArray>
#include <QString>

class Playlist {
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
    // Bank and program of each entry in turn (80 bytes: the dump form).
    QByteArray SendAsSysex() const;
    // From the data-file layout: playlist n (0-3) of a 320-byte block, banks
    // at 80n + i, programs at 80n + 40 + i; an entry outside the store loads
    // as bank 0, program 0. Returns false and changes nothing for another
    // block size or n outside 0-3.
    bool LoadMe(int n, const QByteArray& block);
    // From the playlist dump layout: bank at 80n + 2i, program at 80n + 2i + 1.
    bool LoadFromSysex(int n, const QByteArray& block);

    int BankAt(int entry) const;     // 0 for an entry outside 0-39 or not filled
    int ProgramAt(int entry) const;

    // "U-1 P-1" ... "F-4 P-99": the user form below bank 4, the program
    // counted from 1.
    QString GetBnPrName(int entry) const;
    // The name (20 bytes as stored) and category name of the program the
    // entry names in the store; empty when the slot holds no program.
    QByteArray GetProgName(int entry) const;
    QString GetCatName(int entry) const;
    // Entries a and b trade places; nothing for an entry outside 0-39.
    void Exchange(int a, int b);
    // Entry n names (bank, program); false, changing nothing, for an entry
    // outside 0-39 or a slot outside the instrument.
    bool ChangeBnPr(int entry, qint64 bank, qint64 program);

    // True once an edit (Exchange, ChangeBnPr) changed the playlist since it
    // was last loaded or sent: the instrument does not hold it yet. A load
    // (InitializeMe, LoadMe, LoadFromSysex) clears it, and so does MarkSent.
    bool Unsent() const { return m_unsent; }
    void MarkSent() { m_unsent = false; }

private:
    void ensure();
    void take(int entry, quint8 bank, quint8 program);
    bool m_unsent = false;
};
