#include "protocol/ProtocolSeams.h"

#include "protocol/ProtocolState.h"

namespace ProtocolSeams {

// Fetches the edit surface from whichever protocol state is attached.
EditSurface* EdP() { return Core::MemberOr(Protocol::Attached(), &Protocol::State::EdP); }

}  // namespace ProtocolSeams
