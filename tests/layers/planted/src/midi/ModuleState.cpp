// The module keeps a writable global and reads a model header.
#include "model/Names.h"
namespace Midi {
int g_opened = 0;
int Open() { return ++g_opened + Model::Half(4); }
}  // namespace Midi
