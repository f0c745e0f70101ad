#include "core/CoreState.h"

#include <QCoreApplication>

namespace Core {

namespace {
// The one anchor of the bottom layer's facades: the state of the running
// application object, freed with it.
State* g_state = nullptr;

void release() {
    delete g_state;
    g_state = nullptr;
}
}  // namespace

void State::Reset() {
    LoadFlag = Loading();
    SettingsLines.clear();
    Prefs = Preferences();
    const quint64 generation = Files.ResourcesGeneration + 1;
    Files = Folders();
    Files.ResourcesGeneration = generation;
    MissingSeams.clear();
}

State& Current() {
    if (g_state) return *g_state;
    if (!QCoreApplication::instance()) throw NoStateError();
    g_state = new State;
    qAddPostRoutine(release);
    return *g_state;
}

State* Attached() { return g_state; }

}  // namespace Core
