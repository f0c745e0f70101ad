// The pitch of Controls::Platter, defined at global scope through a
// using-declaration.
#include "controls/Platter.h"

using Controls::Platter;

int Platter::Pitch(int x) const { return x * m_step; }
