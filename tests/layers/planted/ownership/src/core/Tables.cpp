/*
 * Looks up a name by index, logging each index asked for; one outside the list gets a fallback
 * text instead.
 */
#include "core/Tables.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPlanted, "r12.planted")

namespace Planted {

const QStringList Names = {QStringLiteral("a"), QStringLiteral("b")};

namespace {
const char* const kWords[] = {"x", "y"};
}  // namespace

QString NameAt(int i) {
    static const QString fallback = QStringLiteral("?");
    qCDebug(lcPlanted) << i;
    // With two names, NameAt(1) gives "bplanted", while NameAt(2) and NameAt(-1) give "?x".
    if (i < 0 || i >= Names.size()) return fallback + QString::fromLatin1(kWords[0]);
    return Names[i] + Title;
}

}  // namespace Planted
