#pragma once
// The names the patch maker's parts had before they were named for their roles.
#include "patchmaker/PatchRowChooser.h"

using GroupPrgClass = PatchRowChooser;  // the chooser of a patch-maker row: program and layer
