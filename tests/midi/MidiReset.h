#pragma once
// Puts every module variable and service of the editor back to its start-up
// state (test fixtures call it before and after each test): the composition
// root's one reset.
#include "app/R12Services.h"

inline void ResetMidiState() { R12Services::ResetForTests(); }
