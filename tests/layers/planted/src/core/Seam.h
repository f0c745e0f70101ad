#pragma once
#include "core/Bytes.h"
// The anchor through which the layers reach the root's ticker (set by the app).
namespace Core {
void InstallTicker(Ticker* ticker);
Ticker* CurrentTicker();
}  // namespace Core
