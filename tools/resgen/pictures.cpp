#include "generators.h"

namespace resgen {
bool writeModelPictures(const QDir& out);  // pictures_model.cpp
bool writeFactorySets(const QDir& out);    // factory_sets.cpp
bool writeSetupPictures(const QDir& out);  // pictures_setup.cpp

bool writeAll(const QDir& out) {
    bool ok = true;
    ok = writeModelPictures(out) && ok;
    ok = writeFactorySets(out) && ok;
    ok = writeSetupPictures(out) && ok;
    return ok;
}
}
