/*
 * Locates the resources folder, turns names into paths inside it and keeps the bytes of data files
 * in memory. The folder choice and its generation count live in the Core state, the bytes in a
 * static hash here; setFolder resets both together, so bytes of the former folder are not served
 * for the new one. The named getters go through data, and Slice cuts a part out of such bytes.
 */
#include "core/ResourceFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include "core/CoreState.h"
#include "core/WholeFiles.h"

namespace ResourceFiles {

namespace {
QHash<QString, QByteArray>& cache() {
    static QHash<QString, QByteArray> c;
    return c;
}

QString exeDir() {
    // applicationDirPath needs an application object; without one the working directory stands in.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}
}  // namespace

QString folder() {
    // The folder set, else the default, looked for once (until setFolder).
    Core::State::Folders& f = Core::Current().Files;
    if (!f.Resources.isEmpty()) return f.Resources;
    if (!f.ResourcesDefault.isEmpty()) return f.ResourcesDefault;
    const QDir exe(exeDir());
    const QString buildTree = exe.absoluteFilePath(QStringLiteral("../Resources"));
    if (QDir(buildTree).exists()) return f.ResourcesDefault = QDir::cleanPath(buildTree);
    return f.ResourcesDefault = QDir::cleanPath(exe.absoluteFilePath(QStringLiteral("../share/rodazed12-editor/Resources")));
}

void setFolder(const QString& p) {
    Core::State::Folders& f = Core::Current().Files;
    f.Resources = p;
    f.ResourcesDefault.clear();
    // The picture cache compares this count with its own to notice the change.
    ++f.ResourcesGeneration;
    cache().clear();
}

quint64 generation() { return Core::Current().Files.ResourcesGeneration; }

QString path(const QString& name) { return QDir(folder()).filePath(name); }

QByteArray data(const QString& name) {
    auto it = cache().constFind(name);
    if (it != cache().constEnd()) return *it;
    const QByteArray bytes = WholeFiles::Read(path(name));
    cache().insert(name, bytes);
    return bytes;
}

QByteArray R12_Basic_Programs() { return data(QStringLiteral("R12_Basic_Programs.syx")); }
QByteArray R12AllBanksData() { return data(QStringLiteral("R12 All Banks Data.p_12")); }
QByteArray R12banksCat() { return data(QStringLiteral("R12banksCat")); }
QByteArray basicrez() { return data(QStringLiteral("basicrez.dat")); }
QByteArray phknpack() { return data(QStringLiteral("phknpack")); }

QByteArray Slice(const QByteArray& pack, qint64 offset, qint64 length) {
    if (offset < 0 || length <= 0 || offset >= pack.size()) return {};
    // The length is cut to what remains: offset 90 and length 20 in 100 bytes give 10.
    return pack.mid(offset, qMin<qint64>(length, pack.size() - offset));
}

}  // namespace ResourceFiles
