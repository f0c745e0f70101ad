/*
 * Applies a received global dump: the values are stored first and the protocol service is told
 * after, so whoever reacts to it finds the new values already in place.
 */
#include "protocol/GlobalDumps.h"

#include <QDebug>

#include "core/R12Sysex.h"
#include "model/GlobalParams.h"
#include "protocol/ProtocolService.h"

namespace GlobalDumps {

bool Main_Dump(const QByteArray& message) {
    const std::optional<QByteArrayView> values = R12Sysex::GlobalValuesCarried(message);
    if (!values) {
        qWarning() << "global dump of" << message.size() << "bytes not applied: not a global dump";
        return false;
    }
    GlobalValues::Store(*values);
    if (ProtocolService* service = ProtocolService::Current()) service->GlobalDump(message);
    return true;
}

}  // namespace GlobalDumps
