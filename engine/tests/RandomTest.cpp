/*
 * Checks that random numbers stay between 0 and kRandomMax, that a seed fixes the sequence, and
 * that threads draw independently. Each test seeds before it draws, because a draw depends on what
 * was seeded and drawn earlier on the same thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/platform/Random.h"

TEST(Random, StaysInRangeAndRepeatsForTheSameSeed) {
    vx3d::seedRandom(1234);
    std::vector<int> first;
    int low = vx3d::kRandomMax;
    int high = 0;
    for (int i = 0; i < 100000; ++i) {
        const int r = vx3d::randomNumber();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, vx3d::kRandomMax);
        low = std::min(low, r);
        high = std::max(high, r);
        if (i < 50) {
            first.push_back(r);
        }
    }
    // Both ends are inclusive: the 100000 draws must have hit 0 and kRandomMax exactly, so a range
    // that is one short at either end fails here.
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, vx3d::kRandomMax);

    vx3d::seedRandom(1234);
    for (int expected : first) {
        EXPECT_EQ(vx3d::randomNumber(), expected);
    }
    vx3d::seedRandom(1235);
    std::vector<int> other;
    for (size_t i = 0; i < first.size(); ++i) {
        other.push_back(vx3d::randomNumber());
    }
    EXPECT_NE(other, first);
}

TEST(Random, EachThreadDrawsFromItsOwnState) {
    vx3d::seedRandom(99);
    const int mainFirst = vx3d::randomNumber();
    std::vector<int> inThread;
    std::thread worker([&] {
        vx3d::seedRandom(99);
        for (int i = 0; i < 3; ++i) {
            inThread.push_back(vx3d::randomNumber());
        }
    });
    // The join must come before inThread is read, as the worker fills the vector without a lock.
    worker.join();
    // The thread's draws neither advanced nor reseeded the main thread's sequence.
    const int mainSecond = vx3d::randomNumber();
    vx3d::seedRandom(99);
    EXPECT_EQ(vx3d::randomNumber(), mainFirst);
    EXPECT_EQ(vx3d::randomNumber(), mainSecond);
    EXPECT_EQ(inThread[0], mainFirst);
    EXPECT_EQ(inThread[1], mainSecond);
}
