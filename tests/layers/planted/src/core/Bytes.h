#pragma once
// Constants in read-only data (relocated pointers too, and a table in a
// section of its own) pass the ownership check.
namespace Core {
struct Ticker {
    int ticks = 0;
};
inline constexpr char Marker[] = "marker";
extern const char* const Names[];
extern const int Steps[3];
int Size();
}  // namespace Core
