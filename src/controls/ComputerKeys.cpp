/*
 * Routes typed keys to the served windows and turns them into notes. An event filter on the whole
 * application meets each key press before its widget does. At a list it swallows the press but
 * marks it ignored, so Qt offers it to the parent widget, where the filter meets it again. Once
 * the press reaches the window itself, its text goes to the player. The extra keys a window keeps
 * travel in a dynamic property on that window.
 */
#include "controls/ComputerKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QVariant>
#include <algorithm>

namespace {
// The window's property that lists the keys its lists leave to it.
constexpr char KeptKeys[] = "r12KeysKeptFromLists";

// A control that chooses among rows: a list, a table, a tree or a pop-up
// menu that takes no text.
bool isList(const QWidget& control) {
    if (qobject_cast<const QAbstractItemView*>(&control)) return true;
    const auto* box = qobject_cast<const QComboBox*>(&control);
    return box && !box->isEditable();
}

bool typed(const QKeyEvent& event) {
    const QString text = ComputerKeys::Pressed(event);
    // Shift and keypad modifiers do not count against a key, so capital letters are typed keys
    // too.
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
}  // namespace

namespace ComputerKeys {

QString Pressed(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() == 1) return QString();
    return text;
}

void KeepFromLists(QWidget& window, const QList<int>& keys) {
    QVariantList kept;
    for (int key : keys) kept << key;
    window.setProperty(KeptKeys, kept);
}

bool LeftToWindow(const QWidget& control, const QKeyEvent& event) {
    if (!isList(control)) return false;
    if (typed(event)) return true;
    // A window without the property gives an empty list, so only typed keys pass.
    const QVariantList kept = control.window()->property(KeptKeys).toList();
    return std::any_of(kept.begin(), kept.end(), [&event](const QVariant& key) { return key.toInt() == event.key(); });
}

}  // namespace ComputerKeys

KeyNotes::KeyNotes(std::function<void(const QString& key)> play, QObject* parent)
    : QObject(parent), m_play(std::move(play)) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyNotes::~KeyNotes() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void KeyNotes::Serve(QWidget& window) {
    const QObject* served = &window;
    if (m_windows.contains(served)) return;
    m_windows.insert(served);
    // The address serves only as a set key; dropping it here keeps a later widget at the same
    // address from being served by mistake.
    connect(&window, &QObject::destroyed, this, [this, served] { m_windows.remove(served); });
}

bool KeyNotes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    if (!m_windows.contains(widget->window())) return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    if (widget->isWindow()) {
        // Playing only at the window itself gives one note per press, however many parents the key
        // passed on its way up.
        if (!key.isAutoRepeat())
            if (const QString text = ComputerKeys::Pressed(key); !text.isEmpty() && m_play) m_play(text);
        return false;
    }
    if (!ComputerKeys::LeftToWindow(*widget, key)) return false;
    // Not seen by the list: ignored, the key goes on to its parents.
    key.ignore();
    return true;
}
