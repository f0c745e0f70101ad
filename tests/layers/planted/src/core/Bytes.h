#pragma once
namespace Core {
struct Ticker {
    int ticks = 0;
};
int Size();
}  // namespace Core
