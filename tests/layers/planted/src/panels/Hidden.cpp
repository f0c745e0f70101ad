#include "panels/Hidden.h"
