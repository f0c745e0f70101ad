#pragma once
#include "core/Bytes.h"
// An inline class-static pointer seam.
struct Hooks {
    static inline Core::Ticker* Current = nullptr;
};
