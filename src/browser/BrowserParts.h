#pragma once
// What the program-and-bank browser pane uses beyond its widgets, handed in
// by whoever makes the pane (the composition root builds it once, over its
// objects): the protocol's signals the lists follow, the current bank and
// program, the instrument's four playlists, the category names, the pop-up
// menus as installed now (none: every menu is dismissed), the program store
// whose programs the bank lists name, and what choosing
// a program, a view mode, "Send", the PLAY LIST tab or a click in a row's
// category zone does.
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

#include "model/CategoryNames.h"
#include "model/PlayList.h"

class ProgramStore;
namespace BankNames {
struct ListView;
}
class ProtocolService;
namespace Model {
struct Selection;
}
namespace Popup {
class PopupMenu;
}

struct BrowserParts {
    ProtocolService& protocol;
    Model::Selection& selection;
    std::array<Playlist, 4>& playLists;
    const CategoryLabels& categoryLabels;
    Popup::PopupMenu* const& popups;
    const ProgramStore& store;
    // The program lists' view mode (each takes its row height as it opens).
    const BankNames::ListView& view;
    // The program at (bank, program) becomes the current one (with send:
    // the instrument is told); false when it names no slot.
    std::function<bool(qint64 bank, qint64 program, bool send)> selectProgram;
    // Every program list switches to the view mode.
    std::function<void(qint64 mode)> setViewMode;
    // The four playlists in one dump to the instrument (false: not sent),
    // and the instrument asked for its playlists.
    std::function<bool()> sendPlayLists;
    std::function<void()> requestPlayLists;
    // The category pop-up of a store program (bank, program); a choice
    // gives the program that category.
    std::function<void(qint64 bank, qint64 program)> chooseCategory;

    // The name of category n (0-31), empty outside.
    QString CategoryName(int n) const { return CategoryNames::Label(categoryLabels, n); }
};
