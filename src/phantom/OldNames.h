#pragma once
// The names the phantom banks' windows had before they were named for their roles.
class PhantomBanksWindow;

using PhanSnd = PhantomBanksWindow;  // the "Phantom Banks" window
