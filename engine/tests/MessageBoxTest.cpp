/*
 * Checks showMessageBox on its two ways out: to a handler set with setMessageBoxHandler, which
 * gets the flags, title and formatted text, and to stderr as "title: text" when the run is
 * headless. The second test relies on the first having removed its handler.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/MessageBox.h"

namespace vx3d::system {
namespace {

TEST(MessageBox, FormatsIntoAtMost511CharactersAndPassesTheIconFlags) {
    int seenFlags = 0;
    std::string seenTitle;
    std::string seenText;
    setMessageBoxHandler([&](int flags, const std::string& title, const std::string& text) {
        seenFlags = flags;
        seenTitle = title;
        seenText = text;
    });
    showMessageBox(kMessageBoxError, "Runtime Error", "%s %d", "Out of memory", 7);
    EXPECT_EQ(seenFlags, kMessageBoxError);
    EXPECT_EQ(seenTitle, "Runtime Error");
    EXPECT_EQ(seenText, "Out of memory 7");

    const std::string longText(700, 'x');
    showMessageBox(kMessageBoxInformation, "t", "%s", longText.c_str());
    EXPECT_EQ(seenFlags, kMessageBoxInformation);
    EXPECT_EQ(seenText, std::string(511, 'x'));
    // The handler holds references to this test's locals, so it must be gone before they are.
    setMessageBoxHandler(nullptr);
}

TEST(MessageBox, TestRunsPrintToStderrInsteadOfShowingABox) {
    ::setenv("TARVELON_TEST", "1", 1);
    EXPECT_TRUE(isHeadlessRun());
    ::testing::internal::CaptureStderr();
    showMessageBox(kMessageBoxError, "Fatal Error", "%s", "no window");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Fatal Error: no window\n");
}

} // namespace
} // namespace vx3d::system
