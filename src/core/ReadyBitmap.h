#pragma once
// Pictures that need no decoding: a BMP file of 32-bit pixels stored top
// down, with the colour masks of the computer's own 32-bit ARGB order (a V4
// or V5 header and BI_BITFIELDS), holds its rows exactly as a QImage does on
// a little-endian machine. Such a file is taken as it is: the picture reads
// the file's own bytes, no pixel is converted. Every other file is handed to
// the platform's picture loader (Qt's own decoder of its kind, FormatOf).
// The resource generator writes the BMP
// pictures this way; they are still plain BMP files for any other reader.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace ReadyBitmap {

// The picture of a file's bytes: one that needs no decoding shares them
// (ARGB32 with an alpha mask; RGB32 without one, when every pixel's fourth
// byte is 0xFF), any other goes through the platform's loader (a picture
// with transparency comes premultiplied). A null image when the bytes hold
// no picture.
QImage Picture(const QByteArray& file);
// The same for a file of at most maxSize bytes, mapped into memory: the
// pixels of a ready file are read from the disk cache as they are drawn. A
// null image for a file that is missing, empty, too large or no picture.
QImage PictureOfFile(const QString& path, qint64 maxSize);

// The picture's size as a BMP's or a PNG's header gives it, nothing decoded;
// an invalid size for bytes of neither kind or a header that makes no sense.
QSize SizeOf(QByteArrayView file);

// "PNG" or "BMP" when the bytes begin as such a file does, else empty. A
// decoder named is Qt's own; only a picture of another kind makes Qt look
// through (and load) its picture plugins.
QByteArray FormatOf(QByteArrayView file);

// A file of that form for a picture (tools and tests): its alpha kept when
// it has an alpha channel, else opaque.
QByteArray Encode(const QImage& picture);

}  // namespace ReadyBitmap
