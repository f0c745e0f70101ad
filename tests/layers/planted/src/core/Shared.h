#pragma once
#include "core/Bytes.h"
// A pointer seam: declared here, defined by the app, read by a panel.
extern Core::Ticker* g_sharedTicker;
