/*
 * Closes the arpeggiator editor whichever layer it shows, and opens the asked layer's only if none
 * was open; switching layers takes two presses.
 */
#include "arp/ArpTools.h"

namespace ArpTools {

Tool EditorOf(qint64 layer) { return layer == 0 ? Tool::ArpEditorA : Tool::ArpEditorB; }

void ToggleEditor(ToolWindows& tools, qint64 layer) {
    bool closed = false;
    for (Tool t : {Tool::ArpEditorA, Tool::ArpEditorB})
        if (tools.IsOpen(t)) {
            tools.Close(t);
            closed = true;
        }
    if (!closed) tools.Open(EditorOf(layer));
}

}  // namespace ArpTools
