#include "protocol/ProtocolSeams.h"

namespace ProtocolSeams {

ReceiveWindow* Receiver = nullptr;
EditBufferTools* EditBufferTargets = nullptr;
EditSurface* EdP = nullptr;

void ResetForTests() {
    Receiver = nullptr;
    EditBufferTargets = nullptr;
    EdP = nullptr;
}

}  // namespace ProtocolSeams
