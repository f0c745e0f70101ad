#include "protocol/ProtocolSeams.h"

#include "protocol/ProtocolState.h"

namespace ProtocolSeams {

ReceiveWindow* Receiver() {
    const Protocol::State* state = Protocol::Attached();
    return state ? state->Receiver : nullptr;
}

EditSurface* EdP() {
    const Protocol::State* state = Protocol::Attached();
    return state ? state->EdP : nullptr;
}

}  // namespace ProtocolSeams
