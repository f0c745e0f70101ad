#include "generators.h"

namespace resgen {
bool writeModelPictures(const QDir& out);  // pictures_model.cpp

bool writeAll(const QDir& out) {
    bool ok = true;
    ok = writeModelPictures(out) && ok;
    return ok;
}
}
