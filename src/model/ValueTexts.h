#pragma once
// Value texts of the parameters: how a value of each value-text kind (the
// descriptor's Param, 0-26) is shown.
#include <QString>
#include <QtGlobal>

namespace R12Module {
// The text of a value of value-text kind param.
QString SndValDes(qint64 param, qint64 value);
}  // namespace R12Module
