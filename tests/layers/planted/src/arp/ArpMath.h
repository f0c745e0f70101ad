#pragma once
namespace Arp {
int Steps();
}  // namespace Arp
