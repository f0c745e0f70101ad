#pragma once
// The names the generator's classes had before they were named for their roles.
#include "generator/GeneratorFilterPanel.h"
#include "generator/GeneticsView.h"
#include "generator/MorpherView.h"
#include "generator/PadPresets.h"
#include "generator/ProgramGenerator.h"
#include "generator/XYPadWindow.h"

using GeneratParClass = ProgramGenerator;      // the generator: parameter rows, breeding, morphing
using GenFilters_cont = GeneratorFilterPanel;  // a generator view's panel of parameter filters
using SndMutCont = GeneticsView;               // the "Program Genetics" view
using MorpherCont = MorpherView;               // the "Morpher" view
using PadPresetClass = PadPresets;             // the X/Y pad's presets
using MousePad = XYPadWindow;                  // the "X-Y Pad" window

// Files, functions, members and item names, renamed without an alias:
// GF_PADSET -> PadBlock -- the pad's 100 bytes of the generator's settings and of the X-Y Pad window
// GF_MOMDAD -> ParentBlock
// GF_FILTER -> FilterBlock
// GF_BUTSET -> ButtonBlock
// PadC -> PadPanel -- the X/Y pad of the genetics and morpher views and of the X-Y Pad window
// Prg_M -> ParentA -- the first parent's list ("Mommy", morph A)
// Prg_D -> ParentB -- the second parent's list
// init_BUFF -> InitFace
