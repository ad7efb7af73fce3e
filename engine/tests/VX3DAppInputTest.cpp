/*
 * Feeds window messages to the application shell through a fake window system and compares what
 * the application was told with lists of expected strings. A test queues its messages up front or
 * refills the queue from fake.onWait, which runs when the loop has to wait for a message; a queued
 * WM_CLOSE ends the loop with 0. The callbacks collect as text in app.calls, and app.only picks
 * out the named kinds in the order they came. Motion tests set fake.cursorX and fake.cursorY as
 * well, because the reported position comes from the cursor and not from the message.
 */
#include <gtest/gtest.h>

#include "engine/app/KeyTranslationTable.h"
#include "engine/tests/FakeShellFixture.h"

namespace vx3d::testing {
namespace {

using namespace system;
using Calls = std::vector<std::string>;

using VX3DAppInput = FakeShellTest;

TEST_F(VX3DAppInput, AHeldKeyGivesOneDownAndOneUpAndAnUnmappedKeyOnlyItsCharacter) {
    fake.queue(WM_KEYDOWN, 'A');
    // The flag in lParam marks a key that was already down, so three key-down messages give a
    // single "key 97 down".
    fake.queue(WM_KEYDOWN, 'A', kKeyPreviouslyDown);  // auto-repeats
    fake.queue(WM_KEYDOWN, 'A', kKeyPreviouslyDown);
    fake.queue(WM_CHAR, 'a');
    fake.queue(WM_KEYUP, 'A');
    // The translation table gives 0 for this key, which suppresses both its down and its up; the
    // character travels separately and arrives as 233.
    fake.queue(WM_KEYDOWN, VK_SCROLL);  // no engine key code
    fake.queue(WM_CHAR, 0xE9);          // its character still arrives
    fake.queue(WM_KEYUP, VK_SCROLL);
    // Alt comes as a system key message but has to be reported like an ordinary key, with code
    // 129.
    fake.queue(WM_SYSKEYDOWN, VK_MENU);
    fake.queue(WM_SYSKEYUP, VK_MENU);
    fake.queue(WM_CLOSE);

    EXPECT_EQ(run(), 0);
    EXPECT_EQ(app.only({"key", "char"}),
              (Calls{"key 97 down", "char 97", "key 97 up", "char 233", "key 129 down", "key 129 up"}));
}

// Runs of keys are checked at their ends: VK_F1 + 11 gives 137 + 11 = 148, while one key further
// gives 0. Letters come out in lower case and digits as themselves. 0 means that the key has no
// engine code, so no real key may use it.
TEST(KeyTranslationTable, GivesTheEngineCodesAndZeroForKeysWithoutOne) {
    struct KeyCase { uint8_t virtualKey; int engineCode; };
    const KeyCase cases[] = {
        {VK_ESCAPE, 1}, {VK_RETURN, 2}, {VK_TAB, 3}, {VK_BACK, 4}, {VK_HOME, 5}, {VK_END, 6},
        {VK_SPACE, 32}, {VK_DELETE, 127}, {VK_CONTROL, 128}, {VK_MENU, 129}, {VK_SHIFT, 130},
        {VK_UP, 131}, {VK_DOWN, 132}, {VK_LEFT, 133}, {VK_RIGHT, 134}, {VK_PRIOR, 135},
        {VK_NEXT, 136}, {VK_F1, 137}, {VK_F1 + 11, 148}, {VK_NUMPAD0, 149}, {VK_NUMPAD0 + 9, 158},
        {VK_DECIMAL, 159}, {VK_ADD, 160}, {VK_SUBTRACT, 161}, {VK_MULTIPLY, 162}, {VK_DIVIDE, 163},
        {VK_CAPITAL, 168}, {VK_NUMLOCK, 169}, {VK_INSERT, 170}, {'0', '0'}, {'9', '9'},
        {'A', 'a'}, {'Z', 'z'}, {VK_OEM_1, ';'}, {VK_OEM_PLUS, '='}, {VK_OEM_COMMA, ','},
        {VK_OEM_MINUS, '-'}, {VK_OEM_PERIOD, '.'}, {VK_OEM_2, '/'}, {VK_OEM_3, '~'},
        {VK_OEM_4, '['}, {VK_OEM_5, '\\'}, {VK_OEM_6, ']'}, {VK_OEM_7, '\''}, {VK_OEM_102, '<'},
        {VK_SCROLL, 0}, {VK_PAUSE, 0}, {VK_F1 + 12, 0},
    };
    KeyTranslationTable table;
    for (const KeyCase& c : cases) {
        EXPECT_EQ(table.translate(c.virtualKey), c.engineCode) << "virtual key " << int(c.virtualKey);
    }
}

// Each button message carries a mask of the buttons held at that moment. The shell reports only
// what differs from the mask before, so the right button, still set in the later masks, is not
// reported again. The buttons are numbered 1 for left, 2 for right and 4 for middle.
TEST_F(VX3DAppInput, LeftPressedWhileRightHeldReportsOnlyButtonOne) {
    fake.queue(WM_RBUTTONDOWN, MK_RBUTTON);
    fake.queue(WM_LBUTTONDOWN, MK_RBUTTON | MK_LBUTTON);
    fake.queue(WM_LBUTTONUP, MK_RBUTTON);
    fake.queue(WM_MBUTTONDOWN, MK_RBUTTON | MK_MBUTTON);
    fake.queue(WM_CLOSE);

    EXPECT_EQ(run(), 0);
    EXPECT_EQ(app.only({"button"}), (Calls{"button 2 down", "button 1 down", "button 1 up", "button 4 down"}));
}

TEST_F(VX3DAppInput, ButtonsWhileInactiveOrBeforeGLReportNothingAndTheNextReportsEveryDifference) {
    app.createDisplayModeList();
    // Before the window and its context exist.
    app.windowProc(WindowMessage{WM_LBUTTONDOWN, MK_LBUTTON, 0});
    // Without a GL context the application could not handle input yet, so keys, characters,
    // buttons and sizes are all dropped here.
    app.windowProc(WindowMessage{WM_KEYDOWN, 'A', 0});
    app.windowProc(WindowMessage{WM_CHAR, 'a', 0});
    app.windowProc(WindowMessage{WM_SIZE, 0, makeLParam(10, 20)});
    EXPECT_TRUE(app.calls.empty());

    fake.queue(WM_ACTIVATE, WA_INACTIVE);
    // This press arrives while the window is inactive. It must neither be reported nor be
    // remembered as seen, or the next message would have no difference left to report for buttons
    // 1 and 2.
    fake.queue(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON);
    fake.queue(WM_ACTIVATE, WA_ACTIVE);
    // One message reports three presses: the mask holds 1, 2 and 4 and none of them has been told
    // yet. They come out in the order 1, 2, 4, whichever button sent the message.
    fake.queue(WM_MBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
    fake.queue(WM_LBUTTONUP, MK_RBUTTON | MK_MBUTTON);
    fake.queue(WM_CLOSE);
    EXPECT_EQ(app.mainLoop(DisplayModeRequest{640, 480, 32, false, 0, 0}), 0);
    app.clearWindowState();

    EXPECT_EQ(app.only({"button", "key", "char"}),
              (Calls{"button 1 down", "button 2 down", "button 4 down", "button 1 up"}));
}

TEST_F(VX3DAppInput, TheWheelArrivesEvenBeforeGLInClientCoordinates) {
    app.createDisplayModeList();
    // The wheel's turn is a signed 16-bit number in the upper half of wParam. The cast to uint16_t
    // turns -240 into 65296 so that no sign bits spill into the higher bits, and the shell has to
    // read it back as signed.
    app.windowProc(WindowMessage{WM_MOUSEWHEEL, static_cast<uint64_t>(uint16_t(-240)) << 16, makeLParam(30, 40)});
    app.windowProc(WindowMessage{WM_MOUSEWHEEL, uint64_t{120} << 16, makeLParam(5, 6)});
    EXPECT_EQ(app.calls, (Calls{"wheel -240 at 30,40", "wheel 120 at 5,6"}));
}

// The window is 640x480, so its centre is (320, 240): a cursor at (330, 235) gives 10,-5 and one
// at (300, 250) gives -20,10. The third position is the centre itself and reports nothing.
TEST_F(VX3DAppInput, WhileCapturedEachMoveReportsItsDeltaFromTheCentreAndTheCursorIsPutBack) {
    const std::pair<int, int> moves[] = {{330, 235}, {300, 250}, {320, 240}};
    app.onInitGL = [](RecordingApp&, int, int) { setMouseCaptured(true); };
    fake.onWait = [&] {
        EXPECT_TRUE(fake.cursorClipped);
        // waitCount already includes the wait in progress, so the first call gives index 0.
        const int index = fake.waitCount - 1;
        if (index < 3) {
            fake.cursorX = moves[index].first;
            fake.cursorY = moves[index].second;
            fake.queue(WM_MOUSEMOVE);
        } else {
            fake.queue(WM_CLOSE);
        }
    };
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(fake.cursorClipped);  // freed with the window
    // The first pass finds the cursor at (0, 0), which is where the loop last saw it, so it
    // reports nothing and only centres it.
    EXPECT_EQ(app.only({"move", "delta"}),
              (Calls{"move 330,235", "delta 10,-5", "move 300,250", "delta -20,10"}));
    // Three placements: the first centring and one after each of the two real moves. A cursor
    // already at the centre is not set again, which would otherwise make a fourth.
    const std::vector<std::pair<int, int>> centred(3, {320, 240});
    EXPECT_EQ(fake.cursorSets, centred);
}

// Each delta is taken from the position reported before: (5, 7) from the start at (0, 0), then (9,
// 4) - (5, 7) = (4, -3).
TEST_F(VX3DAppInput, UncapturedMovesReportDeltasFromTheLastPosition) {
    fake.onWait = [&] {
        switch (fake.waitCount) {
        case 1: fake.cursorX = 5; fake.cursorY = 7; fake.queue(WM_MOUSEMOVE); break;
        case 2: fake.cursorX = 9; fake.cursorY = 4; fake.queue(WM_MOUSEMOVE); break;
        default: fake.queue(WM_CLOSE); break;
        }
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(app.only({"move", "delta"}), (Calls{"move 5,7", "delta 5,7", "move 9,4", "delta 4,-3"}));
    // Only a captured cursor may be moved by the shell.
    EXPECT_TRUE(fake.cursorSets.empty());
}

// A move and a click that arrive between two polls: the click is told after the cursor at its
// own position, and a click where the cursor already was still tells the position first.
TEST_F(VX3DAppInput, AButtonIsToldAfterTheCursorAtItsPosition) {
    fake.onWait = [&] {
        switch (fake.waitCount) {
        case 1:
            fake.cursorX = 50;
            fake.cursorY = 60;
            // All three messages are queued in one wait, so the loop has no chance to poll the
            // cursor between the move and the click.
            fake.queue(WM_MOUSEMOVE, 0, makeLParam(50, 60));
            fake.queue(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(50, 60));
            fake.queue(WM_LBUTTONUP, 0, makeLParam(50, 60));
            break;
        case 2: fake.queue(WM_RBUTTONDOWN, MK_RBUTTON, makeLParam(50, 60)); break;
        default: fake.queue(WM_CLOSE); break;
        }
    };
    EXPECT_EQ(run(), 0);
    // Only the first position comes with a delta. The repeated "move 50,60" before a button tells
    // where it happened and must not count as motion.
    EXPECT_EQ(app.only({"move", "delta", "button"}),
              (Calls{"move 50,60", "delta 50,60", "button 1 down", "move 50,60", "button 1 up", "move 50,60",
                     "button 2 down"}));
}

// A window manager placing the window leaves the cursor where it is on the screen: its client
// position changes, but the user's hand did nothing. Only the later real move is told.
TEST_F(VX3DAppInput, AWindowMoveIsNoMotionCapturedOrNot) {
    for (const bool captured : {true, false}) {
        SCOPED_TRACE(captured ? "captured" : "free");
        // Both runs share one app, so the first run's calls have to go before the second is
        // compared.
        app.calls.clear();
        fake.windowX = fake.windowY = 0;
        fake.cursorX = 100;
        fake.cursorY = 100;
        app.onInitGL = [captured](RecordingApp&, int, int) { setMouseCaptured(captured); };
        fake.onWait = [&] {
            // Nothing in this test resets waitCount between the runs, so the remainder repeats the
            // three steps: waits 1, 2, 3 and then 4, 5, 6.
            switch (fake.waitCount % 3) {
            case 1:
                // Moving the window by (30, 20) turns the free cursor's client position from (100,
                // 100) into (70, 80) without a report. The next real move of 5 then gives 75,80
                // with delta 5,0. A captured cursor is measured from the centre again, hence
                // 325,240.
                fake.windowX += 30;
                fake.windowY += 20;
                fake.queue(WM_MOVE, 0, makeLParam(fake.windowX, fake.windowY));
                break;
            case 2: fake.cursorX += 5; fake.queue(WM_MOUSEMOVE); break;
            default: fake.queue(WM_CLOSE); break;
            }
        };
        EXPECT_EQ(run(), 0);
        // Captured, the first pass reports the cursor's way to it from (0, 0) and centres it.
        const Calls expected = captured ? Calls{"move 100,100", "delta 100,100", "move 325,240", "delta 5,0"}
                                        : Calls{"move 100,100", "delta 100,100", "move 75,80", "delta 5,0"};
        EXPECT_EQ(app.only({"move", "delta"}), expected);
    }
}

TEST_F(VX3DAppInput, AHiddenCursorShowsWhileTheWindowIsInactive) {
    // With true passed here the cursor is expected to be hidden while the window is active, as the
    // first wait checks.
    app.onInitGL = [](RecordingApp&, int, int) { showMouseCursor(true); };
    fake.onWait = [&] {
        switch (fake.waitCount) {
        case 1:
            EXPECT_FALSE(fake.cursorVisible);
            // A message queued in one wait is handled before the next, so its effect is checked
            // one case later.
            fake.queue(WM_ACTIVATE, WA_INACTIVE);
            break;
        case 2:
            EXPECT_TRUE(fake.cursorVisible);
            fake.queue(WM_ACTIVATE, WA_ACTIVE);
            break;
        case 3:
            EXPECT_FALSE(fake.cursorVisible);
            fake.queue(WM_CLOSE);
            break;
        default: break;
        }
    };
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(fake.cursorVisible);  // the shut-down shows it again
}

} // namespace
} // namespace vx3d::testing
