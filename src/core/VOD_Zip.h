#pragma once
// 7-in-8 packing of a 1024-byte program image into the 1171 data bytes of the
// instrument's program and edit-buffer dumps.
#include <QByteArray>

namespace VOD_Zip {

constexpr int ImageSize = 1024;
constexpr int PackedSize = 1171;
constexpr int EditBufferDumpSize = 1176;  // F0 01 2A 03 <1171> F7
constexpr int ProgramDumpSize = 1178;     // F0 01 2A 02 bank prog <1171> F7

// The 1171-byte packed block of a 1024-byte image; empty for any other length.
QByteArray PackData(const QByteArray& image);

// The 1024-byte image of a whole dump message of 1176 or 1178 bytes; empty for
// any other length. Only the length decides: header bytes are not looked at.
QByteArray UnPackData(const QByteArray& message);

}  // namespace VOD_Zip
