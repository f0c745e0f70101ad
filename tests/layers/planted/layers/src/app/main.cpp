#include "mainwin/Window.h"
#include "app/Root.h"
