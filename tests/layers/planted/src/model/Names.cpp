#include "model/Names.h"
#include "core/Bytes.h"
namespace Model {
int Count() { return Core::Size(); }
}  // namespace Model
