// The parameter menu of the X/Y pads: the 247 parameter rows sorted into the
// sections of the instrument.
#include <QLatin1StringView>
#include <QString>

#include "model/PopupMenus.h"
#include "generator/ProgramGenerator.h"
#include "model/R12Module.h"


namespace {

Popup::MenuItem section(const QString& caption) {
    Popup::MenuItem item;
    item.Text = caption;
    return item;
}

// Where a section of rows stands: at the top of the menu or in one of the
// sub-menus.
enum class Under { Top, Oscillators, AuxEnvelopes, Delay, Lfo, Modulation };

QString underCaption(Under under) {
    switch (under) {
    case Under::Oscillators: return QStringLiteral("OSCILLATORS");
    case Under::AuxEnvelopes: return QStringLiteral("AUX ENVELOPES");
    case Under::Delay: return R12Module::GrpName[7];
    case Under::Lfo: return QStringLiteral("LFO");
    case Under::Modulation: return R12Module::GrpName[11];
    case Under::Top: break;
    }
    return {};
}

// A section: the rows first-last of one filter group (and, where given,
// whose name ends so), in row order, under the group's name or a caption.
struct Section {
    Under under;
    int group;
    int first, last;
    const char* caption = nullptr;
    const char* ending = nullptr;
};

// The sections in the menu's order.
constexpr Section Sections[] = {
    {Under::Top, 55, 0, 70},
    {Under::Oscillators, 51, 0, 70},
    {Under::Oscillators, 52, 0, 70},
    {Under::Oscillators, 53, 0, 70},
    {Under::Oscillators, 54, 0, 70},
    {Under::Top, 56, 0, 70},
    {Under::Top, 5, 60, 160},
    {Under::Top, 3, 60, 160},
    {Under::Top, 4, 60, 160},
    {Under::AuxEnvelopes, 9, 60, 160},
    {Under::AuxEnvelopes, 10, 60, 160},
    {Under::Top, 6, 60, 160},
    {Under::Top, 2, 60, 160},
    {Under::Delay, 7, 100, 150, "Amount", "ount"},
    {Under::Delay, 7, 100, 150, "Time", "Time"},
    {Under::Delay, 7, 100, 150, "Feedback", "back"},
    {Under::Delay, 7, 100, 150, "Frequency", "Freq"},
    {Under::Delay, 7, 100, 150, "Sync", "Sync"},
    {Under::Delay, 7, 100, 150, "Mode", "Mode"},
    {Under::Delay, 7, 100, 150, "Pan", " Pan"},
    {Under::Lfo, 81, 140, 200},
    {Under::Lfo, 82, 140, 200},
    {Under::Lfo, 83, 140, 200},
    {Under::Lfo, 84, 140, 200},
    {Under::Modulation, 11, 180, 240, "Amount", "unt"},
    {Under::Modulation, 11, 180, 240, "Source", "rce"},
    {Under::Modulation, 11, 180, 240, "Destination", "ion"},
    {Under::Top, 14, 220, 250},
    {Under::Top, 41, 220, 250},
    {Under::Top, 13, 220, 250},
    {Under::Top, 16, 220, 250},
};

}  // namespace

void ProgramGenerator::Pad_Menu(Popup::MenuItem& root) const {
    root = Popup::MenuItem{};
    root.Append(QStringLiteral("NONE"), NoneChosen);
    Under open = Under::Top;  // the sub-menu the last section went into
    for (const Section& s : Sections) {
        Popup::MenuItem item = section(s.caption ? QString::fromLatin1(s.caption) : R12Module::GrpName[size_t(s.group)]);
        for (int row = s.first; row <= s.last; ++row) {
            const QString& name = m_desc[size_t(row)];
            if (m_group[size_t(row)] == s.group && (!s.ending || name.endsWith(QLatin1StringView(s.ending))))
                item.Append(name, row);
        }
        if (s.under == Under::Top) {
            root.Children << item;
        } else {
            if (s.under != open) root.Children << section(underCaption(s.under));
            root.Children.last().Children.append(item);
        }
        open = s.under;
    }
}

qint64 ProgramGenerator::Pad_Pop(Popup::PopupMenu* popups, qint64, qint64) const {
    Popup::MenuItem menu;
    Pad_Menu(menu);
    const std::optional<qint64> chosen = Popup::PopUp(popups, menu);
    if (!chosen) return NothingChosen;
    if (*chosen == NoneChosen || (*chosen >= 0 && *chosen <= GenUsablePar_Count)) return *chosen;
    return NothingChosen;
}
