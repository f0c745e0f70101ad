#pragma once
// The program generator: the list of generator rows (the parameters it may
// change), the exclusions that the filter panel sets, and what it makes from
// them: 99 offspring of two programs of the store ("Mix", "Morph", "Mutate",
// "Random"), the 101 steps of a morph between two programs, the columns of the
// morph graph, the panel's settings file and the grouped parameter menu of
// the X/Y pads.
//
// It computes only; nothing here shows, sends or paints. The genetics and
// morpher panels each use one object (the composition root owns both, in
// GeneratorRoot), an X/Y pad may make its own for the row list and the menu.
// The objects it reads and writes (store, offspring, morph steps, parameter
// table) are handed in at construction and must outlive it.
//
// Rows: 0-246 are parameter rows, each naming one parameter by its byte
// position in layer A (layer B is 512 higher); 247-266 are the 20 characters
// of the layer-A name (402-421). A row's filter group (GenPar_Group) is the
// group of the filter panel's switches; it is not the group of the
// parameter's descriptor (the panel group, which colours the morph graph).
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "core/KeptFiles.h"
#include "generator/GeneratorRandom.h"
#include "model/ProgramImage.h"

class MorphSteps;
class Offspring;
class ProgramStore;
namespace Popup {
struct MenuItem;
class PopupMenu;
}
namespace R12Module {
class ParamTable;
}

class ProgramGenerator {
public:
    // --- the row list ------------------------------------------------------
    static constexpr int GenPar_Count = 266;        // highest row number
    static constexpr int GenUsablePar_Count = 246;  // highest parameter row
    static constexpr int RowCount = GenPar_Count + 1;
    static constexpr int FirstNameRow = GenUsablePar_Count + 1;
    static constexpr int NameFilterGroup = 100;     // the filter group of the name rows
    static constexpr int LayerOffset = 512;

    // --- generation ----------------------------------------------------------
    enum Method : qint64 { Mix = 0, Morph = 1, Mutate = 2, Random = 3 };
    // Every method the generator breeds by, in their numbers' order.
    static constexpr Method Methods[] = {Mix, Morph, Mutate, Random};
    static constexpr int KidCount = 99;
    // "Mutate": a drawn 0-99 below this takes a fresh value in the range.
    static constexpr qint64 MutatePercent = 10;

    // --- settings files ------------------------------------------------------
    static constexpr qint64 GeneticsPanel = 77;  // "soundGen.prfn"
    static constexpr qint64 MorpherPanel = 88;   // "soundMorph.prfn"
    static constexpr int FilterBytes = 1000;
    static constexpr int PadBytes = 100;
    static constexpr int SettingsSize = 2 * FilterBytes + PadBytes;        // 2100, as written
    static constexpr int SettingsWithParents = SettingsSize + PadBytes;    // 2200
    static constexpr int RestoredSwitches = 121;  // group switches 0-120 come from a file

    // --- parameter menu -------------------------------------------------------
    static constexpr qint64 NoneChosen = -1;
    static constexpr qint64 NothingChosen = 10000;

    // --- morph graph ----------------------------------------------------------
    static constexpr int ColourCount = 257;  // mh_Kolory 0-256

    // The objects the generator works on (not owned).
    struct Links {
        const ProgramStore* store = nullptr;       // parents of a generation
        Offspring* kids = nullptr;                 // MW_Kid
        MorphSteps* morphers = nullptr;            // GeneratorRoot::Morphers()
        const R12Module::ParamTable* params = nullptr;  // ranges and panel groups
        KeptFiles::Folder settings;  // where the settings files are (none: nothing read or written)
    };

    explicit ProgramGenerator(const Links& links);

    // Back to the state after construction (same links).
    void Reset();

    // Row r (0-266): name, layer-A byte position, filter group. A row
    // outside 0-266 reads as an empty name, position -1, group 0.
    QString GenPar_Desc(int row) const;
    int GenPar_Inx(int row) const;
    int GenPar_Group(int row) const;

    // --- exclusions (filter panel) ------------------------------------------
    // Byte r per row r: nonzero leaves the row out of generation, morph and
    // graph. Bytes above GenPar_Count are never used.
    std::array<quint8, FilterBytes> FilterBlock{};
    // Byte j per group switch j of the filter panel: nonzero = on. Not read
    // here; kept for the panel in the settings file.
    std::array<quint8, FilterBytes> ButtonBlock{};
    // The owning panel's X/Y pad record, kept as it is.
    std::array<quint8, PadBytes> PadBlock{};
    // The parent record (name 0-59, mom 60-61, dad 70-71, function 80,
    // percentage 90, tag 99); never written to the settings file.
    std::array<quint8, PadBytes> ParentBlock{};
    // Layer A (0) and layer B (1) take part in generation and morph.
    std::array<bool, 2> LAY_F{false, false};
    // Set by the owning panel once a showing has read its settings file.
    bool Pref_Loaded = false;

    // Row 0-999 excluded (on) or included; another row changes nothing.
    void set_ParFilter(qint64 row, bool on);
    // Group switch 0-999 on or off; another number changes nothing.
    void set_ButFilter(qint64 button, bool on);
    // Layer 0 or 1 on or off; another layer changes nothing.
    void set_LayerFilter(qint64 layer, bool on);

    // --- offspring -------------------------------------------------------------
    // Breeds 99 kids of the programs in store slots (bank1, program1) and
    // (bank2, program2) by a method 0-3 into offspring 0-98, drawing from one
    // source of the factory. Every byte that no included row of an enabled
    // layer names is parent 1's; each generated byte is held within its
    // descriptor's range (Max first, then Min). The layer-B name bytes are
    // never generated. False, and the previous kids kept, for an empty or
    // outside slot, a method outside 0-3 or a factory that makes no source.
    bool Generate_R12(qint64 method, qint64 bank1, qint64 program1, qint64 bank2, qint64 program2,
                      const GeneratorRandom::Factory& random);

    // --- morph ---------------------------------------------------------------
    // The start and end programs of the morph, copies the morpher panel sets.
    std::optional<ProgramImage> MOM_R12;
    std::optional<ProgramImage> DAD_R12;
    // Steps 0-100 from MOM_R12 to DAD_R12 into the morph steps: each included
    // row of an enabled layer moves in a straight line (truncated after the
    // start is added), held within its range; every other byte is the start
    // program's; the layer-B name bytes stay the start's. False, the steps
    // kept, when either program is missing.
    bool Morph_Function();

    // --- morph graph -----------------------------------------------------------
    // Places the graph (left and top are recorded only) and fills the colour
    // table. Until the first call the graph draws nothing.
    void mh_InitializeMe(qint64 left, qint64 top, qint64 width, qint64 height);
    // Gathers the columns of morph step `step` (0-100): one column per
    // included row, layer A only, with the start, end and step values (a
    // parameter whose Max is 128 or more at half its value) and the panel
    // group of its descriptor; then mh_SetParams. False, gathering nothing,
    // before mh_InitializeMe, for a step outside 0-100, an empty step or
    // missing start or end programs: the painter then draws nothing.
    bool mh_SetGraph(qint64 step);
    // mh_Par_End and the column width: the graph's width divided by the
    // number of columns (0 when there is none), as a single.
    void mh_SetParams();
    // The left edge of column n: floor(n x mh_Spacer).
    int mh_ColumnLeft(qint64 column) const {
        return static_cast<int>(std::floor(static_cast<double>(column) * static_cast<double>(m_spacer)));
    }

    bool mh_Initialized() const { return m_graphInitialized; }
    qint64 mh_Left() const { return m_left; }
    qint64 mh_Top() const { return m_top; }
    qint64 mh_Width() const { return m_width; }
    qint64 mh_Height() const { return m_height; }
    qint64 mh_Par_End() const { return m_parEnd; }
    float mh_Spacer() const { return m_spacer; }
    const std::vector<qint64>& mh_Par_MA() const { return m_parMA; }
    const std::vector<qint64>& mh_Par_DA() const { return m_parDA; }
    const std::vector<qint64>& mh_Par_RA() const { return m_parRA; }
    const std::vector<qint64>& mh_Par_G() const { return m_parG; }
    // The colour of panel group g as 0xRRGGBB; black outside 0-256.
    quint32 mh_Kolory(qint64 group) const {
        return group >= 0 && group < ColourCount ? m_colours[size_t(group)] : 0;
    }

    // --- settings file -----------------------------------------------------------
    enum class SettingsLoad {
        Loaded,      // the three blocks were taken in (true)
        Refused,     // missing, shorter than 2100 bytes or another panel: nothing changed (false);
                     // a short file is kept as a backup before a save replaces it
        Unreadable,  // a file is there but can't be read: nothing changed, and
                     // saves of that panel are held until a load reads it
    };
    // Panel 77 reads "soundGen.prfn", 88 "soundMorph.prfn" from the
    // settings folder of the links: rows 0-266 of FilterBlock, switches 0-120 of ButtonBlock, all
    // of PadBlock and, from a file of 2200 bytes or more, the parent record.
    // A file loaded that holds anything a save of what it gave would not
    // write again (besides the parent record: bytes the view does not read,
    // a pad record the pad does not take whole, a parent record cut short,
    // bytes past it) is kept as a backup before a save replaces it.
    SettingsLoad File_Load_Instance(qint64 panel);
    // Writes FilterBlock, ButtonBlock and PadBlock (2100 bytes) as the panel's
    // file. False, writing nothing, for another panel or while the panel's
    // file is held (core/KeptFiles); false when the write failed (the reason
    // in *why).
    bool File_Save_Instance(qint64 panel, QString* why = nullptr);
    // True while saves of the panel are held (its file could not be read).
    bool SavesHeld(qint64 panel) const;
    // What the user is to be told of the panel's settings file, once (empty
    // for nothing).
    QString SettingsNote(qint64 panel) const;
    // The settings file of a panel; empty for any other number.
    static QString SettingsFileName(qint64 panel);
    // Called for a file without a parent record: the record stays as it is.
    void default_MOMDAD(qint64 panel);

    // --- parent record ----------------------------------------------------------
    // Values are stored as single bytes (their low 8 bits). A tag of 0 makes
    // a setter do nothing; otherwise byte 99 takes the tag.
    qint64 get_MOMDAD_BN_dad() const { return ParentBlock[70]; }
    qint64 get_MOMDAD_BN_mom() const { return ParentBlock[60]; }
    qint64 get_MOMDAD_fun() const { return ParentBlock[80]; }
    // Bytes 0 to the last nonzero one of 0-59 (zeros before it kept).
    QByteArray get_MOMDAD_name() const;
    qint64 get_MOMDAD_perc() const { return ParentBlock[90]; }
    qint64 get_MOMDAD_PR_dad() const { return ParentBlock[71]; }
    qint64 get_MOMDAD_PR_mom() const { return ParentBlock[61]; }
    void set_MOMDAD(qint64 tag, const QByteArray& name, qint64 momBank, qint64 momProgram, qint64 dadBank,
                    qint64 dadProgram, qint64 function, qint64 percentage);
    void set_MOMDAD_dad(qint64 tag, qint64 bank, qint64 program);
    void set_MOMDAD_fun(qint64 tag, qint64 function);
    void set_MOMDAD_mom(qint64 tag, qint64 bank, qint64 program);
    // The first 60 bytes of the name (cut even inside a character), the rest
    // of 0-59 zero.
    void set_MOMDAD_name(qint64 tag, const QByteArray& name);
    void set_MOMDAD_perc(qint64 tag, qint64 percentage);

    // --- parameter menu ----------------------------------------------------------
    // The grouped menu of the 247 parameter rows under "NONE" and 16
    // sections, into root (its earlier items dropped).
    void Pad_Menu(Popup::MenuItem& root) const;
    // Builds the menu and shows it with the popups at the mouse (x and y
    // are not used): the chosen row 0-246, NoneChosen for "NONE",
    // NothingChosen when the menu closed without a choice.
    qint64 Pad_Pop(Popup::PopupMenu* popups, qint64 x, qint64 y) const;

private:
    void Init_Generator();
    // The settings file's block of FilterBlock, ButtonBlock and PadBlock.
    QByteArray settingsBlock() const;
    struct Position {
        int at;
        qint64 min, max;
    };
    // The byte positions a generation or morph writes now with their ranges,
    // in the order of its loops: per included row its layer-A position when
    // layer A takes part, then its layer-B one when layer B does (not for the
    // name rows).
    std::vector<Position> generatedPositions() const;
    void setParentByte(int at, qint64 value) { ParentBlock[size_t(at)] = quint8(value & 0xFF); }
    // Tag 0: nothing, false. Otherwise byte 99 = tag, then the bytes in order.
    bool setParentBytes(qint64 tag, std::initializer_list<std::pair<int, qint64>> bytes);

    Links m_links;
    std::array<QString, RowCount> m_desc;
    std::array<int, RowCount> m_inx{};
    std::array<int, RowCount> m_group{};

    // Morph graph.
    bool m_graphInitialized = false;
    qint64 m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    std::array<quint32, ColourCount> m_colours{};
    qint64 m_parEnd = 0;
    float m_spacer = 0;
    std::vector<qint64> m_parMA, m_parDA, m_parRA, m_parG;
};
