#include "panels/../mainwin/EditX.h"
