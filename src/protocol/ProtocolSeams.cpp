#include "protocol/ProtocolSeams.h"

#include "protocol/ProtocolState.h"

namespace ProtocolSeams {

ReceiveWindow* Receiver() { return Core::MemberOr(Protocol::Attached(), &Protocol::State::Receiver); }

}  // namespace ProtocolSeams
