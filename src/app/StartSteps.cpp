// The steps of the editor's start, each a function of its own, and their
// table in order (StartSteps).
#include "app/Startup.h"

#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/AfterFirstFrame.h"
#include "app/AppSettings.h"
#include "app/PianoServices.h"
#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "app/StartObjects.h"
#include "app/ToolRegistry.h"
#include "app/ToolsArp.h"
#include "app/ToolsLibrary.h"
#include "app/ToolsPhantom.h"
#include "app/ToolsPiano.h"
#include "app/ToolsShell.h"
#include "app/ToolsTransfer.h"
#include "core/PreferencesFolder.h"
#include "core/KeptFiles.h"
#include "core/Preferences.h"
#include "controls/WindowSystemKeys.h"
#include "dialogs/FileUi.h"
#include "dialogs/NoticeBox.h"
#include "files/KeptDataFiles.h"
#include "midi/KeyCodes.h"
#include "midi/MidiClient.h"
#include "midi/MidiLayer.h"
#include "midi/MidiService.h"
#include "model/ModelAccess.h"
#include "model/PopupMenus.h"
#include "model/ModelState.h"
#include "model/R12Module.h"
#include "phantom/PhantomFile.h"
#include "protocol/FileServices.h"
#include "protocol/ProtocolService.h"
#include "protocol/SysexExchange.h"
#include "setupwin/MidiSetupWindow.h"
#include "transfer/BankTransfer.h"

namespace App {

namespace {
using MidiLayerHeld = std::shared_ptr<std::unique_ptr<MidiLayer>>;

// MIDI's start (nothing in the main window's making needs it; the hidden
// "MIDI Setup" window is made as it starts; the platform's layer is made on a
// thread of its own, MIDI starts once it is there), then what the settings
// files and the MIDI port file held that could not be read whole, told once
// (the steps tell their own); a part that fails is named as the start names
// its parts.
void startMidiOver(std::unique_ptr<MidiLayer> made) {
    const MidiLayerHeld layer = std::make_shared<std::unique_ptr<MidiLayer>>(std::move(made));
    RunStartSteps({{QStringLiteral("MIDI"), [layer] {
                        if (!root()) return false;
                        root()->StartMidi(std::move(*layer));
                        return true;
                    }},
                   {QStringLiteral("the kept files"), [] {
                        for (const QString& note : KeptFiles::Run().Untold()) FileServices::Tell(note);
                        return true;
                    }}});
}

void startMidiNow(const MidiLayerHeld& layer) {
    if (*layer || !root()) return startMidiOver(std::move(*layer));
    // Read now: a quit before the layer came writes back what it holds.
    MidiClient::ReadPortFile();
    root()->OpenPlatformMidiAside(startMidiOver);
}

// The bank manager made, and painted once out of sight, after the start, so
// that its first opening (Ctrl+L, the LIBRARIAN tab) finds its window, its
// pictures and its fonts ready; each a turn of the event loop of its own.
void prepareBankManager() {
    QTimer::singleShot(0, root().get(), [] {
        QWidget* bank = root() ? root()->Tools().Prepare(Tool::BankManager) : nullptr;
        if (!bank) return;
        QTimer::singleShot(0, bank, [bank] {
            if (bank->isVisible()) return;
            QImage unseen(bank->size(), QImage::Format_ARGB32_Premultiplied);
            bank->render(&unseen);
        });
    });
}

// The services first: every later step may tell the user something.
bool startServices() {
    // A new run: no kept file read yet.
    KeptFiles::Run().Forget();
    later().reset();
    root() = std::make_unique<R12Services>();
    later() = std::make_unique<AfterFirstFrame>([](const QString& text) { FileServices::Tell(text); });
    QObject::connect(root().get(), &R12Services::userMessage,
                     [](const QString& text) { FileServices::Tell(text); });
    // What is told while received MIDI is handled, and the question
    // about a received playlist dump, wait for no answer.
    auto* notices = new NoticeBox(root().get());
    notices->SetHome(MainWindowWidget);
    QObject::connect(root().get(), &R12Services::notice, notices, &NoticeBox::Post);
    QObject::connect(root().get(), &R12Services::noticeWithdrawn, notices, &NoticeBox::Withdraw);
    QObject::connect(&root()->Protocol(), &ProtocolService::playListQuestion, notices,
                     [notices](const QString& question) {
                         notices->Ask(question, [](bool yes) { SysexExchange::ReplacePlayLists(yes); });
                     });
    return true;
}

// A step whose work waits for the main window's first frame; the works run
// in the order of their steps.
bool afterFirstFrame(std::function<void()> work) {
    if (!later()) return false;
    later()->Then(std::move(work));
    return true;
}

// The application's own menu bar, made after the main window's first
// frame (it stands only when no window of the editor is in front).
bool startApplicationMenuBar() {
    return afterFirstFrame([] { ApplicationMenuBar(); });
}

// What opens the windows of the shell and "MIDI Setup"; the main
// window's views join when it is made.
bool startToolWindows() {
    if (!root()) return false;
    RegisterToolWindows(root()->Tools(), Core::Current().Prefs, root()->Midi());
    RegisterArpWindows(root()->Tools(), root()->State(), root()->ArpTemplates());
    RegisterTransferWindows(root()->Tools(), *root(),
                            [](QWidget& asker, const QString& q, std::function<void(bool)> answer, bool cancelOK) {
                                if (NoticeBox* n = Notices())
                                    return n->Ask(q, std::move(answer),
                                                  cancelOK ? NoticeBox::Buttons::CancelOK : NoticeBox::Buttons::OKNo,
                                                  &asker);
                                answer(false);
                                return NoticeBox::EndQuestion();
                            });
    RegisterPhantomWindows(root()->Tools(), *root());
    auto* piano = new PianoServices(root()->Midi(), root().get());
    RegisterPianoWindows(root()->Tools(), *root(), *piano);
    RegisterBankManager(root()->Tools(), *root());
    if (later()) later()->Then(prepareBankManager);
    RegisterModelWindows(root()->Tools(), *root());
    return true;
}

bool startParameterTable() {
    // The model's state reads the table when it is made; it is read here only
    // when that did not happen.
    if (!R12Module::IsLoaded()) R12Module::Load_R12_Parameters();
    return true;
}

bool startValues() {
    ModelAccess::LayerClip().clear();
    if (root()) root()->Midi().State().PRMC.Clear();
    Preferences::Pref_Control[Preferences::WheelStep] = 1;
    if (root()) root()->Transfer().SetType(-1);
    return true;
}

// StartMeUp: the settings files; a part that fails is named.
bool startSettings() { return StartMeUp().isEmpty(); }

bool startPreferencesFolder() { return PreferencesFolder::Create(); }

// Message boxes, file dialogs and pop-up menus for everything below.
bool startFileUi() {
    if (!fileUi()) fileUi() = std::make_unique<FileUi::Services>(MainWindowWidget);
    FileServices::SetDialogs(&fileUi()->dialogs);
    FileServices::SetMessages(&fileUi()->messages);
    Popup::Popups() = &fileUi()->popups;
    return true;
}

// The phantom banks kept between runs (a damaged file is kept aside),
// read after the main window's first frame.
bool startPhantomBanks() {
    if (!root() || !later()) return false;
    later()->ReadPhantomBanks(root()->Phantom(), PhantomFile::Path(PreferencesFolder::Path()));
    return true;
}

bool startEditBuffer() {
    if (!root()) return false;
    root()->State().Edit().Initialize();
    return true;
}

// The banks kept between runs; a missing or damaged file gives the
// factory set, a file that is there but can't be read is kept. The main
// window's first frame shows none of them: they are read right after it,
// before MIDI starts (a bank received then goes into banks already read).
void readFactoryBanks() {
    QString error;
    const QByteArray content = PreferencesFolder::ReadStateFile(ModelAccess::FactoryDataFileName(), &error);
    KeptDataFiles::LoadFactoryData(content, error);
}

void readUserBanks() {
    QString error;
    const QByteArray content = PreferencesFolder::ReadStateFile(ModelAccess::UserDataFileName(), &error);
    KeptDataFiles::LoadUserData(content, error);
}

bool startFactoryBanks() { return afterFirstFrame(readFactoryBanks); }

bool startUserBanks() { return afterFirstFrame(readUserBanks); }

// The library kept at the last quit, read after the main window's
// first frame; one that can't be read is set aside for the user and
// the library starts empty.
bool startLibrary() {
    if (!root() || !later()) return false;
    later()->ReadLibrary(root()->Library().Library(), PreferencesFolder::Path());
    return true;
}

bool startComputerKeyboard() {
    if (!root()) return false;
    // The key state asks the window system about the releases Qt does not
    // flag as repeats, where it can (an X display).
    if (!keys()) keys() = std::make_unique<KeyCodes>(WindowSystemKeys::DownQuestion());
    root()->Midi().SetKeyState(keys().get());
    return true;
}

bool startMidiSetupWindow() {
    if (!root()) return false;
    MidiSetupWindow::InstallHooks(root()->Midi(), Core::Current().LoadFlag);
    return true;
}

// MIDI starts right after the main window's first frame.
bool startMidi(const MidiLayerHeld& layer) {
    return root() && afterFirstFrame([layer] { startMidiNow(layer); });
}
}  // namespace

QList<StartStep> StartSteps(std::unique_ptr<MidiLayer> midiLayer) {
    auto layer = std::make_shared<std::unique_ptr<MidiLayer>>(std::move(midiLayer));
    return {
        {QStringLiteral("the services"), startServices},
        {QStringLiteral("the application's menu bar"), startApplicationMenuBar},
        {QStringLiteral("the tool windows"), startToolWindows},
        {QStringLiteral("the parameter table"), startParameterTable},
        {QStringLiteral("the start values"), startValues},
        {QStringLiteral("the settings"), startSettings},
        {QStringLiteral("the preferences folder"), startPreferencesFolder},
        {QStringLiteral("the message boxes and file dialogs"), startFileUi},
        {QStringLiteral("the phantom banks"), startPhantomBanks},
        {QStringLiteral("the edit buffer"), startEditBuffer},
        {QStringLiteral("the factory banks"), startFactoryBanks},
        {QStringLiteral("the user banks"), startUserBanks},
        {QStringLiteral("the library"), startLibrary},
        {QStringLiteral("the computer keyboard"), startComputerKeyboard},
        {QStringLiteral("the MIDI Setup window"), startMidiSetupWindow},
        {QStringLiteral("MIDI"), [layer] { return startMidi(layer); }},
    };
}

}  // namespace App
