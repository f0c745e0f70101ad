#include "core/ResourceFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include "core/WholeFiles.h"

namespace ResourceFiles {

namespace {
QString g_override;
// The default folder, looked for once (until setFolder).
QString g_default;
quint64 g_generation = 0;
QHash<QString, QByteArray>& cache() {
    static QHash<QString, QByteArray> c;
    return c;
}

QString exeDir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}
}  // namespace

QString folder() {
    if (!g_override.isEmpty()) return g_override;
    if (!g_default.isEmpty()) return g_default;
    const QDir exe(exeDir());
    const QString buildTree = exe.absoluteFilePath(QStringLiteral("../Resources"));
    if (QDir(buildTree).exists()) return g_default = QDir::cleanPath(buildTree);
    return g_default = QDir::cleanPath(exe.absoluteFilePath(QStringLiteral("../share/rodazed12-editor/Resources")));
}

void setFolder(const QString& p) {
    g_override = p;
    g_default.clear();
    ++g_generation;
    cache().clear();
}

quint64 generation() { return g_generation; }

QString path(const QString& name) { return QDir(folder()).filePath(name); }

QByteArray data(const QString& name) {
    auto it = cache().constFind(name);
    if (it != cache().constEnd()) return *it;
    const QByteArray bytes = WholeFiles::Read(path(name));
    cache().insert(name, bytes);
    return bytes;
}

}  // namespace ResourceFiles
