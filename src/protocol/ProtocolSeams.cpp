#include "protocol/ProtocolSeams.h"

namespace ProtocolSeams {

ReceiveWindow* Receiver = nullptr;
EditBufferTools* Tools = nullptr;
Commands* Menus = nullptr;
EditSurface* EdP = nullptr;

void ResetForTests() {
    Receiver = nullptr;
    Tools = nullptr;
    Menus = nullptr;
    EdP = nullptr;
}

}  // namespace ProtocolSeams
