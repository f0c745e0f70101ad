#include "core/Declarations.h"

#include "core/CoreState.h"

namespace Declarations {

LoadingFlag::operator bool() const { return Core::Current().Gonot.On; }

const LoadingFlag& LoadingFlag::operator=(bool on) const {
    Core::Current().Gonot.On = on;
    return *this;
}

GonotHold::GonotHold() {
    Core::State::Loading& l = Core::Current().Gonot;
    if (l.Depth++ == 0) l.Before = l.On;
    l.On = true;
}

GonotHold::~GonotHold() {
    // The state goes only with the application object, after every hold.
    Core::State* s = Core::Attached();
    if (!s) return;
    Core::State::Loading& l = s->Gonot;
    l.On = --l.Depth > 0 ? true : l.Before;
}

int GonotHold::Depth() { return Core::Current().Gonot.Depth; }

QList<QByteArray>& ssA() { return Core::Current().SettingsLines; }

}  // namespace Declarations
