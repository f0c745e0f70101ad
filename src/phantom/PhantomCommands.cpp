/*
 * Runs the window's commands: each gets what it needs through m_parts (dialogs, message box,
 * pop-up menus, instrument) and then changes or reads PhantomBanks, whose signals bring the lists
 * up to date. Cancelled dialogs and absent services end a command early through empty paths and
 * Cancel answers. Adding the current program takes two steps: AddCurrentProgram asks for the edit
 * buffer, and TakeCurrent later receives it and puts its question from the event loop. A click in
 * the list is first turned into an action by PhantomClick::Of and then carried out by Click.
 */
#include "phantom/PhantomCommands.h"

#include <QDebug>
#include <QFileInfo>
#include <QPointer>

#include "core/R12_FileTypes.h"
#include "core/Seams.h"
#include "core/WholeFiles.h"
#include "files/DataFiles.h"
#include "files/ProgramFiles.h"
#include "model/BankNames.h"
#include "model/ModelAccess.h"
#include "model/PopupMenus.h"
#include "model/ProgramStore.h"
#include "phantom/PhantomFile.h"
#include "protocol/FileServices.h"
#include "protocol/ProgramSends.h"

namespace PhantomClick {

// The order of the tests matters. A busy editor, a contextual click or a row outside the list
// passes before the name is looked at, so with 99 rows a click on row 99 passes, while a plain
// click on an empty row 5 is swallowed in whichever column.
Action Of(int row, int column, bool contextual, bool busy, int rows, bool nameEmpty) {
    if (busy || contextual || row < 0 || row >= rows) return Action::Pass;
    if (nameEmpty) return Action::Swallow;
    switch (column) {
    case NumberColumn: return Action::SelectOnly;
    case NameColumn: return Action::Program;
    case CategoryColumn: return Action::Category;
    case SendColumn: return Action::Send;
    default: return Action::Pass;
    }
}

}  // namespace PhantomClick

namespace {
constexpr QLatin1StringView NoBanksMessage{"No banks avaiable!"};
constexpr QLatin1StringView NoDestinationMessage{"Select program destination."};
constexpr QLatin1StringView SaveQuestion{"Save Current Collection?"};
constexpr QLatin1StringView FactoryMissingMessage{"The factory banks could not be read from the resources folder."};

// The message box's answers.
constexpr int Cancel = 0, Yes = 1, No = 2;
}  // namespace

PhantomCommands::PhantomCommands(PhantomBanks& banks, Parts parts, QObject* parent)
    : QObject(parent), m_banks(banks), m_parts(std::move(parts)) {}

PhantomCommands::~PhantomCommands() = default;

void PhantomCommands::tell(const QString& text) const { FileServices::Tell(m_parts.box, text); }

// Without a box the answer is Cancel, so a command that depends on a question changes nothing.
int PhantomCommands::ask(const QString& question) const {
    return m_parts.box ? m_parts.box->ask(question, true, true, true) : Cancel;
}

QString PhantomCommands::openPath(const QString& title, const QList<FileType>& types) const {
    return m_parts.dialogs ? m_parts.dialogs->openPath(title, types, QString()) : QString();
}

QString PhantomCommands::savePath(const QString& title, const QList<FileType>& types) const {
    return m_parts.dialogs ? m_parts.dialogs->savePath(title, types, QString()) : QString();
}

// The failure is told here, so callers need the result only to decide whether to go on.
bool PhantomCommands::write(const QString& path, const QByteArray& data) const {
    QString error;
    if (WholeFiles::Write(path, data, &error)) return true;
    tell(ProgramFiles::NotSavedText(path, error));
    return false;
}

// False means the program was not taken, either because no sendToEdit is wired or because it
// refused.
bool PhantomCommands::send(const ProgramImage& program, std::function<void(bool left)> then) const {
    return m_parts.sendToEdit && m_parts.sendToEdit(program, std::move(then));
}

void PhantomCommands::sendTold(const ProgramImage& program, const QString& name) {
    // The dump may leave after this object is gone; the guarded pointer then turns the report into
    // nothing.
    const QPointer<PhantomCommands> self(this);
    const auto told = [self, name](bool left) {
        if (self) emit self->status(ProgramSends::SentWord(left) + name);
    };
    // A refused send is reported at once. This counts on sendToEdit not running its function when
    // it returns false, or the status would come twice.
    if (!send(program, told)) emit status(ProgramSends::SentWord(false) + name);
}

// Shared by the commands that load banks. A full store is told to the user, a wrong size is not,
// and both give false so that a loop of adds can stop.
bool PhantomCommands::add(QByteArrayView image, const QByteArray& name) {
    switch (m_banks.AddBank(image, name)) {
    case PhantomBanks::Added::Yes: return true;
    case PhantomBanks::Added::Full: tell(PhantomFile::StoreFullMessage); return false;
    case PhantomBanks::Added::WrongSize: return false;
    }
    return false;
}

// --- File menu ----------------------------------------------------------------------

void PhantomCommands::NewCollection() {
    // No goes straight on to the removal, Cancel leaves everything, and Yes goes on only after a
    // successful save.
    const int answer = ask(SaveQuestion);
    if (answer == Cancel) return;
    if (answer == Yes) {
        const QString path = savePath(QStringLiteral("Save Program Banks Collection"), {FileTypes::BanksCollection});
        // Nothing is given up unless it was written.
        if (path.isEmpty() || !write(path, PhantomFile::Format(m_banks))) return;
    }
    m_banks.RemoveAll();
    // Added after the removal, so the new collection starts with exactly this one bank.
    m_banks.AddInitializedBank();
}

void PhantomCommands::LoadCollection() {
    if (!m_banks.Active()) return;
    const QString path = openPath(QStringLiteral("Load Program Banks Collection"), {FileTypes::BanksCollection});
    if (path.isEmpty()) return;
    QString error;
    // The read error is not tested by itself: Parse decides whether the data is a collection, and
    // the error text is added to the message if there is one.
    const QByteArray data = PhantomFile::Read(path, &error);
    bool cut = false;
    const std::optional<PhantomCollection> c = PhantomFile::Parse(data, &cut);
    if (!c) {
        // Read into its own place first: the banks held now stay.
        tell(error.isEmpty() ? PhantomFile::NotCollectionMessage
                             : PhantomFile::NotCollectionMessage + QLatin1Char(' ') + WholeFiles::Sentence(error));
        return;
    }
    m_banks.Replace(*c);
    // The banks that fit are already in place when this message comes; cut does not refuse the
    // collection.
    if (cut) tell(PhantomFile::TooManyBanksMessage);
}

void PhantomCommands::SaveCollection() {
    if (!m_banks.Active()) return;
    const QString path = savePath(QStringLiteral("Save Program Banks Collection"), {FileTypes::BanksCollection});
    if (path.isEmpty()) return;
    write(path, PhantomFile::Format(m_banks));
}

void PhantomCommands::LoadBankFromFile() {
    if (!m_banks.Active()) return;
    const QString path = openPath(QStringLiteral("Load ") + BankNames::SYNTH_NAME + QStringLiteral(" Program Banks"),
                                  {FileTypes::Rodazed12Banks});
    if (path.isEmpty()) return;
    QString error;
    const QByteArray data = WholeFiles::Read(path, &error);
    const std::optional<QByteArray> image = PhantomFile::ImportBank(data);
    if (!image) {
        tell(error.isEmpty() ? ProgramFiles::NotBankFileMessage : WholeFiles::Sentence(error));
        return;
    }
    // The bank is named after the file, extension included, as in "Leads.syx". Characters outside
    // Latin-1 are lost.
    add(*image, QFileInfo(path).fileName().toLatin1());
}

void PhantomCommands::LoadFromProgramBank(int bank) {
    // A program bank that is not complete is passed over without a message.
    if (!m_banks.Active() || bank < 0 || bank > 7 || !m_parts.store.BankComplete(bank)) return;
    add(m_parts.store.BankImage(bank),
        (BankNames::SYNTH_NAME + QStringLiteral(" Bank ") + ModelAccess::FormatBank(bank)).toLatin1());
}

void PhantomCommands::LoadTopOffspring() {
    if (!m_banks.Active()) return;
    const std::optional<ProgramImage> init = PhantomBanks::InitialProgram();
    if (!init) return;
    // Every kept program, in order, in banks of 99; the last filled up with
    // the initial program. None kept: one bank of initial programs.
    const std::vector<ProgramImage> kept = m_parts.topKids ? m_parts.topKids() : std::vector<ProgramImage>();
    // With 150 kept programs, bank 1 takes 0 to 98, and bank 2 takes 99 to 149 and 48 initial
    // programs. next is then 198, past the end, and the loop stops. With exactly 99 kept, no
    // second bank is made.
    int n = 1;
    size_t next = 0;
    do {
        QByteArray image;
        // AddBank wants exactly 101,376 bytes, which is 99 programs of 1,024 bytes, so each slot
        // must be filled.
        image.reserve(PhantomBanks::BankBytes);
        for (int s = 0; s < PhantomBanks::Slots; ++s, ++next)
            image.append(next < kept.size() ? kept[next].Bytes() : init->Bytes());
        // When the store is full the loop ends, and the banks added so far stay.
        if (!add(image, "Top Offspring " + QByteArray::number(n++))) return;
    } while (next < kept.size());
}

// A selected phantom bank gives its own name with the target bank in brackets, so "Leads" becomes
// "Leads (...)". A factory row gives the bank it stands for, row 0 as bank index 4 and row 3 as
// index 7, without the target. Otherwise the name is built from the target bank alone.
QString PhantomCommands::ExportName(int bank, int factoryRow) const {
    const QString shortName = BankNames::Bank_Name_Short(bank);
    if (m_banks.Active() && m_banks.Count() > 0 && m_banks.SelectedBank() >= 0)
        return QString::fromLatin1(m_banks.Name(m_banks.SelectedBank())) + QStringLiteral(" (") + shortName +
               QLatin1Char(')');
    if (!m_banks.Active() && factoryRow >= 0) return ModelAccess::FormatBank(4 + factoryRow);
    return BankNames::SYNTH_NAME + QStringLiteral(" Bank ") + shortName;
}

void PhantomCommands::ExportBank(int bank) {
    const QByteArray data = PhantomFile::ExportBank(m_banks, bank);
    if (data.isEmpty()) {
        tell(ProgramFiles::BankNotCompleteMessage);
        return;
    }
    QString suggested = ExportName(bank, m_factoryRow);
    // A slash in a bank name would read as a folder in the suggested path. Each of these
    // characters becomes one space, so "Bass/Lead" is offered as "Bass Lead".
    for (QChar& c : suggested)
        if (QStringLiteral("/\\|.,:;").contains(c)) c = QLatin1Char(' ');
    if (m_parts.saveAs)
        m_parts.saveAs(data, QStringLiteral("Save ") + BankNames::SYNTH_NAME + QStringLiteral(" Program Bank"),
                       {FileTypes::Vx_ProgramBank, FileTypes::RawSysex}, suggested);
}

// --- Edit menu ------------------------------------------------------------------------

void PhantomCommands::RemoveBank() {
    if (!m_banks.Active() || m_banks.SelectedBank() < 0) return;
    m_banks.RemoveBank(m_banks.SelectedBank());
}

void PhantomCommands::AddInitializedBank() {
    if (!m_banks.Active()) return;
    // Tested here because the result of AddInitializedBank below is not looked at.
    if (m_banks.Count() >= PhantomBanks::MaxBanks) {
        tell(PhantomFile::StoreFullMessage);
        return;
    }
    m_banks.AddInitializedBank();
}

// Only the request is made here. The destination is judged when the program arrives, since the
// selection can change in between.
void PhantomCommands::AddCurrentProgram() {
    if (!m_banks.Active() || !m_parts.askEditBufferForBank) return;
    m_parts.askEditBufferForBank();
}

void PhantomCommands::WriteProgram() {
    if (m_parts.askEditBufferForWrite) m_parts.askEditBufferForWrite();
}

void PhantomCommands::TakeCurrent(const ProgramImage& program) {
    // The reception that brought it must end before anyone is asked.
    const ProgramImage copy = program;
    QMetaObject::invokeMethod(
        this,
        [this, copy] {
            // Looked up when the queued call runs, so it reflects the list and selection of that
            // moment. If the factory banks are listed by then, the program is dropped silently.
            switch (m_banks.CurrentDestination()) {
            case PhantomBanks::Destination::Inactive: return;
            case PhantomBanks::Destination::NoBanks: tell(NoBanksMessage); return;
            case PhantomBanks::Destination::NoSlot: tell(NoDestinationMessage); return;
            case PhantomBanks::Destination::Ready: break;
            }
            const QString question = m_banks.ReplaceQuestion();
            // An empty question means the slot holds the initial program, so nothing is asked.
            // Both No and Cancel keep the slot.
            if (!question.isEmpty() && ask(question) != Yes) return;
            m_banks.PutProgram(copy, copy.TrimmedName(), copy.Cat());
        },
        Qt::QueuedConnection);
}

// --- MIDI menu --------------------------------------------------------------------------

bool PhantomCommands::DumpBank(int bank) {
    // The bank on show is what goes out, so a factory bank can be dumped as well as a phantom one.
    if (bank < 0 || bank > 7 || m_banks.ShownCount() != PhantomBanks::Slots) return false;
    std::vector<std::optional<ProgramImage>> programs;
    programs.reserve(PhantomBanks::Slots);
    for (int s = 0; s < PhantomBanks::Slots; ++s) {
        const ProgramImage* p = m_banks.Shown(s);
        // An empty row keeps its place as an empty entry, so the programs after it stay in their
        // slots.
        programs.push_back(p ? std::optional(*p) : std::nullopt);
    }
    // writeBank sees this local vector through a span, so it must copy what it wants to keep
    // before it returns.
    return m_parts.writeBank && m_parts.writeBank(programs, bank);
}

// --- the panel and its program list ---------------------------------------------------------

void PhantomCommands::ShowFactory(int factoryBank) {
    if (factoryBank < 0 || factoryBank > 3) return;
    // Remembered even when the data turns out to be missing; ExportBank uses it for the suggested
    // name.
    m_factoryRow = factoryBank;
    const QByteArray data = m_parts.factory ? m_parts.factory() : QByteArray();
    // The view below points into section, which therefore has to live until ShowFactoryBank has
    // returned.
    const QByteArray section = DataFiles::Between(DataFiles::DataOpen, DataFiles::DataClose, data);
    // Bank 2 starts at 2 x 101,376 = 202,752 and needs a section of at least 304,128 bytes. A
    // shorter one gives an empty view, which ShowFactoryBank answers with no rows and false.
    const qsizetype at = qsizetype(factoryBank) * PhantomBanks::BankBytes;
    const QByteArrayView bank = section.size() >= at + PhantomBanks::BankBytes
                                    ? QByteArrayView(section).sliced(at, PhantomBanks::BankBytes)
                                    : QByteArrayView();
    if (!m_banks.ShowFactoryBank(bank) && !m_factoryTold) {
        m_factoryTold = true;
        tell(FactoryMissingMessage);
    }
}

void PhantomCommands::SendAndEdit() {
    if (!m_banks.HasSelection()) return;
    const ProgramImage* p = m_banks.Shown(m_banks.SelectedProgram());
    if (!p) return;
    if (m_parts.showEditor) m_parts.showEditor();
    // Sent without a function to run afterwards, so unlike SendRow this puts no line in the
    // status.
    send(*p);
}

void PhantomCommands::SendRow(int slot) {
    const ProgramImage* p = m_banks.Shown(slot);
    if (!p) return;
    sendTold(*p, QString::fromLatin1(p->TrimmedName()));
    // Runs after the program was handed over, and also when it was refused.
    if (m_parts.silence) m_parts.silence();
}

void PhantomCommands::ChangeCategory() {
    if (!m_banks.Active() || !m_banks.HasSelection()) return;
    Popup::PopupMenu* popups = Seams::Use(m_parts.popups, "pop-up menus");
    const qint64 category = popups ? Popup::ChooseCategory(*popups) : -1;
    // Category 0 is a valid choice, so only negative answers, such as the -1 used without pop-up
    // menus, change nothing.
    if (category >= 0) m_banks.SetCategory(int(category));
}

void PhantomCommands::ProgramMenu(std::optional<QPoint> screen) {
    const std::optional<Popup::MenuItem> menu = m_banks.ProgramMenu();
    if (!menu) return;
    Popup::PopupMenu* popups = m_parts.popups;
    if (!popups) return;
    Popup::PopupPlace where;
    where.Screen = screen;
    const std::optional<qint64> tag = popups->PopUp(*menu, where);
    // RunMenu does the copy, paste and initialize items itself; true means the edit buffer is
    // wanted, which is asked for here.
    if (tag && *tag != 0 && m_banks.RunMenu(*tag)) AddCurrentProgram();
}

void PhantomCommands::Click(int row, int column, bool contextual, bool busy) {
    // Shown also gives null for a row outside the list, but Of tests the row first, so such a
    // click passes and is not swallowed.
    const bool nameEmpty = !m_banks.Shown(row);
    switch (PhantomClick::Of(row, column, contextual, busy, m_banks.ShownCount(), nameEmpty)) {
    case PhantomClick::Action::Pass:
    case PhantomClick::Action::Swallow:
    case PhantomClick::Action::SelectOnly:
    // The list has selected as the modifiers say, and the banks follow its
    // selection: narrowing it here would undo a Ctrl or Shift click.
    case PhantomClick::Action::Program: return;
    case PhantomClick::Action::Category:
        // SetCategory works on the selected program, so the selection is narrowed to the clicked
        // row before the menu opens.
        m_banks.SelectSlots({row});
        ChangeCategory();
        return;
    case PhantomClick::Action::Send:
        // A click inside a selection of several rows keeps that selection, though only the clicked
        // row is sent.
        if (!m_banks.SelectedSlots().contains(row)) m_banks.SelectSlots({row});
        SendRow(row);
        return;
    }
}
