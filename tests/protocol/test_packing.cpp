#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "core/VOD_Zip.h"

namespace {

QByteArray frameEditBuffer(const QByteArray& packed) {
    return QByteArray::fromHex("F0012A03") + packed + QByteArray(1, char(0xF7));
}
QByteArray frameProgram(const QByteArray& packed, char bank, char prog) {
    return QByteArray::fromHex("F0012A02") + QByteArray(1, bank) + QByteArray(1, prog) + packed + QByteArray(1, char(0xF7));
}

struct PackCase {
    const char* name;
    QByteArray image;
    QByteArray expected;
};

QByteArray withBytes(std::initializer_list<std::pair<int, unsigned char>> bytes) {
    QByteArray img(1024, '\0');
    for (auto [pos, v] : bytes) img[pos] = char(v);
    return img;
}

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
    QByteArray lastGroup(1171, '\0');
    lastGroup[1168] = 0x03;
    lastGroup[1169] = 0x01;
    lastGroup[1170] = 0x7E;
    const PackCase cases[] = {
        {"zeros", QByteArray(1024, '\0'), QByteArray(1171, '\0')},
        {"all FF", QByteArray(1024, char(0xFF)), allFFPacked()},
        {"byte 0 = 80", withBytes({{0, 0x80}}), zerosWith(0, 0x01)},
        {"byte 6 = 80", withBytes({{6, 0x80}}), zerosWith(0, 0x40)},
        {"bytes 1022/1023 = 81/FE", withBytes({{1022, 0x81}, {1023, 0xFE}}), lastGroup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray packed = VOD_Zip::PackData(c.image);
        EXPECT_EQ(packed.toHex(), c.expected.toHex());
        for (char b : packed) EXPECT_EQ(static_cast<unsigned char>(b) & 0x80, 0);
    }
}

TEST(Packing, RoundTripOfRandomImagesThroughBothDumps) {
    QRandomGenerator rng(12345);
    for (int i = 0; i < 50; ++i) {
        QByteArray img(1024, '\0');
        for (auto& b : img) b = char(rng.bounded(256));
        const QByteArray packed = VOD_Zip::PackData(img);
        ASSERT_EQ(packed.size(), 1171);
        EXPECT_EQ(VOD_Zip::UnPackData(frameEditBuffer(packed)), img);
        EXPECT_EQ(VOD_Zip::UnPackData(frameProgram(packed, char(rng.bounded(128)), char(rng.bounded(128)))), img);
    }
}

TEST(Packing, UnpackIgnoresTheHeader) {
    QByteArray img(1024, char(0x5A));
    img[1023] = char(0xC3);
    QByteArray msg = VOD_Zip::PackData(img);
    msg.prepend(QByteArray::fromHex("11223344"));
    msg.append(char(0x00));
    EXPECT_EQ(VOD_Zip::UnPackData(msg), img);
}

TEST(Packing, LengthRules) {
    for (int n : {0, 1023, 1025, 1171}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(VOD_Zip::PackData(QByteArray(n, '\0')).isEmpty());
    }
    for (int n : {0, 1171, 1175, 1177, 1179}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(VOD_Zip::UnPackData(QByteArray(n, '\0')).isEmpty());
    }
    EXPECT_EQ(VOD_Zip::UnPackData(QByteArray(1176, '\0')).size(), 1024);
    EXPECT_EQ(VOD_Zip::UnPackData(QByteArray(1178, '\0')).size(), 1024);
}
