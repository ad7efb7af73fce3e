/*
 * Pins down how the growable arrays choose their capacity and which entries survive a change of
 * it. PointerArray, Float6Array and Float8Array start with room for ten, and the pointer and
 * Float8 tests follow their growth step by step; PairArray and IntArray size themselves from the
 * requested count. Writing a marker into entries before a resize shows whether the data was
 * carried over.
 */
#include <gtest/gtest.h>

#include "engine/util/Float6Array.h"
#include "engine/util/Float8Array.h"
#include "engine/util/IntArray.h"
#include "engine/util/PairArray.h"
#include "engine/util/PointerArray.h"

using namespace vx3d;

namespace {

// Each step is capacity + capacity / 5 + 1 in whole numbers: 13 + 2 + 1 = 16, and 38 + 7 + 1 = 46.
TEST(PointerArray, GrowsByAFifthPlusOneFromTen) {
    PointerArray<int> array;
    EXPECT_EQ(array.getCapacity(), 10);
    // Only the addresses are stored and compared, so the values stay unset.
    int values[40];
    // Capacities after each growth: 10 -> 13 -> 16 -> 20 -> 25 -> 31 -> 38 -> 46.
    const std::pair<int, int> capacityAfter[] = {{10, 10}, {11, 13}, {14, 16}, {17, 20},
                                                 {21, 25}, {26, 31}, {32, 38}, {39, 46}};
    int appended = 0;
    for (const auto& [count, capacity] : capacityAfter) {
        // The count carries on from row to row. From the second row on, each count is one more
        // than the capacity before it, so every row triggers exactly one growth.
        while (appended < count) {
            array.append(&values[appended++]);
        }
        EXPECT_EQ(array.getCapacity(), capacity) << "after " << count;
    }
    for (int i = 0; i < array.getCount(); ++i) {
        EXPECT_EQ(array.get(i), &values[i]);
    }
}

TEST(PointerArray, ReserveBelowTheCountKeepsTheFirstEntries) {
    int values[5];
    PointerArray<int> array;
    for (int& v : values) {
        array.append(&v);
    }
    // Reserving less than the count cuts the array: the last three of five pointers are dropped.
    array.reserve(2);
    EXPECT_EQ(array.getCount(), 2);
    EXPECT_EQ(array.getCapacity(), 2);
    EXPECT_EQ(array.get(0), &values[0]);
    EXPECT_EQ(array.get(1), &values[1]);

    array.reserve(0);
    EXPECT_EQ(array.getCount(), 0);
    array.append(&values[4]);  // an empty block grows to one entry
    EXPECT_EQ(array.getCapacity(), 1);
    EXPECT_EQ(array.get(0), &values[4]);
}

TEST(PairArray, ResizeGrowsToExactlyTheCountAndNeverShrinks) {
    PairArray array;
    array.resize(3);
    array[2] = {7, 8};
    EXPECT_EQ(array.getCapacity(), 3);
    array.resize(1);
    EXPECT_EQ(array.getCount(), 1);
    EXPECT_EQ(array.getCapacity(), 3);
    // Entry 2 is outside the count of 1 at this moment, so the move to a larger block has to take
    // all three old entries and not just the counted one.
    array.resize(5);
    EXPECT_EQ(array.getCapacity(), 5);
    EXPECT_EQ(array[2].first, 7);  // kept through the shrink and the reallocation
    EXPECT_EQ(array[2].second, 8);
}

TEST(IntArray, AppendThatDoesNotFitMakesRoomForATenthMoreAndTen) {
    IntArray array;
    const int32_t first[] = {1, 2, 3};
    array.append(first, 3);
    EXPECT_EQ(array.getCapacity(), 13);  // 3 * 1.1 + 10
    std::vector<int32_t> many(20);
    for (int i = 0; i < 20; ++i) {
        many[static_cast<size_t>(i)] = 100 + i;
    }
    array.append(many.data(), 10);  // 13 fits exactly
    EXPECT_EQ(array.getCapacity(), 13);
    // 13 + 20 = 33 entries do not fit into 13, so the new capacity is worked out from the new
    // total, not from the old capacity.
    array.append(many.data(), 20);
    EXPECT_EQ(array.getCount(), 33);
    EXPECT_EQ(array.getCapacity(), 46);  // 33 * 1.1 + 10 = 46.3
    EXPECT_EQ(array[0], 1);
    // Index 12 is the last of the ten appended second, 100 + 9; index 32 is the last of the
    // twenty, 100 + 19.
    EXPECT_EQ(array[12], 109);
    EXPECT_EQ(array[32], 119);
}

TEST(Float6Array, SetCapacityCutsTheCountAndKeepsEntries) {
    Float6Array array;
    for (int i = 0; i < 4; ++i) {
        Float6Array::Entry entry;
        // The marker sits in the last of the six values, so a copy that stopped short would lose
        // it.
        entry.values[5] = static_cast<float>(i);
        array.append(entry);
    }
    EXPECT_EQ(array.getCapacity(), 10);  // room for ten from the start
    array.setCapacity(2);
    EXPECT_EQ(array.getCount(), 2);
    array.setCapacity(10);
    EXPECT_EQ(array.getCount(), 2);
    EXPECT_EQ(array.getCapacity(), 10);
    EXPECT_EQ(array[1].values[5], 1.0f);
    array.setCapacity(0);
    EXPECT_EQ(array.getCount(), 0);
    array.append(Float6Array::Entry{});  // an empty block grows to one entry
    EXPECT_EQ(array.getCapacity(), 1);
}

TEST(Float8Array, GrowsByAFifthPlusOneFromTenKeepingEveryRecord) {
    Float8Array array;
    EXPECT_EQ(array.getCapacity(), 10);
    const std::pair<int, int> capacityAfter[] = {{10, 10}, {11, 13}, {14, 16}, {17, 20}};
    int appended = 0;
    for (const auto& [count, capacity] : capacityAfter) {
        while (appended < count) {
            Float8Array::Entry entry;
            // The first and last values are marked with opposite signs, which shows after three
            // growths that whole records were moved and none changed places.
            entry.values[0] = static_cast<float>(appended);
            entry.values[7] = static_cast<float>(-appended);
            array.append(entry);
            ++appended;
        }
        EXPECT_EQ(array.getCapacity(), capacity) << "after " << count;
    }
    for (int i = 0; i < array.getCount(); ++i) {
        EXPECT_EQ(array[i].values[0], static_cast<float>(i));
        EXPECT_EQ(array[i].values[7], static_cast<float>(-i));
    }
}

} // namespace
