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
