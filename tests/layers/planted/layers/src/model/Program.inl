#include <core/Bytes.h>
