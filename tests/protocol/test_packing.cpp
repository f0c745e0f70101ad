/*
 * Checks the packing of 1024-byte images into seven-bit bytes, and the messages built around it,
 * at two levels: SevenInEight on whole images and dumps, and the R12Sysex codec beneath single
 * bytes, frames and files of many messages. Expected values come from hand-made vectors and from a
 * plain bit-by-bit packer, so the faster forms are measured against something independent of them.
 * The later tests build on that: builders and validators are tried at the edges of their ranges,
 * then the cutters split runs of messages and their marks are compared with the validators.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "core/R12Sysex.h"
#include "core/SysexPacking.h"
#include "core/SevenInEight.h"

namespace {

// Four header bytes, 1171 packed bytes and the closing F7 make 1176 bytes, the length by which an
// edit-buffer dump is told from a program dump.
QByteArray frameEditBuffer(const QByteArray& packed) {
    return QByteArray::fromHex("F0012A03") + packed + QByteArray(1, char(0xF7));
}
// Bank and program sit at bytes 4 and 5, so the packed data starts at 6 and the whole is 1178
// bytes. Neither is range-checked here, which lets a test frame any address.
QByteArray frameProgram(const QByteArray& packed, char bank, char prog) {
    return QByteArray::fromHex("F0012A02") + QByteArray(1, bank) + QByteArray(1, prog) + packed + QByteArray(1, char(0xF7));
}

struct PackCase {
    const char* name;
    QByteArray image;
    QByteArray expected;
};

// Positions not listed stay zero, so a vector shows the effect of the named bytes alone.
QByteArray withBytes(std::initializer_list<std::pair<int, unsigned char>> bytes) {
    QByteArray img(1024, '\0');
    for (auto [pos, v] : bytes) img[pos] = char(v);
    return img;
}

// 1024 is 146 groups of 7 and 2 bytes over. A full group of FF gives a top-bit byte 7F and seven
// data bytes 7F; the last two bytes give top bits 03 and 7F 7F, so the length is 146 * 8 + 3 =
// 1171.
QByteArray allFFPacked() {
    QByteArray p;
    for (int g = 0; g < 146; ++g) p += QByteArray(8, char(0x7F));
    p += QByteArray::fromHex("037F7F");
    return p;
}

QByteArray zerosWith(int pos, unsigned char v) {
    QByteArray p(1171, '\0');
    p[pos] = char(v);
    return p;
}

}  // namespace

TEST(Packing, GoldenVectors) {
    // Byte 1022 is 146 * 7, so it opens the short group at packed offset 146 * 8 = 1168. There 81
    // leaves 01 and sets bit 0, FE leaves 7E and sets bit 1, which gives 03 01 7E.
    QByteArray lastGroup(1171, '\0');
    lastGroup[1168] = 0x03;
    lastGroup[1169] = 0x01;
    lastGroup[1170] = 0x7E;
    // The single-byte vectors use 80, whose low seven bits are zero, so just the group's first
    // byte changes: byte 0 sets bit 0 (01), byte 6 sets bit 6 (40).
    const PackCase cases[] = {
        {"zeros", QByteArray(1024, '\0'), QByteArray(1171, '\0')},
        {"all FF", QByteArray(1024, char(0xFF)), allFFPacked()},
        {"byte 0 = 80", withBytes({{0, 0x80}}), zerosWith(0, 0x01)},
        {"byte 6 = 80", withBytes({{6, 0x80}}), zerosWith(0, 0x40)},
        {"bytes 1022/1023 = 81/FE", withBytes({{1022, 0x81}, {1023, 0xFE}}), lastGroup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray packed = SevenInEight::PackData(c.image);
        EXPECT_EQ(packed.toHex(), c.expected.toHex());
        for (char b : packed) EXPECT_EQ(static_cast<unsigned char>(b) & 0x80, 0);
    }
}

TEST(Packing, RoundTripOfRandomImagesThroughBothDumps) {
    QRandomGenerator rng(12345);
    for (int i = 0; i < 50; ++i) {
        QByteArray img(1024, '\0');
        for (auto& b : img) b = char(rng.bounded(256));
        const QByteArray packed = SevenInEight::PackData(img);
        ASSERT_EQ(packed.size(), 1171);
        EXPECT_EQ(SevenInEight::UnPackData(frameEditBuffer(packed)), img);
        // The address is drawn from 0 to 127, well past the last bank and program: unpacking must
        // not depend on it.
        EXPECT_EQ(SevenInEight::UnPackData(frameProgram(packed, char(rng.bounded(128)), char(rng.bounded(128)))), img);
    }
}

// The length alone places the data: 4 + 1171 + 1 = 1176 is read as an edit-buffer dump although
// the header is nonsense and the last byte is no F7. Checking the frame is thus left to the
// validators.
TEST(Packing, UnpackIgnoresTheHeader) {
    QByteArray img(1024, char(0x5A));
    // The last byte differs from the rest and has its top bit set, so a slip in the short final
    // group would show.
    img[1023] = char(0xC3);
    QByteArray msg = SevenInEight::PackData(img);
    msg.prepend(QByteArray::fromHex("11223344"));
    msg.append(char(0x00));
    EXPECT_EQ(SevenInEight::UnPackData(msg), img);
}

TEST(Packing, LengthRules) {
    for (int n : {0, 1023, 1025, 1171}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(SevenInEight::PackData(QByteArray(n, '\0')).isEmpty());
    }
    // 1171 is packed data without a frame and 1177 lies between the two dump lengths; neither may
    // be taken for the nearest valid one.
    for (int n : {0, 1171, 1175, 1177, 1179}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(SevenInEight::UnPackData(QByteArray(n, '\0')).isEmpty());
    }
    EXPECT_EQ(SevenInEight::UnPackData(QByteArray(1176, '\0')).size(), 1024);
    EXPECT_EQ(SevenInEight::UnPackData(QByteArray(1178, '\0')).size(), 1024);
}

// --- the codec's messages ---------------------------------------------------------

namespace {

using R12Sysex::Command;

// The same seed gives the same image, so a failure can be repeated from the seed alone.
QByteArray randomImage(quint32 seed) {
    QRandomGenerator rng(seed);
    QByteArray img(1024, '\0');
    for (auto& b : img) b = char(rng.bounded(256));
    return img;
}

// Byte i travels in group i / 7: its low seven bits as byte 1 + i % 7 of the
// group, its top bit as bit i % 7 of the group's first byte; a last short
// group holds the bytes left.
QByteArray packBitByBit(const QByteArray& in) {
    const qsizetype n = in.size();
    // The short group is added only when bytes are left over: 7 bytes take 8, 8 bytes take 10, and
    // no bytes take none.
    QByteArray out(n / 7 * 8 + (n % 7 ? 1 + n % 7 : 0), '\0');
    for (qsizetype i = 0; i < n; ++i) {
        const quint8 b = quint8(in[i]);
        // Byte 1023 is in group 146 at place 1, so it lands at 146 * 8 + 1 + 1 = 1170, the last
        // packed byte.
        out[(i / 7) * 8 + 1 + i % 7] = char(b & 0x7F);
        // The bit is merged into what the group's earlier bytes have already set there; a plain
        // store would lose their top bits.
        if (b & 0x80) out[(i / 7) * 8] = char(quint8(out[(i / 7) * 8]) | (1 << (i % 7)));
    }
    return out;
}

}  // namespace

TEST(Codec, PackingFollowsTheBitRuleForAnyImage) {
    for (quint32 seed = 1; seed <= 200; ++seed) {
        const QByteArray img = randomImage(seed);
        const QByteArray packed = R12Sysex::PackImage(img);
        ASSERT_EQ(packed, packBitByBit(img)) << "seed " << seed;
        // Top bits set on the packed side are ignored.
        QByteArray dirty = frameEditBuffer(packed);
        // Starts after the four header bytes and stops before the F7. Steps of 3 across groups of
        // 8 reach every place in a group in turn, the top-bit byte included.
        for (int i = 4; i + 1 < dirty.size(); i += 3) dirty[i] = char(quint8(dirty[i]) | 0x80);
        ASSERT_EQ(R12Sysex::UnpackDump(dirty), img) << "seed " << seed;
    }
}

// Whole groups go a word at a time: at every length up to past an image,
// the word form gives the bytes of the byte-by-byte reference both ways, and
// nothing is written past the end of either side.
TEST(Codec, WordsAndBytesPackAlikeAtEveryLength) {
    // Each output buffer is 16 bytes longer than needed and filled with 55, so a word written past
    // the end shows as a changed tail.
    constexpr int kGuard = 16;
    const char guard = char(0x55);
    QRandomGenerator rng(2024);
    for (int n = 0; n <= 1100; ++n) {
        QByteArray random(n, '\0');
        for (auto& b : random) b = char(rng.bounded(256));
        // Besides random bytes each length is tried with FF throughout, where every top bit is set
        // and a bit lost or carried into a neighbour must show.
        for (const QByteArray& in : {random, QByteArray(n, char(0xFF))}) {
            SCOPED_TRACE(testing::Message() << n << " bytes of " << (in == random ? "random" : "FF"));
            const qsizetype size = R12Sysex::PackedLength(n);
            ASSERT_EQ(size, packBitByBit(in).size());
            QByteArray byWords(size + kGuard, guard), byBytes(size + kGuard, guard);
            R12Sysex::PackBytes(in.constData(), n, byWords.data());
            R12Sysex::PackBytesByByte(in.constData(), n, byBytes.data());
            // The guard bytes are part of the comparison, so checking the tail of one buffer below
            // covers both.
            ASSERT_EQ(byWords.toHex(), byBytes.toHex());
            ASSERT_EQ(byBytes.left(size), packBitByBit(in));
            ASSERT_EQ(byBytes.mid(size), QByteArray(kGuard, guard));
            // Back again; top bits set on the packed side are ignored.
            QByteArray dirty = byBytes.left(size);
            for (qsizetype i = 0; i < dirty.size(); i += 3) dirty[i] = char(quint8(dirty[i]) | 0x80);
            QByteArray wordsBack(n + kGuard, guard), bytesBack(n + kGuard, guard);
            R12Sysex::UnpackBytes(dirty.constData(), n, wordsBack.data());
            R12Sysex::UnpackBytesByByte(dirty.constData(), n, bytesBack.data());
            ASSERT_EQ(wordsBack.toHex(), bytesBack.toHex());
            ASSERT_EQ(bytesBack, in + QByteArray(kGuard, guard));
            // The checked unpack gives the same bytes and tells whether any
            // packed byte had its top bit, the last one (of a short group)
            // among them.
            QByteArray lastHigh = byBytes.left(size);
            // With no bytes there is no last one to change, and back() must not be called on an
            // empty array.
            if (n > 0) lastHigh.back() = char(quint8(lastHigh.back()) | 0x80);
            for (const QByteArray& packedIn : {byBytes.left(size), dirty, lastHigh}) {
                QByteArray checked(n + kGuard, guard);
                // True is expected for the unchanged packing alone; for lengths above zero dirty
                // has its very first byte raised, and lastHigh its last.
                ASSERT_EQ(R12Sysex::UnpackBytesChecked(packedIn.constData(), n, checked.data()),
                          n == 0 || packedIn == byBytes.left(size));
                // A false answer does not stop the unpacking: the output is complete and equal to
                // the unchecked one, guard included.
                ASSERT_EQ(checked, wordsBack);
            }
        }
    }
}

TEST(Codec, EveryMessageAtItsExactSize) {
    const QByteArray img = randomImage(7);
    // Bank 7 and program 98 are the highest allowed, repeated for 160 entries of two bytes; with
    // four header bytes and the F7 that makes 325.
    const QByteArray entries = QByteArray::fromHex("0762").repeated(160);
    struct Case {
        const char* name;
        QByteArray message;
        int size;
        QByteArray head;  // hex of the first bytes
    };
    const Case cases[] = {
        {"program dump", R12Sysex::BuildProgramDump(img, 7, 98), 1178, "f0012a020762"},
        {"edit-buffer dump", R12Sysex::BuildEditBufferDump(img), 1176, "f0012a03"},
        {"program request", R12Sysex::BuildRequest(Command::ProgramRequest, 3, 17), 7, "f0012a050311f7"},
        {"edit-buffer request", R12Sysex::BuildRequest(Command::EditBufferRequest), 5, "f0012a06f7"},
        {"global request", R12Sysex::BuildRequest(Command::GlobalRequest), 5, "f0012a0ef7"},
        {"playlist request", R12Sysex::BuildRequest(Command::PlaylistRequest), 5, "f0012a5df7"},
        {"playlist dump", R12Sysex::BuildPlaylistDump(entries), 325, "f0012a5c0762"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.message.size(), c.size);
        // The head is written in hex, two digits to a byte, so half its length is the number of
        // message bytes to compare.
        EXPECT_EQ(c.message.left(c.head.size() / 2).toHex(), c.head);
        EXPECT_EQ(quint8(c.message.back()), 0xF7);
        EXPECT_TRUE(R12Sysex::IsOurs(c.message));
        EXPECT_TRUE(R12Sysex::SevenBit(c.message));
    }
    EXPECT_EQ(R12Sysex::UnpackDump(R12Sysex::BuildProgramDump(img, 7, 98)), img);
    EXPECT_EQ(R12Sysex::UnpackDump(R12Sysex::BuildEditBufferDump(img)), img);
    EXPECT_EQ(R12Sysex::BuildProgramDump(img, 7, 98).mid(6, 1171), packBitByBit(img));
    EXPECT_EQ(R12Sysex::PlaylistData(R12Sysex::BuildPlaylistDump(entries)), entries);
}

// A builder answers a bad argument with an empty array, so a caller must check for that before
// sending. The values lie just past the limits: bank 8 or -1, program 99, images one byte short or
// long, and a playlist one entry short.
TEST(Codec, BuildersRefuseWhatTheInstrumentCannotTake) {
    const QByteArray img = randomImage(8);
    QByteArray badEntries = QByteArray(320, '\0');
    // Entries are bank then program, so the even offset 318 is the bank of the last entry and
    // offset 1 below is the program of the first; the check has to reach both ends and both
    // halves.
    badEntries[318] = 8;  // bank 8
    QByteArray badProgram = QByteArray(320, '\0');
    badProgram[1] = 99;
    // ProgramDump and GlobalDump are commands that carry data, so they are refused as requests
    // even without an address.
    const QByteArray refused[] = {
        R12Sysex::BuildProgramDump(img, 8, 0),
        R12Sysex::BuildProgramDump(img, 0, 99),
        R12Sysex::BuildProgramDump(img, -1, 0),
        R12Sysex::BuildProgramDump(img.left(1023), 0, 0),
        R12Sysex::BuildEditBufferDump(img + 'x'),
        R12Sysex::BuildRequest(Command::ProgramRequest, 8, 0),
        R12Sysex::BuildRequest(Command::ProgramRequest, 0, 99),
        R12Sysex::BuildRequest(Command::ProgramDump),
        R12Sysex::BuildRequest(Command::GlobalDump),
        R12Sysex::BuildPlaylistDump(badEntries),
        R12Sysex::BuildPlaylistDump(badProgram),
        R12Sysex::BuildPlaylistDump(QByteArray(318, '\0')),
    };
    for (size_t k = 0; k < std::size(refused); ++k) EXPECT_TRUE(refused[k].isEmpty()) << "case " << k;
}

TEST(Codec, ValidatorsTakeWholeMessagesOnly) {
    const QByteArray img = randomImage(9);
    const QByteArray dump = R12Sysex::BuildProgramDump(img, 2, 5);
    // Takes the message by value, so each check changes one byte of a fresh copy and the changes
    // do not add up.
    auto with = [](QByteArray m, int at, char b) {
        m[at] = b;
        return m;
    };
    EXPECT_TRUE(R12Sysex::IsProgramDump(dump, true));
    // The second argument decides whether the address is judged: bank 9 is a valid seven-bit byte
    // and passes without it, but is out of range with it.
    EXPECT_TRUE(R12Sysex::IsProgramDump(with(dump, 4, 9), false));
    EXPECT_FALSE(R12Sysex::IsProgramDump(with(dump, 4, 9), true));
    EXPECT_FALSE(R12Sysex::IsProgramDump(with(dump, 5, 99), true));
    EXPECT_FALSE(R12Sysex::IsProgramDump(with(dump, 2, 0x2B), false));
    EXPECT_FALSE(R12Sysex::IsProgramDump(with(dump, 700, char(0x80)), false));
    EXPECT_FALSE(R12Sysex::IsProgramDump(with(dump, 1177, 0x00), false));
    EXPECT_FALSE(R12Sysex::IsProgramDump(dump.chopped(1), false));
    EXPECT_FALSE(R12Sysex::IsEditBufferDump(dump));
    EXPECT_TRUE(R12Sysex::IsEditBufferDump(R12Sysex::BuildEditBufferDump(img)));

    QByteArray globals = QByteArray::fromHex("F0012A0F");
    // The largest value is 41 * 3 = 123, so all 42 stay below 80 hex.
    for (int i = 0; i < 42; ++i) globals.append(char(i * 3));
    globals.append(char(0xF7));
    EXPECT_TRUE(R12Sysex::IsGlobalDump(globals));
    EXPECT_FALSE(R12Sysex::IsGlobalDump(with(globals, 10, char(0x90))));
    // One value fewer with a proper F7 is refused: this validator wants the full 47 bytes, while
    // GlobalDumps::Main_Dump also takes shorter messages.
    EXPECT_FALSE(R12Sysex::IsGlobalDump(globals.chopped(2) + char(0xF7)));

    // The version bytes 15, 04 and 01 stand at offsets 10, 11 and 12, the voice's minor number
    // before its major one; cutting to 12 bytes loses the major one, so nothing is read.
    const QByteArray answer = QByteArray::fromHex("F07E000602012A00000015040100F7");
    ASSERT_TRUE(R12Sysex::IsDeviceAnswerFrame(answer));
    const auto read = R12Sysex::ReadDeviceAnswer(answer);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->family, R12Sysex::KeyboardFamily);
    EXPECT_EQ(read->mainVersion, 0x15);
    EXPECT_EQ(read->voiceMinor, 4);
    EXPECT_EQ(read->voiceMajor, 1);
    EXPECT_FALSE(R12Sysex::ReadDeviceAnswer(answer.left(12)).has_value());
    EXPECT_FALSE(R12Sysex::IsDeviceAnswerFrame(dump));
}

// The check gathers many bytes a step: a single byte of 80 hex or more is
// found wherever it sits between the first and the last, which are not
// looked at.
TEST(Codec, SevenBitFindsOneHighByteAnywhereBetweenTheEnds) {
    // Less the two ends, the sizes leave 0, 1, 7, 8, 39, 64, 65, 96, 128, 129 and more bytes to
    // check, so both whole steps and leftovers of several widths are met.
    for (int size : {2, 3, 9, 10, 41, 66, 67, 98, 130, 131, 1176, 1178}) {
        QByteArray m(size, char(0x7F));
        m[0] = char(0xF0);
        m[size - 1] = char(0xF7);
        ASSERT_TRUE(R12Sysex::SevenBit(m)) << size;
        for (int at = 1; at < size - 1; ++at) {
            QByteArray high = m;
            high[at] = char(0x80);
            ASSERT_FALSE(R12Sysex::SevenBit(high)) << size << " at " << at;
        }
    }
}

// A program dump whose data nobody looked at is checked as it is unpacked:
// one byte of 80 hex or more anywhere between F0 and F7 (the address
// included) is found, and the image is the plain unpack's either way.
TEST(Codec, CheckedUnpackOfADumpFindsOneHighByteAnywhereBetweenTheEnds) {
    const QByteArray img = randomImage(11);
    const QByteArray dump = R12Sysex::BuildProgramDump(img, 5, 42);
    QByteArray image(R12Sysex::ImageSize, '\0');
    ASSERT_TRUE(R12Sysex::UnpackProgramDumpChecked(dump, image.data()));
    EXPECT_EQ(image, img);
    for (int at = 1; at < R12Sysex::ProgramDumpSize - 1; ++at) {
        // Or-ing in 80 keeps the low seven bits and so the image; F7 changes them as well, which
        // is why the result is compared with the plain unpack of the same damaged dump.
        for (const char high : {char(0x80), char(0xF7)}) {
            QByteArray bad = dump;
            bad[at] = char(quint8(bad[at]) | quint8(high));
            // The image is written even when the answer is false, so a caller must not take a
            // filled buffer as a sign of success.
            ASSERT_FALSE(R12Sysex::UnpackProgramDumpChecked(bad, image.data())) << at;
            ASSERT_EQ(image, R12Sysex::UnpackDump(bad)) << at;
        }
    }
    // The ends are the frame's, looked at by the cut; another length is no
    // program dump and writes nothing.
    QByteArray ends = dump;
    ends[0] = char(0xF1);
    ends[R12Sysex::ProgramDumpSize - 1] = char(0xFF);
    EXPECT_TRUE(R12Sysex::UnpackProgramDumpChecked(ends, image.data()));
    // Filled with a letter rather than zeros, so that any write, even of zeros, would show.
    QByteArray untouched(R12Sysex::ImageSize, 'u');
    EXPECT_FALSE(R12Sysex::UnpackProgramDumpChecked(R12Sysex::BuildEditBufferDump(img), untouched.data()));
    EXPECT_EQ(untouched, QByteArray(R12Sysex::ImageSize, 'u'));
}

TEST(Codec, CutMessagesPointsIntoTheBytesAndStopsAtItsLimit) {
    // The length is given outright; the bytes hold two whole messages, stray bytes around them and
    // a last F0 with no F7, which yields no message.
    const QByteArray data = QByteArray("x\xF0\x01\xF7yy\xF0\xF7\xF0zz", 11);
    // The views own nothing and stay valid only as long as the bytes that were cut. Each call
    // replaces what the list held before.
    QList<QByteArrayView> out;
    ASSERT_TRUE(R12Sysex::CutMessages(data, out));
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].data(), data.constData() + 1);  // nothing copied
    EXPECT_EQ(out[0], QByteArrayView("\xF0\x01\xF7", 3));
    EXPECT_EQ(out[1], QByteArrayView("\xF0\xF7", 2));
    // The limit is the highest count allowed: two messages pass with 2, while 1 makes the call
    // fail and empties the list instead of leaving a partial result.
    EXPECT_TRUE(R12Sysex::CutMessages(data, out, 2));
    EXPECT_FALSE(R12Sysex::CutMessages(data, out, 1));
    EXPECT_TRUE(out.isEmpty());

    const QByteArray dump = R12Sysex::BuildProgramDump(QByteArray(R12Sysex::ImageSize, 0x35), 2, 7);
    QList<bool> marks;
    EXPECT_FALSE(R12Sysex::CutMessages(dump + dump, out, marks, 1));
    EXPECT_TRUE(marks.isEmpty());
    EXPECT_FALSE(R12Sysex::CutMessagesByFrame(dump + "\xF0\xF7", out, marks, 1));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(marks.isEmpty());
    // Many small messages outgrow the room a file of dumps would need.
    const QByteArray pairs = QByteArray("\xF0\xF7").repeated(3000);
    ASSERT_TRUE(R12Sysex::CutMessagesByFrame(pairs, out, marks));
    EXPECT_EQ(out.size(), 3000);
    // The last view must start at the last pair, 5998 bytes in, so the views still point into the
    // input after the list has grown.
    EXPECT_EQ(out.back().data(), pairs.constData() + pairs.size() - 2);
    EXPECT_EQ(marks, QList<bool>(3000, false));
}

// Program dumps are cut at their length only when no F7 stands inside.
TEST(Codec, CutMessagesMarksTheWholeProgramDumps) {
    const QByteArray dump = R12Sysex::BuildProgramDump(QByteArray(R12Sysex::ImageSize, 0x35), 2, 7);
    ASSERT_EQ(dump.size(), R12Sysex::ProgramDumpSize);
    QList<QByteArrayView> out;
    const auto with = [&](int at, char byte) {
        QByteArray d = dump;
        d[at] = byte;
        return d;
    };
    // The cut also marks which messages are whole program dumps, so that
    // its caller need not look at their bytes again. The cut by frames takes
    // a dump by its frame alone (framedSizes, framed), a high byte inside
    // included: its caller's check of the marked ones tells it apart.
    struct Case {
        const char* what;
        QByteArray data;
        QList<qsizetype> sizes;
        QList<bool> programDumps;
        QList<qsizetype> framedSizes;
        QList<bool> framed;
    };
    // An F7 at 500 ends the exact cut's message after 501 bytes, and the rest is skipped up to the
    // next F0; the cut by frames sees F0 at the start and F7 at byte 1177 and takes all 1178. In
    // the last row the four bytes replace bytes 100 to 103, so the dump keeps its length and the
    // exact cut finds 101 and 3 bytes in it.
    const QList<Case> cases = {
        {"two dumps and stray bytes", dump + "\x01" + dump, {1178, 1178}, {true, true}, {1178, 1178}, {true, true}},
        {"an F7 inside a dump ends it there", with(500, char(0xF7)) + dump, {501, 1178}, {false, true}, {1178, 1178},
         {true, true}},
        {"an eight-bit byte inside a dump", with(500, char(0x80)), {1178}, {false}, {1178}, {true}},
        {"an eight-bit byte in its address", with(R12Sysex::DumpBankAt, char(0x82)), {1178}, {false}, {1178}, {true}},
        {"a dump without its F7", with(1177, 0x00) + "\xF7", {1179}, {false}, {1179}, {false}},
        {"a dump cut short", dump.left(1000), {}, {}, {}, {}},
        {"an edit-buffer dump", R12Sysex::BuildEditBufferDump(QByteArray(R12Sysex::ImageSize, 0x35)),
         {R12Sysex::EditBufferDumpSize}, {false}, {R12Sysex::EditBufferDumpSize}, {false}},
        {"another device's dump", with(2, 0x2B) + R12Sysex::BuildEditBufferDump(QByteArray(R12Sysex::ImageSize, 0x11)),
         {1178, 1176}, {false, false}, {1178, 1176}, {false, false}},
        {"an F0 inside a dump", with(700, char(0xF0)) + dump, {1178, 1178}, {false, true}, {1178, 1178}, {true, true}},
        {"a dump holding F7 F0 01 F7: the exact cut finds more messages",
         "\xF0\x01\xF7" + dump.left(100) + QByteArray("\xF7\xF0\x01\xF7", 4) + dump.mid(104) + dump,
         {3, 101, 3, 1178}, {false, false, false, true}, {3, 1178, 1178}, {false, true, true}},
    };
    const auto sizesOf = [](const QList<QByteArrayView>& messages) {
        QList<qsizetype> sizes;
        for (const QByteArrayView m : messages) sizes << m.size();
        return sizes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(R12Sysex::CutMessages(c.data, out));
        EXPECT_EQ(sizesOf(out), c.sizes);
        // The list starts with a stale entry, so a cut that added to it instead of replacing it
        // would fail, above all where no message is found.
        QList<bool> marks{true};
        ASSERT_TRUE(R12Sysex::CutMessages(c.data, out, marks));
        EXPECT_EQ(marks, c.programDumps);
        // A mark means the same as the validator without its address check, so a marked dump may
        // still name a bank or program out of range.
        for (qsizetype i = 0; i < out.size(); ++i) EXPECT_EQ(marks[i], R12Sysex::IsProgramDump(out[i], false)) << i;
        // By frames: each marked message passes the checked unpack exactly
        // when it is a program dump; when all pass, the cut is the exact one.
        QList<QByteArrayView> framedOut;
        QList<bool> framed{false};
        ASSERT_TRUE(R12Sysex::CutMessagesByFrame(c.data, framedOut, framed));
        EXPECT_EQ(sizesOf(framedOut), c.framedSizes);
        EXPECT_EQ(framed, c.framed);
        bool allPass = true;
        for (qsizetype i = 0; i < framedOut.size(); ++i) {
            // Unmarked messages were not taken by frame, so they have no part in deciding whether
            // the cut can stand.
            if (!framed[i]) continue;
            QByteArray image(R12Sysex::ImageSize, '\0');
            const bool passed = R12Sysex::UnpackProgramDumpChecked(framedOut[i], image.data());
            EXPECT_EQ(passed, R12Sysex::IsProgramDump(framedOut[i], false)) << i;
            allPass = allPass && passed;
        }
        // This is what lets a caller cut by frames first and fall back to the exact cut when one
        // unpack fails. With the 80 at byte 500 the sizes agree but the marks differ; with the F7
        // there the sizes differ; in both the unpack fails, as it must.
        EXPECT_EQ(allPass, framed == marks && sizesOf(framedOut) == sizesOf(out));
    }
}
