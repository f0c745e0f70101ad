/*
 * Builds a fixed-size window at absolute pixel positions and carries choices between its widgets,
 * the port logic and the MIDI state. A click in a list or on the keyboard lamp goes to m_choice,
 * while other options are written straight into the state. The port logic answers through
 * m_choice.Changed, and showChoice then brings the widgets into line without raising new choices.
 * A keeper, child of the service, builds the window on demand and relays the service's signals
 * while it exists. Prepare must follow construction, since it works on the finished controls.
 */
#include "setupwin/MidiSetupWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

#include "controls/DefaultButton.h"
#include "controls/WindowForward.h"
#include "core/Declarations.h"
#include "midi/MidiHooks.h"
#include "midi/MidiService.h"
#include "setupwin/SetupLook.h"
#include "core/Fonts.h"

constexpr QLatin1StringView MidiSetupWindow::Note1{
    "To control the Rodazed 12 in real-time:\r"
    "\r"
    "MIDI Controller Enable:: ON\r"
    "MIDI Parameter Send: NRPN\r"
    "MIDI Parameter Receive:: NRPN\r"
    "\r"
    "Pot Mode preferred setting: Jump\r"};

constexpr QLatin1StringView MidiSetupWindow::Note2{
    "For data communication:\r"
    "\r"
    "MIDI Sysex Enable: ON\r"
    "MIDI Sysex Cable: USB or MIDI (depending on the connection)\r"
    "MIDI Out Select: USB or MIDI (depending on the connection)\r"};

namespace {

const QColor White(255, 255, 255);
const QColor NoteBlue(225, 225, 255);
const QColor WindowGrey(65, 65, 65);

// Lines ended by CR, as a label shows them.
QString shownLines(const QString& text) {
    // Only one closing CR is dropped, so that the text does not end in an empty line that fitFont
    // would count towards the height. The others become LF, at which fitFont splits: "a\rb\r"
    // gives "a\nb", two lines.
    QString shown = text;
    if (shown.endsWith(u'\r')) shown.chop(1);
    shown.replace(u'\r', u'\n');
    return shown;
}

// The label's font at its size, or smaller where the desktop's font is wider
// than the label: every line of its text fits its width and height unbroken.
void fitFont(QLabel* label, int size) {
    const QStringList lines = label->text().split(u'\n');
    // Tries the sizes downwards and takes the first that fits. From 11 these are 11, 10 and 9; if
    // none fits, 8 is set below without being measured.
    for (int s = size; s > 8; --s) {
        const QFont font = Fonts::System(s);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        // The widest line must stay below the label's width, while the lines may fill its height
        // exactly: three lines spaced 15 pixels fit a height of 45.
        if (widest < label->width() && lines.size() * metrics.lineSpacing() <= label->height()) {
            label->setFont(font);
            return;
        }
    }
    label->setFont(Fonts::System(8));
}

QLabel* makeLabel(QWidget* parent, const QString& text, int size, const QColor& colour, const QRect& at,
                  Qt::Alignment align, bool severalLines) {
    auto* label = new QLabel(text, parent);
    label->setFont(Fonts::System(size));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setAlignment(align | (severalLines ? Qt::AlignTop : Qt::AlignVCenter));
    label->setWordWrap(severalLines);
    label->setGeometry(at);
    // Needs the text and the geometry set above, because it measures one against the other. A
    // later setText or setFont does not repeat the fitting.
    fitFont(label, size);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& at) {
    auto* button = new QPushButton(text, parent);
    button->setFont(Fonts::System(11));
    button->setGeometry(at);
    return button;
}

QCheckBox* makeCheck(QWidget* parent, const QString& text, const QRect& at) {
    auto* box = new QCheckBox(text, parent);
    box->setFont(Fonts::System(11));
    box->setGeometry(at);
    return box;
}

TabButton* makeTab(QWidget* parent, const QString& caption, int commandFlag, const QRect& at) {
    auto* tab = new TabButton(parent);
    tab->Style = 16;
    tab->CommandFlag = commandFlag;
    tab->FontSize = 12;
    tab->ForeColor = QColor(0, 0, 0);
    tab->topOffset = 0;
    tab->Down = false;
    tab->Caption = caption;
    tab->setGeometry(at);
    return tab;
}

PortListView* makeList(QWidget* parent, const QRect& at) {
    auto* list = new PortListView(parent);
    list->setFont(Fonts::System(12));
    list->setGeometry(at);
    return list;
}

// Moves a control, a negative size or the sentinel leaving that part alone.
constexpr int Keep = -100000;
// Coordinates may be negative, as SetViews uses them to move controls out of the window, so the
// sentinel lies far beyond those: -1350 is a real position, and only exactly -100000 means
// "unchanged".
void place(QWidget* w, int left, int top, int width = Keep, int height = Keep) {
    const QRect r = w->geometry();
    w->setGeometry(left == Keep ? r.x() : left, top == Keep ? r.y() : top, width == Keep ? r.width() : width,
                   height == Keep ? r.height() : height);
}

}  // namespace

QString MidiSetupWindow::FirstStatusText() {
#ifdef Q_OS_MACOS
    return QStringLiteral("Important: Some MIDI Interfaces require device connections in the Utilities/AudioMIDISetup");
#else
    return QStringLiteral("-");
#endif
}

// The window has no parent widget, so its keeper has to delete it. m_choice is built from m_ports,
// which relies on m_ports being declared before it in the class, as members are initialised in
// that order.
MidiSetupWindow::MidiSetupWindow(MidiService& service, Core::State::Loading& loading)
    : QWidget(nullptr), m_ports(service), m_loading(loading), m_choice(m_ports, loading) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("MIDI Setup"));
    setFixedSize(606, 363);
    // Closing this window never ends the application.
    setAttribute(Qt::WA_QuitOnClose, false);

    // The controls in the order of creation (and of the tab chain).
    Welcl = makeButton(this, QStringLiteral("OK"), {494, 337, 69, 20});
    DefaultButton::Make(*Welcl);
    Gtt = makeButton(this, QStringLiteral("Poll"), {401, 336, 69, 20});
    Gtt->setToolTip(QStringLiteral("Request Rodazed 12 Device ID"));
    StatC = makeLabel(this, QStringLiteral("-"), 12, White, {5, 8, 579, 17}, Qt::AlignHCenter, true);
    CheckMS = makeCheck(this, QStringLiteral("Activate CC Mapping"), {647, 484, 230, 19});
    RealCheck = makeCheck(this, QStringLiteral("Enable editor's controls real time update."), {647, 429, 266, 20});
    SysChk = makeCheck(this, QStringLiteral("Use Sysex parameter messages"), {647, 461, 266, 20});
    // Out of sight beyond the right edge, the three are no stops of the Tab key.
    for (QCheckBox* box : {CheckMS, RealCheck, SysChk}) box->setFocusPolicy(Qt::NoFocus);
    StatVIP = makeLabel(this,
                        QStringLiteral("Important : In order for the editor to control the Rodazed 12 correctly set "
                                       "Global Settings:"),
                        11, White, {27, 220, 501, 19}, Qt::AlignLeft, true);
    StaticText2 = makeLabel(this, shownLines(Note1), 11, NoteBlue, {27, 247, 212, 105}, Qt::AlignLeft, true);
    StaticText4 = makeLabel(this, shownLines(Note2), 11, NoteBlue, {251, 249, 318, 81}, Qt::AlignLeft, true);
    MSButton1 = makeTab(this, QStringLiteral("MIDI PORTS"), 0, {0, 49, 198, 16});
    MSButton2 = makeTab(this, QStringLiteral("MIDI IN - KEYBOARD CONTROLLER"), 1, {201, 49, 198, 16});
    cbi_LB = makeLabel(this, QStringLiteral("MIDI IN PORT"), 12, White, {-1, 75, 170, 20}, Qt::AlignHCenter, false);
    cbo_LB = makeLabel(this, QStringLiteral("MIDI OUT PORT"), 12, White, {146, 75, 170, 20}, Qt::AlignHCenter, false);
    cbk_LB = makeLabel(this, QStringLiteral("MIDI IN (Midi Controller) "), 12, White, {323, 75, 170, 20},
                       Qt::AlignHCenter, false);
    MChannel = new ChannelChooser(this);
    MChannel->setGeometry(139, 131, 100, 16);
    mSChanCap = makeLabel(this, QStringLiteral("MIDI Global Channel:"), 12, White, {15, 129, 122, 20}, Qt::AlignLeft,
                          false);
    // The lists' places and sizes here are provisional. SetViews makes each 270 by 100 pixels and
    // moves it in or out of the window according to the page.
    cbk = makeList(this, {239, 420, 117, 39});
    cbi = makeList(this, {22, 420, 97, 39});
    Cbo = makeList(this, {131, 420, 86, 39});
    ChKbd_LB = makeLabel(this, QStringLiteral("Activate MIDI Controller port"), 12, White, {646, 264, 213, 20},
                         Qt::AlignLeft, false);
    MIDIClock1_LB = makeLabel(this, QStringLiteral("Enable MIDI Clock Thru to Midi Out"), 12, White,
                              {646, 296, 213, 20}, Qt::AlignLeft, false);
    ChKbd = new LampCheckBox(this);
    ChKbd->setGeometry(612, 264, 22, 16);
    MIDIClock1 = new LampCheckBox(this);
    MIDIClock1->setGeometry(612, 304, 22, 16);
    MSButton3 = makeTab(this, QString(), 1, {401, 49, 198, 16});

    // The controls open: they size themselves and take their first values.
    MSButton1->Prepare();
    MSButton2->Prepare();
    MSButton3->Prepare();
    MChannel->Prepare();
    ChKbd->Prepare();
    MIDIClock1->Prepare();
    for (PortListView* list : {cbk, cbi, Cbo}) list->Prepare();
    StatC->setText(FirstStatusText());
    // Set before the handlers are connected, so that taking over the state's values does not write
    // them back.
    RealCheck->setChecked(m_ports.State().RealTmCnt);
    SysChk->setChecked(m_ports.State().VsysexOn);

    // The handlers.
    connect(Welcl, &QPushButton::clicked, this, [this] { hide(); });
    connect(Gtt, &QPushButton::clicked, this, [this] { m_ports.Poll(); });
    // toggled is emitted for setChecked as well as for a click. Event_Activate sets this box while
    // holding the loading flag, and the test keeps that from counting as a choice of the user.
    connect(CheckMS, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading.On) m_ports.State().CCMapActive = on;
    });
    connect(RealCheck, &QCheckBox::toggled, this, [this](bool on) { m_ports.State().RealTmCnt = on; });
    connect(SysChk, &QCheckBox::toggled, this, [this](bool on) { m_ports.State().VsysexOn = on; });
    connect(MSButton1, &TabButton::Changed, this, [this] { SetViews(0); });
    connect(MSButton2, &TabButton::Changed, this, [this] { SetViews(1); });
    connect(MChannel, &ChannelChooser::Changed, this, &MidiSetupWindow::MChannel_Changed);
    // Change carries no row, so each handler reads the selection itself; a cleared selection
    // arrives as -1.
    connect(cbi, &PortListView::Change, this, [this] { m_choice.cbi_Change(cbi->SelectedRow()); });
    connect(Cbo, &PortListView::Change, this, [this] { m_choice.Cbo_Change(Cbo->SelectedRow()); });
    connect(cbk, &PortListView::Change, this, [this] { m_choice.cbk_Change(cbk->SelectedRow()); });
    connect(ChKbd, &LampCheckBox::Clicked, this, [this] { m_choice.ChKbd_Clicked(ChKbd->mValue); });
    connect(MIDIClock1, &LampCheckBox::Clicked, this, [this] { m_ports.State().ClockOn = MIDIClock1->mValue; });

    m_choice.Changed = [this] { showChoice(); };
}

MidiSetupWindow::~MidiSetupWindow() {
    // Emptied first, so that nothing reported by the port logic during the rest of the destruction
    // can reach showChoice.
    m_choice.Changed = nullptr;
    if (m_service) m_service->Connection().SetupWindowClosed();
}

SetupWindowKeeper::SetupWindowKeeper(MidiService& service, Core::State::Loading& loading)
    : QObject(&service), m_service(service), m_loading(loading) {
    // Deleting the window at aboutToQuit happens while its m_service is still set, so the
    // connection hears that it closed. Without an application object there is no such signal, and
    // the window goes with the keeper.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &SetupWindowKeeper::DestroyWindow);
}

SetupWindowKeeper::~SetupWindowKeeper() {
    // The service goes too: nothing is told to it.
    if (!m_window) return;
    // When the keeper is deleted as a child, the service's MidiService part has already been
    // destroyed and only its QObject base is left. With the pointer cleared, the window's
    // destructor does not call Connection() on it.
    m_window->m_service = nullptr;
    delete m_window.data();
}

SetupWindowKeeper* SetupWindowKeeper::Of(MidiService& service) {
    // The keeper is found by its type among the service's direct children, so each service can
    // have a window of its own and no static pointer has to be kept in step.
    return service.findChild<SetupWindowKeeper*>(QString(), Qt::FindDirectChildrenOnly);
}

MidiSetupWindow* SetupWindowKeeper::Make() {
    if (!m_window) {
        // m_window is assigned before Prepare runs, so a signal raised during Prepare finds this
        // window, and a nested call of Make returns it instead of building a second one. m_service
        // is also set first, so that the destructor can report the closing.
        m_window = new MidiSetupWindow(m_service, m_loading);
        m_window->m_service = &m_service;
        m_window->Prepare();
    }
    return m_window;
}

// Deleting nullptr does nothing, and the QPointer becomes null with the window, so a later Make
// builds a new one.
void SetupWindowKeeper::DestroyWindow() { delete m_window.data(); }

void SetupWindowKeeper::Show() { Make()->ShowWindow(); }

// Also works before the user has opened the window: Make then creates it hidden, and its lists are
// filled all the same.
void SetupWindowKeeper::DisplayDevices() { Make()->DisplayDevices(); }

MidiSetupWindow* MidiSetupWindow::Instance(MidiService& service) {
    SetupWindowKeeper* keeper = SetupWindowKeeper::Of(service);
    // qFatal ends the program: without a keeper there is neither a loading flag to build the
    // window with nor an owner for it.
    if (!keeper) qFatal("MidiSetupWindow::Instance: the MIDI service's hooks are not installed");
    return keeper->Make();
}

MidiSetupWindow* MidiSetupWindow::Existing(MidiService& service) {
    SetupWindowKeeper* keeper = SetupWindowKeeper::Of(service);
    return keeper ? keeper->Window() : nullptr;
}

void MidiSetupWindow::Destroy(MidiService& service) { delete Existing(service); }

void MidiSetupWindow::InstallHooks(MidiService& service, Core::State::Loading& loading) {
    SetupWindowKeeper* keeper = SetupWindowKeeper::Of(service);
    // A keeper that already exists is kept, together with the loading flag it was first given.
    if (!keeper) keeper = new SetupWindowKeeper(service, loading);
    service.SetSetupWindow(keeper);
    // The keeper is the context object of these connections, so they end with it. The handlers ask
    // for the window at each signal, because it may have been destroyed or rebuilt since, and they
    // do not create one merely to show a change.
    QObject::connect(&service.Connection(), &MidiConnection::statusLineChanged, keeper, [keeper] {
        if (MidiSetupWindow* w = keeper->Window()) w->ShowStatus();
    });
    QObject::connect(&service.Connection(), &MidiConnection::connectionsChanged, keeper, [keeper] {
        if (MidiSetupWindow* w = keeper->Window()) w->Choice().ShowConnections();
    });
    QObject::connect(&service, &MidiService::globalChannelShown, keeper, [keeper](qint64 channel) {
        if (MidiSetupWindow* w = keeper->Window()) w->MChannel->SetChannel(channel);
    });
}

void MidiSetupWindow::Prepare() {
    // The connection is told first and ShowStatus comes last, so the label ends up with the status
    // line as the connection holds it after the opening.
    m_ports.Service().Connection().SetupWindowOpened(FirstStatusText());
    MIDIClock1->SetValue(m_ports.State().ClockOn);
    // The chooser takes one more than the state's number: MIDI_CH 0 is shown as 1, and 15 as 16.
    MChannel->SetChannel(m_ports.State().MIDI_CH + 1);
    SetViews(0);
    ShowStatus();
}

void MidiSetupWindow::ShowWindow() { WindowForward::Bring(*this); }

// Places the controls common to both pages, sends all page controls away, then brings back those
// of the wanted page. The places are absolute, so the result does not depend on the page shown
// before. A control added to a page needs a line in both parts, or it stays visible on the other
// page.
void MidiSetupWindow::SetViews(int page) {
    for (TabButton* tab : {MSButton1, MSButton2, MSButton3}) place(tab, Keep, 24);
    place(StatC, Keep, 3, Keep, 18);
    place(mSChanCap, 27, 180);
    place(MChannel, 152, 180);
    place(StatVIP, 27, 214);
    // With rows 22 pixels high, a list of 100 pixels shows four whole rows; more rows bring up its
    // scroll bar.
    for (PortListView* list : {cbi, Cbo, cbk}) place(list, Keep, Keep, 270, 100);
    for (QLabel* caption : {cbi_LB, cbo_LB, cbk_LB}) place(caption, Keep, Keep, 270, 20);

    // Both pages' controls leave the window.
    auto away = [](QWidget* w, int left, int top) {
        place(w, left, top);
        // Hidden as well as moved, since a hidden widget is no stop of the Tab key.
        w->setVisible(false);
    };
    away(cbi, Keep, -156);
    away(Cbo, Keep, -156);
    away(cbi_LB, Keep, -176);
    away(cbo_LB, Keep, -176);
    away(cbk, Keep, -1156);
    away(cbk_LB, Keep, -196);
    away(ChKbd, -1350, Keep);
    away(MIDIClock1, Keep, -1128);
    away(ChKbd_LB, -1350, Keep);
    away(MIDIClock1_LB, Keep, -1128);

    // Both coordinates are given in the calls below, because away has left one of them far outside
    // the window.
    auto show = [](QWidget* w, int left, int top) {
        place(w, left, top);
        w->setVisible(true);
    };
    if (page == 0) {
        // The left column runs from 20 to 290 and the right one from 302 to 572, within the
        // window's 606 pixels. The captions end at 64, just above the lists at 70.
        show(cbi_LB, 20, 44);
        show(cbo_LB, 302, 44);
        show(cbi, 20, 70);
        show(Cbo, 302, 70);
    } else if (page == 1) {
        show(cbk, 20, 70);
        show(cbk_LB, 20, 44);
        show(ChKbd, 350, 90);
        show(MIDIClock1, 350, 128);
        show(ChKbd_LB, 380, 90);
        show(MIDIClock1_LB, 380, 128);
    }
    m_page = page;
}

void MidiSetupWindow::Event_Activate() {
    {
        // The hold covers only setChecked, whose handler would otherwise write to the state. The
        // inner block ends it before Activate, which does its own work on the lists.
        const Declarations::LoadingHold loading(m_loading);
        CheckMS->setChecked(m_ports.State().CCMapActive);
    }
    m_choice.Activate();
}

void MidiSetupWindow::DisplayDevices() { m_choice.DisplayDevices(); }

void MidiSetupWindow::showChoice() {
    auto show = [](PortListView* list, const MidiPortChoice::PortList& state) {
        // SetRows and SetSelectedRow change the selection, which the list reports as Change.
        // Unblocked, the program's own selection would come back to m_choice as a choice of the
        // user.
        const QSignalBlocker quiet(list);
        QStringList rows;
        // Collects one name for each row present, as PortName may be longer than the list: add_Row
        // lengthens it but does not shorten it.
        for (int r = 0; r < list->count(); ++r) rows << list->PortName.value(r);
        // Refilled only when something differs, because filling clears the list and with it the
        // selection. The selection is compared afterwards, so it is restored after a refill.
        if (rows != state.rows || list->count() != state.Count()) list->SetRows(state.rows);
        if (list->SelectedRow() != state.selected) list->SetSelectedRow(state.selected);
    };
    show(cbk, m_choice.cbk);
    show(cbi, m_choice.cbi);
    show(Cbo, m_choice.Cbo);
    if (ChKbd->mValue != m_choice.ChKbd) ChKbd->SetValue(m_choice.ChKbd);
}

void MidiSetupWindow::ShowStatus() {
    const MidiConnection::StatusLine& status = m_ports.Service().Connection().Status();
    StatC->setText(status.text);
    StatC->setFont(Fonts::System(12, status.bold));
    QPalette pal = StatC->palette();
    // Only the low 24 bits count, with red in the highest of the three bytes: 0xFF8000 gives red
    // 255, green 128 and blue 0.
    pal.setColor(QPalette::WindowText, QColor::fromRgb(status.rgb & 0xFFFFFF));
    StatC->setPalette(pal);
    StatC->setVisible(status.visible);
}

void MidiSetupWindow::MChannel_Changed(qint64 channel) { m_ports.SetChannel(channel); }

// Lightness runs from 0 for black to 255 for white, so 127 still counts as dark and 128 as light.
bool MidiSetupWindow::DarkAppearance() const { return palette().color(QPalette::Window).lightness() < 128; }

void MidiSetupWindow::paintEvent(QPaintEvent*) {
    // The labels are white or pale blue whatever the desktop's appearance, so a light palette
    // needs the dark grey behind them. A dark palette's own background already gives the contrast.
    if (DarkAppearance()) return;
    QPainter g(this);
    g.fillRect(0, 0, width(), height(), WindowGrey);
}

void MidiSetupWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange arrives both when the window gains the activation and when it loses it;
    // isActiveWindow lets only the gain through. Each return to the window therefore runs the
    // device display again, probe included.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

// Accepting the event hides the window only because WA_DeleteOnClose is not set; with that
// attribute Qt would delete it here.
void MidiSetupWindow::closeEvent(QCloseEvent* event) {
    // The window only hides: its lists, page and chooser stay as they are,
    // and the global settings keep reaching its channel chooser.
    event->accept();
}
