/*
 * Checks the object that holds a track's texts, colours, file version and lock. The cases cover
 * the defaults of a new one, what clear() resets and keeps, and an exchange between two objects.
 * Each test builds its own objects, so no state carries over.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "model/document/TrackProperties.h"

TEST(TrackProperties, ANewTrackHasTheStylesColoursForTrackAndSupportsAndNoLock) {
    const TrackProperties properties;
    // The loop takes the ids from kColorMainRail to kColorSupports as one unbroken range, so a
    // colour added between them must default to kStyleColor too.
    for (int i = kColorMainRail; i <= kColorSupports; ++i) {
        EXPECT_EQ(properties.getColor(i), kStyleColor) << i;
    }
    EXPECT_EQ(properties.getColor(kColorCars), 0xFF0000FFu);
    EXPECT_EQ(properties.getColor(kColorTunnel), 0xFF874141u);
    EXPECT_EQ(properties.getFileVersion(), kNewTrackFileVersion);
    EXPECT_FALSE(properties.isLocked());
}

TEST(TrackProperties, ClearResetsTextsAndColoursButKeepsTheVersionAndTheLock) {
    TrackProperties properties;
    const uint8_t name[8] = {'a', 'b', 0, 0, 0, 0, 0, 0};
    const uint8_t digest[8] = {0, 0, 0, 0, 0, 0, 0, 9};
    properties.setDescription("text");
    properties.setEnvironmentName("env");
    properties.setColor(kColorCars, 0x12345678u);
    properties.setFileVersion(0x01040000u);
    properties.setLockUserName(name);
    properties.setLockPassword(digest);
    ASSERT_TRUE(properties.isLocked());

    properties.clear();
    EXPECT_EQ(properties.getDescription(), "");
    EXPECT_EQ(properties.getEnvironmentName(), "");
    EXPECT_EQ(properties.getColor(kColorCars), 0xFF0000FFu);
    EXPECT_EQ(properties.getFileVersion(), 0x01040000u);
    EXPECT_TRUE(properties.isLocked());
    // One buffer serves both reads: after the name, out[7] is still 0, so the 9 found there later
    // must come from the password.
    uint8_t out[8] = {};
    properties.getLockUserName(out);
    EXPECT_EQ(out[1], 'b');
    properties.getLockPassword(out);
    EXPECT_EQ(out[7], 9);

    properties.clearLock();
    EXPECT_FALSE(properties.isLocked());
    EXPECT_EQ(properties.getLockUserName()[0], 0);
}

TEST(TrackProperties, SwapExchangesEveryValue) {
    TrackProperties a;
    TrackProperties b;
    const uint8_t digest[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    // Each object gets values the other lacks, so a copy in one direction fails: b must also lose
    // its lock.
    a.setDescription("a");
    a.setColor(kColorSeats, 1u);
    b.setEnvironmentName("b");
    b.setFileVersion(7u);
    b.setLockPassword(digest);
    a.swap(b);
    EXPECT_EQ(a.getEnvironmentName(), "b");
    EXPECT_EQ(a.getFileVersion(), 7u);
    EXPECT_TRUE(a.isLocked());
    EXPECT_EQ(b.getDescription(), "a");
    EXPECT_EQ(b.getColor(kColorSeats), 1u);
    EXPECT_FALSE(b.isLocked());
}
