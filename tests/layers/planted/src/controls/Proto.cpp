#include "protocol/Path.h"
