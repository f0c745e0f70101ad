// Qt Core's own code made in ours: a writable meta-type id in Qt's namespace
// and Qt's version tag in a writable section, which are Qt's, not the model's.
#include "model/Names.h"
#include <QtCore/qmetatype.h>
#include <QtCore/qversiontagging.h>
#include "core/Bytes.h"
namespace Model {
struct NameList;
int Count() { return Core::Size() + QtPrivate::MetaTypeId<NameList>::get(); }
}  // namespace Model
