#pragma once
namespace MainWin {
int Frame();
}  // namespace MainWin
