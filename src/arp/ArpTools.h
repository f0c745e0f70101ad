#pragma once
// How the arpeggiator editor is reached: one window that serves layer A or
// B, opened through the registry of tool windows as "ARPEGGIATOR A" or
// "ARPEGGIATOR B".
#include <QtGlobal>

#include "toolwin/ToolWindows.h"

namespace ArpTools {

// The tool of a layer's editor: 0 A, any other value B.
Tool EditorOf(qint64 layer);
// A press on the main editor's note grid or velocity bars of a layer: the
// editor is closed when it is open (for either layer), else opened for that
// layer.
void ToggleEditor(ToolWindows& tools, qint64 layer);

}  // namespace ArpTools
