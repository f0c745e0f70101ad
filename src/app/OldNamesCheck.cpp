// Every folder's old names (its OldNames.h) compiled in one place, and what
// each class alias names asserted complete (a forward declaration would let
// an alias compile), so that a later rename of what an alias names breaks the
// build rather than the map. Nothing here is code of the editor's; no source
// includes an OldNames.h. A folder's new OldNames.h is added here. (sizeof of
// a class only declared stops the build naming the class.)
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

// The size of a complete class is at least 1, even for an empty one, so the comparison itself
// cannot fail. What can fail is sizeof, which needs the full definition. For example, "class Foo;"
// followed by "using Bar = Foo;" compiles, but sizeof(Foo) does not.
static_assert(sizeof(ArpEditorWindow) > 0);
static_assert(sizeof(ArpNoteGrid) > 0);
static_assert(sizeof(ArpVelocityBars) > 0);
static_assert(sizeof(StepCaptionRow) > 0);
static_assert(sizeof(NoteKeyColumn) > 0);
static_assert(sizeof(TemplateGridView) > 0);
static_assert(sizeof(ArpTemplatesWindow) > 0);
static_assert(sizeof(ArpTemplateLibrary) > 0);
// The lines name the classes by their present names, not by the old aliases. A renamed class
// therefore has to be changed here as well as in its folder's map.
static_assert(sizeof(BankColumns) > 0);
static_assert(sizeof(CategoryBankView) > 0);
static_assert(sizeof(BrowserPane) > 0);
static_assert(sizeof(PlaylistPanel) > 0);
static_assert(sizeof(WoodPanel) > 0);
static_assert(sizeof(MorphScreen) > 0);
static_assert(sizeof(LedToggle) > 0);
static_assert(sizeof(CaptionedLedToggle) > 0);
static_assert(sizeof(ScrollBar) > 0);
static_assert(sizeof(WideScrollBar) > 0);
static_assert(sizeof(SingleControlCanvas) > 0);
static_assert(sizeof(CategoryBox) > 0);
static_assert(sizeof(PianoKeyboard) > 0);
static_assert(sizeof(InstrumentDisplay) > 0);
static_assert(sizeof(PianoWheel) > 0);
static_assert(sizeof(CommandButton) > 0);
// A class inside a namespace is written with its qualifier, since this source has no using
// directive to find it otherwise.
static_assert(sizeof(Declarations::LoadingHold) > 0);
static_assert(sizeof(MessageDialog) > 0);
static_assert(sizeof(ProgramGenerator) > 0);
static_assert(sizeof(GeneratorFilterPanel) > 0);
static_assert(sizeof(GeneticsView) > 0);
static_assert(sizeof(MorpherView) > 0);
static_assert(sizeof(PadPresets) > 0);
static_assert(sizeof(XYPadWindow) > 0);
static_assert(sizeof(BankGrid) > 0);
// sizeof does not evaluate anything: no window is constructed, so the checks need no application
// object and add no work at run time.
static_assert(sizeof(LibraryGrid) > 0);
static_assert(sizeof(BankManagerWindow) > 0);
static_assert(sizeof(AddToLibrarianWindow) > 0);
static_assert(sizeof(SearchWindow) > 0);
static_assert(sizeof(SearchCombo) > 0);
static_assert(sizeof(ProgramLibrary) > 0);
static_assert(sizeof(DragBroker) > 0);
static_assert(sizeof(EditorWindow) > 0);
static_assert(sizeof(VoiceEditSurface) > 0);
static_assert(sizeof(TopPanel) > 0);
static_assert(sizeof(PageBar) > 0);
static_assert(sizeof(OnLineLamp) > 0);
// Each class has a line of its own, so one that is only declared is reported by itself and the
// others are still checked.
static_assert(sizeof(Menus::EditorMenuBar) > 0);
static_assert(sizeof(Menus::BankManagerMenuBar) > 0);
static_assert(sizeof(Menus::AppMenuBar) > 0);
static_assert(sizeof(Menus::BankLoaderMenuBar) > 0);
static_assert(sizeof(Menus::SysexSaverMenuBar) > 0);
static_assert(sizeof(Menus::PhantomBanksMenuBar) > 0);
static_assert(sizeof(NrpnQueue) > 0);
static_assert(sizeof(ParameterControl) > 0);
static_assert(sizeof(Playlist) > 0);
// Completeness is all that is proved here. Whether an old name leads to the right class rests on
// the alias line in the map: an alias set to another complete class would compile too.
static_assert(sizeof(ProgramFields) > 0);
static_assert(sizeof(ParameterGroupPanel) > 0);
static_assert(sizeof(EnvelopeView) > 0);
static_assert(sizeof(GlobalSettingsPanel) > 0);
static_assert(sizeof(GlobalParameterControl) > 0);
static_assert(sizeof(KeyZoneStrip) > 0);
static_assert(sizeof(PatchRowChooser) > 0);
// The definition has to arrive through the includes above, so an OldNames.h must include the
// header that defines a class, not just declare it.
static_assert(sizeof(PhantomBanksWindow) > 0);
static_assert(sizeof(PianoWindow) > 0);
static_assert(sizeof(KeyStatusWindow) > 0);
static_assert(sizeof(SplitPointWindow) > 0);
static_assert(sizeof(SplitKeyboard) > 0);
static_assert(sizeof(MidiSetupWindow) > 0);
static_assert(sizeof(PortListView) > 0);
static_assert(sizeof(TabButton) > 0);
static_assert(sizeof(ChannelChooser) > 0);
static_assert(sizeof(LampCheckBox) > 0);
static_assert(sizeof(SplashOverlay) > 0);
static_assert(sizeof(PreferencesWindow) > 0);
static_assert(sizeof(BankLoaderWindow) > 0);
static_assert(sizeof(SysexSaverWindow) > 0);
static_assert(sizeof(RenameWindow) > 0);
static_assert(sizeof(WriteProgramWindow) > 0);
// Only classes need such a line. A namespace alias, such as the one in app/OldNames.h, already
// fails to compile when the namespace it names is not declared.
static_assert(sizeof(Transfer::StagedBank) > 0);
