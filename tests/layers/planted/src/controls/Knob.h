#pragma once
namespace Controls {
int Turn();
}  // namespace Controls
