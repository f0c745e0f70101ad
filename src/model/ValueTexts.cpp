#include "ValueTexts.h"

namespace R12Module {

QString SndValDes(qint64 /*param*/, qint64 value) {
    return QString::number(value);
}

}  // namespace R12Module
