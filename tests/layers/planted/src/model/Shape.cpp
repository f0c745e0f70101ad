// Built into the main window's library, read by the model's tier: the model's
// headers and its own folder's are its own.
#include "model/Shape.h"
#include "model/Names.h"
int ShapeWidth() { return Model::Half(Model::Count()); }
