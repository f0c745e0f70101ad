#include "panels/../mainwin/EditorWindow.h"
