#include "toolwin/ToolWindows.h"

// Out of line, so that the interface's table of virtual functions has one home.
ToolWindows::~ToolWindows() = default;
