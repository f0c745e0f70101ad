// Every folder's old names (its OldNames.h) compiled in one place, and what
// each class alias names asserted complete (a forward declaration would let
// an alias compile), so that a later rename of what an alias names breaks the
// build rather than the map. Nothing here is code of the editor's; no source
// includes an OldNames.h. A folder's new OldNames.h is added here.
#include "app/OldNames.h"
#include "arp/OldNames.h"
#include "browser/OldNames.h"
#include "controls/OldNames.h"
#include "core/OldNames.h"
#include "dialogs/OldNames.h"
#include "files/OldNames.h"
#include "generator/OldNames.h"
#include "library/OldNames.h"
#include "mainwin/OldNames.h"
#include "menus/OldNames.h"
#include "midi/OldNames.h"
#include "model/OldNames.h"
#include "panels/OldNames.h"
#include "patchmaker/OldNames.h"
#include "phantom/OldNames.h"
#include "piano/OldNames.h"
#include "protocol/OldNames.h"
#include "setupwin/OldNames.h"
#include "shellwin/OldNames.h"
#include "transfer/OldNames.h"

static_assert(sizeof(ArpEditorWindow) > 0, "arp/OldNames.h aliases a class that is not defined");
static_assert(sizeof(ArpNoteGrid) > 0, "arp/OldNames.h aliases a class that is not defined");
static_assert(sizeof(ArpVelocityBars) > 0, "arp/OldNames.h aliases a class that is not defined");
static_assert(sizeof(StepCaptionRow) > 0, "arp/OldNames.h aliases a class that is not defined");
static_assert(sizeof(NoteKeyColumn) > 0, "arp/OldNames.h aliases a class that is not defined");
static_assert(sizeof(TemplateGridView) > 0, "arp/OldNames.h aliases a class that is not defined");
static_assert(sizeof(ArpTemplatesWindow) > 0, "arp/OldNames.h aliases a class that is not defined");
static_assert(sizeof(ArpTemplateLibrary) > 0, "arp/OldNames.h aliases a class that is not defined");
static_assert(sizeof(BankColumns) > 0, "browser/OldNames.h aliases a class that is not defined");
static_assert(sizeof(CategoryBankView) > 0, "browser/OldNames.h aliases a class that is not defined");
static_assert(sizeof(BrowserPane) > 0, "browser/OldNames.h aliases a class that is not defined");
static_assert(sizeof(PlaylistPanel) > 0, "browser/OldNames.h aliases a class that is not defined");
static_assert(sizeof(WoodPanel) > 0, "controls/OldNames.h aliases a class that is not defined");
static_assert(sizeof(MorphScreen) > 0, "controls/OldNames.h aliases a class that is not defined");
static_assert(sizeof(LedToggle) > 0, "controls/OldNames.h aliases a class that is not defined");
static_assert(sizeof(CaptionedLedToggle) > 0, "controls/OldNames.h aliases a class that is not defined");
static_assert(sizeof(ScrollBar) > 0, "controls/OldNames.h aliases a class that is not defined");
static_assert(sizeof(WideScrollBar) > 0, "controls/OldNames.h aliases a class that is not defined");
static_assert(sizeof(SingleControlCanvas) > 0, "controls/OldNames.h aliases a class that is not defined");
static_assert(sizeof(CategoryBox) > 0, "controls/OldNames.h aliases a class that is not defined");
static_assert(sizeof(PianoKeyboard) > 0, "controls/OldNames.h aliases a class that is not defined");
static_assert(sizeof(InstrumentDisplay) > 0, "controls/OldNames.h aliases a class that is not defined");
static_assert(sizeof(PianoWheel) > 0, "controls/OldNames.h aliases a class that is not defined");
static_assert(sizeof(CommandButton) > 0, "controls/OldNames.h aliases a class that is not defined");
static_assert(sizeof(Declarations::LoadingHold) > 0, "core/OldNames.h aliases a class that is not defined");
static_assert(sizeof(MessageDialog) > 0, "dialogs/OldNames.h aliases a class that is not defined");
static_assert(sizeof(ProgramGenerator) > 0, "generator/OldNames.h aliases a class that is not defined");
static_assert(sizeof(GeneratorFilterPanel) > 0, "generator/OldNames.h aliases a class that is not defined");
static_assert(sizeof(GeneticsView) > 0, "generator/OldNames.h aliases a class that is not defined");
static_assert(sizeof(MorpherView) > 0, "generator/OldNames.h aliases a class that is not defined");
static_assert(sizeof(PadPresets) > 0, "generator/OldNames.h aliases a class that is not defined");
static_assert(sizeof(XYPadWindow) > 0, "generator/OldNames.h aliases a class that is not defined");
static_assert(sizeof(BankGrid) > 0, "library/OldNames.h aliases a class that is not defined");
static_assert(sizeof(LibraryGrid) > 0, "library/OldNames.h aliases a class that is not defined");
static_assert(sizeof(BankManagerWindow) > 0, "library/OldNames.h aliases a class that is not defined");
static_assert(sizeof(AddToLibrarianWindow) > 0, "library/OldNames.h aliases a class that is not defined");
static_assert(sizeof(SearchWindow) > 0, "library/OldNames.h aliases a class that is not defined");
static_assert(sizeof(SearchCombo) > 0, "library/OldNames.h aliases a class that is not defined");
static_assert(sizeof(ProgramLibrary) > 0, "library/OldNames.h aliases a class that is not defined");
static_assert(sizeof(DragBroker) > 0, "library/OldNames.h aliases a class that is not defined");
static_assert(sizeof(EditorWindow) > 0, "mainwin/OldNames.h aliases a class that is not defined");
static_assert(sizeof(VoiceEditSurface) > 0, "mainwin/OldNames.h aliases a class that is not defined");
static_assert(sizeof(TopPanel) > 0, "mainwin/OldNames.h aliases a class that is not defined");
static_assert(sizeof(PageBar) > 0, "mainwin/OldNames.h aliases a class that is not defined");
static_assert(sizeof(OnLineLamp) > 0, "mainwin/OldNames.h aliases a class that is not defined");
static_assert(sizeof(Menus::EditorMenuBar) > 0, "menus/OldNames.h aliases a class that is not defined");
static_assert(sizeof(Menus::BankManagerMenuBar) > 0, "menus/OldNames.h aliases a class that is not defined");
static_assert(sizeof(Menus::AppMenuBar) > 0, "menus/OldNames.h aliases a class that is not defined");
static_assert(sizeof(Menus::BankLoaderMenuBar) > 0, "menus/OldNames.h aliases a class that is not defined");
static_assert(sizeof(Menus::SysexSaverMenuBar) > 0, "menus/OldNames.h aliases a class that is not defined");
static_assert(sizeof(Menus::PhantomBanksMenuBar) > 0, "menus/OldNames.h aliases a class that is not defined");
static_assert(sizeof(NrpnQueue) > 0, "midi/OldNames.h aliases a class that is not defined");
static_assert(sizeof(ParameterControl) > 0, "model/OldNames.h aliases a class that is not defined");
static_assert(sizeof(Playlist) > 0, "model/OldNames.h aliases a class that is not defined");
static_assert(sizeof(ProgramFields) > 0, "model/OldNames.h aliases a class that is not defined");
static_assert(sizeof(ParameterGroupPanel) > 0, "panels/OldNames.h aliases a class that is not defined");
static_assert(sizeof(EnvelopeView) > 0, "panels/OldNames.h aliases a class that is not defined");
static_assert(sizeof(GlobalSettingsPanel) > 0, "panels/OldNames.h aliases a class that is not defined");
static_assert(sizeof(GlobalParameterControl) > 0, "panels/OldNames.h aliases a class that is not defined");
static_assert(sizeof(KeyZoneStrip) > 0, "panels/OldNames.h aliases a class that is not defined");
static_assert(sizeof(PatchRowChooser) > 0, "patchmaker/OldNames.h aliases a class that is not defined");
static_assert(sizeof(PhantomBanksWindow) > 0, "phantom/OldNames.h aliases a class that is not defined");
static_assert(sizeof(PianoWindow) > 0, "piano/OldNames.h aliases a class that is not defined");
static_assert(sizeof(KeyStatusWindow) > 0, "piano/OldNames.h aliases a class that is not defined");
static_assert(sizeof(SplitPointWindow) > 0, "piano/OldNames.h aliases a class that is not defined");
static_assert(sizeof(SplitKeyboard) > 0, "piano/OldNames.h aliases a class that is not defined");
static_assert(sizeof(MidiSetupWindow) > 0, "setupwin/OldNames.h aliases a class that is not defined");
static_assert(sizeof(PortListView) > 0, "setupwin/OldNames.h aliases a class that is not defined");
static_assert(sizeof(TabButton) > 0, "setupwin/OldNames.h aliases a class that is not defined");
static_assert(sizeof(ChannelChooser) > 0, "setupwin/OldNames.h aliases a class that is not defined");
static_assert(sizeof(LampCheckBox) > 0, "setupwin/OldNames.h aliases a class that is not defined");
static_assert(sizeof(SplashOverlay) > 0, "shellwin/OldNames.h aliases a class that is not defined");
static_assert(sizeof(PreferencesWindow) > 0, "shellwin/OldNames.h aliases a class that is not defined");
static_assert(sizeof(BankLoaderWindow) > 0, "transfer/OldNames.h aliases a class that is not defined");
static_assert(sizeof(SysexSaverWindow) > 0, "transfer/OldNames.h aliases a class that is not defined");
static_assert(sizeof(RenameWindow) > 0, "transfer/OldNames.h aliases a class that is not defined");
static_assert(sizeof(WriteProgramWindow) > 0, "transfer/OldNames.h aliases a class that is not defined");
static_assert(sizeof(Transfer::StagedBank) > 0, "transfer/OldNames.h aliases a class that is not defined");
