#include "commands/CommandDispatch.h"

#include <QString>

#include "commands/ModPop.h"
#include "commands/ToolTable.h"
#include "core/Seams.h"
#include "protocol/ProtocolSeams.h"

namespace CommandDispatch {

void SendCommandMessage(qint64 /*index*/, qint64 code, qint64 /*a*/, qint64 /*b*/) {
    // A code of the tool table goes on as the entry's tool code when it has
    // one, else by its name.
    if (const ToolTable::Entry* tool = ToolTable::ByCommand(code)) {
        if (tool->access != 0)
            ModPop::AccessPRO(tool->access, 0, 0);
        else
            ModPop::EditorsListMenu(QString::fromLatin1(tool->name));
        return;
    }
    if (code == 776) {
        if (auto* surface = Seams::Use(ProtocolSeams::EdP(), "edit surface")) surface->LastChanged();
        return;
    }
    if (code < 1000 || code > 1020) return;
    if (auto* surface = Seams::Use(ProtocolSeams::EdP(), "edit surface")) {
        if (code == 1001) surface->SetParGroupIndex(0);
        surface->ArrangeMe(int(code - 1000));
    }
}

}  // namespace CommandDispatch
