// The category pop-up menu: gives a program one of the library's first 26
// categories.
#include "model/CategoryNames.h"
#include "core/R12Sysex.h"
#include "model/ModelAccess.h"
#include "model/PopupMenus.h"
#include "model/ModelSenders.h"
#include "model/ProgramFields.h"

namespace Popup {

MenuItem CategoryMenu() {
    MenuItem root;
    for (int i = 0; i <= ProgramFields::MaxCategory; ++i) root.Append(CategoryNames::CategoryLabel(i), i);
    return root;
}

qint64 ChooseCategory(PopupMenu& popups) {
    const std::optional<qint64> chosen = popups.PopUp(CategoryMenu(), {});
    return chosen && *chosen >= 0 && *chosen <= ProgramFields::MaxCategory ? *chosen : -1;
}

void ApplyCategory(const QString& target, qint64 bank, qint64 program, qint64 category) {
    // Only the offered categories are applied, whatever the pop-up answered.
    if (category < 0 || category > ProgramFields::MaxCategory) return;
    if (target == QLatin1String("ED")) {
        ProgramImage* edit = ModelAccess::EditedProgram();
        if (!edit) return;
        edit->SetByte(ProgramFields::CategoryByte, int(category));
        ModelSenders::CallEditProgramSender(*edit, true);
    } else if (target == QLatin1String("BN")) {
        // Only the instrument's banks can be written back.
        if (!R12Sysex::ValidSlot(bank, program)) return;
        // The writer stores the changed copy in the slot and sends it.
        std::optional<ProgramImage> image = ModelAccess::Slot(bank, program);
        if (!image) return;
        image->SetByte(ProgramFields::CategoryByte, int(category));
        ModelSenders::CallWriteProgramSender(*image, int(bank), int(program), true);
    }
}

void PopCatMenu(const QString& target, qint64 bank, qint64 program) {
    const std::optional<qint64> chosen = PopUp(Popups(), CategoryMenu());
    if (!chosen) return;
    ApplyCategory(target, bank, program, *chosen);
}

}  // namespace Popup
