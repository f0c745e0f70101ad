/*
 * Checks the texts shown for parameter values and MIDI notes against hand-written expectations.
 * Most cases sit in tables that a loop feeds to one static function of R12Module or CaptionModule,
 * comparing the returned QString with the expected text. The oscillator wave test instead compares
 * two functions with each other. The tests share no state and need no set-up, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "model/CaptionModule.h"
#include "model/ValueTexts.h"

using R12Module::SndValDes;

namespace {
// One row of the table: the kind picks the wording, the value is the raw number to be worded.
struct TextCase {
    qint64 kind;
    qint64 value;
    // Compared exactly, so the trailing blank in "8th " and the full stop in "Dotted 1/4." count.
    const char* text;
};
}  // namespace

TEST(ValueTexts, KindsAndValues) {
    // Most kinds are probed at their first value, their last and one past it. Some kinds shift the
    // number: kind 21 takes off 127 (254 gives 127), kind 22 takes off 50, kind 23 takes off 64
    // (127 gives 63). Kind 16 switches to octaves only at 12 and 24, so 13 is again in semitones.
    const TextCase cases[] = {
        {0, 0, "0"}, {0, 127, "127"}, {0, -3, "-3"},
        {1, 0, "Normal"}, {1, 1, "Stack A+B"}, {1, 2, "Split A|B"}, {1, 3, ""},
        {2, 0, "Up"}, {2, 2, "Up + Down"}, {2, 4, "Random"}, {2, 5, ""},
        {3, 0, "1 Octave"}, {3, 1, "2 Octaves"}, {3, 2, "3 Octaves"}, {3, 3, ""},
        {4, 3, "3"}, {4, 4, ""}, {4, -2, "-2"},
        {5, 0, "Half Note"}, {5, 10, "1/32"}, {5, 13, "64th N T"}, {5, 14, ""},
        {6, 120, "120 bpm"}, {6, 30, "30 bpm"},
        {7, 0, "Off"}, {7, 20, "Osc All FM"}, {7, 44, "Feedback Tuning"}, {7, 70, "LPF Env Amount"},
        {7, 104, "Mod 16 Amount"}, {7, 105, ""}, {7, -1, ""},
        {8, 0, "64th"}, {8, 8, "Dotted 1/4."}, {8, 11, "Whole"}, {8, 12, ""},
        {9, 0, "FixRate"}, {9, 3, "FixTime A"}, {9, 4, ""},
        {10, 5, "8th "}, {10, 0, "32nd Trip"}, {10, 15, "32 Qrtr"}, {10, 16, ""},
        {11, 1, "Rev. Sawtooth"}, {11, 7, "Random"}, {11, 8, ""},
        {12, 0, "OFF"}, {12, 1, "ON"}, {12, 2, ""},
        {13, 0, "C0"}, {13, 60, "C5"}, {13, 61, "C#5"}, {13, 120, "C10"}, {13, 11, "B0"},
        {14, 0, "Off"}, {14, 4, "Sine"}, {14, 19, "Violet Noise"}, {14, 20, ""},
        {15, 0, "Tines"}, {15, 11, "Meh"}, {15, 12, ""},
        {16, 0, "OFF"}, {16, 1, "1 Semitones"}, {16, 11, "11 Semitones"}, {16, 12, "1 Octave"},
        {16, 13, "13 Semitones"}, {16, 24, "2 Octaves"}, {16, 25, ""}, {16, -1, ""},
        {17, 0, "Off"}, {17, 21, "CC#2 Foot Pedal"}, {17, 27, "Audio OUT"}, {17, 28, ""},
        {18, 0, "C0"}, {18, 60, "C5"}, {18, 61, "C#5"},
        {19, 0, "Low Note"}, {19, 5, "Last Retrig"}, {19, 6, ""},
        {20, 0, "1 Voice"}, {20, 1, "2 Voices"}, {20, 11, "12 Voices"},
        {21, 0, "-127"}, {21, 127, "0"}, {21, 254, "127"},
        {22, 50, "0"}, {22, 0, "-50"}, {22, 100, "50"},
        {23, 0, "-64"}, {23, 127, "63"},
        {24, 0, "Lowpass"}, {24, 1, "Highpass"}, {24, 2, ""},
        {25, 0, ""}, {25, 5, ""},
        {26, 0, "Exponential"}, {26, 1, "Linear"}, {26, 2, ""},
        {27, 0, ""}, {-1, 0, ""},
    };
    // A mismatch does not stop the loop. The kind and value in the message tell which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(SndValDes(c.kind, c.value), QString::fromLatin1(c.text))
            << "kind " << c.kind << " value " << c.value;
}

// The position in the list is the value, so a name inserted or dropped in the middle shifts all
// that follow.
TEST(ValueTexts, DestinationsInValueOrder) {
    const QStringList expected = {
        "Off", "Osc 1 Freq", "Osc 2 Freq", "Osc 3 Freq", "Osc 4 Freq", "Osc All Freq",
        "Osc 1 Level", "Osc 2 Level", "Osc 3 Level", "Osc 4 Level", "Osc 1 Shape Mod",
        "Osc 2 Shape Mod", "Osc 3 Shape Mod", "Osc 4 Shape Mod", "Osc All Shape Mod",
        "Sub Osc Level", "Osc 1 FM", "Osc 2 FM", "Osc 3 FM", "Osc 4 FM", "Osc All FM",
        "Osc 1 AM", "Osc 2 AM", "Osc 3 AM", "Osc 4 AM", "Osc All AM", "Osc 1 Slop",
        "Osc 2 Slop", "Osc 3 Slop", "Osc 4 Slop", "Osc All Slop", "Air", "Girth", "Hack",
        "Decimate", "Drive", "LPF Cutoff", "LPF Resonance", "HPF Cutoff", "HPF Resonance",
        "VCA", "Pan", "Pan Spread", "Feedback Amount", "Feedback Tuning", "Delay 1 Amount",
        "Delay 2 Amount", "Delay 3 Amount", "Delay 4 Amount", "Delay 1 Time", "Delay 2 Time",
        "Delay 3 Time", "Delay 4 Time", "Delay All Time", "Delay 1 Feedback",
        "Delay 2 Feedback", "Delay 3 Feedback", "Delay 4 Feedback", "Delay 1 Pan",
        "Delay 2 Pan", "Delay 3 Pan", "Delay 4 Pan", "LFO 1 Freq", "LFO 2 Freq", "LFO 3 Freq",
        "LFO 4 Freq", "LFO 1 Amount", "LFO 2 Amount", "LFO 3 Amount", "LFO 4 Amount",
        "LPF Env Amount", "Amp Env Amount", "Env 3 Amount", "Env 4 Amount", "LPF Env Attack",
        "Amp Env Attack", "Env 3 Attack", "Env 4 Attack", "All Env Attack", "LPF Env Decay",
        "Amp Env Decay", "Env 3 Decay", "Env 4 Decay", "All Env Decay", "LPF Env Release",
        "Amp Env Release", "Env 3 Release", "Env 4 Release", "All Env Release",
        "Mod 1 Amount", "Mod 2 Amount", "Mod 3 Amount", "Mod 4 Amount", "Mod 5 Amount",
        "Mod 6 Amount", "Mod 7 Amount", "Mod 8 Amount", "Mod 9 Amount", "Mod 10 Amount",
        "Mod 11 Amount", "Mod 12 Amount", "Mod 13 Amount", "Mod 14 Amount", "Mod 15 Amount",
        "Mod 16 Amount"};
    // Guards the list itself: values run from 0 to 104, and a miscounted list ends the test here.
    ASSERT_EQ(expected.size(), 105);
    for (int v = 0; v < expected.size(); ++v)
        EXPECT_EQ(R12Module::ValDes_Destination(v), expected[v]) << v;
}

// Wave v must read the same as shape v + 5: wave 0 as shape 5, wave 11 as shape 16.
TEST(ValueTexts, OscillatorWavesAreTheShapesFiveToSixteen) {
    for (int v = 0; v <= 11; ++v)
        EXPECT_EQ(R12Module::ValDes_OscWaveLR(v), R12Module::ValDes_OscShape(v + 5)) << v;
    // Checked apart from the loop, because a bare shift by 5 would turn -1 into shape 4.
    EXPECT_EQ(R12Module::ValDes_OscWaveLR(-1), "");
}

TEST(NoteNames, KeyListCol) {
    // A note is 12 times the octave plus the semitone: 61 is 5 * 12 + 1, so C#5. Notes above
    // MIDI's 127 are named too, up to 131. Below zero the rows fit division that truncates: -12
    // leaves remainder 0 in octave -1.
    const std::pair<qint64, const char*> cases[] = {
        {0, "C0"}, {1, "C#0"}, {11, "B0"}, {12, "C1"}, {60, "C5"}, {61, "C#5"},
        {69, "A5"}, {120, "C10"}, {127, "G10"}, {131, "B10"}, {-1, ""}, {-12, "C-1"}, {-13, ""}};
    for (const auto& [note, name] : cases)
        EXPECT_EQ(CaptionModule::KeyListCol(note), QString::fromLatin1(name)) << note;
}

TEST(NoteNames, NameAndOctaveApart) {
    // 37 is 3 * 12 + 1, so C# and 3. For -1 the octave is still 0, as -1 / 12 truncates to zero.
    const std::tuple<qint64, const char*, const char*> cases[] = {
        {37, "C#", "3"}, {0, "C", "0"}, {131, "B", "10"}, {-1, "", "0"}, {-12, "C", "-1"}};
    for (const auto& [note, name, octave] : cases) {
        EXPECT_EQ(CaptionModule::KeyListColNote(note), QString::fromLatin1(name)) << note;
        EXPECT_EQ(CaptionModule::KeyListColNum(note), QString::fromLatin1(octave)) << note;
    }
}
