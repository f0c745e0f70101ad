#pragma once
// Constants in read-only data (relocated pointers too) pass the ownership check.
namespace Core {
struct Ticker {
    int ticks = 0;
};
inline constexpr char Marker[] = "marker";
extern const char* const Names[];
int Size();
}  // namespace Core
