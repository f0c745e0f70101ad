#pragma once
#include "panels/Panel.h"
#include "browser/Grid.h"
#include "midi/Ports.h"
