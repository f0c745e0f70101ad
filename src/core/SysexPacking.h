#pragma once
// The seven-in-eight rule of the program dumps (R12Sysex::Pack) for any
// number of bytes: whole groups of seven bytes, each sent as one byte of their
// top bits (bit k for byte k) and the seven bytes with the top bit cleared,
// then a group of the n % 7 bytes left. Whole groups go a 64-bit word at a
// time; the same byte by byte is the reference the word form is tested on.
#include <QtGlobal>

namespace R12Sysex {

// The packed length of n bytes.
qsizetype PackedLength(qsizetype n) noexcept;
// n bytes at in into PackedLength(n) bytes at out.
void PackBytes(const char* in, qsizetype n, char* out) noexcept;
// PackedLength(n) packed bytes at in into n bytes at out; the top bit of
// every packed byte is ignored.
void UnpackBytes(const char* in, qsizetype n, char* out) noexcept;
// The same two, one byte at a time.
void PackBytesByByte(const char* in, qsizetype n, char* out) noexcept;
void UnpackBytesByByte(const char* in, qsizetype n, char* out) noexcept;
// UnpackBytes, and true when none of the packed bytes has its top bit.
bool UnpackBytesChecked(const char* in, qsizetype n, char* out) noexcept;

}  // namespace R12Sysex
