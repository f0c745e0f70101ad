#pragma once
#include "core/Bytes.h"
