/*
 * Answers questions about a program's bytes over a plain view of them, using checked or clamped
 * reads, and makes an image only from a view of the exact length.
 */
#include "model/ProgramImage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kCategoryAt = 426;
constexpr int kMaxCategory = 25;

// The cast to quint8 keeps bytes above 127 positive where char is signed.
int at(QByteArrayView image, int pos) { return pos < image.size() ? quint8(image[pos]) : 0; }

}  // namespace

namespace ProgramBytes {

QByteArray Name(QByteArrayView image) {
    QByteArray name(ProgramBytes::NameLength, ' ');
    // A view ending before byte 402 gives a negative count, clamped to 0; one of 410 bytes gives 8
    // characters and 12 blanks.
    const qsizetype n = std::clamp<qsizetype>(image.size() - ProgramBytes::NameAt, 0, ProgramBytes::NameLength);
    if (n > 0) std::memcpy(name.data(), image.data() + ProgramBytes::NameAt, size_t(n));
    return name;
}

int Cat(QByteArrayView image) {
    const int c = at(image, kCategoryAt);
    return c > kMaxCategory ? 0 : c;
}

bool ArpOn(QByteArrayView image) { return at(image, 296) != 0 || at(image, 296 + 512) != 0; }
bool Unison(QByteArrayView image) { return at(image, 257) != 0; }
int Tempo(QByteArrayView image) { return at(image, 256); }
int SplitType(QByteArrayView image) { return at(image, 425); }

}  // namespace ProgramBytes

std::optional<ProgramImage> ProgramImage::From(QByteArrayView bytes) {
    if (bytes.size() != Size) return std::nullopt;
    return ProgramImage(std::span<const char, Size>(bytes.data(), Size));
}
