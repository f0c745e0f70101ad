#pragma once
// The names the phantom banks' windows had before they were named for their roles.
#include "phantom/PhantomBanksWindow.h"

using PhanSnd = PhantomBanksWindow;  // the "Phantom Banks" window
