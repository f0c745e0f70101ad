#pragma once
// Seams between the layers: where a lower layer asks a window (or another
// consumer set up by the composition root) for something. A seam with no
// consumer is never a silent success: the first use of an empty seam is
// logged (once per seam name) and remembered, so tests can assert it.
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcSeams)

namespace Seams {

// Reports that the named seam was used with no consumer installed. Logged
// the first time only; every call counts in Missing().
void Missing(const char* name);
// The names of the empty seams used since start (or the last reset), each
// once, in order of first use.
QStringList Missing();
// True when the named seam was used empty.
bool WasMissing(const QString& name);
// Forgets what was reported (tests).
void ResetForTests();

// The consumer installed at a seam, or nullptr after reporting it missing.
template <class T>
T* Use(T* consumer, const char* name) {
    if (!consumer) Missing(name);
    return consumer;
}

}  // namespace Seams
