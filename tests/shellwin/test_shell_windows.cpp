// The splash overlay, the About window and the Preferences window: their
// arithmetic, their behaviour, and pictures of them (offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "core/PreferencesFolder.h"
#include "core/Preferences.h"
#include "core/ResourceFiles.h"
#include "core/ResourcePictures.h"
#include "shellwin/About.h"
#include "shellwin/SplashOverlay.h"
#include "shellwin/PreferencesWindow.h"
#include "setupwin/SetupControls.h"
#include "shellwin/ShellLogic.h"
#include "controls/CommandButton.h"
#include "controls/DrawnControl.h"
#include "model/ModelState.h"
#include "model/ParameterControl.h"
#include "TestSeams.h"
#include <vector>

namespace {

// Pictures of the windows go to R12_SHOT_DIR when it is set; the resources
// may be taken from R12_SHOT_RESOURCES.
void shot(QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("R12_SHOT_DIR");
    // The window is grabbed even when no folder is set, so its painting runs in every test that
    // calls this.
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (!dir.isEmpty()) {
        EXPECT_TRUE(image.save(QDir(dir).filePath(QString::fromLatin1(name))));
    }
}

// Gives each test its own preferences folder and fresh preferences, so nothing is read from or
// written to the user's own. The folders, the picture cache and the preferences are shared by the
// whole process, which is why TearDown undoes them too.
class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setApplicationVersion("4.0.0");
        const QString res = qEnvironmentVariable("R12_SHOT_RESOURCES");
        if (!res.isEmpty()) ResourceFiles::setFolder(res);
        // Pictures already loaded from another folder would otherwise be served from the cache.
        ResourcePictures::ClearCache();
        // A failed assertion in SetUp keeps the test body from running, so no test writes to a
        // folder that was not created.
        ASSERT_TRUE(prefs.isValid());
        PreferencesFolder::SetFolderPreference(prefs.path());
        Preferences::Reset();
    }
    void TearDown() override {
        ResourceFiles::setFolder({});
        ResourcePictures::ClearCache();
        PreferencesFolder::SetFolderPreference({});
        Preferences::Reset();
    }
    // Deletes its folder when the fixture is destroyed, after TearDown has stopped pointing the
    // preferences at it.
    QTemporaryDir prefs;
};

// A resources folder with nothing in it.
struct NoResources {
    // Works for as long as the object lives. Declare it before the windows under test, so that
    // they are built without pictures and are gone before the folder is put back.
    NoResources() {
        ResourceFiles::setFolder(empty.path());
        ResourcePictures::ClearCache();
    }
    ~NoResources() {
        ResourceFiles::setFolder({});
        ResourcePictures::ClearCache();
    }
    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // folder exists whenever the resources point to it.
    QTemporaryDir empty;
};

}  // namespace

TEST(ShellLogic, SplashPlace) {
    struct Case {
        int w, h, pw, ph, x, y;
    };
    // Half of the space left over, cut towards zero: (1024 - 600) / 2 is 212, (599 - 600) / 2
    // becomes 0 and (397 - 400) / 2 becomes -1. A host smaller than the picture gives a negative
    // place, so the picture overhangs evenly.
    for (const Case& c : {Case{1024, 742, 600, 400, 212, 171}, Case{599, 397, 600, 400, 0, -1},
                          Case{500, 400, 600, 400, -50, 0}, Case{601, 401, 600, 400, 0, 0}})
        EXPECT_EQ(ShellLogic::SplashPlace(c.w, c.h, c.pw, c.ph), QPoint(c.x, c.y)) << c.w << "x" << c.h;
}

TEST(ShellLogic, SplashPictureFromDamagedPacks) {
    // Three kinds of damage: nothing at all, a pack that ends exactly where the picture should
    // begin, and zero bytes in the picture's place. Each has to give a null image, which callers
    // test for.
    EXPECT_TRUE(ShellLogic::SplashPictureFrom({}).isNull());
    EXPECT_TRUE(ShellLogic::SplashPictureFrom(QByteArray(ShellLogic::SplashOffset, 'x')).isNull());
    EXPECT_TRUE(ShellLogic::SplashPictureFrom(QByteArray(ShellLogic::SplashOffset + 5000, '\0')).isNull());
}

TEST(ShellLogic, CreditsScroll) {
    float cr = 0;
    for (int tick = 1; tick <= 38; ++tick) {
        cr = ShellLogic::CreditsStep(cr, 10);
        // Each step builds on the last, so the test stops at the first wrong one instead of
        // reporting every later tick as well.
        ASSERT_FLOAT_EQ(cr, 3.5f * tick) << tick;
    }
    EXPECT_FLOAT_EQ(cr, 133.0f);
    EXPECT_FLOAT_EQ(ShellLogic::CreditsStep(cr, 10), 0.0f);  // 136.5 passes 135
    EXPECT_FLOAT_EQ(ShellLogic::CreditsStep(0, 1), 0.0f);    // one line stays put
    EXPECT_FLOAT_EQ(ShellLogic::CreditsStep(0, 0), 0.0f);    // no lines: nothing moves
    EXPECT_FLOAT_EQ(ShellLogic::CreditsBaseline(0, 0), 25.0f);
    EXPECT_FLOAT_EQ(ShellLogic::CreditsBaseline(2, 3.5f), 53.5f);
}

TEST(ShellLogic, PreferencePicks) {
    struct Case {
        int box, item;
        // Empty when the pick must change no preference.
        std::optional<std::pair<int, qint64>> set;
    };
    // Box 0 turns its items 0 and 1 into 1 and -1, while boxes 1 and 2 store the item number
    // itself. Item -1, an item past the end and a fourth box give nothing.
    const Case cases[] = {
        {0, 0, std::pair{0, 1}}, {0, 1, std::pair{0, -1}}, {1, 2, std::pair{1, 2}}, {2, 1, std::pair{2, 1}},
        {0, -1, std::nullopt},   {1, 3, std::nullopt},     {3, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto pick = ShellLogic::PrefPick(c.box, c.item);
        ASSERT_EQ(pick.has_value(), c.set.has_value()) << c.box << "/" << c.item;
        if (pick) {
            EXPECT_EQ(std::pair(pick->entry, pick->value), *c.set);
        }
    }
    Preferences::Reset();
    struct Shown {
        qint64 wheel, drag;
        int item0, item1;
    };
    // The way back is not symmetrical. For the wheel, anything but 1 shows item 1, so 0 and 5 do
    // too; for the drag setting, a number outside the list, such as 7 or -1, selects no item.
    for (const Shown& s : {Shown{1, 0, 0, 0}, Shown{-1, 2, 1, 2}, Shown{0, 7, 1, -1}, Shown{5, -1, 1, -1}}) {
        Preferences::Pref_Control[0] = s.wheel;
        Preferences::Pref_Control[1] = s.drag;
        EXPECT_EQ(ShellLogic::PrefItem(0, Core::Current().Prefs.Numbers), s.item0) << s.wheel;
        EXPECT_EQ(ShellLogic::PrefItem(1, Core::Current().Prefs.Numbers), s.item1) << s.drag;
    }
    // This test has no fixture to clean up, and the numbers would otherwise stay for later tests.
    Preferences::Reset();
}

TEST_F(Windows, SplashShowsTicksAndHides) {
    QWidget host;
    host.resize(1024, 742);
    host.setStyleSheet("background: #202226;");
    SplashOverlay intro(&host);
    // The rest needs the picture's size and a visible overlay, so without resources the test is
    // skipped rather than failed.
    if (ShellLogic::SplashPicture().isNull()) GTEST_SKIP() << "no splash picture in the resources";
    bool front = false;
    // Connected before the overlay starts, so the signal cannot be missed.
    QObject::connect(&intro, &SplashOverlay::showMainWindow, [&] { front = true; });
    host.show();
    ASSERT_TRUE(intro.ShowIntro(1024, 742));
    EXPECT_EQ(QPoint(intro.Picleft, intro.Pictop), ShellLogic::SplashPlace(1024, 742, intro.PP.width(), intro.PP.height()));
    EXPECT_TRUE(intro.isVisible());
    shot(host, "splash.png");
    // A click is taken and closes nothing.
    QTest::mouseClick(&intro, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(intro.isVisible());
    // A resize hides it at once; the sixth tick still brings the window up.
    intro.HideMe();
    EXPECT_FALSE(intro.isVisible());
    // Runs the event loop until the signal comes, for five seconds at most. The timer goes on
    // while the overlay is hidden, or the main window would never be brought up after an early
    // resize.
    EXPECT_TRUE(QTest::qWaitFor([&] { return front; }, 5000));
    EXPECT_EQ(intro.g3, ShellLogic::SplashTicks);
    EXPECT_FALSE(intro.TimerStart.isActive());
}

TEST_F(Windows, SplashWithoutItsPictureNeverShows) {
    // Comes first because the overlay has its picture, or none, as soon as it is constructed.
    NoResources none;
    QWidget host;
    SplashOverlay intro(&host);
    EXPECT_TRUE(intro.PP.isNull());
    // The false result tells the caller that nothing was shown, and no timer is started.
    EXPECT_FALSE(intro.ShowIntro(800, 600));
    EXPECT_FALSE(intro.isVisible());
    EXPECT_FALSE(intro.TimerStart.isActive());
}

TEST_F(Windows, AboutScrollsAndClosesThroughOk) {
    About* about = About::Instance();
    about->show();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->size(), QSize(550, 356));
    EXPECT_FALSE(about->NSS.isEmpty());
    EXPECT_FALSE(about->URLCAP->text().isEmpty());
    // Calls the timer's action directly instead of waiting: six steps of 3.5 give 21.
    for (int i = 0; i < 6; ++i) about->TimerCr_Action();
    EXPECT_FLOAT_EQ(about->CR, 21.0f);
    shot(*about, "about.png");
    // Turns null when the window is deleted, which a plain pointer could not show. The deletion
    // may come after the click returns, hence the wait.
    QPointer<About> gone = about;
    QTest::mouseClick(static_cast<QWidget*>(about->QorBut1), Qt::LeftButton, {}, QPoint(10, 9));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 2000));
    EXPECT_EQ(About::Existing(), nullptr);
}

// The splash picture carries its edge on its own border: no band of another
// shade inside it down its sides. In the About window the cyan rule under
// the name ends before the badge: nothing of it right of the badge.
TEST_F(Windows, SplashAndAboutDrawNoStrayFrameOrRule) {
    const QImage splash = ShellLogic::SplashPicture();
    ASSERT_FALSE(splash.isNull());
    for (int y : {100, 200, 300})
        for (int x : {2, 4, 6, 8, 10, 590, 592, 594, 596})
            EXPECT_LT(std::abs(QColor(splash.pixel(x, y)).lightness() - QColor(splash.pixel(x < 300 ? 14 : 584, y)).lightness()),
                      12)
                << x << "," << y;
    About* about = About::Instance();
    about->show();
    ASSERT_NE(about, nullptr);
    const QImage image = about->grab().toImage();
    auto cyan = [](const QColor& c) { return c.green() > 150 && c.blue() > 150 && c.red() < 120; };
    // The strip from the badge to the right edge of the 550 wide window, some rows above and below
    // the rule at 214.
    for (int x = 541; x < 550; ++x)
        for (int y = 200; y < 230; ++y) EXPECT_FALSE(cyan(image.pixelColor(x, y))) << x << "," << y;
    for (int x = 380; x < 390; ++x) EXPECT_FALSE(cyan(image.pixelColor(x, 214))) << x;
    // Without this the checks above would also pass if the rule were not drawn at all.
    EXPECT_TRUE(cyan(image.pixelColor(300, 214)));  // the rule itself is there
    // About::Instance gives out a shared window, so it must be gone before the next test asks for
    // one.
    about->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return About::Existing() == nullptr; }, 2000));
}

TEST_F(Windows, AboutWithoutPicturesStillPaintsItsText) {
    NoResources none;
    About* about = About::Instance();
    about->TimerCr_Action();
    const QImage image = about->grab().toImage();
    EXPECT_EQ(image.pixelColor(545, 5), QColor(0x2E, 0x2E, 0x2E));
    // The credits box holds the first line's white text.
    bool white = false;
    // Searches the credits box and stops at the first light pixel; where exactly the letters fall
    // depends on the font.
    for (int x = 22; x < 188 && !white; ++x)
        for (int y = 277; y < 336 && !white; ++y) white = image.pixelColor(x, y).lightness() > 200;
    EXPECT_TRUE(white);
    about->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return About::Existing() == nullptr; }, 2000));
}

TEST_F(Windows, PreferencesChangeAtOnceAndAreWrittenOnClose) {
    Preferences::Pref_Control[0] = 7;  // no wheel step of the window's: shows "Scroll Up"
    PreferencesWindow* w =
        PreferencesWindow::Instance(Core::Current().Prefs, [](const auto& p) { return Preferences::Write(p); });
    w->show();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString("Preferences"));
    EXPECT_EQ(w->ECcom[0]->currentText(), QString("Scroll Up to Increase values"));
    EXPECT_EQ(Preferences::Pref_Control[0], 7);  // showing changes nothing
    // Item 1 is already showing, and setting the same index again raises no change. The step
    // through item 0 makes the next pick count.
    w->ECcom[0]->setCurrentIndex(0);
    EXPECT_EQ(Preferences::Pref_Control[0], 1);
    w->ECcom[0]->setCurrentIndex(1);
    EXPECT_EQ(Preferences::Pref_Control[0], -1);
    w->ECcom[1]->setCurrentIndex(2);
    EXPECT_EQ(Preferences::Pref_Control[1], 2);
    w->ECcom[2]->setCurrentIndex(1);
    EXPECT_EQ(Preferences::Pref_Control[2], 1);
    // The picks so far have changed only the numbers in memory.
    EXPECT_FALSE(QFile::exists(PreferencesFolder::Path() + "zu12rf.ini"));
    // Replaces the earlier pick of 2, so the file must hold the last choice, 1.
    w->ECcom[1]->setCurrentIndex(1);
    shot(*w, "preferences.png");
    bool ok = false;
    QObject::connect(w, &PreferencesWindow::saved, [&](bool s) { ok = s; });
    w->close();  // the close button does what "OK" does
    EXPECT_TRUE(ok);
    // Clears the numbers in memory, so the values checked below can only have come from the file.
    Preferences::Reset();
    ASSERT_TRUE(Preferences::ReadWrite_Pref("R"));
    EXPECT_EQ(Preferences::Pref_Control[0], -1);
    EXPECT_EQ(Preferences::Pref_Control[1], 1);
    EXPECT_EQ(Preferences::Pref_Control[2], 1);
}

// The knobs read the entry the window sets: a pick takes effect on the next
// wheel step, while the window is still open.
TEST_F(Windows, AWheelPickReachesTheKnobsAtOnce) {
    ScriptedEdits edits;
    std::vector<int> sent;
    // Collects the values the knob asks to set, so the test can see the direction of each step.
    edits.edit = [&](const Model::ParameterEdits::Edit& e) { sent.push_back(int(e.value)); };
    // Points at a local object, so it is set back to null at the end, before that object goes.
    Model::Current().Edits = &edits;
    PreferencesWindow* w =
        PreferencesWindow::Instance(Core::Current().Prefs, [](const auto& p) { return Preferences::Write(p); });
    w->show();
    ASSERT_NE(w, nullptr);
    struct Case { int item; int sent; };
    const Case cases[] = {{1, 59}, {0, 61}};  // "Scroll Up", then "Scroll Down", one notch down at 60
    for (const Case& c : cases) {
        // Through the other item, so the pick is a change whatever an
        // earlier test left selected.
        w->ECcom[0]->setCurrentIndex(1 - c.item);
        w->ECcom[0]->setCurrentIndex(c.item);
        ParameterControl knob;
        knob.InitializeMe(93, 5, "Voice Volume", 10, 20, 65, 65, 0, 127, ParameterControl::Knob, 0, 99);
        // Well away from the ends of the range, so a step of one either way is not clipped.
        knob.setValue(60);
        // Drops anything setting the value may have sent, leaving only the wheel step.
        sent.clear();
        // The knob's host gets the same preferences object as the window, which is why the pick
        // counts before anything is saved. 120 is one notch of a standard wheel.
        DrawnControl::MouseWheel(knob, 120, DrawnControl::HostOf(*Model::Current().Edits, Core::Current().Prefs));
        EXPECT_EQ(sent, std::vector<int>{c.sent}) << "item " << c.item;
    }
    w->close();
    Model::Current().Edits = nullptr;
}
