/*
 * Keeps one ticker pointer it never deletes: null at first, then whatever was installed last.
 */
#include "core/Seam.h"
namespace Core {
namespace {
Ticker* g_ticker = nullptr;
}  // namespace
void InstallTicker(Ticker* ticker) { g_ticker = ticker; }
Ticker* CurrentTicker() { return g_ticker; }
}  // namespace Core
