// Applying one parameter to the edit buffer and showing a whole program: which
// controls move, the group recorded for the "CHANGED" button, LoadingNow.
#include <gtest/gtest.h>
#include "model/CategoryNames.h"
#include "model/ProgramErrors.h"
#include "model/ModelState.h"
#include "app/R12Services.h"
#include "TestSeams.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "model/ModelAccess.h"
#include "core/Declarations.h"
#include "model/EditBuffer.h"
#include "model/ModelSenders.h"
#include "model/CurrentProgram.h"
#include "model/R12Module.h"
#include "model/ProgramFields.h"


namespace {

// Loads a program with a known byte pattern into the shared edit buffer, then checks what Apply
// and Show leave behind: the byte, its descriptor in R12Module::ParV, the group in
// ModelSenders::CurParNo and the signals raised. For each signal, applied notes what was reported
// and gonotAtSignals whether LoadingNow was set at that moment. Buffer, descriptors and LoadingNow
// are shared by all tests, so SetUp resets the services and the flag before the load, and TearDown
// resets the services again.
class Apply : public ::testing::Test {
protected:
    void SetUp() override {
        R12Services::ResetForTests();
        Declarations::LoadingNow = false;
        QByteArray img(ProgramFields::Size, '\0');
        // Neighbouring bytes differ, and a value returns only after 256 positions, so a write to
        // the wrong place shows. Byte 12, for example, starts as 12 x 7 + 3 = 87.
        for (int i = 0; i < ProgramFields::Size; ++i) img[i] = char((i * 7 + 3) & 0xFF);
        ProgramImage warmImage = ProgramImage::From(img).value();
        ProgramFields warm(warmImage);
        warm.SetNameA("Warm Pad");
        warm.SetCat(3);
        buffer().Load(warm.Image());
        // Connected after the load, so applied starts empty whatever loading itself signals.
        QObject::connect(&buffer(), &EditBuffer::parameterApplied, &receiver, [this](int index, int value) {
            applied << QStringLiteral("%1=%2").arg(index).arg(value);
            gonotAtSignals << Declarations::LoadingNow;
        });
        QObject::connect(&buffer(), &EditBuffer::shown, &receiver, [this] {
            applied << QStringLiteral("shown");
            gonotAtSignals << Declarations::LoadingNow;
        });
    }
    void TearDown() override { R12Services::ResetForTests(); }
    EditBuffer& buffer() { return Model::Current().Edit(); }
    ProgramImage& edit() { return buffer().Program(); }

    QStringList applied;
    QList<bool> gonotAtSignals;
    // The connections' context: they end with the test (the edit buffer
    // outlives it, and a later test's signals must not reach this one).
    QObject receiver;
};

}  // namespace

TEST_F(Apply, TheByteTheGroupAndOneSignal) {
    struct Case {
        int index, value, group;
    };
    // Position, value, expected group. 12 and 524, like 424 and 936, lie 512 apart and share a
    // group.
    const Case cases[] = {
        {12, 5, 1}, {524, 5, 1}, {85, 100, 3}, {424, 60, 16}, {936, 60, 16},
        {422, 1, 15}, {405, 65, 0}, {426, 4, 0}, {310, 60, 0}, {294, 2, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        applied.clear();
        // 99 is none of the expected groups, so a row that expects 0 proves that Apply wrote it.
        ModelSenders::CurParNo() = 99;
        buffer().Apply(c.index, c.value);
        EXPECT_EQ(edit().Byte(c.index), c.value);
        EXPECT_EQ(ModelSenders::CurParNo(), c.group);
        EXPECT_EQ(applied, QStringList({QStringLiteral("%1=%2").arg(c.index).arg(c.value)}));
        EXPECT_FALSE(Declarations::LoadingNow);
    }
}

TEST_F(Apply, DescriptorIsSetClampedWithoutSending) {
    int sent = 0;
    ScriptedEdits edits;
    // Both kinds of edit are counted, so setting a descriptor cannot send anything unnoticed.
    edits.edit = [&](const Model::ParameterEdits::Edit&) { ++sent; };
    edits.menu = [&](const Model::ParameterEdits::MenuEdit&) { ++sent; };
    Model::Current().Edits = &edits;
    buffer().Apply(256, 20);  // tempo, range 30-250
    // The image keeps the 20 as given while the descriptor is raised to 30, so the two may differ
    // after Apply.
    EXPECT_EQ(edit().Byte(256), 20);
    EXPECT_EQ(R12Module::ParV[256].xValue, 30);
    buffer().Apply(12, 5);
    EXPECT_EQ(R12Module::ParV[12].xValue, 5);
    EXPECT_EQ(sent, 0);
}

TEST_F(Apply, PositionsOutsideTheImageAreIgnored) {
    const QByteArray before = edit().ToByteArray();
    buffer().Apply(-1, 5);
    // The image ends at position 1023, so this is the first one past it.
    buffer().Apply(1024, 5);
    EXPECT_EQ(edit().ToByteArray(), before);
    EXPECT_TRUE(applied.isEmpty());
    // With no program loaded, even a valid position throws, and it does so before any signal is
    // raised.
    buffer().Clear();
    EXPECT_THROW(buffer().Apply(12, 5), InvalidProgramError);
    EXPECT_THROW(buffer().Show(), InvalidProgramError);
    EXPECT_TRUE(applied.isEmpty());
}

TEST_F(Apply, DisplaySoundHoldsGonotAndPutsItBack) {
    for (bool before : {false, true}) {
        SCOPED_TRACE(before);
        // Both starting values are tried, because Show has to put back what it found and not
        // simply clear the flag.
        Declarations::LoadingNow = before;
        gonotAtSignals.clear();
        buffer().Show();
        EXPECT_EQ(Declarations::LoadingNow, before);
        ASSERT_EQ(gonotAtSignals.size(), 1);
        EXPECT_TRUE(gonotAtSignals[0]);
    }
}

// A hold inside another (showing a program while a received message is being
// handled) must not end the outer one: LoadingNow stays true until the outermost
// hold ends, also when an exception unwinds both.
TEST_F(Apply, NestedGonotHoldsEndWithTheOutermost) {
    {
        const Declarations::LoadingHold outer;
        buffer().Show();  // holds LoadingNow itself
        EXPECT_TRUE(Declarations::LoadingNow);
        {
            const Declarations::LoadingHold inner;
            Declarations::LoadingNow = false;  // a stray write inside is overruled when the inner hold ends
        }
        EXPECT_TRUE(Declarations::LoadingNow);
        // The holds of Show and of the inner block have ended, which leaves only the outer one
        // counted.
        EXPECT_EQ(Declarations::LoadingHold::Depth(), 1);
    }
    EXPECT_FALSE(Declarations::LoadingNow);
    EXPECT_EQ(Declarations::LoadingHold::Depth(), 0);

    bool duringInner = false, afterInner = false;
    try {
        const Declarations::LoadingHold outer;
        try {
            const Declarations::LoadingHold inner;
            duringInner = Declarations::LoadingNow;
            throw std::runtime_error("inner failed");
        } catch (const std::runtime_error&) {
            // Unwinding has destroyed the inner hold before this handler runs, while the outer one
            // is still in force.
            afterInner = Declarations::LoadingNow;
        }
        throw std::runtime_error("outer failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(duringInner);
    EXPECT_TRUE(afterInner);
    EXPECT_FALSE(Declarations::LoadingNow);
    EXPECT_EQ(Declarations::LoadingHold::Depth(), 0);
}

TEST_F(Apply, DisplaySoundCopiesEveryByteIntoTheDescriptors) {
    edit().SetByte(256, 5);  // below the tempo's range: copied as it is
    buffer().Show();
    // Show copies without the clamping that Apply does: the tempo descriptor holds 5 here, below
    // its minimum of 30. The assertion stops at the first position that differs.
    for (int i = 0; i < ProgramFields::Size; ++i) ASSERT_EQ(R12Module::ParV[i].xValue, edit().Byte(i)) << i;
}

TEST_F(Apply, ShowingAProgramLeavesItsCategoryByteAsStored) {
    edit().SetByte(426, 77);  // no category of the library
    const QByteArray before = edit().ToByteArray();
    buffer().Show();
    // The fallback label is only what is displayed; the stored 77 must survive, or looking at a
    // program would change it.
    EXPECT_EQ(CategoryNames::Label(Model::Current().CategoryLabels(), edit().Cat()), QStringLiteral("- Not Assigned -"));
    EXPECT_EQ(edit().ToByteArray(), before);
}

TEST_F(Apply, DisplaySoundDoesNotChangeTheLastGroup) {
    buffer().Apply(85, 1);
    buffer().Show();
    // 3 is the group of position 85. Show sets every descriptor, but none of that may count as the
    // last change.
    EXPECT_EQ(ModelSenders::CurParNo(), 3);
}
