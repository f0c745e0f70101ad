#pragma once
// What a disk may give in place of a file: random bytes, the same for the
// same seed, with a line end among them now and then (so that a file of
// lines ending in a pair of them seems to hold lines).
#include <QByteArray>

inline QByteArray RandomBytes(int size, quint32 seed) {
    QByteArray out(size, '\0');
    quint32 x = seed;
    for (char& c : out) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
        if ((x & 0x3F) == 0) c = '\n';
    }
    return out;
}
