#include "mainwin/EditorWindow.h"
#include "commands/CommandService.h"

#include "model/EditBuffer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QUrl>
#include <algorithm>
#include <optional>

#include "controls/AppLook.h"
#include "controls/PictureCanvases.h"
#include "controls/ScrollingBody.h"
#include "controls/WindowForward.h"
#include "menus/MenuBars.h"
#include "menus/MenuHandlers.h"
#include "menus/QtMenuBar.h"
#include "shellwin/SplashOverlay.h"

namespace {
constexpr int ParkedTop = -10100;
constexpr QRgb Background = 0x2A2A2A;

// The content area paints the window's dark grey under everything.
class ContentArea : public QWidget {
public:
    explicit ContentArea(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(QRect(0, 0, width(), height()), QColor(Background));
    }
};

// A view's panel: its name and where it stands before its first showing.
struct ViewPlace {
    const char* name;
    QRect parked;
};
constexpr ViewPlace ViewPlaces[] = {{"PRBK", {-42, 219, 678, 628}},
                                    {"SndMut", {1036, -57, 172, 117}},
                                    {"Morpher", {-52, -57, 162, 117}},
                                    {"GlbC", {-164, 104, 138, 68}}};
}  // namespace

EditorWindow::EditorWindow(SurfaceParts& parts, ToolWindows& tools, CommandService& commands, EditBuffer& edit, QuitRoad* quit)
    : m_parts(parts), m_tools(tools), m_commands(commands), m_edit(edit), m_quit(quit) {
    setWindowTitle(QStringLiteral("Tessarinum"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(Background));
    setPalette(pal);

    // The content is never shorter than at the start, where every page
    // shows whole: in a shorter window (a small screen's) it scrolls, its
    // bar over the right wooden panel; nor narrower than the voice editor's
    // page or a generator's controls need (fitContentToPage): in a narrower
    // window it scrolls across.
    // The window may be made as small as ever; the content lays out to its
    // width, as narrow as ever on the other views.
    m_content = new ContentArea(nullptr);
    m_content->setMinimumSize(MainLayout::MinWidth, MainLayout::DefaultHeight);
    m_content->setMaximumSize(MainLayout::MaxWidth, MainLayout::MaxHeight);
    m_body = new ScrollingBody(m_content, this, MainLayout::WoodWidth);
    m_body->setMinimumSize(MainLayout::MinWidth, MainLayout::MinHeight);
    setCentralWidget(m_body);
    m_content->installEventFilter(this);

    Timer1.setInterval(100);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (m_parts.AskEditBuffer) m_parts.AskEditBuffer();
    });

    // The controls in their creation order.
    EdP = new VoiceEditSurface(parts, m_edit, m_content);
    EdP->setGeometry(20, 231, 1024, 700);
    connect(EdP, &VoiceEditSurface::voiceEditorWanted, this, [this] { OrganizeEdit(ViewSwitch::Voice); });
    connect(EdP, &VoiceEditSurface::pageArranged, this, &EditorWindow::fitContentToPage);
    DSPL = new TopPanel(parts, m_content);
    DSPL->setGeometry(6, 0, 992, 100);
    connect(DSPL, &TopPanel::midiSetupWanted, this, [this] { m_tools.Open(Tool::MidiSetup); });
    connect(DSPL, &TopPanel::commandChosen, this, [this](qint64, qint64 code) { m_commands.Dispatch(code); });
    // A click on the display renames the edit buffer.
    connect(DSPL->OLED, &InstrumentDisplay::RenameRequested, this, [this] { m_tools.RenameEditBuffer(); });
    connect(DSPL->ParamBar, &PageBar::pageScrolled, this, [this](int page) {
        if (EdP->isHidden()) OrganizeEdit(ViewSwitch::Voice);
        EdP->ArrangeMe(page);
    });
    WoodR = new WoodPanel(m_content);
    WoodR->woodType = 1;
    WoodR->setGeometry(1133, 50, 33, 740);
    WoodL = new WoodPanel(m_content);
    WoodL->woodType = 0;
    WoodL->setGeometry(1080, 50, 33, 740);
    TimerIntr.setInterval(200);
    TimerIntr.setSingleShot(true);
    IntroPanel = new SplashOverlay(m_content);
    IntroPanel->setGeometry(251, -57, 46, 22);
    IntroPanel->hide();
    connect(&TimerIntr, &QTimer::timeout, this, [this] { IntroPanel->ShowIntro(m_content->width(), m_content->height()); });
    connect(IntroPanel, &SplashOverlay::showMainWindow, this, [this] {
        WindowForward::Raise(*this);
        // A box that waits for an answer (the quit question asked during the
        // splash) stays in front of the window and keeps the keyboard.
        if (QWidget* box = QApplication::activeModalWidget(); box && box != this) {
            box->raise();
            box->activateWindow();
            return;
        }
        activateWindow();
    });

    m_commands.SetWindow({this, [this](MenuCommands::WindowAct action) { act(action); }, [this] {
                              const QWidget* banks = MadePanel(SurfaceParts::View::Banks);
                              return banks && !banks->isHidden();
                          }});
    BindMenu();
    resize(MainLayout::DefaultWidth, MainLayout::DefaultHeight + menuBar()->sizeHint().height());
    m_content->resize(MainLayout::DefaultWidth, MainLayout::DefaultHeight);
}

EditorWindow::~EditorWindow() {
    m_commands.DropWindow(this);
    m_content->removeEventFilter(this);
}

// --- opening, activation, keys, closing -------------------------------------------------

void EditorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_opened) Prepare();
}

void EditorWindow::Prepare() {
    if (m_opened) return;
    m_opened = true;
    ResizeAll();
    if (m_edit.Ready()) m_edit.Show();
    EdP->ArrangeMe(1);
    TimerIntr.start();
}

void EditorWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void EditorWindow::Event_Activate() {
    if (!Blocked) Timer1.start();
    Blocked = false;
    if (m_tools.IsOpen(Tool::SplitPoint)) emit splitWindowCloseWanted();
    setFocus();
}

void EditorWindow::keyPressEvent(QKeyEvent* event) {
    // Keys are never consumed: they go on to the framework (the computer
    // keyboard plays them through the start's filter). Escape leaves full
    // screen.
    event->ignore();
    if (event->key() != Qt::Key_Escape) return;
    if (isFullScreen()) showNormal();
    menuBar()->setVisible(!isFullScreen());
}

bool EditorWindow::focusNextPrevChild(bool next) {
    const bool moved = QMainWindow::focusNextPrevChild(next);
    QWidget* focused = focusWidget();
    if (focused && focused != this && !focused->isVisible())
        setFocus();
    else if (moved && m_content->isAncestorOf(focused))
        m_body->BringIntoView(*focused, AppLook::FocusGap + AppLook::FocusWidth);  // with its ring
    return moved;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (m_quit && m_quit->QuitApp()) {
        event->ignore();
        return;
    }
    event->accept();
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_content && event->type() == QEvent::Resize) ResizeAll();
    return QMainWindow::eventFilter(watched, event);
}

// --- the edit area and the views --------------------------------------------------------

int EditorWindow::Edit_Left() const { return MainLayout::Compute(m_content->width(), m_content->height(), WoodL->width(), WoodR->width()).left; }
int EditorWindow::Edit_Top() const { return MainLayout::TopHeight; }
int EditorWindow::Edit_Width() const { return MainLayout::Compute(m_content->width(), m_content->height(), WoodL->width(), WoodR->width()).width; }
int EditorWindow::Edit_Height() const { return MainLayout::Compute(m_content->width(), m_content->height(), WoodL->width(), WoodR->width()).height; }

void EditorWindow::ResizeAll() {
    if (!IntroPanel->isHidden()) IntroPanel->HideMe();
    DSPL->setBounds(Edit_Left(), 0, Edit_Width(), MainLayout::TopHeight);
    if (!EdP->isHidden()) {
        EdP->setBounds(Edit_Left(), Edit_Top(), Edit_Width(), MainLayout::SurfaceHeight);
        // The page shown, laid out again for the new width; none before the
        // first page.
        const int page = EdP->mParGroupIndex;
        if (page >= 0) {
            EdP->mParGroupIndex = -1;
            EdP->ArrangeMe(page);
        }
    }
    for (QWidget* view : m_viewPanels)
        if (view && !view->isHidden()) placeView(view);
    WoodL->ScaleMe(m_content->width(), m_content->height());
    WoodR->ScaleMe(m_content->width(), m_content->height());
}

void EditorWindow::fitContentToPage() {
    int wide = EdP->isHidden() ? 0 : MainLayout::PageWidth(EdP->mParGroupIndex).value_or(0);
    for (SurfaceParts::View view : {SurfaceParts::View::Genetics, SurfaceParts::View::Morpher})
        if (const QWidget* panel = MadePanel(view); panel && !panel->isHidden()) wide = panel->childrenRect().right() + 1;
    const int least = std::max(MainLayout::MinWidth, wide > 0 ? wide + 2 * MainLayout::WoodWidth : 0);
    // A wider content is laid out at once; a narrower one once the body has
    // taken its new minimum.
    if (m_content->minimumWidth() != least) m_content->setMinimumWidth(least);
}

void EditorWindow::placeView(QWidget* view) {
    const QRect r(Edit_Left(), Edit_Top(), Edit_Width(), Edit_Height());
    if (view->geometry() != r) view->setGeometry(r);
}

QWidget* EditorWindow::viewPanel(SurfaceParts::View view) {
    QWidget*& panel = m_viewPanels[std::size_t(view)];
    if (panel) return panel;
    const ViewPlace& place = ViewPlaces[std::size_t(view)];
    panel = m_parts.MakeView(view, m_content);
    // A view whose panel is not built: an empty part of the edit area.
    if (!panel) panel = new QWidget(m_content);
    panel->setObjectName(QLatin1String(place.name));
    panel->setFocusPolicy(Qt::NoFocus);
    panel->setGeometry(place.parked);
    panel->hide();
    // Under the splash overlay, as when the window was made.
    panel->stackUnder(IntroPanel);
    return panel;
}

// A view never shown has nothing to hide.
void EditorWindow::park(SurfaceParts::View view) {
    if (QWidget* panel = MadePanel(view)) m_parts.HideView(view, panel, ParkedTop);
}

void EditorWindow::showView(SurfaceParts::View view) {
    m_parts.ShowView(view, viewPanel(view), QRect(Edit_Left(), Edit_Top(), Edit_Width(), Edit_Height()));
}

void EditorWindow::OrganizeEdit(int view) {
    for (ViewSwitch::Routine routine : m_views.OrganizeEdit(view)) run(routine);
    fitContentToPage();
}

bool EditorWindow::HasView(int view) const {
    switch (view) {
    case ViewSwitch::Voice:
    case ViewSwitch::Banks:
    case ViewSwitch::GlobalSettings: return true;
    case ViewSwitch::Genetics: return m_parts.MakesView(SurfaceParts::View::Genetics);
    case ViewSwitch::Morpher: return m_parts.MakesView(SurfaceParts::View::Morpher);
    default: return false;
    }
}

void EditorWindow::run(ViewSwitch::Routine routine) {
    using R = ViewSwitch::Routine;
    using V = SurfaceParts::View;
    if (ViewSwitch::RequestsEditBuffer(routine) && m_parts.AskEditBuffer) m_parts.AskEditBuffer();
    switch (routine) {
    case R::HideVoice:
        EdP->setVisible(false);
        for (QWidget* generator : {MadePanel(V::Morpher), MadePanel(V::Genetics)})
            if (generator && !generator->isHidden()) generator->setVisible(false);
        EdP->HideGroups();
        EdP->move(EdP->x(), ParkedTop);
        break;
    case R::HideBank: park(V::Banks); break;
    case R::HideGenerator: park(V::Genetics); break;
    case R::HideMorpher: park(V::Morpher); break;
    case R::HideGlobal: park(V::Global); break;
    case R::ShowVoice:
        EdP->setBounds(Edit_Left(), Edit_Top(), Edit_Width(), MainLayout::SurfaceHeight);
        EdP->setVisible(true);
        break;
    case R::ShowBank: showView(V::Banks); break;
    case R::ShowGenerator: showView(V::Genetics); break;
    case R::ShowMorpher: showView(V::Morpher); break;
    case R::ShowGlobal: showView(V::Global); break;
    }
    emit viewRoutine(routine);
}

// --- the panels ------------------------------------------------------------------------

bool EditorWindow::PanelVisible(int layer, int group) const {
    GroupPanelPart* panel = EdP->MadeGroup(layer, group);
    return panel && !panel->Widget()->isHidden();
}

// --- the menu ----------------------------------------------------------------------------

void EditorWindow::BindMenu() {
    m_handlers = std::make_unique<Menus::MenuHandlers>();
    Commands::Bind(*m_handlers, m_commands, MenuCommands::Table());
    // The bar made before takes the new handlers; none yet: it is made.
    if (Menus::RebindQMenuBar(qobject_cast<QMenuBar*>(menuWidget()), *m_handlers)) return;
    const QPointer<QWidget> old = menuWidget();
    // The window's own menu tree, owned by the Qt bar made of it.
    std::unique_ptr<Menus::EditorMenuBar> tree = Menus::MenuBar::Make<Menus::EditorMenuBar>();
    QMenuBar* bar = Menus::MakeQMenuBar(*tree, *m_handlers, this);
    tree.release()->setParent(bar);
    setMenuBar(bar);
    delete old.data();
}

void EditorWindow::ToggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    menuBar()->setVisible(!isFullScreen());
}

void EditorWindow::act(MenuCommands::WindowAct action) {
    switch (action) {
    case MenuCommands::WindowAct::FullScreen: ToggleFullScreen(); break;
    case MenuCommands::WindowAct::Quit: close(); break;
    case MenuCommands::WindowAct::HelpOnLine: QDesktopServices::openUrl(QUrl(QString::fromLatin1(MenuCommands::HelpAddress))); break;
    }
}
