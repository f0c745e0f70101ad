/*
 * Keeps up to MaxBanks phantom banks with their names and the rows that a window shows of one
 * bank. The banks live in m_store; m_shown holds copies, filled by showBank from the selected bank
 * or by ShowFactoryBank from foreign bytes. Program operations change a shown row first and then
 * call writeBack, which puts it into the store only while the phantom banks are active. Changes to
 * the set of banks end in Repopulate, which repairs the selection and reloads the rows, and
 * signals tell the views what to redraw.
 */
#include "phantom/PhantomBanks.h"

#include <algorithm>
#include <cstring>

#include "model/InitProgram.h"
#include "model/ProgramClipboard.h"
#include "model/ProgramFields.h"

namespace {

// Carriage returns and line feeds would end the name in the bank file.
QByteArray oneLine(QByteArray name) {
    name.replace('\r', ' ').replace('\n', ' ');
    return name;
}

}  // namespace

// data has to hold banks x BankBytes bytes, since only the index is checked before slicing.
QByteArrayView PhantomCollection::Bank(int i) const {
    if (i < 0 || i >= banks) return {};
    return QByteArrayView(data).sliced(qsizetype(i) * PhantomBanks::BankBytes, PhantomBanks::BankBytes);
}

PhantomBanks::PhantomBanks(ProgramClipboard& clipboard, QObject* parent)
    : QObject(parent), m_clipboard(clipboard), m_store(MaxBanks), m_names(MaxBanks) {}

PhantomBanks::~PhantomBanks() = default;

std::optional<ProgramImage> PhantomBanks::InitialProgram() {
    return InitProgram::Initial();
}

// --- the banks ------------------------------------------------------------------

QByteArray PhantomBanks::Name(int bank) const {
    return bank >= 0 && bank < m_count ? m_names[bank] : QByteArray();
}

QByteArray PhantomBanks::BankImage(int bank) const {
    return bank >= 0 && bank < m_count ? m_store.BankImage(bank) : QByteArray();
}

// The target needs room for Slots whole programs. An empty slot is written as zero bytes, so each
// program keeps its fixed place.
bool PhantomBanks::CopyBank(int bank, char* into) const {
    if (bank < 0 || bank >= m_count) return false;
    for (int s = 0; s < Slots; ++s, into += ProgramImage::Size) {
        if (const ProgramImage* image = m_store.Image(bank, s))
            std::memcpy(into, image->Bytes().data(), ProgramImage::Size);
        else
            std::memset(into, 0, ProgramImage::Size);
    }
    return true;
}

void PhantomBanks::AppendImages(QByteArray& out) const {
    for (int b = 0; b < m_count; ++b)
        for (int s = 0; s < Slots; ++s) {
            const ProgramImage* image = m_store.Image(b, s);
            if (image)
                out.append(image->Bytes());
            else
                out.append(QByteArray(ProgramImage::Size, '\0'));
        }
}

// Store, name and count are complete before bankAdded goes out, so a listener can already read the
// bank. A name under three bytes is replaced by the bank's place: the fifth bank, index 4, is
// called "5".
PhantomBanks::Added PhantomBanks::AddBank(QByteArrayView image, const QByteArray& name) {
    if (image.size() != BankBytes) return Added::WrongSize;
    if (m_count >= MaxBanks) return Added::Full;
    const int bank = m_count;
    m_store.FillBank(bank, image);
    m_names[bank] = name.size() < 3 ? QByteArray::number(bank + 1) : oneLine(name);
    ++m_count;
    emit bankAdded(bank);
    setSelection(bank, {0});
    if (m_active) showBank();
    return Added::Yes;
}

PhantomBanks::Added PhantomBanks::AddInitializedBank() {
    const std::optional<ProgramImage> init = InitialProgram();
    if (!init) return Added::WrongSize;
    return AddBank(init->ToByteArray().repeated(Slots), InitialName);
}

void PhantomBanks::RemoveBank(int bank) {
    if (bank < 0 || bank >= m_count) return;
    // The banks above move down one place each; the last place is emptied.
    for (int b = bank; b + 1 < m_count; ++b) m_store.FillBank(b, m_store.BankImage(b + 1));
    m_store.ClearBank(m_count - 1);
    m_names.removeAt(bank);
    // The empty name at the end keeps the list at MaxBanks entries, which AddBank needs to assign
    // by index.
    m_names.append(QByteArray());
    --m_count;
    emit banksReset();
    Repopulate();
}

void PhantomBanks::RemoveAll() {
    // With the count at 0, Name and BankImage answer empty for every index.
    m_count = 0;
    for (int b = 0; b < MaxBanks; ++b) m_store.ClearBank(b);
    emit banksReset();
    Repopulate();
}

void PhantomBanks::Replace(const PhantomCollection& collection) {
    const int banks = qMin(collection.banks, MaxBanks);
    for (int b = 0; b < banks; ++b) m_store.FillBank(b, collection.Bank(b));
    // This loop needs the former count, so m_count may change only after it. Banks beyond MaxBanks
    // in the collection are left out.
    for (int b = banks; b < m_count; ++b) m_store.ClearBank(b);
    for (int b = 0; b < banks && b < collection.names.size(); ++b) m_names[b] = collection.names[b];
    m_count = banks;
    emit banksReset();
    Repopulate();
}

// fill gets a bank number and room for BankBytes bytes, and returns false when there is no further
// bank; what it wrote in that last call is not stored. The old banks are overwritten during
// reading, so a false for bank 0 leaves no banks at all. names is asked once afterwards, with the
// number read.
int PhantomBanks::ReplaceReading(const std::function<bool(int, char*)>& fill,
                                 const std::function<QList<QByteArray>(int)>& names) {
    // One bank's bytes at a time, in a buffer that stays in the cache.
    QByteArray buffer(BankBytes, Qt::Uninitialized);
    int banks = 0;
    while (banks < MaxBanks && fill(banks, buffer.data())) m_store.FillBank(banks++, buffer);
    for (int b = banks; b < m_count; ++b) m_store.ClearBank(b);
    const QList<QByteArray> given = names(banks);
    for (int b = 0; b < banks && b < given.size(); ++b) m_names[b] = given[b];
    m_count = banks;
    emit banksReset();
    Repopulate();
    return banks;
}

bool PhantomBanks::RenameBank(int bank, const QByteArray& name) {
    if (!m_active || m_bank < 0 || bank < 0 || bank >= m_count) return false;
    m_names[bank] = oneLine(name);
    emit bankRenamed(bank);
    return true;
}

// --- what the window shows ------------------------------------------------------

void PhantomBanks::SetActive(bool active) {
    // Only the flag changes here. Rows of a factory bank stay on show until showBank runs, through
    // SelectBank for instance, and an edit made before that would go into the selected phantom
    // bank.
    m_active = active;
    emit activeChanged(active);
}

// setSelection keeps the rows sorted, so this is the lowest selected slot.
int PhantomBanks::SelectedProgram() const { return m_slots.isEmpty() ? -1 : m_slots.first(); }

QList<int> PhantomBanks::SelectedSlots() const { return HasSelection() ? m_slots : QList<int>(); }

// Rows 5, 2, 5 and -1 become 2 and 5; the sort has to come before unique, which removes only
// neighbouring duplicates. An unchanged selection raises no signal, so callers may set it
// repeatedly.
void PhantomBanks::setSelection(int bank, QList<int> rows) {
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](int s) { return s < 0 || s >= Slots; }), rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (bank == m_bank && rows == m_slots) return;
    m_bank = bank;
    m_slots = std::move(rows);
    emit selectionChanged();
}

void PhantomBanks::SelectBank(int bank) {
    if (bank < 0 || bank >= m_count) {
        // An invalid bank number drops the bank but keeps the slot numbers, so the next bank
        // chosen starts with the same rows.
        setSelection(-1, m_slots);
        return;
    }
    setSelection(bank, m_slots);
    if (m_active) showBank();
}

void PhantomBanks::SelectSlots(const QList<int>& rows) {
    setSelection(m_bank, m_shownCount ? rows : QList<int>());
}

// If the last of three banks was selected and is removed, m_bank 2 is no longer below the count 2:
// the selection falls to -1 and then to bank 0, with no slots. With no banks left, both selection
// and rows end up empty.
void PhantomBanks::Repopulate() {
    if (m_bank >= m_count) {
        setSelection(-1, {});
        clearShown();
    }
    if (m_bank < 0 && m_count > 0) setSelection(0, m_slots);
    if (m_bank < 0) {
        clearShown();
        setSelection(-1, {});
        return;
    }
    if (m_active) showBank();
}

void PhantomBanks::showBank() {
    if (m_bank < 0 || m_bank >= m_count) return;
    for (int s = 0; s < Slots; ++s) {
        const ProgramImage* image = m_store.Image(m_bank, s);
        m_shown[s] = image ? std::optional(*image) : std::nullopt;
    }
    m_shownCount = Slots;
    emit shownReset();
}

void PhantomBanks::clearShown() {
    if (m_shownCount == 0) return;
    // The copies stay in m_shown; the count alone makes Shown answer null.
    m_shownCount = 0;
    emit shownReset();
}

const ProgramImage* PhantomBanks::Shown(int slot) const {
    return slot >= 0 && slot < m_shownCount && m_shown[slot] ? &*m_shown[slot] : nullptr;
}

// Bytes beyond BankBytes are ignored, while a shorter image empties the rows and the slot
// selection. The selected phantom bank keeps its number in both cases.
bool PhantomBanks::ShowFactoryBank(QByteArrayView bankImage) {
    if (bankImage.size() < BankBytes) {
        m_shown.fill(std::nullopt);
        m_shownCount = 0;
        emit shownReset();
        setSelection(m_bank, {});
        return false;
    }
    for (int s = 0; s < Slots; ++s)
        m_shown[s] = ProgramImage::From(bankImage.sliced(qsizetype(s) * ProgramImage::Size, ProgramImage::Size));
    m_shownCount = Slots;
    emit shownReset();
    setSelection(m_bank, {0});
    return true;
}

// The caller has already changed m_shown. rowChanged goes out before the store is written, so a
// directly connected listener should read the row through Shown, not from the bank.
void PhantomBanks::writeBack(int slot) {
    if (slot < 0 || slot >= m_shownCount) return;
    emit rowChanged(slot);
    // A factory bank on show is a copy: nothing of it reaches a phantom bank.
    if (m_active && m_bank >= 0 && m_bank < m_count && m_shown[slot]) m_store.Put(m_bank, slot, *m_shown[slot]);
}

// --- program operations -----------------------------------------------------------

void PhantomBanks::CopySelected() {
    if (!HasSelection()) return;
    QList<ProgramImage> programs;
    // Empty slots are skipped, so slots 3, 4 and 6 with 4 empty give two programs, which a paste
    // puts side by side.
    for (int s : m_slots)
        if (const ProgramImage* p = Shown(s)) programs.append(*p);
    m_clipboard.Set(std::move(programs));
}

// Programs go into consecutive slots from the lowest selected one, however many are selected, and
// those past the last slot are dropped. Three programs pasted at the last slot but one leave two,
// and the filled slots become the selection.
void PhantomBanks::PasteClipboard() {
    if (!m_active || !HasSelection() || m_clipboard.Count() == 0) return;
    const int start = SelectedProgram();
    int target = start;
    for (const ProgramImage& image : m_clipboard.Programs()) {
        if (target >= Slots) break;
        m_shown[target] = image;
        writeBack(target);
        ++target;
    }
    QList<int> pasted;
    for (int s = start; s < target; ++s) pasted.append(s);
    setSelection(m_bank, pasted);
}

void PhantomBanks::InitializeSelected() {
    if (!m_active || !HasSelection()) return;
    const std::optional<ProgramImage> init = InitialProgram();
    if (!init) return;
    const int start = SelectedProgram();
    // A copy, so a listener that changes the selection on rowChanged cannot disturb the loop.
    const QList<int> rows = m_slots;
    for (int s : rows) {
        m_shown[s] = *init;
        writeBack(s);
    }
    // The new selection is a closed run of the same length from the first slot: after initializing
    // 2, 5 and 9 it is 2, 3 and 4.
    QList<int> after;
    for (int s = start; s < start + rows.size() && s < Slots; ++s) after.append(s);
    setSelection(m_bank, after);
}

// Works on an inactive view too; there the new name stays in the shown copy, because writeBack
// leaves the store alone.
bool PhantomBanks::RenameRow(int row, const QByteArray& text) {
    if (row < 0 || row >= m_shownCount || !m_shown[row]) return false;
    ProgramFields renamed(*m_shown[row]);
    renamed.SetNameA(text.left(ProgramFields::NameLength));
    writeBack(row);
    return true;
}

bool PhantomBanks::PutRow(int row, const ProgramImage& image) {
    if (row < 0 || row >= m_shownCount) return false;
    m_shown[row] = image;
    writeBack(row);
    return true;
}

// Only the lowest selected slot is filed. A category out of range is refused here, whereas
// PutProgram clamps it.
bool PhantomBanks::SetCategory(int category) {
    if (!m_active || !HasSelection() || category < 0 || category > ProgramFields::MaxCategory) return false;
    const int slot = SelectedProgram();
    if (!m_shown[slot]) return false;
    ProgramFields filed(*m_shown[slot]);
    filed.SetCat(category);
    writeBack(slot);
    return true;
}

// The checks run from the general to the particular, so the result names the first thing that is
// missing.
PhantomBanks::Destination PhantomBanks::CurrentDestination() const {
    if (!m_active) return Destination::Inactive;
    if (m_count == 0) return Destination::NoBanks;
    if (!HasSelection() || SelectedProgram() >= m_shownCount) return Destination::NoSlot;
    return Destination::Ready;
}

// An empty text means there is nothing to ask: the slot is empty or its program bears the initial
// program's name. Only names are compared, so an edited program still under that name gets no
// question either.
QString PhantomBanks::ReplaceQuestion() const {
    const int slot = SelectedProgram();
    const ProgramImage* target = Shown(slot);
    if (!target) return {};
    const std::optional<ProgramImage> init = InitialProgram();
    if (init && init->Name() == target->Name()) return {};
    return QStringLiteral("Replace ") + QString::fromLatin1(target->TrimmedName()) + QStringLiteral("?");
}

bool PhantomBanks::PutProgram(const ProgramImage& program, const QByteArray& name, int category) {
    if (CurrentDestination() != Destination::Ready) return false;
    const int slot = SelectedProgram();
    // Name and category are set in a copy; the caller's program stays as it was.
    ProgramImage image = program;
    ProgramFields named(image);
    named.SetNameA(name);
    named.SetCat(std::clamp(category, 0, int(ProgramFields::MaxCategory)));
    m_shown[slot] = image;
    writeBack(slot);
    setSelection(m_bank, {slot});
    return true;
}

// --- texts and the row menu ---------------------------------------------------------

QString PhantomBanks::SlotText(int slot) { return QString::number(slot + 1); }

// Slots 4 and 5 read "5  X and 6  Y", slots 4 to 7 "5  X... to 8  Y". Trimming removes the blanks
// left after the number of an unnamed slot.
QString PhantomBanks::RangeText(int first, int last) const {
    first = std::clamp(first, 0, Slots - 1);
    last = std::clamp(last, 0, Slots - 1);
    const auto text = [this](int s) {
        return QString::number(s + 1) + QStringLiteral("  ") + QString::fromLatin1(Shown(s) ? Shown(s)->TrimmedName() : QByteArray());
    };
    if (first == last) return text(first);
    return text(first).trimmed() + (last == first + 1 ? QStringLiteral(" and ") : QStringLiteral("... to ")) +
           text(last).trimmed();
}

// An inactive view offers only the copy entry, since the others would change a bank.
std::optional<Popup::MenuItem> PhantomBanks::ProgramMenu() const {
    if (!HasSelection()) return std::nullopt;
    const QList<int> rows = SelectedSlots();
    const bool one = rows.size() == 1;
    const ProgramImage* current = Shown(SelectedProgram());
    const QString name = QString::fromLatin1(current ? current->Name() : QByteArray());
    const QString range = one ? QString() : RangeText(rows.first(), rows.last());
    Popup::MenuItem menu;
    if (m_active) menu.Append(QStringLiteral("Add Current Program "), AddCurrentTag);
    menu.Append(one ? QStringLiteral("Copy ") + name : QStringLiteral("Copy: ") + range, CopyTag);
    if (m_active && m_clipboard.Count() > 0) {
        const QList<ProgramImage>& clip = m_clipboard.Programs();
        QString text = QStringLiteral("Paste ") + QString::fromLatin1(clip.first().TrimmedName());
        if (clip.size() > 1) text += QStringLiteral("...") + QString::fromLatin1(clip.last().TrimmedName());
        menu.Append(text, PasteTag);
    }
    if (m_active) {
        menu.Children.append(Popup::MenuItem{QStringLiteral("-"), 0, true, {}, true, false});
        menu.Append(one ? QStringLiteral("Initialize ") + name : QStringLiteral("Initialize: ") + range, InitializeTag);
    }
    return menu;
}

// True asks the caller to add the current program itself; false covers both finished commands and
// unknown tags, so it is no sign of failure.
bool PhantomBanks::RunMenu(qint64 tag) {
    if (!HasSelection()) return false;
    switch (tag) {
    case CopyTag: CopySelected(); return false;
    case PasteTag: PasteClipboard(); return false;
    case InitializeTag: InitializeSelected(); return false;
    case AddCurrentTag: return m_active;
    default: return false;
    }
}
