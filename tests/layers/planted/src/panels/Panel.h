#pragma once
namespace Panels {
int Draw();
}  // namespace Panels
