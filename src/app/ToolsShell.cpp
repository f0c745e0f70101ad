/*
 * Hands the tool registry the functions that make, show, test and hide the shell's own windows,
 * and places a window on the main screen. The functions hold references to the preferences and the
 * MIDI service, so both must live for as long as the registry can call them.
 */
#include "app/ToolsShell.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/ToolRegistry.h"
#include "controls/WindowForward.h"
#include "core/Preferences.h"
#include "model/ModelAccess.h"
#include "setupwin/MidiSetupWindow.h"
#include "shellwin/About.h"
#include "shellwin/PreferencesWindow.h"

namespace App {

void RegisterToolWindows(ToolRegistry& tools, Core::State::Preferences& prefs, MidiService& midi) {
    // Each keeps its one instance and destroys itself when closed.
    tools.Register(Tool::Preferences, [&prefs] {
        return PreferencesWindow::Instance(prefs,
                                           [](const Core::State::Preferences& p) { return Preferences::Write(p); });
    });
    tools.Register(Tool::About, [] { return About::Instance(); },
                   [](QWidget& window, const ToolRequest& request) {
                       static_cast<About&>(window).SetBlocking(request.kind == AboutKind::Blocking);
                   });
    // Made hidden at the start and only hidden by its close box.
    tools.Register(Tool::MidiSetup,
                   ToolRegistry::Shown{[&midi] { WindowForward::Bring(*MidiSetupWindow::Instance(midi)); },
                                       [&midi] {
                                           // Looks with Existing, where the show function uses
                                           // Instance; a window that does not exist counts as not
                                           // shown.
                                           const MidiSetupWindow* w = MidiSetupWindow::Existing(midi);
                                           return w && w->isVisible();
                                       },
                                       [&midi] {
                                           if (MidiSetupWindow* w = MidiSetupWindow::Existing(midi)) w->hide();
                                       }});
}

void CentreOnScreen(QWidget& window) {
    // With no primary screen the window stays where it is. CentredFrame sees sizes only, so its
    // frame counts from 0,0: with an available area starting at (0, 25), a frame at (300, 200)
    // becomes (300, 225).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(ModelAccess::CentredFrame(window.size(), screen->availableSize())
                        .translated(screen->availableGeometry().topLeft())
                        .topLeft());
}

}  // namespace App
