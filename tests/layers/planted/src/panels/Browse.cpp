#include "browser/Grid.h"
