#pragma once
// The bank program last selected and the switch of a running bank transfer.
#include <QtGlobal>

namespace Model {

// The bank program last selected (bank 0-7, program 0-98) and the switch of a
// running bank transfer (a received program dump then goes to its slot).
struct Selection {
    qint64 Bank = 0;
    qint64 Program = 0;
    bool Receiving = false;
};

}  // namespace Model
