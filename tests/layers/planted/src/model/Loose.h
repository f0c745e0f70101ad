#pragma once
// Planted: a model header the main window's library lists, which includes a
// header of the main window.
#include "mainwin/Pages.h"
int LooseWidth();
