#include "model/PlayList.h"

void PlayListClass::InitializeMe() {
    Bank = QByteArray(Entries, '\0');
    Program = QByteArray(Entries, '\0');
}

QByteArray PlayListClass::RenderMe() const {
    QByteArray out(2 * Entries, '\0');
    for (int i = 0; i < Entries; ++i) {
        out[i] = char(BankAt(i));
        out[Entries + i] = char(ProgramAt(i));
    }
    return out;
}

bool PlayListClass::LoadMe(int n, const QByteArray& block) {
    if (block.size() != BlockSize || n < 0 || n > 3)
        return false;
    Bank = block.mid(80 * n, Entries);
    Program = block.mid(80 * n + Entries, Entries);
    return true;
}

bool PlayListClass::LoadFromSysex(int n, const QByteArray& block) {
    if (block.size() != BlockSize || n < 0 || n > 3)
        return false;
    QByteArray bank(Entries, '\0'), program(Entries, '\0');
    for (int i = 0; i < Entries; ++i) {
        bank[i] = block[80 * n + 2 * i];
        program[i] = block[80 * n + 2 * i + 1];
    }
    Bank = bank;
    Program = program;
    return true;
}

int PlayListClass::BankAt(int entry) const {
    if (entry < 0 || entry >= Bank.size())
        return 0;
    return quint8(Bank[entry]);
}

int PlayListClass::ProgramAt(int entry) const {
    if (entry < 0 || entry >= Program.size())
        return 0;
    return quint8(Program[entry]);
}
