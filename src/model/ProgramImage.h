#pragma once
// One program as a value: the 1024 bytes of its image held inline (layer A in
// 0-511, layer B in 512-1023), copied with the object and never shared. It
// only answers questions about its bytes: showing and sending a program is the
// edit buffer's business (EditBuffer), storing it the store's (ProgramStore).
//
// The byte layout and its named fields are those of ProgramFields; the queries
// both answer are the free functions of ProgramBytes, so a name or a category
// reads the same whichever holds the bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstring>
#include <optional>
#include <span>

namespace ProgramBytes {

// Where the name lies in an image.
inline constexpr int NameAt = 402;
inline constexpr int NameLength = 20;

// Each takes a whole image (1024 bytes); a shorter one reads as blanks and
// zeros where it ends, so no query reads outside the bytes given.
QByteArray Name(QByteArrayView image);        // bytes 402-421, blanks kept
int Cat(QByteArrayView image);                // byte 426, a value above 25 read as 0
bool ArpOn(QByteArrayView image);             // byte 296 or 808 set
bool Unison(QByteArrayView image);            // byte 257 set
int Tempo(QByteArrayView image);              // byte 256
int SplitType(QByteArrayView image);          // byte 425: 0 normal, 1 stack, 2 split

}  // namespace ProgramBytes

class ProgramImage {
public:
    static constexpr int Size = 1024;

    // 1024 zero bytes.
    ProgramImage() { m_bytes.fill(0); }
    // A copy of exactly 1024 bytes.
    explicit ProgramImage(std::span<const char, Size> bytes) { std::memcpy(m_bytes.data(), bytes.data(), Size); }
    // The image of exactly 1024 bytes; none for any other length.
    static std::optional<ProgramImage> From(QByteArrayView bytes);

    QByteArrayView Bytes() const { return {reinterpret_cast<const char*>(m_bytes.data()), Size}; }
    QByteArray ToByteArray() const { return Bytes().toByteArray(); }
    // Layer 0 (A, bytes 0-511) or 1 (B, bytes 512-1023).
    QByteArrayView Layer(int layer) const { return Bytes().sliced(layer == 0 ? 0 : Size / 2, Size / 2); }
    // The bytes to fill in place (an unpacked dump goes straight here).
    char* Data() { return reinterpret_cast<char*>(m_bytes.data()); }

    // 0-255; 0 for a position outside 0-1023.
    int Byte(int pos) const { return pos >= 0 && pos < Size ? m_bytes[size_t(pos)] : 0; }
    // Stores the low 8 bits; a position outside 0-1023 changes nothing.
    void SetByte(int pos, int value) {
        if (pos >= 0 && pos < Size) m_bytes[size_t(pos)] = quint8(value & 0xFF);
    }

    QByteArray Name() const { return ProgramBytes::Name(Bytes()); }
    QByteArray TrimmedName() const { return Name().trimmed(); }
    int Cat() const { return ProgramBytes::Cat(Bytes()); }
    bool ArpOn() const { return ProgramBytes::ArpOn(Bytes()); }
    bool Unison() const { return ProgramBytes::Unison(Bytes()); }
    int Tempo() const { return ProgramBytes::Tempo(Bytes()); }
    int SplitType() const { return ProgramBytes::SplitType(Bytes()); }

    friend bool operator==(const ProgramImage& a, const ProgramImage& b) { return a.m_bytes == b.m_bytes; }

private:
    std::array<quint8, Size> m_bytes;
};
