#include "model/Names.h"
