/*
 * Holds the editor's shared globals: the program slots, the offspring lists, the base menu and
 * assorted window and edit settings. Programs are kept as shared pointers, and storing one puts a
 * fresh object in its place instead of changing the old one. Messages and pop-up menus go to
 * handlers installed at run time, with a fallback when none is there. The remaining functions are
 * helpers that format names, fit text and numbers to a range, and centre windows.
 */
#include "model/Declaration_Module.h"

#include "core/R12Sysex.h"
#include "core/Seams.h"
#include "model/ModelEvents.h"

namespace Declaration_Module {

// A null entry is an empty slot. Slot reads up to SlotCount - 1, while SetSlot and FillBank write
// only the first ProgramsPerBank entries.
std::array<std::array<ProgramRef, SlotCount>, BankCount> R12_PROG;
ProgramRef EVL_EDIT;
std::array<ProgramRef, KidCount> MW_Kid;
std::array<ProgramRef, TopKidsSize> TopKids;
// Counts the kept programs and is also the index of the next free entry in TopKids.
qint64 TopKidsCount = 0;
QByteArray COPY_Layer;
QByteArray MIDIOutXBuffer;
qint64 OKSelect = 0;
qint64 TimeIntRP = 0;
qint64 TimeIntTP = 0;
qint64 Win_GENE = 0;
qint64 Win_Open_SN = 0;
qint64 Win_split = 0;
bool ArpEdit_ON = false;
bool MousePad_ON = false;
bool LIVEEDIT = false;
qint64 Wood_Width = 33;
std::array<QString, 128> CCCol;
MenuItem BaseMenu;
PopupMenu* Popups = nullptr;

// --- program store -------------------------------------------------------------

static bool slotInRange(qint64 bank, qint64 program, qint64 lastProgram) {
    // lastProgram is inclusive, so callers pass the count less one.
    return bank >= 0 && bank < BankCount && program >= 0 && program <= lastProgram;
}

// The result shares the stored object and is not a copy. It is null both for an empty slot and for
// numbers out of range, so callers must test it.
ProgramRef Slot(qint64 bank, qint64 program) {
    if (!slotInRange(bank, program, SlotCount - 1)) return {};
    return R12_PROG[bank][program];
}

// Swaps in a new object, so whoever still holds the earlier ProgramRef of this slot keeps the
// earlier program.
bool SetSlot(qint64 bank, qint64 program, const QOR_PROGRAM& source) {
    if (!slotInRange(bank, program, ProgramsPerBank - 1)) return false;
    auto p = std::make_shared<QOR_PROGRAM>();
    p->CopyFrom(source);
    R12_PROG[bank][program] = std::move(p);
    return true;
}

// The bank number and the exact image size are checked before the first slot changes, so a refused
// image leaves the whole bank as it was. Program i is read from offset i * QOR_PROGRAM::Size.
bool FillBank(qint64 bank, const QByteArray& bankImage) {
    if (bank < 0 || bank >= BankCount || bankImage.size() != BankImageSize) return false;
    auto& row = R12_PROG[bank];
    for (int i = 0; i < ProgramsPerBank; ++i) {
        auto p = std::make_shared<QOR_PROGRAM>();
        // mid() makes a block of its own: no slot shares bytes with the image.
        p->SetData(bankImage.mid(i * QOR_PROGRAM::Size, QOR_PROGRAM::Size));
        row[i] = std::move(p);
    }
    return true;
}

// --- offspring -------------------------------------------------------------------

bool KeepTopKid(const QOR_PROGRAM& program) {
    // A full list refuses the program and tells the user; the kept ones stay.
    if (TopKidsCount < 0 || TopKidsCount >= TopKidsSize) {
        ShowMessage(TopKidsFullMessage);
        return false;
    }
    auto p = std::make_shared<QOR_PROGRAM>();
    p->CopyFrom(program);
    TopKids[TopKidsCount] = std::move(p);
    ++TopKidsCount;
    return true;
}

void ClearTopKids() {
    for (auto& k : TopKids) k.reset();
    TopKidsCount = 0;
}

// --- messages and menus ---------------------------------------------------------

void ShowMessage(const QString& text) {
    // Without an events object the text goes to the log, so it is not lost silently.
    if (ModelEvents* events = ModelEvents::Current()) {
        events->Tell(text);
        return;
    }
    Seams::Missing("user messages");
    qCWarning(lcSeams).noquote() << "message not shown:" << text;
}

// Returns the global menu itself, emptied: the caller fills it and then calls PopUpBaseMenu, which
// shows whatever it holds at that moment.
MenuItem& NewBaseMenu() {
    BaseMenu = MenuItem{};
    return BaseMenu;
}

// Gives nullopt when no pop-up handler is installed.
std::optional<qint64> PopUpBaseMenu(const PopupPlace& where) {
    PopupMenu* popups = Seams::Use(Popups, "pop-up menus");
    if (!popups) return std::nullopt;
    return popups->PopUp(BaseMenu, where);
}

void RefreshOpenMenu(const MenuItem& root) {
    if (Popups) Popups->Refresh(root);
}

// --- helpers -----------------------------------------------------------------------

QString Data_File_Name() { return QStringLiteral("vedav12.dat"); }

QString DataFactory_File_Name() { return QStringLiteral("vedav12fk.dat"); }

// Banks and programs count from 0 but are shown from 1: bank 0, program 0 gives "U1 P 1", and bank
// 4, program 98 gives "F1 P 99". An invalid bank gives an empty text.
QString FormatPrg(qint64 bank, qint64 program) {
    if (!R12Sysex::ValidBank(bank)) return {};
    const QString prefix = bank < R12Sysex::FirstFactoryBank ? QStringLiteral("U%1 P ").arg(bank + 1) : QStringLiteral("F%1 P ").arg(bank - 3);
    return prefix + QString::number(program + 1);
}

// Factory banks are numbered from 1 again, so bank 7 gives "FACTORY 4".
QString FormatBank(qint64 bank) {
    if (!R12Sysex::ValidBank(bank)) return {};
    return bank < R12Sysex::FirstFactoryBank ? QStringLiteral("USER %1").arg(bank + 1) : QStringLiteral("FACTORY %1").arg(bank - 3);
}

QStringList GetCredits() {
    QStringList c;
    c << QStringLiteral("Special thanks to:") << QString();
    c << QStringLiteral("Anselm Wraxby") << QStringLiteral("Brisa Tolvenak") << QStringLiteral("Corvin Halleday")
      << QStringLiteral("Dagny Ostrowen") << QStringLiteral("Elio Marchetty") << QStringLiteral("Fenna Quastrup")
      << QStringLiteral("Gideon Saarvik") << QStringLiteral("Hanne Loreth") << QStringLiteral("Ivo Perczynski")
      << QStringLiteral("Juna Velterra");
    // Four blank lines close the list, which makes 16 entries with the heading, its blank line and
    // the ten names.
    for (int i = 0; i < 4; ++i) c << QString();
    return c;
}

// Makes the text exactly width bytes long: with width 4, "AB" gets two trailing blanks and "ABCDE"
// becomes "ABCD". A width of 0 or less gives an empty array.
QByteArray AssertString(const QByteArray& text, qint64 width) {
    if (width <= 0) return {};
    if (text.size() > width) return text.left(width);
    if (text.size() < width) return text + QByteArray(width - text.size(), ' ');
    return text;
}

qint64 AssertSize(qint64 value, qint64 low, qint64 high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

QRect CenterWithSize(const QSize& window, const QSize& available) {
    // Integer division truncates toward zero, as the real division then cut does.
    const qint64 left = (qint64(available.width()) - window.width()) / 2;
    // A window larger than the screen gives a negative offset: 600 available and 800 needed give
    // -100, which AssertSize raises to 0 so that the top edge stays visible. Only a size comes in,
    // so the position is relative to the area's own corner.
    const qint64 top = (qint64(available.height()) - window.height()) / 2;
    const int y = int(AssertSize(top, 0, available.height()));
    const int x = int(AssertSize(left, 0, available.width()));
    return QRect(QPoint(x, y), window);
}

// Puts the globals back to their starting values, including the 33 of Wood_Width. Popups is only
// forgotten, not deleted.
void ResetForTests() {
    for (auto& bank : R12_PROG)
        for (auto& p : bank) p.reset();
    EVL_EDIT.reset();
    for (auto& k : MW_Kid) k.reset();
    ClearTopKids();
    COPY_Layer = QByteArray();
    MIDIOutXBuffer = QByteArray();
    OKSelect = 0;
    TimeIntRP = 0;
    TimeIntTP = 0;
    Win_GENE = 0;
    Win_Open_SN = 0;
    Win_split = 0;
    ArpEdit_ON = false;
    MousePad_ON = false;
    LIVEEDIT = false;
    Wood_Width = 33;
    for (auto& s : CCCol) s.clear();
    BaseMenu = MenuItem{};
    Popups = nullptr;
}

}  // namespace Declaration_Module
