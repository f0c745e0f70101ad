/*
 * Finds the attached state's signal object and raises user messages through it, falling back to
 * the log when nothing is connected.
 */
#include "model/ModelEvents.h"

#include <QMetaMethod>

#include "core/Seams.h"
#include "model/ModelState.h"

ModelEvents::ModelEvents() = default;

ModelEvents::~ModelEvents() = default;

ModelEvents* ModelEvents::Current() {
    Model::State* state = Model::Attached();
    return state ? &state->Events() : nullptr;
}

bool ModelEvents::Tell(const QString& text) {
    // An emit without a receiver does nothing and reports nothing, so the connection is tested
    // first.
    if (!isSignalConnected(QMetaMethod::fromSignal(&ModelEvents::userMessage))) {
        Seams::Missing("user messages");
        qCWarning(lcSeams).noquote() << "message not shown:" << text;
        return false;
    }
    emit userMessage(text);
    return true;
}
