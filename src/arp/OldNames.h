#pragma once
// The names the arpeggiator's windows and canvases had before they were named
// for their roles.
#include "arp/ArpEditorWindow.h"
#include "arp/ArpNoteGrid.h"
#include "arp/ArpTemplateLibrary.h"
#include "arp/ArpTemplatesWindow.h"
#include "arp/ArpVelocityBars.h"
#include "arp/NoteKeyColumn.h"
#include "arp/StepCaptionRow.h"
#include "arp/TemplateGridView.h"

using ArpEdit = ArpEditorWindow;            // the arpeggiator editor ("ARPEGGIATOR A" / "B")
using ArpSurf = ArpNoteGrid;                // the note grid of the arpeggiator
using ArpVel = ArpVelocityBars;             // the velocity bars of the arpeggiator
using ArpCap = StepCaptionRow;              // a caption row of the arpeggiator editor
using ArpNotes = NoteKeyColumn;             // the key column beside the note grid
using ArpGridCont = TemplateGridView;       // the template grid of the "Arp Templates" window
using Arp_Lib_Win = ArpTemplatesWindow;     // the "Arp Templates" window
using ArpTemplModule = ArpTemplateLibrary;  // the arpeggiator templates of the run and their file

// Files, functions, members and item names, renamed without an alias:
// PaintBUFF -> PaintFace
// BUFF -> Face -- a window's or canvas's face, drawn before it is shown
