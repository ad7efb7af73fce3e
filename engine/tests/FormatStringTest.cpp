/*
 * Checks what formatString writes and returns when the text fits, is cut short or has no room at
 * all.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/FormatString.h"

using namespace vx3d::system;

namespace {

TEST(FormatString, ACutTextIsTerminatedInsideTheBuffer) {
    struct Case {
        size_t size;
        const char* expected;
        int result;
    };
    // The full text has 14 characters and needs 15 bytes with its terminator. Size 15 therefore
    // returns 14, while size 14 keeps 13 characters and returns -1.
    const Case cases[] = {
        {16, "track 12 of 40", 14}, {15, "track 12 of 40", 14}, {14, "track 12 of 4", -1},
        {8, "track 1", -1}, {1, "", -1},
    };
    for (const auto& c : cases) {
        char buffer[32];
        // The filler makes a write just past the given size visible; sizes end at 16, so that byte
        // is still inside the array.
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(formatString(buffer, c.size, "track %d of %d", 12, 40), c.result) << c.size;
        EXPECT_STREQ(buffer, c.expected) << c.size;
        EXPECT_EQ(buffer[c.size], 'X') << "wrote past the buffer of " << c.size;
    }
}

TEST(FormatString, AnEmptyBufferIsLeftAlone) {
    char byte = 'X';
    EXPECT_EQ(formatString(&byte, 0, "%s", "abc"), -1);
    EXPECT_EQ(byte, 'X');
}

} // namespace
