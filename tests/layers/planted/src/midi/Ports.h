#pragma once
namespace Midi {
int Ports();
}  // namespace Midi
