#pragma once
#include <QByteArray>
#include <QDir>
#include <QString>

namespace resgen {
// Writes bytes whole (temporary file, then rename).
bool writeFile(const QString& path, const QByteArray& bytes);
// Draws and writes every picture and data file besides the initial program.
bool writeAll(const QDir& out);
}  // namespace resgen
