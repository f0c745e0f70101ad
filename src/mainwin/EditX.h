#pragma once
// The main editor window: the top panel, the edit surface with its pages, the
// other views (program banks, morpher, genetics, global settings), the splash
// overlay, the wooden side panels and the menu bar. The content area (the
// central widget) is 1024 x 742 at start, within 380 x 64 and 1725 x 1050;
// the menu bar stands outside it.
//
// It follows the edit buffer (EditBufferView fills the display, the panels,
// the graphs and canvases from it), and is the protocol's edit surface and
// the program commands' way to its views and tools while it exists.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "mainwin/EditACon.h"
#include "mainwin/EditBufferView.h"
#include "mainwin/MainCommands.h"
#include "mainwin/MainLayout.h"
#include "mainwin/SurfaceParts.h"
#include "mainwin/TopFrame.h"
#include "mainwin/ViewSwitch.h"
#include "midi/MidiHooks.h"
#include "protocol/ModPop.h"
#include "protocol/ProtocolSeams.h"

class IntroCon;
class ServiceTimer;
class WoodClass;
namespace Menus {
class MenuHandlers;
}

class EditX : public QMainWindow,
              public EditBufferView::Targets,
              public ProtocolSeams::EditSurface,
              public ModPop::Windows,
              public MidiHooks::SliderPanel {
    Q_OBJECT
public:
    // What leaving the editor needs from the application: the one quit road
    // (the question, then the saves). True refuses the close.
    class QuitRoad {
    public:
        virtual ~QuitRoad() = default;
        virtual bool QuitApp() = 0;
    };

    // parts makes the panels of the other folders (not owned, outlives the
    // window); quit may be null (the close is then never refused).
    EditX(SurfaceParts& parts, QuitRoad* quit = nullptr);
    ~EditX() override;

    // The window of the run, or nullptr.
    static EditX* Existing();

    // --- controls ------------------------------------------------------------
    QWidget* Content() const { return m_content; }
    EditACon* EdP = nullptr;
    TopFrame* DSPL = nullptr;
    QWidget* PRBK = nullptr;
    WoodClass* WoodR = nullptr;
    WoodClass* WoodL = nullptr;
    QWidget* SndMut = nullptr;
    QWidget* Morpher = nullptr;
    IntroCon* IntroPanel = nullptr;
    QWidget* GlbC = nullptr;
    QTimer Timer1;      // 100 ms after an activation: the edit buffer is asked for
    QTimer TimerIntr;   // 200 ms after opening: the splash overlay
    ServiceTimer& TimerED();  // the watchdog of the tool requests (the protocol's)

    // True until the first activation has passed.
    bool Blocked = true;

    // --- views (R12_FunctionsModule) ------------------------------------------
    int Display_Type() const { return m_views.Display_Type(); }
    void OrganizeEdit(int view);
    void ResizeAll();
    int Edit_Left() const;
    int Edit_Top() const;
    int Edit_Width() const;
    int Edit_Height() const;

    // The opening: first layout, the edit buffer shown, page 1, the splash
    // 200 ms later. Runs once, at the first showing.
    void Event_Open();
    // An activation: after the first, the edit buffer is asked for 100 ms
    // later.
    void Event_Activate();

    // --- menu ------------------------------------------------------------------
    // Item names bound to handlers: the commands whose service exists.
    const Menus::MenuHandlers& Handlers() const { return *m_handlers; }
    // Whether the command's service or window exists in this build.
    bool Available(const MainCommands::Entry& entry) const;
    bool RunCommand(const MainCommands::Entry& entry);
    void ToggleFullScreen();

    // --- what shows the edit buffer (EditBufferView) ------------------------------
    void SetLCD(const QByteArray& name, const QString& category, const QString& label) override;
    bool PanelVisible(int layer, int group) const override;
    void Panel_Par_SetValue(int layer, int group, int index, int value) override;
    void Panel_ParamS_SetValueS(int layer, int group) override;
    void ABMOD_Par_SetValue(int index, int value) override;
    void ABMOD_ParamS_SetValueS() override;
    void ABMOD_ZoneS_SetValue(int leftKey, int rightKey) override;
    void Env_SetValue(int layer, int graph, int kind, int value) override;
    void SetEnvelopesAVL() override;
    void SetEnvelopesBVL() override;
    void SetEnvelopesAEV() override;
    void SetEnvelopesBEV() override;
    void SetArpeggioA() override;
    void SetArpeggioB() override;

    // --- the protocol's targets ----------------------------------------------------
    void ArrangeMe(int page) override;
    void LastChanged() override;
    void SetParGroupIndex(int page) override;

    // --- the views and tools the program commands open (ModPop) -------------------
    bool Has(ModPop::Tool tool) const override;
    void Open(ModPop::Tool tool) override;
    bool CanRename() const override { return false; }
    void Rename(qint64, qint64) override {}
    bool CanSnap() const override { return false; }
    void AddSnapShot(const QOR_PROGRAM&) override {}

    // --- the MIDI layer's touch sliders ---------------------------------------------
    // The "SLIDERS" panel is shown.
    bool Visible() const override;

signals:
    // A key typed for the computer-keyboard player, and its release (never an
    // auto-repeat), so that notes never hang.
    void computerKey(const QString& key);
    void computerKeyReleased(const QString& key);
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
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void run(ViewSwitch::Routine routine);
    void park(QWidget* view);
    void showView(QWidget* view);
    void placeView(QWidget* view);
    void bindMenu();

    SurfaceParts& m_parts;
    QuitRoad* m_quit;
    QWidget* m_content = nullptr;
    ViewSwitch::State m_views;
    std::unique_ptr<Menus::MenuHandlers> m_handlers;
    bool m_opened = false;
};
