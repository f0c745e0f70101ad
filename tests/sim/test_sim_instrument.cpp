// The simulated instrument keeps what it is sent: a parameter change lands in
// its byte of the edit buffer, and a program change makes the chosen slot the
// edit buffer. What it holds is read back the way the editor reads it, by an
// edit-buffer request and the editor's own unpacking of the answer. The byte
// positions below are written out by hand from the instrument's parameter
// list, not taken from the table the simulator reads, so a wrong row of that
// table shows here.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include "SimInstrument.h"
#include "core/R12Sysex.h"

namespace {

constexpr char Untouched = char(0xAA);

// One parameter change as the editor sends it: controllers 99, 98, 6 and 38,
// number and value each in a high and a low part.
QByteArray nrpn(int channel, int number, int value) {
    const char status = char(0xB0 + channel);
    const char bytes[] = {status, char(99), char(number / 128), status, char(98), char(number % 128),
                          status, char(6),  char(value / 128),  status, char(38), char(value % 128)};
    return QByteArray(bytes, sizeof bytes);
}

// The instrument's edit buffer as its answer to an edit-buffer request brings it.
QByteArray editBufferBack(SimInstrument& sim) {
    const QList<QByteArray> replies = sim.feed(QByteArray::fromHex("F0012A06F7"));
    if (replies.size() != 1) return {};
    return R12Sysex::UnpackDump(replies[0]);
}

QList<int> changedPositions(const QByteArray& before, const QByteArray& after) {
    QList<int> changed;
    for (int i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i]) changed.append(i);
    return changed;
}

TEST(SimInstrumentKeeps, EveryParameterChangeInItsByte) {
    struct Case {
        const char* what;
        int nrpn;
        int value;
        int position;  // -1: nothing changes
    };
    const Case cases[] = {
        {"oscillator 1 level", 2, 100, 8},
        {"oscillator 2 pitch", 18, 60, 1},
        {"oscillator 1 FM, a value above 127", 7, 200, 32},
        {"low-pass frequency", 90, 164, 85},
        {"high-pass frequency", 94, 33, 89},
        {"feedback amount", 97, 254, 94},
        {"delay time", 187, 255, 96},
        {"delay pan, a number above 383", 429, 64, 164},
        {"LFO 1 frequency", 147, 128, 128},
        {"filter envelope amount at its lowest", 114, 0, 168},
        {"filter envelope attack", 117, 90, 180},
        {"amplifier envelope attack", 106, 91, 181},
        {"envelope 3 attack", 128, 92, 182},
        {"envelope 4 attack", 139, 93, 183},
        {"filter envelope sustain", 119, 94, 188},
        {"filter envelope repeat", 121, 1, 198},
        {"first modulation amount", 220, 3, 222},
        {"distortion amount", 101, 127, 254},
        {"tempo", 296, 250, 256},
        {"unison on", 283, 1, 257},
        {"arpeggiator mode", 290, 4, 294},
        {"arpeggiator clock division", 292, 10, 298},
        {"first arpeggiator step note", 301, 60, 306},
        {"last arpeggiator step velocity", 364, 127, 369},
        {"latch, the number both latch rows carry", 511, 1, 423},
        {"split point", 287, 36, 424},
        {"A B mode", 288, 2, 425},
        {"layer B oscillator 1 level", 514, 100, 520},
        {"layer B oscillator 1 FM", 519, 201, 544},
        {"layer B filter envelope attack", 629, 90, 692},
        {"layer B tempo", 808, 30, 768},
        {"layer B arpeggiator mode", 802, 3, 806},
        {"layer B first arpeggiator step note", 813, 61, 818},
        {"layer B latch", 1023, 0, 935},
        {"layer B split point", 799, 60, 936},
        {"layer B A B mode", 800, 1, 937},
        {"a number no parameter carries", 14, 5, -1},
        {"a number above the layer-A parameters", 433, 5, -1},
        {"a global parameter, the MIDI channel", 1026, 5, -1},
        {"a value wider than a byte", 7, 300, -1},
    };
    int channel = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimInstrument sim;
        const QByteArray before(SimInstrument::ImageSize, Untouched);
        sim.setEditBuffer(before);
        channel = (channel + 5) % 16;
        EXPECT_TRUE(sim.feed(nrpn(channel, c.nrpn, c.value)).isEmpty());

        const QByteArray after = editBufferBack(sim);
        ASSERT_EQ(after.size(), SimInstrument::ImageSize);
        EXPECT_EQ(changedPositions(before, after), c.position < 0 ? QList<int>{} : QList<int>{c.position});
        if (c.position >= 0) {
            EXPECT_EQ(quint8(after[c.position]), c.value);
        }
        ASSERT_EQ(sim.nrpnChanges().size(), 1);
        EXPECT_EQ(sim.nrpnChanges()[0].nrpn, c.nrpn);
        EXPECT_EQ(sim.rejected(), 0);
    }
}

TEST(SimInstrumentKeeps, TheChosenProgramAsItsEditBuffer) {
    struct Case {
        const char* what;
        QByteArray messages;
        int bank, program;  // the slot the edit buffer holds; -1: the edit buffer as it was
    };
    const Case cases[] = {
        {"a bank select, then a program change", QByteArray::fromHex("B02002C005"), 2, 5},
        {"on another channel, the last program of the last bank", QByteArray::fromHex("B52007C562"), 7, 98},
        {"a program change alone plays the bank last selected", QByteArray::fromHex("B02003C001C002"), 3, 2},
        {"a bank outside 0-7 leaves the bank before", QByteArray::fromHex("B02003C001B02008C004"), 3, 4},
        {"a program outside 0-98 changes nothing", QByteArray::fromHex("B02001C063"), -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimInstrument sim;
        const QByteArray edit = sim.editBuffer();
        EXPECT_TRUE(sim.feed(c.messages).isEmpty());
        const QByteArray expected = c.bank < 0 ? edit : sim.program(c.bank, c.program);
        ASSERT_EQ(expected.size(), SimInstrument::ImageSize);
        EXPECT_EQ(editBufferBack(sim), expected);
        EXPECT_EQ(sim.rejected(), 0);
    }
}

// The edit buffer edits a copy: the slot keeps its program until it is
// written, and choosing it again brings that program back.
TEST(SimInstrumentKeeps, EditsOfAChosenProgramApartFromItsSlot) {
    SimInstrument sim;
    const QByteArray slot = sim.program(1, 7);
    const int level = quint8(slot[8]) == 100 ? 101 : 100;  // oscillator 1 level, byte 8
    sim.feed(QByteArray::fromHex("B02001C007"));
    sim.feed(nrpn(0, 2, level));

    QByteArray edited = slot;
    edited[8] = char(level);
    EXPECT_EQ(editBufferBack(sim), edited);
    EXPECT_EQ(sim.program(1, 7), slot);

    sim.feed(QByteArray::fromHex("C007"));
    EXPECT_EQ(editBufferBack(sim), slot);
}

}  // namespace
