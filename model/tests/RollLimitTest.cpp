/*
 * Checks how a vertex treats rolls beyond three quarters of a turn: an edit through setRoll is
 * clamped, while the constructor, restoreRoll and a loaded file keep the value they are given. The
 * document test works on bytes in memory: it saves a layout, swaps one float in the image for a
 * roll over the limit, loads the result and compares a fresh save with it. It installs the global
 * track file format before saving and resets it at the end.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/files/MemCopiedFile.h"
#include "engine/files/MemoryFile.h"
#include "engine/math/Angles.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/track/BezrVertex.h"

using vx3d::degreesToRadians;

namespace {

// In radians; the first test shows it to be 270 degrees.
constexpr double kLimit = BezrVertex::kRollLimit;

BezrVertex vertexWithRoll(double roll) { return BezrVertex(0, 5, 1, 0, 5, 0, 0, 5, -1, roll); }

// Uses EXPECT because an ASSERT cannot return from a function with a result; after a failed save
// the error is reported and whatever was written is still returned.
std::vector<uint8_t> imageOf(TrackDocument& document) {
    vx3d::intern::MemoryFile file;
    std::string error;
    EXPECT_EQ(document.saveToFile(file, error), 0) << error;
    return std::vector<uint8_t>(file.getData(), file.getData() + file.getSize());
}

int loadImage(TrackDocument& document, const std::vector<uint8_t>& bytes) {
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()),
                                                                     "t.vxtrack", "t.vxtrack");
    return document.load(*file);
}

// Replaces the one big-endian float from by to; false when from is not there exactly once.
bool replaceFloat(std::vector<uint8_t>& bytes, float from, float to) {
    // Shifting the bits gives the same bytes on a host of either byte order: 1.0f has the bits
    // 0x3F800000 and becomes 3F 80 00 00.
    auto bigEndian = [](float value) {
        const uint32_t bits = std::bit_cast<uint32_t>(value);
        return std::vector<uint8_t>{uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)};
    };
    const std::vector<uint8_t> a = bigEndian(from);
    const std::vector<uint8_t> b = bigEndian(to);
    // The size itself stands for "not found yet", as no match can start there.
    size_t found = bytes.size();
    // Looks at each byte offset, since the float need not be aligned. Writing the bound as i + 4
    // also keeps an image shorter than four bytes from wrapping the unsigned size.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        if (std::memcmp(&bytes[i], a.data(), 4) == 0) {
            // A second match leaves the image untouched, because nothing tells which of the two is
            // the roll.
            if (found != bytes.size()) {
                return false;
            }
            found = i;
        }
    }
    if (found == bytes.size()) {
        return false;
    }
    std::memcpy(&bytes[found], b.data(), 4);
    return true;
}

} // namespace

TEST(RollLimit, AnEditedRollStopsAtThreeQuartersOfATurnEitherWay) {
    const struct {
        double set;       // degrees
        double expected;  // degrees
    } cases[] = {{269.0, 269.0}, {271.0, 270.0}, {360.0, 270.0}, {-269.0, -269.0}, {-271.0, -270.0}};
    for (const auto& c : cases) {
        BezrVertex vertex = vertexWithRoll(0.0);
        ASSERT_TRUE(vertex.setRoll(c.set * vx3d::kPi / 180.0)) << c.set;
        EXPECT_NEAR(vertex.getRoll() * 180.0 / vx3d::kPi, c.expected, 1e-9) << c.set;
    }
}

TEST(RollLimit, AnEditedRollIsClampedWhileTheStoredOneSetAgainOrRestoredIsKept) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double stored;  // as a file gives it to the constructor
        double set;
        bool taken;
        double expected;
    } cases[] = {
        {"within", 0.0, degreesToRadians(100), true, degreesToRadians(100)},
        {"at the limit", 0.0, kLimit, true, kLimit},
        {"beyond", 0.0, degreesToRadians(300), true, kLimit},
        {"far below", 0.0, -20.0, true, -kLimit},
        {"not finite", 1.0, nan, false, 1.0},
        {"a stored roll beyond the limit set again", degreesToRadians(300), degreesToRadians(300), true,
         degreesToRadians(300)},
        {"a stored roll beyond the limit edited", degreesToRadians(300), degreesToRadians(301), true, kLimit},
        {"a stored roll beyond the limit edited inward", -degreesToRadians(400), -degreesToRadians(100), true,
         -degreesToRadians(100)},
    };
    // The comparisons are exact on purpose, as a kept roll must be the same double. Stored 300
    // degrees set again stays 300, but 301 drops to 270; -100 is in range and is taken although
    // the stored roll was -400. NaN is refused and leaves 1.0 in place.
    for (const auto& c : cases) {
        BezrVertex vertex = vertexWithRoll(c.stored);
        EXPECT_EQ(vertex.getRoll(), c.stored) << c.name << ": the constructor keeps what the file stored";
        EXPECT_EQ(vertex.setRoll(c.set), c.taken) << c.name;
        EXPECT_EQ(vertex.getRoll(), c.expected) << c.name;
        // restoreRoll skips the limit, so undo can bring back a stored roll that setRoll would now
        // clamp.
        EXPECT_TRUE(vertex.restoreRoll(c.stored)) << c.name;
        EXPECT_EQ(vertex.getRoll(), c.stored) << c.name << ": undo gives back exactly";
    }
}

TEST(RollLimit, AFileWithALargerRollLoadsAndSavesAgainByteForByteUntilTheRollIsEdited) {
    installTrackFileFormat();
    TrackDocument document;
    buildTrackLayout(document, circleLayout(4, 30.0f, 10.0f), true);
    // An unusual bit pattern, so that its four bytes turn up once in the image; at 1.23 radians it
    // is also inside the limit, so setRoll stores it unclamped.
    const float marker = 1.2345678f;
    ASSERT_TRUE(document.spline().getVertex(2)->setRoll(marker));
    std::vector<uint8_t> bytes = imageOf(document);
    const float stored = static_cast<float>(degreesToRadians(300));
    ASSERT_TRUE(replaceFloat(bytes, marker, stored)) << "the roll is written once as a float";

    TrackDocument loaded;
    ASSERT_EQ(loadImage(loaded, bytes), 0) << loaded.getLastError();
    // The file holds a float, so the loaded roll equals the widened float and not the double that
    // 300 degrees would give.
    EXPECT_EQ(loaded.spline().getVertex(2)->getRoll(), static_cast<double>(stored));
    EXPECT_EQ(imageOf(loaded), bytes);

    BezrVertex& vertex = *loaded.spline().getVertex(2);
    vertex.setPosition(vertex.getPosition());  // another edit of the vertex keeps the roll
    EXPECT_EQ(vertex.getRoll(), static_cast<double>(stored));
    // One degree more makes this a real edit, and 301 degrees falls to the limit.
    vertex.setRoll(vertex.getRoll() + degreesToRadians(1));
    EXPECT_EQ(vertex.getRoll(), kLimit);
    trackFileFormat() = TrackFileFormat{};
}
