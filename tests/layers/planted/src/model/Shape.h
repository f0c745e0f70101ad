#pragma once
// A model file the main window's library compiles: it reads only what the
// model may read.
int ShapeWidth();
