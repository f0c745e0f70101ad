#include "app/Root.h"
