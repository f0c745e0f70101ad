#pragma once
// 7-in-8 packing of a 1024-byte program image into the 1171 data bytes of the
// instrument's program and edit-buffer dumps (the codec is core/R12Sysex).
#include <QByteArray>

#include "core/R12Sysex.h"

namespace SevenInEight {

constexpr int ImageSize = R12Sysex::ImageSize;
constexpr int PackedSize = R12Sysex::PackedSize;
constexpr int EditBufferDumpSize = R12Sysex::EditBufferDumpSize;
constexpr int ProgramDumpSize = R12Sysex::ProgramDumpSize;

// The 1171-byte packed block of a 1024-byte image; empty for any other length.
inline QByteArray PackData(const QByteArray& image) { return R12Sysex::PackImage(image); }

// The 1024-byte image of a whole dump message of 1176 or 1178 bytes; empty for
// any other length. Only the length decides: header bytes are not looked at.
inline QByteArray UnPackData(const QByteArray& message) { return R12Sysex::UnpackDump(message); }

}  // namespace SevenInEight
