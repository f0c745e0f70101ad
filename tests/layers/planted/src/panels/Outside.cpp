#include "../../extra/Helper.h"
