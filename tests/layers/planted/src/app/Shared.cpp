/*
 * Holds the one definition of the pointer Panels::Wire() reads; it starts null.
 */
#include "core/Shared.h"
Core::Ticker* g_sharedTicker = nullptr;
