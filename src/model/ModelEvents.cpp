#include "model/ModelEvents.h"

#include <QMetaMethod>

#include "core/Seams.h"

namespace {
ModelEvents* g_current = nullptr;
}  // namespace

ModelEvents::ModelEvents() { g_current = this; }

ModelEvents::~ModelEvents() {
    if (g_current == this) g_current = nullptr;
}

ModelEvents* ModelEvents::Current() { return g_current; }

bool ModelEvents::Tell(const QString& text) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&ModelEvents::userMessage))) {
        Seams::Missing("user messages");
        qCWarning(lcSeams).noquote() << "message not shown:" << text;
        return false;
    }
    emit userMessage(text);
    return true;
}
