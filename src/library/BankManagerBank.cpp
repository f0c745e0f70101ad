// The bank manager's bank: the bank shown, its programs and the top
// offspring into the library, a new bank, the edit buttons and the factory
// presets.
#include "library/BankManagerWindow.h"

#include <QCloseEvent>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QStringEncoder>

#include "controls/ArrowButton.h"
#include "controls/CategoryBox.h"
#include "controls/LedToggle.h"
#include "controls/CommandButton.h"
#include "core/Declarations.h"
#include "files/Files_Module.h"
#include "files/VOD_FileL_Module.h"
#include "library/BankGrid.h"
#include "library/LibraryCommands.h"
#include "library/LibraryGrid.h"
#include "menus/QtMenuBar.h"
#include "model/InitProgram.h"
#include "model/BankNames.h"
#include "model/CategoryNames.h"
#include "model/Declaration_Module.h"
#include "library/DragBroker.h"
#include "library/ProgramLibrary.h"
#include "model/ModelEvents.h"
#include "controls/ProgramRows.h"
#include "model/ProgramStore.h"
#include "model/EditBuffer.h"
#include "model/Selection.h"
#include "protocol/BankSelection.h"
#include "protocol/FileServices.h"
#include "toolwin/ToolWindows.h"

namespace {
constexpr QLatin1StringView SortProgramsQuestion{"Sort programs into corresponding library categories?"};
constexpr QLatin1StringView NothingToPaste{"Nothing to paste!"};
}  // namespace

// --- the bank ------------------------------------------------------------------

void BankManagerWindow::DISPLAY_BANK() {
    const qint64 bank = m_parts.current.Bank;
    const QString n = NewLibrary_Module::Bank_Name_Long(bank);
    m_prg->Populate_Bank(bank);
    m_shownBank = bank;
    const Declarations::GonotHold quiet(m_parts.loading);
    m_prg->setListindex(int(m_parts.current.Program));
    m_bar->ShowBank(int(bank));
    Button("but_Bank_LOAD")->setToolTip(QStringLiteral("Load Bank"));
    Button("but_Bank_SAVE")->setToolTip(QStringLiteral("Save ") + n + QStringLiteral(" Bank"));
    Button("but_Bank_REC")->setToolTip(QStringLiteral("Receive ") + n + QStringLiteral(" Bank"));
    Button("but_Bank_TRAN")->setToolTip(QStringLiteral("Send ") + n + QStringLiteral(" Bank to ") +
                                        NewLibrary_Module::SYNTH_NAME);
}

void BankManagerWindow::ChooseBank(qint64 bank) {
    if (bank < 0 || bank > 7) return;
    m_parts.current.Bank = bank;
    DISPLAY_BANK();
}

void BankManagerWindow::bankRowChosen(qint64 bank, qint64 program) {
    if (m_parts.loading.On) return;
    if (m_autoB->Value) {
        // "Use Loaded Data": the stored program to the edit buffer, nothing selected.
        if (const ProgramImage* p = m_parts.store.Image(bank, program)) {
            m_parts.edit.Load(*p);
            m_parts.edit.Send();
        }
        return;
    }
    if (m_links.selectProgram) m_links.selectProgram(bank, program);
}

int BankManagerWindow::ask(const QString& question) const {
    MessageBoxService* boxes = m_parts.messages;
    return boxes ? boxes->ask(question, true, true, true) : 0;
}

void BankManagerWindow::tell(const QString& text) const { FileServices::Tell(m_parts.messages, text); }

void BankManagerWindow::Add_FromBankToLib() {
    const QList<qint64> rows = m_prg->get_Selected();
    const qint64 bank = m_parts.current.Bank;
    if (rows.isEmpty() || bank < 0 || bank > 7) return;
    ProgramStore& store = m_parts.store;
    if (rows.size() == 1) {
        std::optional<ProgramImage> p = store.Copy(bank, rows.front());
        if (!p) return;
        const int cat = p->Cat();
        // A category byte above 25 (read as 0) is repaired in the bank as well.
        if (p->Byte(ProgramLibrary::CategoryAt) != cat) {
            p->SetByte(ProgramLibrary::CategoryAt, cat);
            store.Put(bank, rows.front(), *p);
        }
        if (m_library.AddItem(p->Bytes(), cat) != ProgramLibrary::Added::Added) return;
        m_library.SetCurrentCat(cat);
        return;
    }
    addBankPrograms(rows, SortProgramsQuestion);
}

bool BankManagerWindow::fun_Add_BankToLib() {
    QList<qint64> rows;
    for (qint64 p = 0; p <= 98; ++p) rows << p;
    return addBankPrograms(rows, QStringLiteral("Sort bank programs into corresponding library categories?"));
}

bool BankManagerWindow::addBankPrograms(const QList<qint64>& rows, const QString& question) {
    const qint64 bank = m_parts.current.Bank;
    if (bank < 0 || bank > 7) return false;
    const int answer = ask(question);
    if (answer != 1 && answer != 2) return false;
    const ProgramStore& store = m_parts.store;
    QList<QByteArray> byCat[ProgramLibrary::ListedCategories];
    for (qint64 row : rows) {
        const ProgramImage* p = store.Image(bank, row);
        if (!p) continue;
        byCat[answer == 1 ? p->Cat() : 0].append(p->ToByteArray());
    }
    qint64 total = 0;
    for (const QList<QByteArray>& l : byCat) total += l.size();
    if (total == 0) return false;
    if (!m_library.HasRoomFor(total)) {
        tell(QStringLiteral("The library is full."));
        return false;
    }
    for (int c = 0; c < ProgramLibrary::ListedCategories; ++c)
        if (!byCat[c].isEmpty()) m_library.AddItems(byCat[c], c);
    DISPLAY_CATS();
    return true;
}

bool BankManagerWindow::ProgLib_Save_Bank(qint64 bank) {
    if (bank < 0 || bank > 7) return false;
    return m_links.saveBank &&
           m_links.saveBank(bank, QStringLiteral("Cindral Bank ") + NewLibrary_Module::Bank_Name_Short(bank));
}

void BankManagerWindow::CopyFromTopToLib() {
    const std::vector<ProgramImage> top = m_links.topKids ? m_links.topKids() : std::vector<ProgramImage>{};
    if (top.empty()) {
        tell(NothingToPaste);
        return;
    }
    if (m_library.AddItems(top, m_library.CurrentCat()) == 0) {
        tell(QStringLiteral("The library is full."));
        return;
    }
    DISPLAY_CATS();
    m_tools.Open(Tool::BankManager);
}

bool BankManagerWindow::Bank_Warning(int answer) {
    switch (answer) {
    case 1: {
        const qint64 bank = m_parts.current.Bank;
        // Going on only once the bank is in its file: a cancelled or failed
        // save keeps the bank.
        return m_links.saveBank && m_links.saveBank(bank, NewLibrary_Module::Bank_Name_Long(bank));
    }
    case 2: return true;
    default: return false;
    }
}

void BankManagerWindow::NewBank() {
    const qint64 bank = m_parts.current.Bank;
    if (bank < 0 || bank > 7) return;
    const int answer = ask(QStringLiteral("Would you like to save changes to the  ") + NewLibrary_Module::SYNTH_NAME +
                           QStringLiteral("  Bank?"));
    if (!Bank_Warning(answer)) return;
    const ProgramImage initial = InitProgram::Initial();
    QByteArray image;
    image.reserve(99 * ProgramImage::Size);
    for (int i = 0; i < 99; ++i) image.append(initial.Bytes());
    m_parts.store.FillBank(bank, image);
    DISPLAY_BANK();
}

void BankManagerWindow::PushEdB() {
    const qint64 bank = m_parts.current.Bank, program = m_parts.current.Program;
    const ProgramImage* p = m_parts.store.Image(bank, program);
    if (!p) return;
    m_parts.edit.Load(*p);
    m_parts.edit.Send();
    hide();
    m_tools.Open(Tool::VoiceEditor);
}

bool BankManagerWindow::editLibraryRow() {
    const int row = m_lib->currentIndex().row();
    if (row < 0 || row >= m_library.getCatSize(m_library.CurrentCat())) return false;
    m_lib->SEND(row);
    hide();
    return true;
}

void BankManagerWindow::PushEdL() {
    if (editLibraryRow()) m_tools.Open(Tool::VoiceEditor);
}

void BankManagerWindow::EditProgramFromLib() {
    if (editLibraryRow()) m_tools.Open(Tool::MainWindow);
}

bool BankManagerWindow::ProgLib_Load_Factory_Presets(int set) {
    const QString name = set == 0 ? QStringLiteral("R12banksCat") : QStringLiteral("R12 All Banks Data.p_12");
    const QByteArray data = set == 0 ? VOD_FileL_Module::R12_Factory_All_1C() : VOD_FileL_Module::R12_Factory_AllBanks();
    const QByteArray section =
        VOD_FileL_Module::GET_DATA_FROM_FILE(QByteArrayLiteral("Vedav12 Data>"), QByteArrayLiteral("<Vedav12 Data"), data);
    constexpr qsizetype BankBytes = 99 * ProgramImage::Size;
    if (section.size() < 4 * BankBytes) {
        tell(QStringLiteral("The factory set \"%1\" is missing or incomplete; the factory banks were "
                                          "kept.")
                               .arg(name));
        return false;
    }
    for (int i = 0; i < 4; ++i)
        m_parts.store.FillBank(4 + i, QByteArrayView(section).sliced(i * BankBytes, BankBytes));
    if (m_parts.current.Bank >= 4) m_prg->RefreshMe();
    return true;
}
