#pragma once
// The names the generator's classes had before they were named for their roles.
class ProgramGenerator;
class GeneratorFilterPanel;
class GeneticsView;
class MorpherView;
class PadPresets;
class XYPadWindow;

using GeneratParClass = ProgramGenerator;      // the generator: parameter rows, breeding, morphing
using GenFilters_cont = GeneratorFilterPanel;  // a generator view's panel of parameter filters
using SndMutCont = GeneticsView;               // the "Program Genetics" view
using MorpherCont = MorpherView;               // the "Morpher" view
using PadPresetClass = PadPresets;             // the X/Y pad's presets
using MousePad = XYPadWindow;                  // the "X-Y Pad" window
