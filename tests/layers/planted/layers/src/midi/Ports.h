#pragma once
#include "core/Bytes.h"
#include <vector>
