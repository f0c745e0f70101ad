#include <TopPanel.h>
