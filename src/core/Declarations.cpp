/*
 * Passes the loading flag, its nested holds and the settings lines through to the core state;
 * nothing is stored here.
 */
#include "core/Declarations.h"

#include "core/CoreState.h"

namespace Declarations {

LoadingFlag::operator bool() const { return Core::Current().LoadFlag.On; }

const LoadingFlag& LoadingFlag::operator=(bool on) const {
    Core::Current().LoadFlag.On = on;
    return *this;
}

namespace {
void hold(Core::State::Loading& l) {
    // Only the outermost hold records the flag; an inner one would record true, and the flag would
    // stay set.
    if (l.Depth++ == 0) l.Before = l.On;
    l.On = true;
}
}  // namespace

LoadingHold::LoadingHold() { hold(Core::Current().LoadFlag); }

LoadingHold::LoadingHold(Core::State::Loading& loading) : m_loading(&loading) { hold(loading); }

LoadingHold::~LoadingHold() {
    Core::State::Loading* l = m_loading;
    if (!l) {
        // The state goes only with the application object, after every hold.
        Core::State* s = Core::Attached();
        if (!s) return;
        l = &s->LoadFlag;
    }
    // With two holds open, the first to end leaves Depth 1 and On true; the last restores Before.
    l->On = --l->Depth > 0 ? true : l->Before;
}

int LoadingHold::Depth() { return Core::Current().LoadFlag.Depth; }

QList<QByteArray>& ssA() { return Core::Current().SettingsLines; }

}  // namespace Declarations
