#include "protocol/ProtocolSeams.h"

namespace ProtocolSeams {

ReceiveWindow* Receiver = nullptr;
EditSurface* EdP = nullptr;

void ResetForTests() {
    Receiver = nullptr;
    EdP = nullptr;
}

}  // namespace ProtocolSeams
