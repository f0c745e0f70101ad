// The parameter menu of the X/Y pads: the 247 parameter rows sorted into the
// sections of the instrument.
#include <QLatin1StringView>

#include "model/Declaration_Module.h"
#include "model/GeneratParClass.h"
#include "model/R12Module.h"

namespace DM = Declaration_Module;

namespace {

// Builds a tree of menu sections from the parameter table and turns the user's pick into a number.
// Pad_Pop drives it: it has Pad_Menu fill a fresh tree, hands that to the shared pop-up root and
// checks what comes back. Pad_Menu works in two steps: scans over the rows file each one under a
// local section by its group number, then the finished sections are copied into the root in
// display order. The row number attached to an entry is what ties a menu choice to its parameter.
DM::MenuItem section(const QString& caption) {
    DM::MenuItem item;
    item.Text = caption;
    return item;
}

// The group number is used directly as an index into GrpName, with no range check, so pass only
// numbers the table has.
DM::MenuItem groupSection(int group) { return section(R12Module::GrpName[size_t(group)]); }

// A sub-section chosen by how a row's name ends; the first ending that
// matches wins.
struct Ending {
    QLatin1StringView end;
    int sub;
};

// Returns -1 when no ending matches; callers must test for that before using the result as an
// array index.
int subByEnding(const QString& name, std::initializer_list<Ending> endings) {
    for (const Ending& e : endings)
        if (name.endsWith(e.end)) return e.sub;
    return -1;
}

}  // namespace

void GeneratParClass::Pad_Menu(DM::MenuItem& root) const {
    DM::MenuItem mixer = groupSection(55), glide = groupSection(56);
    DM::MenuItem oscillators[4] = {groupSection(51), groupSection(52), groupSection(53), groupSection(54)};
    DM::MenuItem vca = groupSection(5), lowPass = groupSection(3), highPass = groupSection(4);
    DM::MenuItem envelopes[2] = {groupSection(9), groupSection(10)};
    DM::MenuItem feedback = groupSection(6), character = groupSection(2);
    // The order here must match the sub numbers in the group 7 scan below: a row whose name ends
    // in "Time" gets 1 and lands in delay[1].
    DM::MenuItem delay[7] = {section(QStringLiteral("Amount")), section(QStringLiteral("Time")),
                             section(QStringLiteral("Feedback")), section(QStringLiteral("Frequency")),
                             section(QStringLiteral("Sync")), section(QStringLiteral("Mode")),
                             section(QStringLiteral("Pan"))};
    DM::MenuItem lfos[4] = {groupSection(81), groupSection(82), groupSection(83), groupSection(84)};
    DM::MenuItem modulation[3] = {section(QStringLiteral("Amount")), section(QStringLiteral("Source")),
                                  section(QStringLiteral("Destination"))};
    DM::MenuItem arp = groupSection(14), clock = groupSection(41), unison = groupSection(13),
                 abMode = groupSection(16);

    // The row goes in as the entry's number, next to its description as the text.
    auto add = [this](DM::MenuItem& to, int row) { to.Append(m_desc[size_t(row)], row); };
    // Six scans over fixed windows of rows; no group is tested by two scans.
    auto scan = [this](int first, int last, auto&& place) {
        // The last row is included, and rows are visited upwards, so entries within a section keep
        // table order.
        for (int row = first; row <= last; ++row) place(row, m_group[size_t(row)]);
    };
    scan(0, 70, [&](int row, int group) {
        // Groups 51 to 54 map to indexes 0 to 3; group 53, for example, fills oscillators[2]. A
        // row outside the window is not listed, even if its group fits.
        if (group == 55) add(mixer, row);
        else if (group >= 51 && group <= 54) add(oscillators[group - 51], row);
        else if (group == 56) add(glide, row);
    });
    scan(60, 160, [&](int row, int group) {
        switch (group) {
        case 5: add(vca, row); break;
        case 3: add(lowPass, row); break;
        case 4: add(highPass, row); break;
        case 9: add(envelopes[0], row); break;
        case 10: add(envelopes[1], row); break;
        case 6: add(feedback, row); break;
        case 2: add(character, row); break;
        default: break;
        }
    });
    scan(100, 150, [&](int row, int group) {
        if (group != 7) return;
        const int sub = subByEnding(m_desc[size_t(row)], {{QLatin1StringView("ount"), 0},
                                                          {QLatin1StringView("Time"), 1},
                                                          {QLatin1StringView("back"), 2},
                                                          {QLatin1StringView("Freq"), 3},
                                                          {QLatin1StringView("Sync"), 4},
                                                          {QLatin1StringView("Mode"), 5},
                                                          {QLatin1StringView(" Pan"), 6}});
        // A group 7 row with none of these endings is left out of the menu.
        if (sub >= 0) add(delay[sub], row);
    });
    scan(140, 200, [&](int row, int group) {
        if (group >= 81 && group <= 84) add(lfos[group - 81], row);
    });
    scan(180, 240, [&](int row, int group) {
        if (group != 11) return;
        const int sub = subByEnding(m_desc[size_t(row)], {{QLatin1StringView("unt"), 0},
                                                          {QLatin1StringView("rce"), 1},
                                                          {QLatin1StringView("ion"), 2}});
        if (sub >= 0) add(modulation[sub], row);
    });
    scan(220, 250, [&](int row, int group) {
        switch (group) {
        case 14: add(arp, row); break;
        case 41: add(clock, row); break;
        case 13: add(unison, row); break;
        case 16: add(abMode, row); break;
        default: break;
        }
    });

    auto withSubs = [](const QString& caption, std::initializer_list<DM::MenuItem> subs) {
        DM::MenuItem item = section(caption);
        // Copies each section as it stands, so this must run after the scans; rows added to the
        // locals later would not show up.
        for (const DM::MenuItem& s : subs) item.Children.append(s);
        return item;
    };
    // Clears whatever the caller passed in, so repeated calls do not pile up entries.
    root = DM::MenuItem{};
    root.Append(QStringLiteral("NONE"), NoneChosen);
    root.Children << mixer
                  << withSubs(QStringLiteral("OSCILLATORS"),
                              {oscillators[0], oscillators[1], oscillators[2], oscillators[3]})
                  << glide << vca << lowPass << highPass
                  << withSubs(QStringLiteral("AUX ENVELOPES"), {envelopes[0], envelopes[1]}) << feedback
                  << character
                  << withSubs(R12Module::GrpName[7],
                              {delay[0], delay[1], delay[2], delay[3], delay[4], delay[5], delay[6]})
                  << withSubs(QStringLiteral("LFO"), {lfos[0], lfos[1], lfos[2], lfos[3]})
                  << withSubs(R12Module::GrpName[11], {modulation[0], modulation[1], modulation[2]}) << arp
                  << clock << unison << abMode;
}

qint64 GeneratParClass::Pad_Pop(qint64, qint64) const {
    // Built whole before it replaces the pop-up root.
    DM::MenuItem menu;
    Pad_Menu(menu);
    // Must come before the pop-up call, which takes no menu argument.
    DM::NewBaseMenu() = std::move(menu);
    const std::optional<qint64> chosen = DM::PopUpBaseMenu();
    if (!chosen) return NothingChosen;
    // NoneChosen is tested by itself, so it passes whatever its value; any other number outside
    // the range counts as no choice.
    if (*chosen == NoneChosen || (*chosen >= 0 && *chosen <= GenUsablePar_Count)) return *chosen;
    return NothingChosen;
}
