#pragma once
// A class whose members add up to more than 500 lines over three files,
// though no file is over 500 lines and no function over 80.
namespace Controls {
class Turntable {
public:
    int Turn(int x) const;
    int TurnBack(int x) const;
    int Wind(int x) const;
    int Unwind(int x) const;
    int Draw(int x) const;
    int Shade(int x) const;
    int Mark(int x) const;
    int Erase(int x) const;
    int Step() const { return m_step; }

private:
    int m_step = 1;
};
}  // namespace Controls
