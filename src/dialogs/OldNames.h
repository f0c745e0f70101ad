#pragma once
// The names the dialogs had before they were named for their roles.
#include "dialogs/MessageDialog.h"

using MesQ = MessageDialog;  // the message box with up to three buttons
