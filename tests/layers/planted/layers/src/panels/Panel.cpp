#include "panels/Panel.h"
#include "protocol/Path.h"
#include "midi/Ports.h"
#include <menus/Bar.h>
