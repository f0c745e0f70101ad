// The globals' table: every NRPN number maps to its slot and back, the
// numbers no global carries map to none; the store takes at most 42 values
// and leaves the rest.
#include <gtest/gtest.h>
#include "model/ModelState.h"

#include "model/GlobalParams.h"

// Slot numbers don't follow the NRPN numbers: 1025 is slot 0 but 1024 is slot 1, and 1044 sits
// between 1037's neighbour 1040 and 1041. So the mapping needs a table and can't be an offset from
// 1024.
TEST(Globals, NumbersAndSlotsMatchBothWays) {
    const std::pair<int, int> map[] = {{1025, 0},  {1024, 1},  {1026, 2},  {1027, 3},  {1028, 4},  {1029, 5},
                                       {1030, 6},  {1031, 7},  {1032, 8},  {1033, 9},  {1035, 10}, {1039, 11},
                                       {1037, 12}, {1040, 13}, {1044, 14}, {1041, 15}, {1042, 16}, {1043, 17},
                                       {1046, 20}, {1047, 21}, {1048, 22}, {1049, 23}, {1050, 24}};
    // Equal counts, together with each pair being found below, leave no room for a row this list
    // doesn't name.
    ASSERT_EQ(GlobalTable::Rows().size(), std::size(map));
    for (const auto& [nrpn, index] : map) {
        EXPECT_EQ(GlobalTable::IndexOfNrpn(nrpn), index) << nrpn;
        ASSERT_NE(GlobalTable::RowOfIndex(index), nullptr) << index;
        EXPECT_EQ(GlobalTable::RowOfIndex(index)->nrpn, nrpn);
    }
    for (int n : {1034, 1036, 1038, 1045, 0, 1023, 1051, -1}) EXPECT_FALSE(GlobalTable::IndexOfNrpn(n)) << n;
    for (int i : {18, 19, 25, 40, -1}) EXPECT_EQ(GlobalTable::RowOfIndex(i), nullptr) << i;
}

TEST(Globals, TheStoreTakesAtMost42ValuesAndKeepsTheRest) {
    // The 7 marks slots that a store didn't touch: 50 bytes of 127 fill slots 0 to 41, and slot 42
    // still reads 7.
    Model::Current().Run.Globals.fill(7);
    GlobalValues::Store(QByteArray(50, char(0x7F)));
    EXPECT_EQ(GlobalValues::MAIN_PAR[41], 127);
    EXPECT_EQ(GlobalValues::MAIN_PAR[42], 7);
    // A short array writes only its own length.
    GlobalValues::Store(QByteArray(3, char(1)));
    EXPECT_EQ(GlobalValues::MAIN_PAR[2], 1);
    EXPECT_EQ(GlobalValues::MAIN_PAR[3], 127);
    Model::Current().Reset();
    EXPECT_EQ(GlobalValues::MAIN_PAR[3], 0);
}
