#pragma once
namespace Arp {
int Edit();
}  // namespace Arp
