#pragma once
// What the main window knows of a generator view ("Program Genetics",
// "Morpher"): it is shown in an area and hidden. Showing does the first
// showing's set-up, reads the settings file and places the pad; hiding keeps
// the pad's record and writes the settings file.
#include <QWidget>

#include "generator/GeneticsControl.h"
#include "generator/PadControl.h"
#include "model/CategoryNames.h"
#include "model/PopupMenus.h"

class ProgramDrags;

class GeneratorView : public QWidget {
    Q_OBJECT
public:
    // What both views reach: the programs, the drags of their lists, the
    // category names their rows show, and their pad's parts.
    // The pop-up menus are the application's, installed at the start (none:
    // every menu counts as dismissed).
    struct Parts {
        Generators::Programs programs;
        ProgramDrags& drags;
        const CategoryLabels& categories;
        PadControl::Parts pad;
        Popup::PopupMenu* const& popups;
    };

    // events: where a settings file that could not be read whole is told.
    GeneratorView(const Parts& parts, QWidget* parent)
        : QWidget(parent), m_events(parts.pad.events), m_popups(parts.popups) {}

    virtual void Shown(const QRect& area) = 0;
    virtual void Hidden() = 0;
    // The category names handed in changed: the program lists repaint.
    void ShowCategoryNames();

protected:
    ModelEvents& m_events;
    Popup::PopupMenu* const& m_popups;
};
