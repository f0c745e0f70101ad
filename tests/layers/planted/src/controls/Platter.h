#pragma once
// A class whose members are over 500 lines only when the members defined
// through an alias, a typedef, a namespace alias and a using-directive count.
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
    int Start(int x) const;

private:
    int m_step = 1;
};
}  // namespace Controls
