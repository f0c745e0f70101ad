#pragma once
// The "MIDI Setup" window: the status line, the pages "MIDI PORTS" (the
// instrument's input and output port lists) and "MIDI IN - KEYBOARD
// CONTROLLER" (the keyboard's port list, its activation lamp and the MIDI
// clock thru lamp), the chooser of the instrument's global MIDI channel, two
// notes on the instrument's global settings, "Poll" and "OK", the default
// button (Return presses it, or the other button while that has the focus).
//
// One window exists at a time, created hidden by the first use of Instance()
// and kept by the MIDI service's SetupWindowKeeper (it goes with the
// service). It works on the service it is given and the run's loading flag
// (LoadingNow), both handed in by the composition root through InstallHooks. The service timers and the status line live in MidiService, and the port
// logic in MidiPortChoice; the window shows them and passes the user's
// choices on. Closing the window hides it: it stays alive with its page and
// its lists until the application quits.
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "core/CoreState.h"
#include "midi/MidiHooks.h"
#include "setupwin/PortListView.h"
#include "setupwin/MidiPortChoice.h"
#include "setupwin/SetupControls.h"

class MidiService;

class MidiSetupWindow : public QWidget {
    Q_OBJECT
public:
    // The single instance of the MIDI service's window; created, hidden,
    // when none exists. InstallHooks must have been called for the service.
    static MidiSetupWindow* Instance(MidiService& service);
    // The service's window when one exists, else nullptr.
    static MidiSetupWindow* Existing(MidiService& service);
    // Makes this window the MIDI service's set-up window (MidiHooks::
    // SetupWindow: its single instance, showing it, its device display),
    // repaints its status line on the service's statusLineChanged, shows its
    // lists anew on connectionsChanged and moves its channel chooser on
    // globalChannelShown. The window holds the loading flag while it fills
    // its lists. Called by the composition root once the service exists,
    // before MIDI starts.
    static void InstallHooks(MidiService& service, Core::State::Loading& loading);
    // Destroys the service's window (the application quits; tests).
    static void Destroy(MidiService& service);

    ~MidiSetupWindow() override;

    // Shows the window and brings it to the front.
    void ShowWindow();
    // Lays out page 0 ("MIDI PORTS") or 1 ("MIDI IN - KEYBOARD CONTROLLER");
    // any other number hides both pages' controls.
    void SetViews(int page);
    int Page() const { return m_page; }
    // Resynchronises the window: the hidden options, the keyboard lamp, then
    // the device display (lists filled anew, ports selected, a probe).
    void Event_Activate();
    // The device display (MidiPortChoice::DisplayDevices), shown.
    void DisplayDevices();
    // Shows MidiService's status line.
    void ShowStatus();
    // True when the desktop shows its dark appearance, judged by the
    // palette's window colour; the window then paints no background.
    bool DarkAppearance() const;

    MidiPortChoice& Choice() { return m_choice; }

    // The controls, by their names.
    QPushButton* Welcl;
    QPushButton* Gtt;
    QLabel* StatC;
    QCheckBox* CheckMS;
    QCheckBox* RealCheck;
    QCheckBox* SysChk;
    QLabel* StatVIP;
    QLabel* StaticText2;
    QLabel* StaticText4;
    TabButton* MSButton1;
    TabButton* MSButton2;
    QLabel* cbi_LB;
    QLabel* cbo_LB;
    QLabel* cbk_LB;
    ChannelChooser* MChannel;
    QLabel* mSChanCap;
    PortListView* cbk;
    PortListView* cbi;
    PortListView* Cbo;
    QLabel* ChKbd_LB;
    QLabel* MIDIClock1_LB;
    LampCheckBox* ChKbd;
    LampCheckBox* MIDIClock1;
    TabButton* MSButton3;

    // The window's first status text.
    static QString FirstStatusText();
    // The notes on the instrument's global settings (lines ended by CR).
    static const QLatin1StringView Note1;
    static const QLatin1StringView Note2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class SetupWindowKeeper;
    MidiSetupWindow(MidiService& service, Core::State::Loading& loading);
    void Prepare();
    void showChoice();
    void MChannel_Changed(qint64 channel);

    MidiPorts m_ports;
    Core::State::Loading& m_loading;
    MidiPortChoice m_choice;
    int m_page = 0;
    // The service told when the window goes; none once its keeper goes.
    MidiService* m_service = nullptr;
};

// The keeper of the one "MIDI Setup" window of a MIDI service: a child of
// the service (made by InstallHooks), and the service's set-up window, what
// the MIDI layer asks for the window. The window goes with the keeper, or when the application
// is about to quit.
class SetupWindowKeeper final : public QObject, public MidiHooks::SetupWindow {
    Q_OBJECT
public:
    SetupWindowKeeper(MidiService& service, Core::State::Loading& loading);
    ~SetupWindowKeeper() override;

    // The service's keeper, or nullptr when none was made.
    static SetupWindowKeeper* Of(MidiService& service);

    // The window when one exists, else nullptr.
    MidiSetupWindow* Window() const { return m_window; }
    // The window, created hidden when none exists.
    MidiSetupWindow* Make();
    void DestroyWindow();

    void Ensure() override { Make(); }
    void Show() override;
    void DisplayDevices() override;

private:
    MidiService& m_service;
    Core::State::Loading& m_loading;
    QPointer<MidiSetupWindow> m_window;
};
