// Planted: a model source built into the main window's library that reads a
// header of the main window (and another through its own folder's header).
#include "model/Loose.h"
#include "mainwin/EditorWindow.h"
#include "model/Shape.h"
int LooseWidth() { return MainWin::Pages() + ShapeWidth(); }
