#include "protocol/ProtocolSeams.h"

namespace ProtocolSeams {

ReceiveWindow* Receiver = nullptr;
std::function<void(const QByteArray&)> MainDump;
std::function<void()> DisplayPlayList;
std::function<void(int)> UpdateProgramBanks;
std::function<void(const QOR_PROGRAM&)> EditBufferToCopy;
std::function<void(const QOR_PROGRAM&)> EditBufferToPhantom;
std::function<void(const QOR_PROGRAM&)> EditBufferToWrite;
std::function<void()> OpenWriteWindow;
std::function<void(const QString&)> EditorsListMenu;
std::function<void(int, int, int)> AccessPRO;
EditSurface* EdP = nullptr;

void ResetForTests() {
    Receiver = nullptr;
    MainDump = nullptr;
    DisplayPlayList = nullptr;
    UpdateProgramBanks = nullptr;
    EditBufferToCopy = nullptr;
    EditBufferToPhantom = nullptr;
    EditBufferToWrite = nullptr;
    OpenWriteWindow = nullptr;
    EditorsListMenu = nullptr;
    AccessPRO = nullptr;
    EdP = nullptr;
}

}  // namespace ProtocolSeams
