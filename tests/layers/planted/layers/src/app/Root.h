#pragma once
#include "protocol/Path.h"
