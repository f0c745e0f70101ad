#pragma once
// The main editor window: the top panel, the edit surface with its pages, the
// other views (program banks, morpher, genetics, global settings), the splash
// overlay, the wooden side panels and the menu bar. The content area is 1024
// x 742 at start, within 380 x 742 and 1725 x 1050, in a scrolling body
// (the central widget) that the window may make as small as 380 x 64: a
// window shorter than the content scrolls it. The menu bar stands outside.
//
// It keeps its views and asks the application's tool windows (handed in) for
// every other window. It implements no seam of the lower layers: the start
// installs small objects over it (mainwin/MainWindowSeams.h), and registers
// the window and its views as tools.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>

#include "mainwin/VoiceEditSurface.h"
#include "commands/MenuCommands.h"
#include "mainwin/MainLayout.h"
#include "mainwin/SurfaceParts.h"
#include "mainwin/TopPanel.h"
#include "mainwin/ViewSwitch.h"
#include "toolwin/ToolWindows.h"

class CommandService;
class EditBuffer;
class ScrollingBody;
class SplashOverlay;
class WoodPanel;
namespace Menus {
class MenuHandlers;
}

class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    // What leaving the editor needs from the application: the one quit road
    // (the question, then the saves). True refuses the close.
    class QuitRoad {
    public:
        virtual ~QuitRoad() = default;
        virtual bool QuitApp() = 0;
    };

    // parts makes the panels of the other folders, tools opens the other
    // windows, commands carries out the menu's commands and edit is the
    // edit buffer shown at the opening (none owned, all outlive the window);
    // quit may be null (the close is then never refused).
    EditorWindow(SurfaceParts& parts, ToolWindows& tools, CommandService& commands, EditBuffer& edit, QuitRoad* quit = nullptr);
    ~EditorWindow() override;

    // --- controls ------------------------------------------------------------
    QWidget* Content() const { return m_content; }
    VoiceEditSurface* EdP = nullptr;
    TopPanel* DSPL = nullptr;
    WoodPanel* WoodR = nullptr;
    WoodPanel* WoodL = nullptr;
    SplashOverlay* IntroPanel = nullptr;
    // The panels of the other views (program banks, genetics, morpher, global
    // settings), each made at its first use, mostly the first showing of its
    // view: the window's first frame needs none of them.
    QWidget* PRBK() { return viewPanel(SurfaceParts::View::Banks); }
    QWidget* SndMut() { return viewPanel(SurfaceParts::View::Genetics); }
    QWidget* Morpher() { return viewPanel(SurfaceParts::View::Morpher); }
    QWidget* GlbC() { return viewPanel(SurfaceParts::View::Global); }
    // The view's panel when it was made already; nullptr before.
    QWidget* MadePanel(SurfaceParts::View view) const { return m_viewPanels[std::size_t(view)]; }
    QTimer Timer1;      // 100 ms after an activation: the edit buffer is asked for
    QTimer TimerIntr;   // 200 ms after opening: the splash overlay

    // True until the first activation has passed.
    bool Blocked = true;

    // --- views (R12_FunctionsModule) ------------------------------------------
    int Display_Type() const { return m_views.Display_Type(); }
    void OrganizeEdit(int view);
    // True when the view (ViewSwitch) has its panel in this build: the voice
    // editor, banks and global settings always, genetics and morpher once
    // their panels are built.
    bool HasView(int view) const;
    void ResizeAll();
    int Edit_Left() const;
    int Edit_Top() const;
    int Edit_Width() const;
    int Edit_Height() const;

    // The opening: first layout, the edit buffer shown, page 1, the splash
    // 200 ms later. Runs once, at the first showing.
    void Prepare();
    // An activation: after the first, the edit buffer is asked for 100 ms
    // later.
    void Event_Activate();

    // --- menu ------------------------------------------------------------------
    // Item names bound to handlers: the commands whose service exists.
    const Menus::MenuHandlers& Handlers() const { return *m_handlers; }
    // Binds the menu bar again (it is bound when the window is made): after
    // tools were registered, their commands are enabled.
    void BindMenu();
    CommandService& Commands() { return m_commands; }
    void ToggleFullScreen();

    // True when group panel `group` (1-15) of layer 0 (A) or 1 (B) is shown.
    bool PanelVisible(int layer, int group) const;

signals:
    // The split-point window is open while the main window is activated: it
    // is to close.
    void splitWindowCloseWanted();
    // A view routine ran (the order of a view change, for the views' owners).
    void viewRoutine(ViewSwitch::Routine routine);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The Tab key, and Qt's move of the focus off a control hidden with it
    // (a view or pane hidden): the control it goes to is brought into view
    // by the body; where none in sight takes it, the window does (its keys
    // play notes), and no hidden control keeps it.
    bool focusNextPrevChild(bool next) override;

private:
    void run(ViewSwitch::Routine routine);
    QWidget* viewPanel(SurfaceParts::View view);
    void park(SurfaceParts::View view);
    void showView(SurfaceParts::View view);
    void placeView(QWidget* view);
    // The content as wide as the page the voice editor shows needs, or the
    // controls of the genetics or morpher view shown reach, so that the body
    // scrolls across to every control of it where the window is narrower;
    // the other views lay themselves out to the window.
    void fitContentToPage();
    void act(MenuCommands::WindowAct action);

    SurfaceParts& m_parts;
    ToolWindows& m_tools;
    CommandService& m_commands;
    EditBuffer& m_edit;
    QuitRoad* m_quit;
    QWidget* m_content = nullptr;
    ScrollingBody* m_body = nullptr;
    ViewSwitch::State m_views;
    std::unique_ptr<Menus::MenuHandlers> m_handlers;
    bool m_opened = false;
    std::array<QWidget*, 4> m_viewPanels{};  // by SurfaceParts::View
};
