/*
 * Builds the ride's overlay and reads back its windows and labels: text, bounds, colour,
 * visibility and alpha. createHelpScreen lays everything out for a screen size and a set of
 * bindings, placeMessage fills the message lines, and update, called once per frame, takes the
 * frame's values and the message and decides what is shown. The tests make up the time in each
 * frame, so nothing depends on a real clock. The overlay keeps its help time across calls of
 * createHelpScreen, while windows and labels are replaced, so pointers to them must be fetched
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/Font.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/LabelView.h"
#include "engine/gui/Object.h"
#include "engine/gui/TabView.h"
#include "engine/gui/Window.h"
#include "engine/render/RecordingBackend.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/DefaultTexts.h"
#include "simulator/app/RideOverlay.h"
#include "simulator/app/SimRide.h"
#include "simulator/app/StatisticsView.h"
#include "simulator/base/KeyBinding.h"
#include "simulator/base/SimCommand.h"
#include "simulator/base/SimSettings.h"

namespace {

using vx3d::gui::Colour;
using vx3d::gui::LabelView;
using vx3d::gui::Rect;

// Built with the English texts and a glyph set whose every glyph is one font size wide, so a
// label of n characters is n x size pixels and anchors can be checked exactly.
class RideOverlayTest : public ::testing::Test {
protected:
    // The texts and key names must be there before createHelpScreen, which writes them into its
    // labels.
    void SetUp() override {
        createGlobalServices();
        registerDefaultTexts();
        fillKeyNames();
        auto* glyphs = new vx3d::gui::InternalFont;
        // Codes 32 to 126 are the printable ASCII characters.
        for (int c = 32; c < 127; ++c) {
            glyphs->glyphs[static_cast<size_t>(c)] = {0, 1, 0, 1, 1, 0, 0, true};
        }
        vx3d::gui::setLoadedGlyphSet(glyphs);
        // The GUI keeps its own reference to the set; the test's one is given up here.
        glyphs->release();
    }
    void TearDown() override {
        // The windows go first, while the font and the services still exist, and what was put off
        // for later release is drained before the services end.
        overlay.destroyGuiWindows();
        vx3d::gui::setLoadedGlyphSet(nullptr);
        vx3d::gui::drainAutoreleased();
        destroyGlobalServices();
    }

    // The cast is unchecked, so the index must name a child that is a label.
    static LabelView* label(vx3d::gui::View* parent, int index) {
        return static_cast<LabelView*>(parent->getChildren()[static_cast<size_t>(index)]);
    }
    static int fontSize(LabelView* label) { return static_cast<int>(label->getFont()->getSize()); }
    static int rightEdge(LabelView* label) { return label->getBounds().x + label->getBounds().width; }
    static int middle(LabelView* label) { return label->getBounds().y + label->getBounds().height / 2; }

    // Each call starts from a default frame, so a test changes just the fields it is about.
    RideOverlayFrame frameAt(uint32_t now, float dt = 0.01f) {
        RideOverlayFrame frame;
        frame.now = now;
        frame.dt = dt;
        frame.framesPerSecond = 60;
        return frame;
    }

    // Declared before the overlay and so destroyed after it, which leaves the GL backend in place
    // for the overlay's end.
    vx3d::gl::RecordingBackend recording;
    RideOverlay overlay;
    RideMessage message;
};

TEST_F(RideOverlayTest, TheOverlayAndHelpWindowsFollowTheScreenAndTheBindings) {
    const KeyBindingList bindings = makeDefaultBindings();
    ASSERT_EQ(bindings.size(), 33u);
    overlay.createHelpScreen(640, 480, bindings, false);

    ASSERT_TRUE(overlay.exists());
    EXPECT_TRUE(overlay.overlayWindow->isOpen());
    EXPECT_EQ(overlay.overlayWindow->getBounds(), Rect(0, 0, 640, 480));
    EXPECT_EQ(overlay.overlayWindow->getRootView()->getBackgroundColour(), Colour(0, 0, 0, 0));
    EXPECT_FALSE(overlay.helpWindow->isOpen()) << "opened only while help is shown";
    EXPECT_EQ(overlay.helpWindow->getBounds(), Rect(44, 57, 524, 364));
    EXPECT_EQ(overlay.helpWindow->getRootView()->getBackgroundColour(), Colour(0, 0, 0, 153));

    // The strip: 16 pixels at the top, fourteen texts in the 14-pixel font, values "0000".
    EXPECT_EQ(overlay.statistics->getBounds(), Rect(0, 464, 640, 16));
    ASSERT_EQ(overlay.statistics->getChildCount(), 14);
    LabelView* fps = overlay.values[0];
    EXPECT_EQ(fps->getText(), "0000");
    EXPECT_EQ(fontSize(fps), 14);
    // 0.10 * 640 = 64; the four characters take 56 pixels, so the label begins at 8.
    EXPECT_EQ(rightEdge(fps), 64) << "right-anchored at 0.10 W";
    EXPECT_EQ(fps->getBounds().y, 2) << "0.15 S inside the strip";
    EXPECT_EQ(fps->getForegroundColour(), Colour(153, 153, 153, 179));
    EXPECT_EQ(label(overlay.statistics, 4)->getText(), "km/h");
    EXPECT_EQ(label(overlay.statistics, 4)->getBounds().x, 192) << "left-anchored at 0.30 W";

    // Pages of 13, 13 and 7 rows after a title.
    ASSERT_EQ(overlay.helpPages->getPageCount(), 3);
    vx3d::gui::View* second = overlay.helpPages->getPage(1);
    // The title is child 0; row r then has its keys at 1 + 2r and its caption at 2 + 2r.
    EXPECT_EQ(second->getChildCount(), 1 + 2 * 13);
    EXPECT_EQ(overlay.helpPages->getPage(2)->getChildCount(), 1 + 2 * 7);
    EXPECT_EQ(label(second, 0)->getText(), "Helpscreen 2/3");
    EXPECT_EQ(label(second, 0)->getForegroundColour(), Colour(255, 128, 0, 255));
    const auto [w, h] = second->getSize();
    EXPECT_EQ(w, 524);
    EXPECT_EQ(h, 364);
    // Row 12 of page 2 is binding 25: its keys end at 0.40 w, its caption starts at 0.48 w.
    const KeyBinding& binding = bindings[25];
    std::string keys;
    binding.getText(keys);
    LabelView* keyLabel = label(second, 1 + 2 * 12);
    LabelView* captionLabel = label(second, 2 + 2 * 12);
    EXPECT_EQ(keyLabel->getText(), keys);
    EXPECT_EQ(captionLabel->getText(), getCommandCaption(binding.command));
    // 0.40 * 524 = 209.6 and 0.48 * 524 = 251.5 are cut to 209 and 251.
    EXPECT_EQ(rightEdge(keyLabel), static_cast<int>(0.40 * w));
    EXPECT_EQ(captionLabel->getBounds().x, static_cast<int>(0.48 * w));
    // Rows are spread over 0.64 of the height from 0.82 downwards: row 12 of 13 lies at 0.229 *
    // 364 = 83. One pixel is left for rounding.
    EXPECT_NEAR(middle(keyLabel), (0.82 - 12 * 0.64 / 13) * h, 1.0);
    EXPECT_EQ(keyLabel->getForegroundColour(), Colour(255, 0, 0, 255));

    // The hint in the bottom-left corner names the help key; the message line waits hidden.
    ASSERT_NE(overlay.hintLabel, nullptr);
    std::string helpKeys;
    findBinding(bindings, CmdHelp)->getText(helpKeys);
    EXPECT_EQ(overlay.hintLabel->getText(), "Press " + helpKeys + " for Help");
    EXPECT_EQ(overlay.hintLabel->getBounds().x, 3);
    EXPECT_EQ(overlay.hintLabel->getBounds().y, 0);
    EXPECT_EQ(overlay.hintLabel->getForegroundColour(), Colour(255, 128, 0, 153));
    EXPECT_FALSE(overlay.messageLabel->isVisible());

    // A second ride replaces the windows instead of stacking them.
    const int windows = vx3d::gui::getWindowCount();
    overlay.createHelpScreen(640, 480, bindings, true);
    EXPECT_EQ(vx3d::gui::getWindowCount(), windows);
    EXPECT_EQ(label(overlay.statistics, 4)->getText(), "mph");
    overlay.destroyGuiWindows();
    // One fewer and not two, as the help window was never opened and so was not in the count.
    EXPECT_EQ(vx3d::gui::getWindowCount(), windows - 1);
    EXPECT_FALSE(overlay.exists());
}

TEST_F(RideOverlayTest, FontAndStripGrowWithTheScreenHeight) {
    const struct {
        int height;
        int font;
        int strip;
    } cases[] = {{480, 14, 16}, {600, 17, 20}, {1024, 29, 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // Called again without destroyGuiWindows: each call replaces the windows of the previous
        // size.
        overlay.createHelpScreen(800, c.height, makeDefaultBindings(), false);
        EXPECT_EQ(overlay.statistics->getBounds(), Rect(0, c.height - c.strip, 800, c.strip));
        EXPECT_EQ(fontSize(overlay.values[2]), c.font);
        EXPECT_EQ(fontSize(overlay.hintLabel), c.font);
    }
}

TEST_F(RideOverlayTest, NoHelpBindingNoHintAndNoBindingsNoPages) {
    KeyBindingList bindings = makeDefaultBindings();
    std::erase_if(bindings, [](const KeyBinding& b) { return b.command == CmdHelp; });
    overlay.createHelpScreen(640, 480, bindings, false);
    EXPECT_EQ(overlay.hintLabel, nullptr);
    EXPECT_EQ(overlay.helpPages->getPageCount(), 3) << "32 bindings still fill three pages";
    // The update has to get by without a hint label.
    overlay.update(frameAt(100), message);

    overlay.createHelpScreen(640, 480, KeyBindingList{}, false);
    EXPECT_EQ(overlay.helpPages->getPageCount(), 0);
    RideOverlayFrame frame = frameAt(200);
    frame.helpPage = 1;
    overlay.update(frame, message);  // a page asked for that does not exist shows an empty window
    EXPECT_EQ(overlay.helpPages->getSelectedPage(), -1);
}

TEST_F(RideOverlayTest, TheStripShowsTheMeterWhileSwitchedOn) {
    overlay.createHelpScreen(640, 480, makeDefaultBindings(), false);
    // Puts the last refresh 1000 ms before the frames below, so that a refresh is due.
    overlay.meter.lastRefresh = 0;
    GForceLimits limits;
    // Limits come in pairs, where yellow starts and beyond which red does: for the first value 4
    // and 5 upwards, -0.5 and -1 downwards.
    limits.values = {4.0f, 5.0f, -0.5f, -1.0f, 1.0f, 1.5f, 1.0f, 1.5f};

    RideOverlayFrame frame = frameAt(1000);
    frame.limits = limits;
    frame.statisticsVisible = false;
    // -1.5 m/s * 3.6 = -5.4 km/h, shown as -5.
    frame.trainSpeed = -1.5f;
    frame.g = {5.0f, -0.03f, 1.2f};
    overlay.update(frame, message);
    EXPECT_FALSE(overlay.statistics->isVisible());
    EXPECT_EQ(overlay.values[1]->getText(), "0000") << "no refresh while hidden";

    frame.statisticsVisible = true;
    // The same time as before: the hidden update must not have used up the refresh.
    overlay.update(frame, message);
    EXPECT_TRUE(overlay.statistics->isVisible());
    // -0.03 rounds to zero and is shown with a plus, not as -0.0; 1.2 lies between 1.0 and 1.5,
    // hence yellow.
    const struct {
        size_t value;
        const char* text;
        Colour colour;
    } cases[] = {
        {0, "60", Colour(153, 153, 153, 179)},
        {1, "-5", Colour(153, 153, 153, 179)},
        {2, "+5.0", Colour(255, 255, 0, 153)},  // exactly the red limit is yellow
        {3, "+0.0", Colour(0, 255, 0, 153)},
        {4, "+1.2", Colour(255, 255, 0, 153)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        LabelView* value = overlay.values[c.value];
        EXPECT_EQ(value->getText(), c.text);
        EXPECT_EQ(value->getForegroundColour(), c.colour);
    }
    // A shorter text stays right-aligned at its anchor.
    EXPECT_EQ(rightEdge(overlay.values[1]), static_cast<int>(0.29 * 640));
    // Two characters instead of four: the width drops from 56 to 28 and the left edge moves to 185
    // - 28 = 157.
    EXPECT_EQ(overlay.values[1]->getBounds().width, 2 * 14);
}

TEST_F(RideOverlayTest, TheMessageLineIsCentredShownWhileActiveAndNeverInTheScreensaver) {
    overlay.placeMessage("before", 14, 640, 480);  // no label outside a ride: nothing happens
    overlay.createHelpScreen(640, 480, makeDefaultBindings(), false);
    // placeMessage sets text, size and place; whether the line is seen is decided in update from
    // the message object.
    overlay.placeMessage("CRASH", 50, 640, 480);
    LabelView* line = overlay.messageLabel;
    EXPECT_EQ(line->getText(), "CRASH");
    EXPECT_EQ(fontSize(line), 50);
    // 5 characters of 50 pixels make 250, centred on (320, 240).
    EXPECT_EQ(line->getBounds(), Rect(320 - 125, 240 - 25, 250, 50));
    EXPECT_EQ(line->getForegroundColour(), Colour(255, 0, 0, 255));

    message.active = true;
    message.endTime = 2000;
    overlay.update(frameAt(1500), message);
    EXPECT_TRUE(line->isVisible());
    RideOverlayFrame screensaver = frameAt(1600);
    screensaver.screensaverMode = true;
    overlay.update(screensaver, message);
    EXPECT_FALSE(line->isVisible());
    overlay.update(frameAt(2000), message);
    EXPECT_TRUE(message.active) << "ends only once the clock is past its end";
    overlay.update(frameAt(2001), message);
    EXPECT_TRUE(line->isVisible()) << "the frame that ends it still shows it";
    EXPECT_FALSE(message.active);
    overlay.update(frameAt(2002), message);
    EXPECT_FALSE(line->isVisible());
}

// A crash's cause is longer than a screen is wide: it is broken at spaces into lines that fit
// (42 characters of 14 pixels on a 640-pixel screen, less the panel's margins), and the
// headline and every line stand on one near-opaque dark panel, shown only with them.
TEST_F(RideOverlayTest, ALongDetailIsBrokenToTheScreenOnADarkPanel) {
    overlay.createHelpScreen(640, 480, makeDefaultBindings(), false);
    // The first detail line has 39 characters; with "block" it would have 45, more than fit.
    overlay.placeMessage("CRASH", 50, 640, 480,
                         {"The train came in at 54 km/h; this 10 m block brake stops trains up to 38 km/h.", "Press 8."});
    const auto& details = overlay.detailLabels;
    EXPECT_EQ(details[0]->getText(), "The train came in at 54 km/h; this 10 m");
    EXPECT_EQ(details[1]->getText(), "block brake stops trains up to 38 km/h.");
    EXPECT_EQ(details[2]->getText(), "Press 8.");
    EXPECT_EQ(details[3]->getText(), "");
    // The headline's lower edge is 240 - 25 = 215; below a gap of 7 each line takes 14, so the
    // third begins at 215 - 7 - 42 = 166.
    EXPECT_EQ(details[2]->getBounds(), Rect(320 - 8 * 14 / 2, 215 - 7 - 42, 8 * 14, 14));
    // From 8 pixels left of the widest line to 8 right of it, 8 below the last line to 8 above
    // the headline.
    EXPECT_EQ(overlay.messagePanel->getBounds(), Rect(320 - 39 * 7 - 8, 166 - 8, 39 * 14 + 16, 265 + 8 - 158));
    EXPECT_GE(overlay.messagePanel->getBackgroundColour().a, 230) << "near-opaque";

    message.active = true;
    message.held = true;
    // Two details here against three placed: the third line is shown all the same, because a
    // label's own text decides and not this list.
    message.details = {"a", "b"};
    overlay.update(frameAt(100), message);
    EXPECT_TRUE(overlay.messagePanel->isVisible());
    EXPECT_TRUE(details[2]->isVisible());
    EXPECT_FALSE(details[3]->isVisible());
    overlay.placeMessage("Sky off", 14, 640, 480);
    // A new message drops the held flag and the details.
    message = RideMessage{};
    message.active = true;
    message.endTime = 70000;
    overlay.update(frameAt(200), message);
    EXPECT_FALSE(overlay.messagePanel->isVisible()) << "a command's message has no panel";
}

// A crash's report: two smaller lines centred under the headline, one under the other, shown
// with it (never in the screensaver), and no clock ends it while it is held.
TEST_F(RideOverlayTest, DetailLinesStandUnderTheMessageAndAHeldMessageOutlivesItsTime) {
    overlay.createHelpScreen(640, 480, makeDefaultBindings(), false);
    overlay.placeMessage("CRASH", 50, 640, 480, {"Two trains met.", "Press 8."});
    LabelView* line = overlay.messageLabel;
    const auto& details = overlay.detailLabels;
    EXPECT_EQ(line->getBounds(), Rect(320 - 125, 240 - 25, 250, 50)) << "the headline stays where it was";
    EXPECT_EQ(details[0]->getText(), "Two trains met.");
    EXPECT_EQ(details[1]->getText(), "Press 8.");
    EXPECT_EQ(fontSize(details[0]), 14);
    // 15 * 14 = 210 pixels from x = 215; y is 194, and the next line is one font height lower at
    // 180.
    EXPECT_EQ(details[0]->getBounds(), Rect(320 - 15 * 14 / 2, 215 - 7 - 14, 15 * 14, 14));
    EXPECT_EQ(details[1]->getBounds(), Rect(320 - 8 * 14 / 2, 215 - 7 - 28, 8 * 14, 14));

    message.active = true;
    message.held = true;
    message.details = {"Two trains met.", "Press 8."};
    message.endTime = 2000;
    overlay.update(frameAt(1500), message);
    EXPECT_TRUE(details[0]->isVisible());
    EXPECT_TRUE(details[1]->isVisible());
    RideOverlayFrame screensaver = frameAt(1600);
    screensaver.screensaverMode = true;
    overlay.update(screensaver, message);
    EXPECT_FALSE(details[0]->isVisible());
    overlay.update(frameAt(60000), message);
    // A second update is needed: the one that ends a message still shows it, so only the next
    // could prove the line hidden.
    overlay.update(frameAt(60001), message);
    EXPECT_TRUE(message.active) << "held: the clock does not end it";
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(details[1]->isVisible());

    // A message without details leaves the lines empty and hidden.
    overlay.placeMessage("Sky off", 14, 640, 480);
    message = RideMessage{};
    message.active = true;
    message.endTime = 70000;
    overlay.update(frameAt(60002), message);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(details[0]->getText(), "");
    EXPECT_FALSE(details[0]->isVisible());
    EXPECT_FALSE(details[1]->isVisible());
}

TEST_F(RideOverlayTest, TheHintHidesAfterTwentySecondsOfRidingSummedOverRides) {
    const KeyBindingList bindings = makeDefaultBindings();
    overlay.createHelpScreen(640, 480, bindings, false);
    // 150 * 0.1 s = 15 s, under the limit of 20.
    for (int frame = 0; frame < 150; ++frame) {
        overlay.update(frameAt(100, 0.1f), message);
    }
    EXPECT_TRUE(overlay.hintLabel->isVisible());
    overlay.createHelpScreen(640, 480, bindings, false);  // the next ride goes on from 15 s
    EXPECT_TRUE(overlay.hintLabel->isVisible());
    // 6 s more make 21 s, since helpTime belongs to the overlay and outlives the windows.
    for (int frame = 0; frame < 60; ++frame) {
        overlay.update(frameAt(100, 0.1f), message);
    }
    EXPECT_FALSE(overlay.hintLabel->isVisible());
    const float spent = overlay.helpTime;
    overlay.update(frameAt(100, 0.1f), message);
    EXPECT_EQ(overlay.helpTime, spent) << "a hidden hint stops counting";
    overlay.createHelpScreen(640, 480, bindings, false);
    overlay.update(frameAt(100, 0.1f), message);
    EXPECT_FALSE(overlay.hintLabel->isVisible()) << "later rides hide it at once";

    // A new overlay has its own helpTime, so the hiding below comes from the screensaver flags and
    // not from the time spent above.
    RideOverlay fresh;
    fresh.createHelpScreen(640, 480, bindings, false);
    RideOverlayFrame screensaver = frameAt(100);
    screensaver.screensaverMode = true;
    screensaver.exitOnKey = true;
    fresh.update(screensaver, message);
    EXPECT_FALSE(fresh.hintLabel->isVisible()) << "a key ends the screensaver: no hint";
}

TEST_F(RideOverlayTest, HelpFadesInOverPointTwoSecondsAndBackFromWhereItWas) {
    overlay.createHelpScreen(640, 480, makeDefaultBindings(), false);
    vx3d::gui::Window* help = overlay.helpWindow;
    // Pages count from 1 in the frame and from 0 in the tab view; 0 asks for no help.
    const auto step = [&](int page, float dt) {
        RideOverlayFrame frame = frameAt(100, dt);
        frame.helpPage = page;
        overlay.update(frame, message);
    };
    step(2, 0.1f);
    EXPECT_TRUE(help->isOpen());
    EXPECT_EQ(vx3d::gui::getWindow(vx3d::gui::getWindowCount() - 1), help) << "on top of the overlay";
    EXPECT_EQ(overlay.helpPages->getSelectedPage(), 1);
    // Half of 255 is 127.5, cut to 127; later 0.7 gives 178 and 0.8 gives 204.
    EXPECT_EQ(help->getAlpha(), 127);
    step(2, 0.1f);
    EXPECT_EQ(help->getAlpha(), 255);
    step(0, 0.06f);
    EXPECT_EQ(help->getAlpha(), 178);
    step(1, 0.02f);  // help pressed during the fade-out
    // The page changes at once although the fade has not finished.
    EXPECT_EQ(overlay.helpPages->getSelectedPage(), 0);
    EXPECT_EQ(help->getAlpha(), 204);
    // 0.8 - 0.5 = 0.3 remains, so the window stays open; the next step reaches 0 and closes it.
    step(0, 0.1f);
    EXPECT_TRUE(help->isOpen());
    step(0, 0.1f);
    EXPECT_FALSE(help->isOpen());
    EXPECT_EQ(help->getAlpha(), 0);
}

} // namespace
