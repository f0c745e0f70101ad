#pragma once
#include "model/Program.h"
#include "menus/Bar.h"
