#pragma once
namespace MainWin {
int Pages();
}  // namespace MainWin
