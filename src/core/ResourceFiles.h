#pragma once
// The resources folder: pictures and data files shipped beside the program.
// Data files are read on first use and kept; a missing file reads as empty.
#include <QByteArray>
#include <QString>

namespace ResourceFiles {

// The folder the resources are read from: <exe dir>/../Resources in the build
// tree, else <exe dir>/../share/rodazed12-editor/Resources when installed.
QString folder();

// Points the loaders at another folder (tests); an empty path restores the default.
// Forgets every file read so far.
void setFolder(const QString& path);
// Counts the calls of setFolder: a cache of things read from the folder is
// stale once this has changed.
quint64 generation();

// Full path of a resource by name.
QString path(const QString& name);

// The whole content of a data file (through the capped whole-file reader),
// empty when the file is missing, unreadable or too large.
QByteArray data(const QString& name);

}  // namespace ResourceFiles
