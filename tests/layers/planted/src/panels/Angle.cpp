#include <TopFrame.h>
