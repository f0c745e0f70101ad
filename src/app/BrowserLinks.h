#pragma once
// The objects the browser pane uses (browser/BrowserParts), made over the
// root's state and protocol service: its choices reach the protocol's bank
// selection, view mode and playlist dump.
#include <memory>

#include "browser/BrowserParts.h"

namespace Model {
class State;
}

std::unique_ptr<BrowserParts> MakeBrowserParts(Model::State& state, ProtocolService& protocol);
