#pragma once
// Old names of the kit: allowed to name the old program type, through the
// trait that gives its argument back too.
#include <type_traits>

#include "model/ProgramFields.h"
using OldProgram = ProgramFields;
template <class = void>
using LaterProgram = ProgramFields;
using WrappedProgram = std::type_identity_t<ProgramFields>;
typedef std::type_identity<const ProgramFields>::type BoxedProgram;
