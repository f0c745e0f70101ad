// The main window offscreen: the page bar and the views' buttons, the menu
// commands through the registry, keys, the layer-sync switch, the looks of
// the pages and screenshots of the window at its default size.
#include "main_window_fixture.h"

namespace {

// The bar has fewer buttons than there are pages, so a button's number is not its page: button 4
// carries code 1005, which is page 5, and button 8 leads to page 11.
TEST_F(MainWindow, PageBarChoosesPagesAndTheBanksView) {
    open();
    PageBar& bar = *window->DSPL->ParamBar;
    EXPECT_EQ(bar.BUT(3)->Caption, " LPF / HPF / VCA");
    EXPECT_EQ(bar.BUT(4)->CommandFlag, 1005);
    QTest::mouseClick(bar.BUT(8), Qt::LeftButton);
    EXPECT_EQ(surface().mParGroupIndex, 11);
    QTest::mouseClick(bar.BUTB, Qt::LeftButton);
    EXPECT_EQ(window->Display_Type(), 1);
    // The scroll bar brings the voice editor back before laying its page out.
    bar.HorScr->SetPosition(4);
    EXPECT_EQ(window->Display_Type(), 2);
    EXPECT_EQ(surface().mParGroupIndex, 4);
    EXPECT_TRUE(panelShown(0, 12));
}

TEST_F(MainWindow, HiddenTopPanelButtonsChooseTheirViews) {
    open();
    // The third row returns from the globals to the banks, so each button is tried from a view
    // other than its own.
    const std::pair<CommandButton*, int> cases[] = {
        {window->DSPL->BUTBANKS, 1}, {window->DSPL->BUTGLOBALS, 5}, {window->DSPL->BUTBANKS, 1}};
    for (const auto& [button, view] : cases) {
        EXPECT_TRUE(button->isHidden()) << button->Caption.toStdString();
        // Called directly, since a hidden button receives no mouse clicks from the user.
        button->Clicked();
        EXPECT_EQ(window->Display_Type(), view) << button->Caption.toStdString();
    }
}

TEST_F(MainWindow, ToolNamesAndCodesReachTheViewsThroughTheRegistry) {
    open();
    struct Case {
        const char* name;
        std::function<void()> ask;
        int view;
    };
    // The rows run in order and each starts in the view the row before it left. The last three
    // expect view 2 because "voice editor" set it, so a command that does nothing shows as no
    // change.
    const Case cases[] = {
        {"Banks", [this] { services->Commands().ByName("Banks"); }, 1},
        {"Global", [this] { services->Commands().ByName("Global"); }, 5},
        {"code 99", [this] { services->Commands().Dispatch(99); }, 1},
        {"code 106", [this] { services->Commands().Dispatch(106); }, 5},
        {"voice editor", [this] { services->Tools().Open(Tool::VoiceEditor); }, 2},
        // The morpher and genetics panels are not built: no view, nothing.
        {"Morpher", [this] { services->Commands().ByName("Morpher"); }, 2},
        {"code 503", [this] { services->Commands().Dispatch(503); }, 2},
        {"Layer A", [this] { services->Commands().ByName("Layer A"); }, 2},
    };
    for (const Case& c : cases) {
        c.ask();
        EXPECT_EQ(window->Display_Type(), c.view) << c.name;
    }
    EXPECT_TRUE(services->Tools().IsOpen(Tool::MainWindow));
    EXPECT_TRUE(services->Tools().IsOpen(Tool::VoiceEditor));
    // The codes of views that are not built are reported as disabled, in keeping with code 503
    // leaving the view alone above.
    EXPECT_FALSE(services->Commands().CodeEnabled(503));
    EXPECT_FALSE(services->Commands().CodeEnabled(505));
}

TEST_F(MainWindow, MenuBindsTheCommandsWhoseToolsExist) {
    for (const char* on : {"ParametersOscillators", "FileQuit", "CopyLayerLayerA", "DisplayFullScreen",
                           "ProgramSaveSingleProgram", "mueMainSet", "MIDIReceiveCurrentProgram"})
        EXPECT_TRUE(window->Handlers().Has(on)) << on;
    // Their windows have no factory in the registry: disabled until then.
    const char* windows[] = {"AppleAbout", "FilePreferences", "meuMIDISet", "EditWriteProgram",
                             "ReceiveBankProgramBankU1", "TransmitBankAllBanks", "SoundGeneratorsPatchMaker",
                             "OptionsVPiano", "FilePhantomBanks", "OptionsMorpher", "EditRenameProgram",
                             "FileSaveAppendedBanksasSysExFile", "LoadProgramBankToProgramBankU1"};
    for (const char* off : windows) EXPECT_FALSE(window->Handlers().Has(off)) << off;
    // Empty widgets will do, because only the presence of a factory matters here; none of these
    // tools is opened.
    for (Tool t : {Tool::About, Tool::Preferences, Tool::MidiSetup, Tool::WriteProgram, Tool::ReceiveWindow,
                   Tool::TransmitQueue, Tool::PatchMaker, Tool::PianoWindow, Tool::PhantomBanks, Tool::MorpherView,
                   Tool::Rename, Tool::SysexSaver, Tool::BankLoader})
        services->Tools().Register(t, [] { return new QWidget; });
    // Has to come after the registrations, since binding goes by the factories the registry holds
    // at that time.
    window->BindMenu();
    for (const char* on : windows) EXPECT_TRUE(window->Handlers().Has(on)) << on;
    // A false result therefore does not mean that the command failed; the change of view on the
    // next line is the proof that it ran.
    EXPECT_EQ(window->Handlers().Run("FileProgramBanks"), false);  // acts, reports not handled
    EXPECT_EQ(window->Display_Type(), 1);
}

TEST_F(MainWindow, CommandsOpenTheirWindowsThroughTheRegistry) {
    ToolRegistry& tools = services->Tools();
    // The callback registered below holds this list by reference, so the receive window must not
    // be opened through the registry once this test has returned.
    QList<qint64> receiveKinds;
    for (Tool t : {Tool::About, Tool::Preferences, Tool::MidiSetup, Tool::TransmitQueue, Tool::ArpTemplates})
        tools.Register(t, [] { return new QWidget; });
    // The second function gets the request with which the tool is opened, which is how the test
    // learns the bank that the menu item chose.
    tools.Register(Tool::ReceiveWindow, [] { return new QWidget; },
                   [&](QWidget&, const ToolRequest& r) { receiveKinds << r.kind; });
    window->BindMenu();
    const std::pair<const char*, Tool> cases[] = {{"AppleAbout", Tool::About},
                                                  {"FilePreferences", Tool::Preferences},
                                                  {"meuMIDISet", Tool::MidiSetup},
                                                  {"ReceiveBankProgramBankF2", Tool::ReceiveWindow},
                                                  {"TransmitBankProgramBankU2", Tool::TransmitQueue},
                                                  {"ParametersArpTemplates", Tool::ArpTemplates}};
    for (const auto& [item, tool] : cases) {
        EXPECT_FALSE(tools.IsOpen(tool)) << item;
        EXPECT_TRUE(choose(item)) << item;
        EXPECT_TRUE(tools.IsOpen(tool)) << item;
        // Closing each tool lets a later check start from a closed one: "MIDI Setup" is opened
        // here by its menu item and again below by the top panel's signal.
        tools.Close(tool);
    }
    // Just one row opens the receive window, so exactly one kind is recorded.
    EXPECT_EQ(receiveKinds, QList<qint64>{6});
    EXPECT_EQ(services->Transfer().Type(), 2);  // the transmit window's transfer
    // The top panel's way to "MIDI Setup".
    emit window->DSPL->midiSetupWanted();
    EXPECT_TRUE(tools.IsOpen(Tool::MidiSetup));
}

TEST_F(MainWindow, OscillatorsAlwaysBringsUpPageOne) {
    open();
    window->OrganizeEdit(1);
    ASSERT_TRUE(choose("ParametersOscillators"));
    EXPECT_EQ(window->Display_Type(), 2);
    EXPECT_TRUE(panelShown(0, 1));
    // Moved out of place by hand, so that the return to 0,0 shows a new layout even though page 1
    // is already up. Asking the surface for the page it shows would leave the panel where it is.
    surface().ParGroupA(1)->Widget()->move(9, 9);
    choose("ParametersOscillators");
    EXPECT_EQ(surface().ParGroupA(1)->Widget()->pos(), QPoint(0, 0));
    choose("OptionsSliders");
    EXPECT_EQ(surface().mParGroupIndex, 0);
    EXPECT_TRUE(panelShown(0, 15));
}

TEST_F(MainWindow, LayerCommandsOnTheEditBuffer) {
    open();
    wire.clear();
    // With nothing copied, a paste must neither touch the program nor send anything.
    choose("PasteLayerLayerB");  // nothing copied yet
    EXPECT_EQ(ModelAccess::EditedProgram()->ToByteArray(), image);
    EXPECT_TRUE(wire.sent().isEmpty());
    choose("CopyLayerLayerA");
    choose("PasteLayerLayerB");
    const QByteArray now = ModelAccess::EditedProgram()->ToByteArray();
    // Layer B starts at 512, so positions 0 to 399 of layer A must reappear at 512 to 911.
    // Positions from 400 on, where the name and other settings lie, are left out of the
    // comparison.
    for (int i = 0; i < 400; ++i) ASSERT_EQ(now[512 + i], image[i]) << i;  // the sound parameters
    // The whole paste goes out as one message, not as one message for each changed parameter.
    ASSERT_EQ(wire.sent().size(), 1);
    EXPECT_EQ(quint8(wire.sent().first()[3]), 0x03);  // an edit-buffer dump
}

TEST_F(MainWindow, BankTransmitsFillTheQueueInBankOrder) {
    for (int bank = 0; bank < 4; ++bank)
        for (int p = 0; p < 99; ++p) {
            // The seed differs for every slot, as banks are 100 apart and hold 99 programs: bank 0
            // uses 0 to 98, bank 1 uses 100 to 198.
            Model::Current().Store().Put(bank, p, QByteArrayView(SimInstrument::makeImage(bank * 100 + p, "Q")));
        }
    services->Commands().Run(*MenuCommands::Find("TransmitBankAllBanks"));
    EXPECT_EQ(services->Transfer().Type(), 10);
    // Four banks of 99 programs. This is an ASSERT because the loop below indexes up to 395.
    ASSERT_EQ(BankQueue::Dumps().size(), 396);
    // The ends of the queue and the step between two banks: 98 is bank 0 program 98, 99 is bank 1
    // program 0, and 395 is bank 3 program 98.
    for (int i : {0, 98, 99, 395}) {
        EXPECT_EQ(quint8(BankQueue::Dumps()[i][4]), i / 99) << i;  // bank
        EXPECT_EQ(quint8(BankQueue::Dumps()[i][5]), i % 99) << i;  // program
    }
    services->Commands().Run(*MenuCommands::Find("TransmitBankProgramBankU3"));
    EXPECT_EQ(services->Transfer().Type(), 3);
    // A new transmit replaces the queue; added to the earlier one it would hold 495 dumps.
    ASSERT_EQ(BankQueue::Dumps().size(), 99);
    // The bank byte counts from zero, so U3 is 2.
    EXPECT_EQ(quint8(BankQueue::Dumps()[0][4]), 2);
}

TEST_F(MainWindow, FullScreenAndKeys) {
    open();
    choose("DisplayFullScreen");
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_FALSE(window->menuBar()->isVisible());
    choose("DisplayFullScreen");
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->menuBar()->isVisible());

    choose("DisplayFullScreen");
    // Escape must do the same as choosing the menu item a second time, bringing the menu bar back
    // as well.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->menuBar()->isVisible());

    // Other keys play the computer keyboard through the filter the start
    // puts on the window, and go on to the framework; a modifier plays nothing.
    PianoServices piano(services->Midi(), nullptr);
    piano.PlayKeysTypedIn(*window);
    wire.clear();
    // Built by hand and sent directly, because the accepted flag has to be read from the event
    // after its delivery.
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(window.get(), &z);
    EXPECT_FALSE(z.isAccepted());  // passed on
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString());
    QApplication::sendEvent(window.get(), &shift);
    const QList<QByteArray> sent = wire.sent();
    // One message for two key presses: the Z key plays and Shift adds nothing.
    ASSERT_EQ(sent.size(), 1);
    // The mask drops the channel, so the check holds for whichever channel the keyboard plays on.
    EXPECT_EQ(quint8(sent.first()[0]) & 0xF0, 0x90) << "no note-on";
}

TEST_F(MainWindow, LayerSyncSwitchShowsWhetherEditsGoToBothLayers) {
    open();
    LedToggle& sync = *window->DSPL->ParSync;
    // After each step the switch is lit exactly when an edit of layer A also
    // lands in layer B.
    struct Step {
        const char* name;
        std::function<void()> act;
        bool both;
    };
    // The steps build on each other. When a pad lets go, the sync ends whoever began it: in the
    // third step the click had switched it on before the pad took it over, and still the switch
    // goes dark. A click on a switch lit by a pad also turns it off.
    const Step steps[] = {
        {"click", [&] { QTest::mouseClick(&sync, Qt::LeftButton); }, true},
        {"a pad takes the sync over", [] { R12Module::set_PAD_SYNC(true); }, true},
        {"the pad lets go", [] { R12Module::set_PAD_SYNC(false); }, false},
        {"click", [&] { QTest::mouseClick(&sync, Qt::LeftButton); }, true},
        {"the pad lets go of a sync it did not hold", [] { R12Module::set_PAD_SYNC(false); }, false},
        {"a pad syncs", [] { R12Module::set_PAD_SYNC(true); }, true},
        {"click on the lit switch", [&] { QTest::mouseClick(&sync, Qt::LeftButton); }, false},
    };
    constexpr int level = 8;  // oscillator 1 level of layer A
    int value = 10;
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(sync.Value, s.both) << s.name;
        // A new value for each step keeps an old copy in layer B from passing as a synced one:
        // step three writes 13 while layer B still holds the 12 of step two.
        ++value;
        // Sent through the parameter edits and not written into the program, since it is the edit
        // that the sync carries over to the other layer.
        services->State().Edits->Change(Model::ParameterEdits::Edit{level, value});
        ASSERT_EQ(ModelAccess::EditedProgram()->Byte(level), value) << s.name;
        EXPECT_EQ(ModelAccess::EditedProgram()->Byte(level + 512) == value, s.both) << s.name;
    }
}

TEST_F(MainWindow, CloseAsksTheQuitQuestion) {
    open();
    window->close();
    EXPECT_EQ(quit.asked, 1);
    // Closing the window only raises the question; the window itself has to stay until the program
    // really quits.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindow, OnLineLampAfterTheTest) {
    open();
    EXPECT_EQ(window->DSPL->STAT_OnLine->Text(), "OFF-LINE");
    // A received edit-buffer dump is the sign of life that turns the lamp's text over.
    wire.receive(SimInstrument::editBufferDump(image));
    EXPECT_EQ(window->DSPL->STAT_OnLine->Text(), "ON-LINE");
}

// Every page at the default width: no text of the panels shown sits on
// another (from the geometry the drawing uses), the page bar's captions keep
// clear of their buttons' ends, and of a column that would show but a sliver
// beyond the last one nothing is drawn: the surface's ground lies there.
TEST_F(MainWindow, PagesShowNoTextOnTextAndNoSliver) {
    // Replaces the fixture's window, so it has to come before open().
    makeWindow(plainParts);
    open();
    PageBar& bar = *window->DSPL->ParamBar;
    QList<CommandButton*> buttons{bar.BUTB, bar.BUTA};
    for (int i = 1; i <= 8; ++i) buttons << bar.BUT(i);
    for (CommandButton* b : buttons) {
        const QRect box = b->CaptionBox();
        EXPECT_GE(box.left(), CommandButton::CaptionMargin) << b->Caption.toStdString();
        // QRect::right() is the last column inside the box, hence the extra 1: both ends keep the
        // same margin.
        EXPECT_LE(box.right(), b->width() - 1 - CommandButton::CaptionMargin) << b->Caption.toStdString();
    }
    VoiceEditSurface& s = surface();
    for (int page = 0; page <= 12; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        s.ArrangeMe(page);
        // Converted to one known format, so that masking off the top byte leaves plain red, green
        // and blue.
        const QImage shot = s.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRectF seen(0, 0, s.width(), s.height());
        QList<QRectF> boxes;
        for (int layer : {0, 1})
            for (int group : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
                GroupPanelPart* part = layer == 0 ? s.ParGroupA(group) : s.ParGroupB(group);
                // Layer B has no group 15, and panels not on this page keep their text boxes
                // although nobody sees them.
                if (!part || !part->IsShown()) continue;
                auto* panel = qobject_cast<ParameterGroupPanel*>(part->Widget());
                ASSERT_NE(panel, nullptr);
                for (const QRectF& box : panel->TextBoxes()) {
                    // Text boxes are given relative to their panel, so they must be shifted to the
                    // surface before boxes of different panels can be compared.
                    const QRectF onSurface = box.translated(panel->pos());
                    // A panel may run past the surface's edge; text wholly beyond it cannot
                    // collide visibly.
                    if (onSurface.intersects(seen)) boxes << onSurface;
                }
            }
        // Each pair is compared once. Boxes that merely share an edge do not count as
        // intersecting.
        for (qsizetype i = 0; i < boxes.size(); ++i)
            for (qsizetype j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << "boxes " << i << " and " << j;
        const auto arrangement = MainLayout::Arrange(page, s.width());
        ASSERT_TRUE(arrangement);
        // On page 1 at a width of 958 the seen part ends at 954, so columns 954 to 957 are
        // checked. Where it reaches the full width the loop has nothing to do. Every column
        // counts, since a sliver may be a few pixels wide, while every seventh row is enough.
        for (int x = arrangement->seenRight; x < s.width(); ++x)
            for (int y = 0; y < shot.height(); y += 7)
                ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, 0x2A2A2Au) << x << "," << y;
    }
}

// At the window's first size every control of the generator views lies
// within the edit area, none under the wooden side panels.
// Each view's panel is made at its view's first showing (the first frame
// needs none); its commands are there from the start.
TEST_F(MainWindow, GeneratorViewsFitTheEditAreaAtTheFirstSize) {
    // A local, and thus destroyed before the fixture's members; this is why the window made from
    // it has to be dropped at the end of the test.
    PanelParts generators(&services->Tools());
    App::WirePanels(generators, *services);
    generators.Generators = &services->Generators();
    makeWindow(generators);
    open();
    using V = SurfaceParts::View;
    // Has to be asked before the table below, whose calls to SndMut() and Morpher() already make
    // their panels.
    for (V view : {V::Banks, V::Genetics, V::Morpher, V::Global}) EXPECT_EQ(window->MadePanel(view), nullptr);
    // A view counts as present once its parts are wired, even while its panel has not been made.
    EXPECT_TRUE(window->HasView(ViewSwitch::Genetics) && window->HasView(ViewSwitch::Morpher));
    const QRect area(window->Edit_Left(), window->Edit_Top(), window->Edit_Width(), window->Edit_Height());
    // The first size less the surroundings: 1024 - 2 * 33 = 958 wide and 742 - 100 = 642 high.
    EXPECT_EQ(area, QRect(33, 100, 958, 642));
    struct Case {
        const char* view;
        int display;
        QWidget* panel;
    };
    const Case cases[] = {{"genetics", ViewSwitch::Genetics, window->SndMut()}, {"morpher", ViewSwitch::Morpher, window->Morpher()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        window->OrganizeEdit(c.display);
        // Lets posted layout events run, so that the positions read below are the final ones.
        QApplication::processEvents();
        ASSERT_EQ(c.panel->geometry(), area);
        int controls = 0;
        for (QWidget* w : c.panel->findChildren<QWidget*>()) {
            // Controls hidden within the panel take no room, and child windows such as popups have
            // screen positions of their own.
            if (!w->isVisibleTo(c.panel) || w->isWindow()) continue;
            // Mapped to the content, the same coordinates in which the edit area is given.
            const QRect at(w->mapTo(window->Content(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(area.contains(at)) << w->metaObject()->className() << " " << w->objectName().toStdString()
                                           << " at " << at.x() << "," << at.y() << " " << at.width() << " x "
                                           << at.height();
            ++controls;
        }
        // Without a lower bound, a panel with no controls at all would pass the loop above.
        EXPECT_GT(controls, 20);
    }
    dropWindow();  // before the parts it was made of
}

TEST_F(MainWindow, Screenshots) {
    // The store as start-up leaves it on a first run: the factory set.
    KeptDataFiles::LoadFactoryData(QByteArray());
    KeptDataFiles::LoadUserData(QByteArray());
    // Made after the data is loaded, so the window starts out with the filled store.
    makeWindow(plainParts);
    open();
    const QString dir = QStringLiteral(R12_SHOT_DIR);
    QDir().mkpath(dir);
    // The pictures are for looking at; nothing is compared with them.
    auto shot = [&](const QString& name) { window->grab().save(dir + "/" + name + ".png"); };
    surface().ArrangeMe(1);
    shot("page01");
    surface().ArrangeMe(2);
    shot("page02");
    surface().ArrangeMe(11);
    shot("page11");
    window->OrganizeEdit(1);
    shot("banks");
    window->OrganizeEdit(5);
    shot("global");
    SUCCEED();
}

}  // namespace
