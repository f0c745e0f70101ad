#include "model/Program_Module.h"

namespace Program_Module {

qint64 Cur_SBn = 0;
qint64 Cur_SPr = 0;
bool Receive_ON = false;

void ResetForTests() {
    Cur_SBn = 0;
    Cur_SPr = 0;
    Receive_ON = false;
}

}  // namespace Program_Module
