#include "core/Declarations.h"

#include "core/CoreState.h"

namespace Declarations {

LoadingFlag::operator bool() const { return Core::Current().Gonot.On; }

const LoadingFlag& LoadingFlag::operator=(bool on) const {
    Core::Current().Gonot.On = on;
    return *this;
}

namespace {
void hold(Core::State::Loading& l) {
    if (l.Depth++ == 0) l.Before = l.On;
    l.On = true;
}
}  // namespace

GonotHold::GonotHold() { hold(Core::Current().Gonot); }

GonotHold::GonotHold(Core::State::Loading& loading) : m_loading(&loading) { hold(loading); }

GonotHold::~GonotHold() {
    Core::State::Loading* l = m_loading;
    if (!l) {
        // The state goes only with the application object, after every hold.
        Core::State* s = Core::Attached();
        if (!s) return;
        l = &s->Gonot;
    }
    l->On = --l->Depth > 0 ? true : l->Before;
}

int GonotHold::Depth() { return Core::Current().Gonot.Depth; }

QList<QByteArray>& ssA() { return Core::Current().SettingsLines; }

}  // namespace Declarations
