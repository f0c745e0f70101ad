/*
 * Checks the built-in initial program byte by byte, as raw positions in a 1024-byte image and
 * through the program's accessors. Layer B repeats layer A's layout 512 bytes higher, so the layer
 * checks run once with offset 0 and once with 512. Ranges come from the parameter descriptors,
 * which have to be loaded before they are read. The last test ties the image to the initial
 * program the editor hands out, so the two have to change together.
 */
#include <gtest/gtest.h>

#include "model/InitProgram.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"

using namespace R12Module;

namespace {
class InitImage : public ::testing::Test {
protected:
    // The image member is already built when this runs, since members are initialised before
    // SetUp.
    void SetUp() override { Load_R12_Parameters(); }
    QByteArray image = InitProgram::Image();
    // Goes through quint8 because char may be signed: the filter value 164 would otherwise read as
    // -92.
    int at(int pos) const { return quint8(image[pos]); }
};
}  // namespace

TEST_F(InitImage, EveryParameterLiesInItsRange) {
    ASSERT_EQ(image.size(), 1024);
    for (int pos = 0; pos < ParCount; ++pos) {
        if (!ParV[pos].Visible)
            continue;
        EXPECT_GE(at(pos), ParV[pos].Min) << pos << " " << ParV[pos].Caption.toStdString();
        EXPECT_LE(at(pos), ParV[pos].Max) << pos << " " << ParV[pos].Caption.toStdString();
    }
    // The name is checked whatever its Visible flags say, as the loop above skips hidden
    // positions.
    for (int pos = 402; pos <= 421; ++pos) {  // name characters
        EXPECT_GE(at(pos), ParV[pos].Min);
        EXPECT_LE(at(pos), ParV[pos].Max);
    }
}

TEST_F(InitImage, IsANeutralPlayableProgram) {
    ProgramImage program = ProgramImage::From(image).value();
    const ProgramFields p(program);
    EXPECT_EQ(program.Name(), "Init Program        ");
    // Layer B's name lies at 402 + 512 = 914.
    EXPECT_EQ(image.mid(914, 20), "Init Program        ");
    EXPECT_EQ(program.Cat(), 0);
    EXPECT_EQ(program.SplitType(), 0);
    EXPECT_FALSE(program.ArpOn());
    EXPECT_FALSE(program.Unison());
    EXPECT_EQ("BPM " + QByteArray::number(program.Tempo()), "BPM 120");
    for (int layer : {0, 512}) {
        EXPECT_EQ(program.Byte(ProgramFields::VoiceVolume + ProgramFields::LayerSize * (layer / 512)), 100);
        EXPECT_GT(at(layer + 8), 0);       // oscillator 1 level
        EXPECT_NE(at(layer + 12), 0);      // oscillator 1 shape not "Off"
        EXPECT_EQ(at(layer + 85), 164);    // low-pass filter open
        EXPECT_GT(at(layer + 189), 0);     // amp sustain
        EXPECT_EQ(at(layer + 259), 0);     // one voice
        for (int osc = 9; osc <= 11; ++osc)
            EXPECT_EQ(at(layer + osc), 0);
        // Bipolar amounts centred, plain amounts off.
        for (int slot = 222; slot <= 237; ++slot)
            EXPECT_EQ(at(layer + slot), 127);
        for (int d = 104; d <= 107; ++d)
            EXPECT_EQ(at(layer + d), 0);   // delay amounts
        for (int l = 140; l <= 143; ++l)
            EXPECT_EQ(at(layer + l), 0);   // LFO amounts
        EXPECT_EQ(at(layer + 4), 50);      // fine tune centred
        EXPECT_EQ(at(layer + 28), 64);     // shape modulation centred
    }
    // These are layer B's copies of bytes 424 and 425 (424 + 512 = 936).
    EXPECT_EQ(at(936), 0);
    EXPECT_EQ(at(937), 0);
}

TEST_F(InitImage, ShippedInitialProgramIsThisImage) {
    EXPECT_EQ(InitProgram::Initial().ToByteArray(), image);
}
