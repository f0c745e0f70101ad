#pragma once
#include <functional>

// A class whose members are over 500 lines only when the members defined
// through an alias, a typedef, a namespace alias, a using-directive and a
// using-declaration count
// (and the one whose return type's arguments hold parentheses).
namespace Controls {
class Platter {
public:
    int Spin(int x) const;
    int SpinBack(int x) const;
    int Cue(int x) const;
    int Uncue(int x) const;
    int Scratch(int x) const;
    int Release(int x) const;
    int Stop(int x) const;
    std::function<int()> Start(int x) const;
    int Pitch(int x) const;

private:
    int m_step = 1;
};
}  // namespace Controls
