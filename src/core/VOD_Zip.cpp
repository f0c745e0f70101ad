/*
 * Turns every seven image bytes into eight: one byte of collected top bits, then the seven low
 * parts; unpacking reverses it. As 1024 is 146 * 7 + 2, both directions finish with a group of
 * two, giving 146 * 8 + 3 = 1171 packed bytes.
 */
#include "core/VOD_Zip.h"

namespace VOD_Zip {

namespace {
constexpr int FullGroups = 146;  // 146 * 7 = 1022 image bytes

void packGroup(const unsigned char* in, int n, unsigned char* out) {
    unsigned char top = 0;
    for (int k = 0; k < n; ++k) {
        // A byte 0x85 at k = 2 sets bit 2 of top (0x04) and is stored as 0x05.
        top |= static_cast<unsigned char>(((in[k] >> 7) & 1) << k);
        out[1 + k] = in[k] & 0x7F;
    }
    out[0] = top;
}

void unpackGroup(const unsigned char* in, int n, unsigned char* out) {
    const unsigned char top = in[0];
    for (int k = 0; k < n; ++k)
        out[k] = static_cast<unsigned char>((in[1 + k] & 0x7F) | (((top >> k) & 1) << 7));
}
}  // namespace

QByteArray PackData(const QByteArray& image) {
    if (image.size() != ImageSize) return {};
    QByteArray packed(PackedSize, '\0');
    auto* in = reinterpret_cast<const unsigned char*>(image.constData());
    auto* out = reinterpret_cast<unsigned char*>(packed.data());
    for (int g = 0; g < FullGroups; ++g) packGroup(in + 7 * g, 7, out + 8 * g);
    packGroup(in + 7 * FullGroups, 2, out + 8 * FullGroups);
    return packed;
}

QByteArray UnPackData(const QByteArray& message) {
    // The offset of the first packed byte, past the header; the closing byte is never read: 4 +
    // 1171 + 1 = 1176.
    int start;
    if (message.size() == EditBufferDumpSize)
        start = 4;
    else if (message.size() == ProgramDumpSize)
        start = 6;
    else
        return {};
    QByteArray image(ImageSize, '\0');
    auto* in = reinterpret_cast<const unsigned char*>(message.constData()) + start;
    auto* out = reinterpret_cast<unsigned char*>(image.data());
    for (int g = 0; g < FullGroups; ++g) unpackGroup(in + 8 * g, 7, out + 7 * g);
    unpackGroup(in + 8 * FullGroups, 2, out + 7 * FullGroups);
    return image;
}

}  // namespace VOD_Zip
