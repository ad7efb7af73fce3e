// The toolkit-free half of the editors' user-interface seam: message kinds and the answer
// without a window, held keys, the frame clock.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Clock.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/HeldKeys.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/MessageKinds.h"

namespace vx3d::system {
namespace {

// A box that nobody can see must not agree to anything by itself, so the answer is the refusing
// choice where the buttons offer one: No for YesNo, but Cancel for YesNoCancel. A box with only Ok
// leaves no other answer.
TEST(MessageKinds, WithoutAWindowABoxIsPrintedAndAnsweredWithTheChoiceThatChangesNothing) {
    const struct {
        MessageButtons buttons;
        MessageAnswer answer;
    } cases[] = {{MessageButtons::Ok, MessageAnswer::Ok},
                 {MessageButtons::OkCancel, MessageAnswer::Cancel},
                 {MessageButtons::YesNo, MessageAnswer::No},
                 {MessageButtons::YesNoCancel, MessageAnswer::Cancel}};
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(answerWithoutWindow("Save changes?", "Editor", c.buttons), c.answer) << int(c.buttons);
        // The title is printed before the message although it is the second argument.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Editor: Save changes?\n");
    }
}

// The way back loses detail: Warning goes out as kMessageBoxError and returns as Error, while
// Question goes out as 0 and returns as None.
TEST(MessageKinds, IconsMapToTheEngineSeamsFlagsAndBack) {
    const struct {
        MessageIcon icon;
        int flags;
        MessageIcon back; // the seam has no warning or question icon
    } cases[] = {{MessageIcon::None, 0, MessageIcon::None},
                 {MessageIcon::Information, kMessageBoxInformation, MessageIcon::Information},
                 {MessageIcon::Warning, kMessageBoxError, MessageIcon::Error},
                 {MessageIcon::Error, kMessageBoxError, MessageIcon::Error},
                 {MessageIcon::Question, 0, MessageIcon::None}};
    for (const auto& c : cases) {
        EXPECT_EQ(messageBoxFlagsOf(c.icon), c.flags) << int(c.icon);
        EXPECT_EQ(messageIconOfFlags(c.flags), c.back) << int(c.icon);
    }
}

TEST(HeldKeys, ASecondKeyDownIsTheRepeatAndEveryCodeIsItsOwnKey) {
    // Codes 16 and 272 are exactly 256 apart, so a table indexed by the low byte would take the
    // first press of 272 for a repeat of 16. The negative and the very large code rule out a plain
    // array index.
    HeldKeys keys;
    // A toolkit's Shift (306) and a code one table length above the virtual-key Shift (0x10).
    for (const int code : {0x10, 306, 256 + 0x10, 100000, -5, 0}) {
        EXPECT_FALSE(keys.press(code)) << code;
        EXPECT_TRUE(keys.press(code)) << code << " held: the repeat";
        EXPECT_TRUE(keys.isHeld(code)) << code;
    }
    keys.release(256 + 0x10);
    EXPECT_FALSE(keys.isHeld(256 + 0x10));
    EXPECT_TRUE(keys.isHeld(0x10));
    // A release without a press has to be accepted without disturbing the keys that are down.
    keys.release(42); // never pressed
    EXPECT_FALSE(keys.press(256 + 0x10)) << "released, so a new press";
    keys.releaseAll();
    for (const int code : {0x10, 306, 256 + 0x10, 100000, -5, 0}) {
        EXPECT_FALSE(keys.isHeld(code)) << code;
    }
}

TEST(FrameClock, ReadsTheTestsSourceAndWithoutOneTheEnginesClock) {
    FrameClock clock;
    // This start value does not fit a signed 32-bit integer, and the later drop to 7 shows that
    // readings pass through unchanged, even backwards.
    uint32_t now = 4000000000u;
    // The lambda captures by reference, so assigning to now is enough to change the next reading.
    clock.setSource([&] { return now; });
    EXPECT_EQ(clock.now(), 4000000000u);
    now = 7;
    EXPECT_EQ(clock.now(), 7u);
    // An empty function removes the source again.
    clock.setSource({});
    const uint32_t before = getTimeMilliseconds();
    const uint32_t read = clock.now();
    // Unsigned subtraction survives a wrap of the counter between the two readings: 5 - 4294967290
    // gives 11.
    EXPECT_LE(uint32_t(read - before), 1000u);
}

} // namespace
} // namespace vx3d::system
