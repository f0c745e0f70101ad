#include "menus/MenuShortcut.h"

#include <QStringList>

#include <array>

namespace Menus {

namespace {

// The one table of modifier words. Words of a shortcut stand in table order;
// "Control" (the last row) is never combined with another word.
struct ModifierWord {
    const char* word;
    Qt::KeyboardModifiers onMac;
    Qt::KeyboardModifiers elsewhere;
};

const std::array<ModifierWord, 4>& Words() {
    static const std::array<ModifierWord, 4> words{{
        {"Cmd", Qt::ControlModifier, Qt::ControlModifier},
        {"Shift", Qt::ShiftModifier, Qt::ShiftModifier},
        {"Option", Qt::AltModifier, Qt::AltModifier},
        {"Control", Qt::MetaModifier, Qt::ControlModifier | Qt::AltModifier},
    }};
    return words;
}

constexpr int ControlRow = 3;

int RowOf(const QString& word) {
    const auto& words = Words();
    for (int i = 0; i < int(words.size()); ++i)
        if (word == QLatin1String(words[i].word)) return i;
    return -1;
}

// Upper-case letters, digits and the apostrophe: their Qt key codes are their
// character codes.
std::optional<Qt::Key> KeyOf(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '\'') return Qt::Key(u);
    return std::nullopt;
}

}  // namespace

std::optional<Qt::KeyboardModifiers> ModifiersOf(const QString& word, KeyPlatform platform) {
    const int row = RowOf(word);
    if (row < 0) return std::nullopt;
    const auto& w = Words()[row];
    return platform == KeyPlatform::MacOS ? w.onMac : w.elsewhere;
}

std::optional<QKeyCombination> KeyFor(const QString& shortcut, KeyPlatform platform) {
    const QStringList parts = shortcut.split(QLatin1Char('+'));
    if (parts.size() < 2 || parts.last().size() != 1) return std::nullopt;
    const auto key = KeyOf(parts.last().front());
    if (!key) return std::nullopt;

    Qt::KeyboardModifiers mods;
    int lastRow = -1;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const int row = RowOf(parts[i]);
        if (row <= lastRow) return std::nullopt;  // unknown, repeated or out of order
        if (row == ControlRow && parts.size() != 2) return std::nullopt;
        mods |= *ModifiersOf(parts[i], platform);
        lastRow = row;
    }
    return QKeyCombination(mods, *key);
}

}  // namespace Menus
