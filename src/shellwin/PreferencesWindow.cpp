/*
 * Edits the caller's preferences in place through three combo boxes. A pick runs through
 * ECcom_Change and ShellLogic::PrefPick into m_prefs.Numbers; Event_Activate goes the other way
 * through PrefItem, once at construction and again at each window activation. m_showing keeps the
 * second path from setting off the first. Closing hands the numbers to m_save. The window keeps
 * only a reference, so the preferences must outlive it.
 */
#include "shellwin/PreferencesWindow.h"

#include <QCloseEvent>

#include "controls/DefaultButton.h"
#include "shellwin/OneWindow.h"
#include "shellwin/ShellLogic.h"
#include "core/Fonts.h"

namespace {

QComboBox* combo(QWidget* parent, const QRect& r, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setGeometry(r);
    c->setFont(Fonts::System(12));
    c->addItems(items);
    c->setEditable(false);
    c->setCurrentIndex(0);
    return c;
}

QLabel* label(QWidget* parent, const QRect& r, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setFont(Fonts::System(12));
    return l;
}
}  // namespace

PreferencesWindow* PreferencesWindow::Instance(Core::State::Preferences& prefs, Save save) {
    // When a window already exists, both arguments are ignored and it keeps those it was made
    // with.
    return OneWindow::Instance<PreferencesWindow>(
        [&prefs, &save] { return new PreferencesWindow(prefs, std::move(save)); });
}

PreferencesWindow* PreferencesWindow::Existing() { return OneWindow::Existing<PreferencesWindow>(); }

PreferencesWindow::PreferencesWindow(Core::State::Preferences& prefs, Save save)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_prefs(prefs),
      m_save(std::move(save)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preferences"));
    setFixedSize(492, 311);

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setGeometry(20, 14, 452, 269);
    TabPanel1->setFont(Fonts::System(12));
    auto* tab = new QWidget();
    TabPanel1->addTab(tab, QStringLiteral("Editor Controls"));
    // The tab's own controls stand where the window's layout puts them:
    // their positions are the window's, less the tab's page origin.
    const QPoint page = QPoint(20, 14) + QPoint(0, TabPanel1->tabBar()->sizeHint().height());
    // With a tab bar 30 pixels high the page origin is (20, 44), so window position (43, 79)
    // becomes (23, 35) on the tab.
    auto at = [&](int x, int y, int w, int h) { return QRect(QPoint(x, y) - page, QSize(w, h)); };

    ST[0] = label(tab, at(43, 79, 201, 20), QStringLiteral("Mouse wheel value adjustment:"));
    ECcom[0] = combo(tab, at(256, 79, 202, 20),
                     {QStringLiteral("Scroll Down to Increase values"), QStringLiteral("Scroll Up to Increase values")});
    ECcom[1] = combo(tab, at(256, 111, 202, 20),
                     {QStringLiteral("Circular motion"), QStringLiteral("Linear - vertical motion"),
                      QStringLiteral("Linear -vertical/horizontal")});
    ST[1] = label(tab, at(43, 111, 201, 20), QStringLiteral("Knob value adjustments"));

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(361, 284, 80, 22);
    PushButton1->setFont(Fonts::System(12));
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &QWidget::close);
    // OK is no default button: Return presses it only while it has the focus.
    DefaultButton::NoneIn(*this);

    // The start/stop mode's box lies beyond the window's right edge: kept
    // and shown as the mode in memory, but out of sight, and so no stop of
    // the Tab key.
    ECcom[2] = combo(this, QRect(545, 32, 202, 20),
                     {QStringLiteral("Use MIDI song START/STOP commands"), QStringLiteral("Use SYSEX commands")});
    ECcom[2]->setFocusPolicy(Qt::NoFocus);

    // Connected only after the boxes are filled, since adding the first items already changes the
    // current index and would overwrite preferences with item 0.
    for (int box = 0; box < 3; ++box)
        connect(ECcom[box], &QComboBox::currentIndexChanged, this, [this, box] { ECcom_Change(box); });
    Event_Activate();
}

void PreferencesWindow::ECcom_Change(int box) {
    // setCurrentIndex signals like a user's pick. Without this guard, a wheel step of 3, shown as
    // the second item, could be written back as -1 merely by displaying it.
    if (m_showing) return;
    if (const auto pick = ShellLogic::PrefPick(box, ECcom[box]->currentIndex()))
        m_prefs.Numbers[pick->entry] = pick->value;
}

void PreferencesWindow::Event_Activate() {
    m_showing = true;
    // A number that fits no item of box 1 or 2 gives -1, which leaves the box blank and the stored
    // number untouched.
    for (int box = 0; box < 3; ++box) ECcom[box]->setCurrentIndex(ShellLogic::PrefItem(box, m_prefs.Numbers));
    m_showing = false;
}

bool PreferencesWindow::event(QEvent* e) {
    // Refreshes the boxes when the user returns, in case the numbers changed elsewhere meanwhile.
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return QWidget::event(e);
}

void PreferencesWindow::closeEvent(QCloseEvent* e) {
    // An empty m_save reports false without being called. A failed save does not keep the window
    // open.
    emit saved(m_save && m_save(m_prefs));
    e->accept();
}
