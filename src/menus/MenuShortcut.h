#pragma once
// Shortcut texts of the menu bars and the keys they stand for. A text is
// modifier words, each followed by "+", then one key character: "Cmd",
// "Shift", "Option" in this order ("Cmd+Shift+Option+L"), or "Control"
// alone ("Control+O"). The texts stay as written; only the key combination
// depends on the platform.
#include <QKeyCombination>
#include <QString>

#include <optional>

namespace Menus {

enum class KeyPlatform { MacOS, Other };

#ifdef Q_OS_MACOS
inline constexpr KeyPlatform CurrentKeyPlatform = KeyPlatform::MacOS;
#else
inline constexpr KeyPlatform CurrentKeyPlatform = KeyPlatform::Other;
#endif

// The Qt modifiers of one modifier word, or none for a word that is not one.
// On macOS Qt's Ctrl is the Command key and Meta the Control key; elsewhere
// "Control" becomes Ctrl+Alt, so that it never meets a "Cmd" shortcut.
std::optional<Qt::KeyboardModifiers> ModifiersOf(const QString& word, KeyPlatform platform);

// The key combination of a shortcut text, or none for an empty text or one
// that does not have the form above.
std::optional<QKeyCombination> KeyFor(const QString& shortcut,
                                      KeyPlatform platform = CurrentKeyPlatform);

}  // namespace Menus
