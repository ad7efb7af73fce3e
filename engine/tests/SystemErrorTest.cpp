/*
 * Checks that formatSystemError turns errno, here set by a failed open, into words, and that with
 * errno 0 it returns false and keeps the text.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/files/NormalFile.h"
#include "engine/files/SystemError.h"

using namespace vx3d;

namespace {

TEST(SystemError, WordsTheLastErrorOrLeavesTheTextAlone) {
    std::string text = "unchanged";
    errno = 0;
    EXPECT_FALSE(formatSystemError(text));
    EXPECT_EQ(text, "unchanged");

    auto file = createNormalFile("\\no\\such\\folder\\track.vxtrack");
    errno = 0;
    ASSERT_FALSE(file->openRead());
    EXPECT_TRUE(formatSystemError(text));
    EXPECT_EQ(text, "No such file or directory");
}

} // namespace
