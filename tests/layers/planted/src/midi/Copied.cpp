// A copy of the model's program header, made in the build folder.
#include "Program.h"
namespace Midi {
int ProgramBytes() { return int(sizeof(ProgramImage)); }
}  // namespace Midi
