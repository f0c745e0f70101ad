#include "protocol/ProtocolSeams.h"

namespace ProtocolSeams {

ReceiveWindow* Receiver = nullptr;
EditBufferTools* EditBufferTargets = nullptr;
Commands* Menus = nullptr;
EditSurface* EdP = nullptr;

void ResetForTests() {
    Receiver = nullptr;
    EditBufferTargets = nullptr;
    Menus = nullptr;
    EdP = nullptr;
}

}  // namespace ProtocolSeams
