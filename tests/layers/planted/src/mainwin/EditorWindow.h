#pragma once
namespace MainWin {
void Raise();
}  // namespace MainWin
