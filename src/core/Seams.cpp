#include "core/Seams.h"

Q_LOGGING_CATEGORY(lcSeams, "r12.seams")

namespace Seams {

namespace {
QStringList g_missing;
}  // namespace

void Missing(const char* name) {
    const QString n = QString::fromUtf8(name);
    if (g_missing.contains(n)) return;
    g_missing.append(n);
    qCWarning(lcSeams).noquote() << "nothing is connected to" << n << "- the request was not carried out";
}

QStringList Missing() { return g_missing; }

bool WasMissing(const QString& name) { return g_missing.contains(name); }

void ResetForTests() { g_missing.clear(); }

}  // namespace Seams
