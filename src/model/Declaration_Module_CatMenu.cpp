// The category pop-up menu: gives a program one of the library's first 26
// categories.
#include "model/CategoryNames.h"
#include "core/R12Sysex.h"
#include "model/Declaration_Module.h"
#include "model/PopupMenus.h"
#include "model/ModuleNew.h"
#include "model/QOR_PROGRAM.h"

namespace Declaration_Module {

MenuItem CategoryMenu() {
    MenuItem root;
    for (int i = 0; i <= QOR_PROGRAM::MaxCategory; ++i) root.Append(NewLibrary_Module::CategoryLabel(i), i);
    return root;
}

qint64 ChooseCategory(PopupMenu& popups) {
    const std::optional<qint64> chosen = popups.PopUp(CategoryMenu(), {});
    return chosen && *chosen >= 0 && *chosen <= QOR_PROGRAM::MaxCategory ? *chosen : -1;
}

void ApplyCategory(const QString& target, qint64 bank, qint64 program, qint64 category) {
    // Only the offered categories are applied, whatever the pop-up answered.
    if (category < 0 || category > QOR_PROGRAM::MaxCategory) return;
    if (target == QLatin1String("ED")) {
        ProgramImage* edit = Declaration_Module::EVL_EDIT();
        if (!edit) return;
        edit->SetByte(QOR_PROGRAM::CategoryByte, int(category));
        ModuleNew::CallEditProgramSender(*edit, true);
    } else if (target == QLatin1String("BN")) {
        // Only the instrument's banks can be written back.
        if (!R12Sysex::ValidSlot(bank, program)) return;
        // The writer stores the changed copy in the slot and sends it.
        std::optional<ProgramImage> image = Declaration_Module::Slot(bank, program);
        if (!image) return;
        image->SetByte(QOR_PROGRAM::CategoryByte, int(category));
        ModuleNew::CallWriteProgramSender(*image, int(bank), int(program), true);
    }
}

void PopCatMenu(const QString& target, qint64 bank, qint64 program) {
    const std::optional<qint64> chosen = PopUp(Popups(), CategoryMenu());
    if (!chosen) return;
    ApplyCategory(target, bank, program, *chosen);
}

}  // namespace Declaration_Module
