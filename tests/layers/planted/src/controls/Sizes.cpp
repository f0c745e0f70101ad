// What the sizes check lets through: a function of 80 lines, a table of
// more, a constructor whose initialisers hold braces and a lambda, one-line
// functions before a long one, braces in comments and strings (a raw string
// over lines too), a short lambda handed to a call at namespace scope.
#include <functional>
#include <vector>

#include "controls/Apply.h"

namespace Controls {

const int kTable[] = {
    0,
    1,
    2,
    3,
    4,
    5,
    6,
    7,
    8,
    9,
    10,
    11,
    12,
    13,
    14,
    15,
    16,
    17,
    18,
    19,
    20,
    21,
    22,
    23,
    24,
    25,
    26,
    27,
    28,
    29,
    30,
    31,
    32,
    33,
    34,
    35,
    36,
    37,
    38,
    39,
    40,
    41,
    42,
    43,
    44,
    45,
    46,
    47,
    48,
    49,
    50,
    51,
    52,
    53,
    54,
    55,
    56,
    57,
    58,
    59,
    60,
    61,
    62,
    63,
    64,
    65,
    66,
    67,
    68,
    69,
    70,
    71,
    72,
    73,
    74,
    75,
    76,
    77,
    78,
    79,
    80,
    81,
    82,
    83,
    84,
    85,
    86,
    87,
    88,
    89,
    90,
    91,
    92,
    93,
    94,
    95,
    96,
    97,
    98,
    99,
};

struct Dial {
    struct Range {
        int low, high;
    };
    Dial();
    int Low() const { return m_range.low; }
    int High() const { return m_range.high; }
    Range m_range;
    std::vector<int> m_steps;
    std::function<int()> m_next;
    int m_step = 1, m_total = 0;
};

Dial::Dial()
    : m_range{0,
              127},
      m_steps{1, 2, 3},
      m_next([this] {
          return m_step + 1;  // { not a block
      }) {
    m_total += m_step;
    m_total += m_step;
    m_total += m_step;
    m_total += m_step;
    m_total += m_step;
    m_total += m_step;
    m_total += m_step;
    m_total += m_step;
    m_total += m_step;
    m_total += m_step;
}

constexpr int kStep = Apply([](int x) {
    return x + 1;
});

int Tell() { return int(sizeof("{ a string }")) + '{'; }
const char* Sample() {
    return R"x(
{ opens nothing, )" ends nothing
)x";
}
int Eighty(int x) {
    x += 0;
    x += 1;
    x += 2;
    x += 3;
    x += 4;
    x += 5;
    x += 6;
    x += 7;
    x += 8;
    x += 9;
    x += 10;
    x += 11;
    x += 12;
    x += 13;
    x += 14;
    x += 15;
    x += 16;
    x += 17;
    x += 18;
    x += 19;
    x += 20;
    x += 21;
    x += 22;
    x += 23;
    x += 24;
    x += 25;
    x += 26;
    x += 27;
    x += 28;
    x += 29;
    x += 30;
    x += 31;
    x += 32;
    x += 33;
    x += 34;
    x += 35;
    x += 36;
    x += 37;
    x += 38;
    x += 39;
    x += 40;
    x += 41;
    x += 42;
    x += 43;
    x += 44;
    x += 45;
    x += 46;
    x += 47;
    x += 48;
    x += 49;
    x += 50;
    x += 51;
    x += 52;
    x += 53;
    x += 54;
    x += 55;
    x += 56;
    x += 57;
    x += 58;
    x += 59;
    x += 60;
    x += 61;
    x += 62;
    x += 63;
    x += 64;
    x += 65;
    x += 66;
    x += 67;
    x += 68;
    x += 69;
    x += 70;
    x += 71;
    x += 72;
    x += 73;
    x += 74;
    x += 75;
    x += 76;
    return x;
}

}  // namespace Controls
