// The generator object: its row list, the exclusions, the settings file and
// the parent record.
#include "generator/ProgramGenerator.h"

#include <algorithm>
#include <cstring>

#include "generator/PadPresets.h"

namespace {

// One line of the row list: `count` rows whose name is `name` with '#'
// replaced by the row's number (counting from `number`), whose byte position
// counts up from `byte` and whose filter group counts up from `group` by
// `groupStep`.
struct RowPlan {
    const char* name;
    int count;
    int byte;
    int group;
    int groupStep;
    // Lets a numbered run resume after a row with its own spelling: 7 rows from number 10 give Mod
    // 10 to Mod 16 Amount at bytes 231-237.
    int number;
};

// The order here is the row numbering. "Osc # Pitch" follows seven rows, so it fills rows 7-10
// with bytes 0-3 and groups 51-54. Settings files store exclusions by row number, so inserting or
// moving a line would make an existing file exclude other parameters.
constexpr RowPlan kRows[] = {
    {"Voice Volume", 1, 93, 55, 0, 1},
    {"Pan Spread", 1, 92, 55, 0, 1},
    {"Osc # Level", 4, 8, 55, 0, 1},
    {"Distortion Amt", 1, 254, 55, 0, 1},
    {"Osc # Pitch", 4, 0, 51, 1, 1},
    {"Osc # Fine", 4, 4, 51, 1, 1},
    {"Osc # Shape", 4, 12, 51, 1, 1},
    {"Osc # Wave L", 4, 16, 51, 1, 1},
    {"Osc # Wave R", 4, 20, 51, 1, 1},
    {"Osc # Shape Mod", 4, 28, 51, 1, 1},
    {"Osc # FM", 4, 32, 51, 1, 1},
    {"Osc # AM", 4, 36, 51, 1, 1},
    {"Osc 1 Sub", 1, 40, 51, 0, 1},
    {"Osc # Slop", 4, 44, 51, 1, 1},
    {"Osc # Glide", 4, 48, 56, 0, 1},
    {"Osc # Sync", 3, 52, 51, 1, 1},
    {"Osc 5 Sync", 1, 55, 54, 0, 1},  // the fourth oscillator's switch, named so
    {"Osc # Key On/Off", 4, 56, 51, 1, 1},
    {"Osc # Note Reset", 4, 60, 51, 1, 1},
    {"Osc FM Mode", 1, 64, 51, 0, 1},
    {"Glide Mode", 1, 72, 56, 0, 1},
    {"Glide On/Off", 1, 73, 56, 0, 1},
    {"P. B. Range Up", 1, 74, 51, 0, 1},
    {"P. B. Range Dn", 1, 75, 51, 0, 1},
    {"VCA Env. Amount", 1, 169, 5, 0, 1},
    {"VCA Velocity Amt", 1, 173, 5, 0, 1},
    {"VCA Delay", 1, 177, 5, 0, 1},
    {"VCA Attack", 1, 181, 5, 0, 1},
    {"VCA Decay", 1, 185, 5, 0, 1},
    {"VCA Sustain", 1, 189, 5, 0, 1},
    {"VCA Release", 1, 193, 5, 0, 1},
    {"VCA Env. Repeat", 1, 199, 5, 0, 1},
    {"LPF Frequency", 1, 85, 3, 0, 1},
    {"LPF Resonance", 1, 86, 3, 0, 1},
    {"LPF Key Amount", 1, 87, 3, 0, 1},
    {"LPF 4 Pole", 1, 88, 3, 0, 1},
    {"LPF Env. Amount", 1, 168, 3, 0, 1},
    {"LPF Velocity Amt", 1, 172, 3, 0, 1},
    {"LPF Delay", 1, 176, 3, 0, 1},
    {"LPF Attack", 1, 180, 3, 0, 1},
    {"LPF Decay", 1, 184, 3, 0, 1},
    {"LPF Sustain", 1, 188, 3, 0, 1},
    {"LPF Release", 1, 192, 3, 0, 1},
    {"LPF Env. Repeat", 1, 198, 3, 0, 1},
    {"HPF Frequency", 1, 89, 4, 0, 1},
    {"HPF Resonance", 1, 90, 4, 0, 1},
    {"HPF Key Amount", 1, 91, 4, 0, 1},
    {"Env 3 Amount", 1, 170, 9, 0, 1},
    {"Env 3 Velocity Amt", 1, 174, 9, 0, 1},
    {"Env 3 Delay", 1, 178, 9, 0, 1},
    {"Env 3 Attack", 1, 182, 9, 0, 1},
    {"Env 3 Decay", 1, 186, 9, 0, 1},
    {"Env 3 Sustain", 1, 190, 9, 0, 1},
    {"Env 3 Release", 1, 194, 9, 0, 1},
    {"Env 3 Destination", 1, 196, 9, 0, 1},
    {"Env 3 Repeat", 1, 200, 9, 0, 1},
    {"Env 4 Amount", 1, 171, 10, 0, 1},
    {"Env 4 Velocity Amt", 1, 175, 10, 0, 1},
    {"Env 4 Delay", 1, 179, 10, 0, 1},
    {"Env 4 Attack", 1, 183, 10, 0, 1},
    {"Env 4 Decay", 1, 187, 10, 0, 1},
    {"Env 4 Sustain", 1, 191, 10, 0, 1},
    {"Env 4 Release", 1, 195, 10, 0, 1},
    {"Env 4 Destination", 1, 197, 10, 0, 1},
    {"Env 4 Repeat", 1, 201, 10, 0, 1},
    {"Char. Air", 1, 76, 2, 0, 1},
    {"Char. Girth", 1, 77, 2, 0, 1},
    {"Char. Hack", 1, 78, 2, 0, 1},
    {"Char. Decimate", 1, 79, 2, 0, 1},
    {"Char. Drive", 1, 80, 2, 0, 1},
    {"Dly # Time", 4, 96, 7, 0, 1},
    {"Dly # Time Sync", 4, 100, 7, 0, 1},
    {"Dly # Amount", 4, 104, 7, 0, 1},
    {"Dly # Feedback", 4, 108, 7, 0, 1},
    {"Dly # Sync", 4, 112, 7, 0, 1},
    {"Dly # LP Freq", 4, 116, 7, 0, 1},
    {"Dly # HP Freq", 4, 120, 7, 0, 1},
    {"Dly # Filter Mode", 4, 124, 7, 0, 1},
    {"Dly # Pan", 4, 164, 7, 0, 1},
    {"Feedback Amt", 1, 94, 6, 0, 1},
    {"Feedback Tune", 1, 95, 6, 0, 1},
    {"LFO # Frequency", 4, 128, 81, 1, 1},
    {"LFO # Freq. Sync", 4, 132, 81, 1, 1},
    {"LFO # Shape", 4, 136, 81, 1, 1},
    {"LFO # Amount", 4, 140, 81, 1, 1},
    {"LFO # Destination", 3, 144, 81, 1, 1},
    {"LFO  4 Destination", 1, 147, 84, 0, 1},
    {"LFO # Sync", 4, 148, 81, 1, 1},
    {"LFO # Note Reset", 4, 152, 81, 1, 1},
    {"LFO # Slew", 4, 156, 81, 1, 1},
    {"LFO # Phase", 4, 160, 81, 1, 1},
    {"Mod # Source", 16, 206, 11, 0, 1},
    {"Mod # Amount", 8, 222, 11, 0, 1},
    {"Mod  9 Amount", 1, 230, 11, 0, 1},
    {"Mod # Amount", 7, 231, 11, 0, 10},
    {"Mod # Destination", 16, 238, 11, 0, 1},
    {"BPM", 1, 256, 41, 0, 1},
    {"Arp Mode", 1, 294, 14, 0, 1},
    {"Arp Range", 1, 295, 14, 0, 1},
    {"Arp On/Off", 1, 296, 14, 0, 1},
    {"Arp Auto Latch", 1, 297, 14, 0, 1},
    {"Clock Devide", 1, 298, 41, 0, 1},
    {"Arp Repeats", 1, 299, 14, 0, 1},
    {"Arp Lock Notes", 1, 300, 14, 0, 1},
    {"Unison On/Off", 1, 257, 13, 0, 1},
    {"Unison Mode", 1, 259, 13, 0, 1},
    {"Unison Detune", 1, 258, 13, 0, 1},
    {"Unison Key Assign", 1, 260, 13, 0, 1},
    {"Split Point", 1, 424, 16, 0, 1},
    {"A B Mode", 1, 425, 16, 0, 1},
};

constexpr int kNameBytes = 60;    // parent record: name in bytes 0-59
constexpr int kTagByte = 99;

// Keeps a settings file just loaded as a backup when it holds more or other
// than a save of what it gave would write: `again` is that save's block, the
// pad's block as the panel's pad gives it back (besides a whole parent record:
// bytes the view does not read, a parent record cut short, bytes past it).
void keepSettingsUnread(const KeptFiles::Folder& settings, const QString& name, const QByteArray& file, QByteArray again) {
    // The pad's 100 bytes, from offset 2000, are put into the form the pad would write. A pad
    // record it would write differently then shows up as a difference below. `again` is a copy, so
    // PadBlock itself is not touched.
    again.replace(2 * ProgramGenerator::FilterBytes, ProgramGenerator::PadBytes,
                  PadPresets::AsWritten(again.sliced(2 * ProgramGenerator::FilterBytes, ProgramGenerator::PadBytes)));
    const qsizetype size = file.size();
    constexpr qsizetype whole = ProgramGenerator::SettingsSize, withParents = ProgramGenerator::SettingsWithParents;
    // The size test comes first: only files of exactly 2100 or 2200 bytes can count as whole. The
    // comparison stops at byte 2100, so a full parent record never makes a file count as
    // different, although a save drops it.
    if ((size == whole || size == withParents) && file.first(whole) == again) return;
    // Tested from the largest size down: 2205 bytes are reported as 5 past the settings, 2150 as a
    // parent record cut short. The last text is left for files of 2100 or 2200 bytes, where only
    // the content can differ.
    const QString reason =
        size > withParents ? QStringLiteral("It holds %1 past its settings.").arg(KeptFiles::ByteCount(size - withParents))
        : size > whole     ? QStringLiteral("Its parent record is cut short.")
                           : QStringLiteral("It holds bytes the view does not read.");
    settings.NotWhole(name, file, reason, QStringLiteral("The view's settings were loaded."));
}

}  // namespace

ProgramGenerator::ProgramGenerator(const Links& links) : m_links(links) { Init_Generator(); }

// The new object copies the links before the assignment overwrites m_links. Everything else
// returns to its initial value, including the public blocks, both morph programs, Pref_Loaded and
// the graph, so a field added with an initializer needs no line here.
void ProgramGenerator::Reset() { *this = ProgramGenerator(m_links); }

void ProgramGenerator::Init_Generator() {
    int row = 0;
    for (const RowPlan& plan : kRows) {
        for (int k = 0; k < plan.count; ++k) {
            QString name = QString::fromLatin1(plan.name);
            // A name without '#' passes through unchanged, as single rows such as "VCA Delay" do.
            name.replace(QLatin1Char('#'), QString::number(plan.number + k));
            m_desc[size_t(row)] = name;
            m_inx[size_t(row)] = plan.byte + k;
            m_group[size_t(row)] = plan.group + plan.groupStep * k;
            ++row;
        }
    }
    // The counts in kRows must add up to exactly 247, or the name rows start at the wrong number.
    // Q_ASSERT does nothing in a normal release build, so check a changed list in a debug build.
    Q_ASSERT(row == FirstNameRow);
    for (int k = 1; k <= 20; ++k, ++row) {
        m_desc[size_t(row)] = QStringLiteral("Name Char. ") + QString::number(k);
        // k counts from 1 for the visible name, hence the -1: "Name Char. 1" sits at NameAt itself
        // and "Name Char. 20" at NameAt + 19.
        m_inx[size_t(row)] = ProgramBytes::NameAt - 1 + k;
        m_group[size_t(row)] = NameFilterGroup;
    }
    Q_ASSERT(row == RowCount);
}

QString ProgramGenerator::GenPar_Desc(int row) const {
    return row >= 0 && row < RowCount ? m_desc[size_t(row)] : QString();
}

// The answer for a bad row is -1 because 0 is a real position, that of "Osc 1 Pitch".
int ProgramGenerator::GenPar_Inx(int row) const { return row >= 0 && row < RowCount ? m_inx[size_t(row)] : -1; }

// No row of the list has group 0, so 0 can stand for a bad row.
int ProgramGenerator::GenPar_Group(int row) const { return row >= 0 && row < RowCount ? m_group[size_t(row)] : 0; }

// --- exclusions --------------------------------------------------------------------

void ProgramGenerator::set_ParFilter(qint64 row, bool on) {
    if (row >= 0 && row < FilterBytes) FilterBlock[size_t(row)] = on ? 1 : 0;
}

// Records the switch alone; no row's exclusion changes here. Switches 121-999 are saved but not
// restored by a load.
void ProgramGenerator::set_ButFilter(qint64 button, bool on) {
    if (button >= 0 && button < FilterBytes) ButtonBlock[size_t(button)] = on ? 1 : 0;
}

// Both layers start off, and generatedPositions yields nothing until one is switched on. The
// choice is not part of the settings file, so neither a load nor a save involves it.
void ProgramGenerator::set_LayerFilter(qint64 layer, bool on) {
    if (layer == 0 || layer == 1) LAY_F[size_t(layer)] = on;
}

// --- settings file ---------------------------------------------------------------------

QString ProgramGenerator::SettingsFileName(qint64 panel) {
    if (panel == GeneticsPanel) return QStringLiteral("soundGen.prfn");
    if (panel == MorpherPanel) return QStringLiteral("soundMorph.prfn");
    return {};
}

ProgramGenerator::SettingsLoad ProgramGenerator::File_Load_Instance(qint64 panel) {
    const QString name = SettingsFileName(panel);
    if (name.isEmpty()) return SettingsLoad::Refused;
    // One that is there but can't be read is held: no save replaces it
    // until a load reads it.
    std::optional<QByteArray> file = m_links.settings.Load(name);
    if (!file) return SettingsLoad::Unreadable;
    // A file shorter than the three blocks is refused whole, never read past
    // its end, and kept before the next save replaces it.
    if (file->size() < SettingsSize) {
        // An empty result holds nothing worth a backup, so it is refused without a note.
        if (!file->isEmpty())
            m_links.settings.NotWhole(name, *file, QStringLiteral("It is cut short."),
                                      QStringLiteral("The view's settings start from their defaults."));
        return SettingsLoad::Refused;
    }
    // The file's own block (never the shared empty one, which it can't be
    // at this size).
    const auto* bytes = reinterpret_cast<const quint8*>(file->data());
    // One byte per row. Bytes 267-999 of the block are not cleared: they keep what they held
    // before the load, and the next save writes that.
    std::copy_n(bytes, RowCount, FilterBlock.begin());
    std::copy_n(bytes + FilterBytes, RestoredSwitches, ButtonBlock.begin());
    std::copy_n(bytes + 2 * FilterBytes, PadBytes, PadBlock.begin());
    if (file->size() >= SettingsWithParents)
        std::copy_n(bytes + SettingsSize, PadBytes, ParentBlock.begin());
    else
        default_MOMDAD(panel);
    // Must come after the copies, because settingsBlock has to show what a save would write now.
    // For example, if byte 500 of the file is 7 while FilterBlock[500] is 0, the blocks differ and
    // the file is kept. The load still counts as Loaded.
    keepSettingsUnread(m_links.settings, name, *file, settingsBlock());
    return SettingsLoad::Loaded;
}

// Both the save and the comparison after a load use this layout: rows at 0, switches at 1000, pad
// at 2000. A change here needs the same change to the offsets in File_Load_Instance. ParentBlock
// is left out, which makes the size 2100 and not 2200.
QByteArray ProgramGenerator::settingsBlock() const {
    QByteArray block(SettingsSize, '\0');
    char* out = block.data();
    std::memcpy(out, FilterBlock.data(), FilterBytes);
    std::memcpy(out + FilterBytes, ButtonBlock.data(), FilterBytes);
    std::memcpy(out + 2 * FilterBytes, PadBlock.data(), PadBytes);
    return block;
}

bool ProgramGenerator::File_Save_Instance(qint64 panel, QString* why) {
    const QString name = SettingsFileName(panel);
    // An unknown panel returns before Save is reached, so *why keeps whatever the caller had in
    // it.
    if (name.isEmpty()) return false;
    return m_links.settings.Save(name, settingsBlock(), why);
}

// False for an unknown panel too, although File_Save_Instance refuses that one, so false here does
// not promise that a save will work.
bool ProgramGenerator::SavesHeld(qint64 panel) const {
    const QString name = SettingsFileName(panel);
    return !name.isEmpty() && m_links.settings.IsHeld(name);
}

QString ProgramGenerator::SettingsNote(qint64 panel) const {
    const QString name = SettingsFileName(panel);
    return name.isEmpty() ? QString() : m_links.settings.Untold(name);
}

// Files written by File_Save_Instance have no parent record and come this way, so the names and
// numbers set before the load stay readable after it.
void ProgramGenerator::default_MOMDAD(qint64) {}

// --- parent record -----------------------------------------------------------------------

QByteArray ProgramGenerator::get_MOMDAD_name() const {
    // Searches back from byte 59, so zeros inside the name survive: 'A', 0, 'B' followed by zeros
    // stops at 2 and gives 3 bytes. An all-zero field ends at -1 and gives an empty name.
    int last = kNameBytes - 1;
    while (last >= 0 && ParentBlock[size_t(last)] == 0) --last;
    // The length is passed explicitly because a name of 60 bytes has no closing zero. The result
    // is a copy and does not follow later changes of the record.
    return QByteArray(reinterpret_cast<const char*>(ParentBlock.data()), last + 1);
}

// With an empty list this only checks and stores the tag, which is how set_MOMDAD and
// set_MOMDAD_name use it.
bool ProgramGenerator::setParentBytes(qint64 tag, std::initializer_list<std::pair<int, qint64>> bytes) {
    if (tag == 0) return false;
    setParentByte(kTagByte, tag);
    // Positions are not checked here and must lie in 0-99. Values keep their low 8 bits, so 300 is
    // stored as 44.
    for (const auto& [at, value] : bytes) setParentByte(at, value);
    return true;
}

void ProgramGenerator::set_MOMDAD(qint64 tag, const QByteArray& name, qint64 momBank, qint64 momProgram,
                                 qint64 dadBank, qint64 dadProgram, qint64 function, qint64 percentage) {
    if (!setParentBytes(tag, {})) return;
    set_MOMDAD_name(tag, name);
    setParentBytes(tag, {{60, momBank}, {61, momProgram}, {70, dadBank}, {71, dadProgram}, {80, function},
                         {90, percentage}});
}

// Replaces the second parent's two bytes and the tag; the name, the first parent, the function and
// the percentage stay.
void ProgramGenerator::set_MOMDAD_dad(qint64 tag, qint64 bank, qint64 program) {
    setParentBytes(tag, {{70, bank}, {71, program}});
}

void ProgramGenerator::set_MOMDAD_fun(qint64 tag, qint64 function) { setParentBytes(tag, {{80, function}}); }

void ProgramGenerator::set_MOMDAD_mom(qint64 tag, qint64 bank, qint64 program) {
    setParentBytes(tag, {{60, bank}, {61, program}});
}

void ProgramGenerator::set_MOMDAD_name(qint64 tag, const QByteArray& name) {
    if (!setParentBytes(tag, {})) return;
    // Counted in bytes, not characters. The limit keeps a long name from running into byte 60, the
    // first parent's bank.
    const qsizetype n = std::min<qsizetype>(name.size(), kNameBytes);
    // The old name is cleared first; otherwise "XY" written over "ABCD" would read back as "XYCD".
    std::fill_n(ParentBlock.begin(), kNameBytes, quint8(0));
    std::memcpy(ParentBlock.data(), name.constData(), size_t(n));
}

// The percentage is not held to 0-100: any value is stored by its low 8 bits.
void ProgramGenerator::set_MOMDAD_perc(qint64 tag, qint64 percentage) { setParentBytes(tag, {{90, percentage}}); }
