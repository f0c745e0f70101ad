/*
 * Keeps the names of seams used without a consumer in the current Core state, not in a static
 * here. A repeated name returns before the append, so it is neither stored nor logged twice.
 */
#include "core/Seams.h"

#include "core/CoreState.h"

Q_LOGGING_CATEGORY(lcSeams, "r12.seams")

namespace Seams {

void Missing(const char* name) {
    const QString n = QString::fromUtf8(name);
    QStringList& missing = Core::Current().MissingSeams;
    if (missing.contains(n)) return;
    missing.append(n);
    qCWarning(lcSeams).noquote() << "nothing is connected to" << n << "- the request was not carried out";
}

QStringList Missing() { return Core::Current().MissingSeams; }

bool WasMissing(const QString& name) { return Core::Current().MissingSeams.contains(name); }

void ResetForTests() { Core::Current().MissingSeams.clear(); }

}  // namespace Seams
