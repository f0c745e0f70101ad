#pragma once
#include "controls/Button.h"
#include "browser/Grid.h"
