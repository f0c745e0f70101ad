#pragma once
#include "core/Bytes.h"
#include <model/Program.h>
#include <QString>
