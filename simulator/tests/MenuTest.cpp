// The menu's controller without a window: screens, result codes, modes, options and capture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/ListView.h"
#include "engine/gui/SliderView.h"
#include "engine/gui/TableView.h"
#include "engine/render/RendererCapabilities.h"
#include "simulator/app/MenuGuiButtonView.h"
#include "simulator/app/MenuGuiCheckBoxView.h"
#include "simulator/app/MenuGuiLabelView.h"
#include "simulator/tests/support/MenuFixture.h"

using menu_test::MenuFixture;

namespace {

// Expectations built with this follow the text catalogue, so rewording a caption does not break
// them.
std::string text(const char* key) { return getLocalizedText(key); }

// Looks only at the direct children of the root view; a button nested inside another view would
// not be counted.
int countButtons(vx3d::gui::Window* window) {
    int count = 0;
    for (vx3d::gui::View* view : window->getRootView()->getChildren()) {
        count += dynamic_cast<MenuGuiButtonView*>(view) != nullptr ? 1 : 0;
    }
    return count;
}

} // namespace

class MenuScreens : public MenuFixture {};

TEST_F(MenuScreens, EnteringShowsTheLogoAndTheMainScreenWithQuitFocused) {
    enter();
    const Menu::Screens& ui = menu.screens();
    // Window 0 is the lowest in the stack, so the logo lies under the main screen.
    ASSERT_EQ(vx3d::gui::getWindowCount(), 2);
    EXPECT_EQ(vx3d::gui::getWindow(0), ui.logo);
    EXPECT_EQ(vx3d::gui::getWindow(1), ui.main);
    EXPECT_EQ(ui.main->getFocus(), ui.quit);
    EXPECT_EQ(menu.resultCode, SimMenu::kResultIdle);
    EXPECT_EQ(ui.warning, nullptr) << "the warning is only for software rendering";
    // Large text at 480 lines is 23 pixels; the buttons are centred on their fraction of H.
    const struct {
        MenuGuiButtonView* button;
        int centreY;
    } rows[] = {{ui.ride, 326}, {ui.track, 288}, {ui.environment, 249}, {ui.setupButton, 211},
                {ui.infoButton, 172}, {ui.quit, 134}};
    for (const auto& row : rows) {
        // Bounds count upwards from the bottom of the screen, and y is the lower edge. For the
        // ride button that is 326 - 23 / 2 = 315. The width depends on the caption, so x is
        // checked against half of whatever width the button has.
        const vx3d::gui::Rect b = row.button->getBounds();
        EXPECT_EQ(b.height, 23) << row.button->getCaption();
        EXPECT_EQ(b.y, row.centreY - 11) << row.button->getCaption();
        EXPECT_EQ(b.x, 320 - b.width / 2) << row.button->getCaption();
    }
}

TEST_F(MenuScreens, SoftwareRenderingShowsTheWarningBelowQuit) {
    recording.setIntegers(GL_VIEWPORT, {0, 0, 640, 480});
    // The last argument says whether rendering is accelerated; false is what brings the warning
    // up. The viewport is recorded first because the menu takes its layout size from it.
    menu.menuInit(app, live, false);
    const MenuGuiLabelView* warning = menu.screens().warning;
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getText(), text("sim.gui.no3dhwarning.caption"));
    // The lower edge is expected at 62 - 7 = 55, well under that of the quit button at 134 - 11 =
    // 123.
    EXPECT_EQ(warning->getBounds().y, 62 - 14 / 2);
}

// The clicks form one path through the screens: each starts on the screen that the click before it
// opened, so a step cannot be moved or dropped on its own.
TEST_F(MenuScreens, ScreenSwitchingFollowsTheTreeAndFocusesEachSubScreensDefault) {
    enter();
    const Menu::Screens& ui = menu.screens();
    click(ui.setupButton);
    EXPECT_FALSE(isOpen(ui.main));
    ASSERT_TRUE(isOpen(ui.setup));
    EXPECT_EQ(ui.setup->getFocus(), ui.setupOk);
    click(ui.setupGraphics);
    ASSERT_TRUE(isOpen(ui.graphics));
    EXPECT_EQ(ui.graphics->getFocus(), ui.graphicsCancel);
    click(ui.graphicsCancel);
    ASSERT_TRUE(isOpen(ui.setup));
    click(ui.setupOk);
    ASSERT_TRUE(isOpen(ui.main));
    EXPECT_EQ(ui.main->getFocus(), ui.setupButton) << "the main screen keeps the focus it had";
    click(ui.infoButton);
    ASSERT_TRUE(isOpen(ui.info));
    click(ui.infoOk);
    ASSERT_TRUE(isOpen(ui.main));
    click(ui.environment);
    ASSERT_TRUE(isOpen(ui.environmentChooser));
    EXPECT_EQ(ui.environmentChooser->getFocus(), ui.environmentCancel);
    click(ui.environmentCancel);
    EXPECT_TRUE(isOpen(ui.main));
    EXPECT_TRUE(isOpen(ui.logo)) << "the logo stays below every screen";
    // Moving between screens, with OK or Cancel and no setting changed, must not ask the
    // application for anything. Only quit, below, sets a result.
    EXPECT_EQ(menu.resultCode, SimMenu::kResultIdle);
    click(ui.quit);
    EXPECT_EQ(menu.resultCode, SimMenu::kResultQuit);
    EXPECT_FALSE(isOpen(ui.main));
}

// What each settings screen's OK or Cancel leaves in the result and in the live record.
TEST_F(MenuScreens, ResultCodesOfTheSettingsScreens) {
    // The action starts on the setup screen and must end by closing the screen it opened, because
    // the loop expects setup to be open again afterwards.
    struct Case {
        const char* what;
        std::function<void(MenuFixture&, const Menu::Screens&)> act;
        int result;
    };
    // The result depends on which fields differ when OK is pressed. Dithering alone can be applied
    // at once, but together with vertical sync the stronger request for a new window wins. A
    // changed texture depth is left idle, as is an OK that changes nothing. The sound cases click
    // near the left end of the slider, which moves it down by one step.
    const Case cases[] = {
        {"resolution",
         [](MenuFixture& f, const Menu::Screens& ui) {
             f.click(ui.setupGraphics), f.click(ui.resolution.button), f.click(ui.graphicsOk);
         },
         SimMenu::kResultNewWindow},
        {"texture depth alone",
         [](MenuFixture& f, const Menu::Screens& ui) {
             f.click(ui.setupGraphics), f.click(ui.textureDepth.button), f.click(ui.graphicsOk);
         },
         SimMenu::kResultIdle},
        {"dithering alone",
         [](MenuFixture& f, const Menu::Screens& ui) {
             f.click(ui.setupAdvanced), f.click(ui.dithering.button), f.click(ui.advancedOk);
         },
         SimMenu::kResultApplyOnTheFly},
        {"dithering with vertical sync",
         [](MenuFixture& f, const Menu::Screens& ui) {
             f.click(ui.setupAdvanced), f.click(ui.dithering.button), f.click(ui.verticalSync.button);
             f.click(ui.advancedOk);
         },
         SimMenu::kResultNewWindow},
        {"sound moved, then Cancel",
         [](MenuFixture& f, const Menu::Screens& ui) {
             f.click(ui.setupSound), f.clickAt(ui.soundSlider, 1, 5), f.click(ui.soundCancel);
         },
         SimMenu::kResultIdle},
        {"sound moved",
         [](MenuFixture& f, const Menu::Screens& ui) {
             f.click(ui.setupSound), f.clickAt(ui.soundSlider, 1, 5), f.click(ui.soundOk);
         },
         SimMenu::kResultApplyOnTheFly},
        {"sound OK with the same volume",
         [](MenuFixture& f, const Menu::Screens& ui) { f.click(ui.setupSound), f.click(ui.soundOk); },
         SimMenu::kResultIdle},
    };
    for (const Case& c : cases) {
        // An earlier case may have written its changes into the live record, so every case starts
        // again from the same values. This has to come before enter(), which takes the working
        // copy from the live settings.
        live.setDefaults();
        live.mode = false, live.reswidth = 640, live.resheight = 480, live.soundvolume = 200;
        live.dithering = 0;
        enter();
        const SimSettings before = live;
        click(menu.screens().setupButton);
        c.act(*this, menu.screens());
        EXPECT_EQ(menu.resultCode, c.result) << c.what;
        // Also holds when a new window is requested: the result code is set, but the menu itself
        // goes back to setup.
        EXPECT_TRUE(isOpen(menu.screens().setup)) << c.what;
        // The extra checks are picked by the case's description, so renaming a case without
        // changing the string here silently drops them.
        if (std::string(c.what) == "sound moved, then Cancel") {
            EXPECT_EQ(live.soundvolume, 200) << "Cancel leaves the live volume";
            EXPECT_EQ(menu.workingSettings.soundvolume, 200);
        }
        if (std::string(c.what) == "sound moved") {
            // 200 / 255 is about 0.784; one step down gives 0.684, which is 174.5 on the scale of
            // 255 and is stored as 174.
            EXPECT_EQ(live.soundvolume, 174) << "one step of 0.1 below 200 / 255";
        }
        if (c.result == SimMenu::kResultNewWindow && std::string(c.what) == "resolution") {
            EXPECT_NE(live.reswidth, before.reswidth) << "OK writes the working copy into the live record";
        }
        menu.menuDeinit();
    }
}

TEST_F(MenuScreens, EnteringAtAnUnlistedSizeAppendsItToTheWindowedModes) {
    live.reswidth = 1366, live.resheight = 768;
    recording.setIntegers(GL_VIEWPORT, {0, 0, 1366, 768});
    menu.menuInit(app, live, true);
    // The first flag puts a mode in the 32-bit list instead of the 16-bit one, and the second
    // marks the desktop's current mode. Each list therefore gets two entries, with the desktop's
    // at index 1.
    menu.addDisplayMode(640, 480, false, false);
    menu.addDisplayMode(1280, 720, false, true);
    menu.addDisplayMode(800, 600, true, false);
    menu.addDisplayMode(1360, 768, true, true);
    EXPECT_EQ(menu.index16, 1) << "the desktop's mode is current until the selection";
    menu.selectCurrentModes();
    // Nine sizes are built in, so the unlisted 1366x768 becomes the tenth, at index 9.
    ASSERT_EQ(menu.windowedModes.size(), 10u);
    EXPECT_EQ(menu.windowedIndex, 9);
    EXPECT_EQ(menu.windowedModes[9].width, 1366);
    EXPECT_EQ(menu.windowedModes[9].height, 768);
    // In both lists entry 1 is also the nearest to 1366x768: 1280x720 against 640x480, and
    // 1360x768 against 800x600. The indices therefore stay at 1 after the selection.
    EXPECT_EQ(menu.index16, 1);
    EXPECT_EQ(menu.index32, 1);
    EXPECT_EQ(menu.resultCode, SimMenu::kResultIdle);

    menu.menuDeinit();
    // The recorded viewport is still 1366x768, so the index found below comes from the live
    // settings and not from the viewport. The size appended on the first entry must be gone as
    // well, which the count of nine shows.
    live.reswidth = 800, live.resheight = 600;
    menu.menuInit(app, live, true);
    menu.selectCurrentModes();
    EXPECT_EQ(menu.windowedModes.size(), 9u) << "a listed size is not added again";
    EXPECT_EQ(menu.windowedIndex, 3);
}

TEST(MenuModes, NearestModeTakesTheFirstOfEqualDistances) {
    const std::vector<ModeEntry> modes = {{800, 600, 1}, {1024, 768, 1}, {640, 480, 1}, {1000, 700, 1}};
    // In the ties both differences are equal, so they hold however width and height are combined:
    // 720x540 is 80 and 60 away from both 800x600 and 640x480, and the earlier entry 0 wins.
    // Likewise 1012x734 lies 12 and 34 from entries 1 and 3 and gives 1.
    const struct {
        int width, height, index;
    } cases[] = {{800, 600, 0}, {700, 500, 2}, {720, 540, 0}, {1012, 734, 1}, {900, 650, 0}, {0, 0, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(findNearestMode(modes, c.width, c.height), c.index) << c.width << "x" << c.height;
    }
    // With an empty list there is no nearest entry, and callers get -1 as an index they must check
    // before use.
    EXPECT_EQ(findNearestMode({}, 640, 480), -1);
}

// Every option button: the field it changes in the working copy and the label it shows.
TEST_F(MenuScreens, OptionButtonsCycleTheirFieldAndRefreshTheirLabel) {
    enter();
    const Menu::Screens& ui = menu.screens();
    // A reference into the menu, so values written through it are what the next button press
    // starts from.
    SimSettings& w = menu.workingSettings;
    // Before sets the starting value, and field reads it back after each press as an int, so that
    // booleans and numbers share one table. The last label belongs to the last entry of values.
    struct Case {
        const char* what;
        const Menu::OptionRow& row;
        std::function<void(SimSettings&)> before;
        std::function<int(const SimSettings&)> field;
        std::vector<int> values;  // after each press
        std::string lastLabel;
    };
    // The presses run past the end of each cycle to show the wrap, such as detail level 3, 4, 0.
    // Two cases start outside the cycle: a texture depth of 24 goes to 16, and a light model of 3
    // goes to 0. Where the list has an extra press, as for units, it decides which label is
    // checked at the end.
    const Case cases[] = {
        {"texture depth", ui.textureDepth, [](SimSettings& s) { s.texdepth = 16; },
         [](const SimSettings& s) { return s.texdepth; }, {32, 16, 32}, "32bit"},
        {"texture depth from 24", ui.textureDepth, [](SimSettings& s) { s.texdepth = 24; },
         [](const SimSettings& s) { return s.texdepth; }, {16}, "16bit"},
        {"texture level", ui.textureLevel, [](SimSettings& s) { s.texlevel = 1; },
         [](const SimSettings& s) { return s.texlevel; }, {2, 0, 1}, "medium"},
        {"detail level", ui.detailLevel, [](SimSettings& s) { s.detaillevel = 3; },
         [](const SimSettings& s) { return s.detaillevel; }, {4, 0}, "very near"},
        {"shadow level", ui.shadowLevel, [](SimSettings& s) { s.shadowlevel = 2; },
         [](const SimSettings& s) { return s.shadowlevel; }, {3, 0}, "off"},
        {"reflections", ui.reflectMode, [](SimSettings& s) { s.reflectmode = 3; },
         [](const SimSettings& s) { return s.reflectmode; }, {0, 1}, "sky"},
        {"scenery", ui.scenery, [](SimSettings& s) { s.scenery = true; },
         [](const SimSettings& s) { return int(s.scenery); }, {0, 1}, "on"},
        {"dynamic shadows", ui.dynamicShadow, [](SimSettings& s) { s.dynshadowmode = 1; },
         [](const SimSettings& s) { return s.dynshadowmode; }, {2, 0}, "off"},
        {"dithering", ui.dithering, [](SimSettings& s) { s.dithering = 1; },
         [](const SimSettings& s) { return s.dithering; }, {2, 0}, "off"},
        {"vertical sync", ui.verticalSync, [](SimSettings& s) { s.vertsync = false; },
         [](const SimSettings& s) { return int(s.vertsync); }, {1}, "on"},
        {"texture filter", ui.textureFilter, [](SimSettings& s) { s.texfilter = false; },
         [](const SimSettings& s) { return int(s.texfilter); }, {1}, "trilinear"},
        {"light model", ui.lightModel, [](SimSettings& s) { s.lightmodel = 0; },
         [](const SimSettings& s) { return s.lightmodel; }, {1, 2, 0}, "simple"},
        {"light model from 3", ui.lightModel, [](SimSettings& s) { s.lightmodel = 3; },
         [](const SimSettings& s) { return s.lightmodel; }, {0}, "simple"},
        {"water", ui.water, [](SimSettings& s) { s.water = 0; }, [](const SimSettings& s) { return s.water; },
         {1, 0}, "simple"},
        {"units", ui.units, [](SimSettings& s) { s.units = 0; }, [](const SimSettings& s) { return s.units; },
         {1, 0, 1}, "imperial"},
        {"wooden supports", ui.optimizeSupports, [](SimSettings& s) { s.optimizesupports = true; },
         [](const SimSettings& s) { return int(s.optimizesupports); }, {0}, "off"},
        {"motion blur", ui.motionBlurQuality, [](SimSettings& s) { s.motionblurquality = 2; },
         [](const SimSettings& s) { return s.motionblurquality; }, {3, 0},
         "low"},
    };
    for (const Case& c : cases) {
        c.before(w);
        std::vector<int> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            // Fires the action directly, so the screen that holds the button need not be open.
            // Each press continues from the value the one before it left.
            c.row.button->fireAction();
            seen.push_back(c.field(w));
        }
        EXPECT_EQ(seen, c.values) << c.what;
        EXPECT_EQ(c.row.value->getText(), c.lastLabel) << c.what;
    }
}

TEST_F(MenuScreens, ResolutionDepthAndModeFollowTheModeLists) {
    enter();
    const Menu::Screens& ui = menu.screens();
    SimSettings& w = menu.workingSettings;
    // The lists are replaced by hand so that the expected sizes do not depend on real display
    // modes. The 32-bit index is set to the entry that matches the 800x600 given below.
    menu.modes32 = {{800, 600, 1}, {1024, 768, 1}};
    menu.modes16 = {{640, 480, 1}, {1280, 1024, 1}};
    menu.index32 = 0;

    // Fullscreen 32-bit: resolution cycles between the two 32-bit modes.
    w.mode = true, w.bpp = 32, w.reswidth = 800, w.resheight = 600;
    ui.resolution.button->fireAction();
    EXPECT_EQ(std::make_pair(w.reswidth, w.resheight), std::make_pair(1024, 768));
    EXPECT_EQ(ui.resolution.value->getText(), "1024x768");
    // The second press runs off the end of the two entries and wraps to the first.
    ui.resolution.button->fireAction();
    EXPECT_EQ(std::make_pair(w.reswidth, w.resheight), std::make_pair(800, 600));

    // Colour depth: to the nearest 16-bit mode and back.
    ui.colourDepth.button->fireAction();
    EXPECT_EQ(w.bpp, 16);
    EXPECT_EQ(std::make_pair(w.reswidth, w.resheight), std::make_pair(640, 480));
    EXPECT_EQ(ui.colourDepth.value->getText(), "16bit");
    ui.colourDepth.button->fireAction();
    EXPECT_EQ(w.bpp, 32);
    EXPECT_EQ(std::make_pair(w.reswidth, w.resheight), std::make_pair(800, 600));

    // Window mode: depth stays and shows the default; resolution takes the windowed list.
    ui.displayMode.button->fireAction();
    EXPECT_FALSE(w.mode);
    EXPECT_EQ(ui.displayMode.value->getText(), "window");
    EXPECT_EQ(ui.colourDepth.value->getText(), "default");
    ui.colourDepth.button->fireAction();
    EXPECT_EQ(w.bpp, 32) << "the depth changes only in fullscreen";
    ui.resolution.button->fireAction();
    EXPECT_EQ(std::make_pair(w.reswidth, w.resheight), std::make_pair(1024, 768));

    // Back to fullscreen: the nearest 16-bit mode, although the depth was 32.
    ui.displayMode.button->fireAction();
    EXPECT_TRUE(w.mode);
    EXPECT_EQ(w.bpp, 16);
    EXPECT_EQ(std::make_pair(w.reswidth, w.resheight), std::make_pair(1280, 1024));

    // Without 32-bit modes resolution keeps its values and its label.
    menu.modes32.clear();
    // A size found in none of the lists, so that any change made by the press would show.
    w.bpp = 32, w.reswidth = 1111, w.resheight = 999;
    // Writing to the working copy directly bypasses the buttons, so the labels have to be
    // refreshed by hand.
    menu.updateGraphicsLabels();
    ui.resolution.button->fireAction();
    EXPECT_EQ(std::make_pair(w.reswidth, w.resheight), std::make_pair(1111, 999));
    // With the list empty the index becomes -1, the same value findNearestMode gives when it finds
    // nothing.
    EXPECT_EQ(menu.index32, -1);
    EXPECT_EQ(ui.resolution.value->getText(), "1111x999");

    // Without any display mode, window to fullscreen changes nothing.
    menu.modes16.clear();
    w.mode = false;
    // With both lists empty there is no size to switch to, so the press must leave the menu in
    // window mode.
    ui.displayMode.button->fireAction();
    EXPECT_FALSE(w.mode);
}

TEST_F(MenuScreens, VertexEngineStepsThroughWhatTheRendererSupports) {
    // The capabilities are global, so they are put back at the end for the tests that follow. The
    // checks in the loop are EXPECT, not ASSERT, so that a failure still reaches that line.
    const vx3d::RendererCapabilities saved = vx3d::getRendererCapabilities();
    const struct {
        bool compiled, buffers;
        std::vector<int> values;
        const char* label;
    } cases[] = {
        {false, false, {0, 0}, "GL 1.1"},
        {true, false, {1, 0, 1}, "GL 1.1 EXT"},
        {false, true, {2, 0, 2}, "GL 1.5"},
        {true, true, {1, 2, 0, 1}, "GL 1.1 EXT"},
    };
    for (const auto& c : cases) {
        // Starts from the real capabilities and changes only the two that the cycle depends on.
        vx3d::RendererCapabilities caps = saved;
        caps.hasCompiledVertexArray = c.compiled;
        caps.hasVertexBufferObject = c.buffers;
        vx3d::setRendererCapabilities(caps);
        enter();
        menu.workingSettings.vertexengine = 0;
        std::vector<int> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            menu.screens().vertexEngine.button->fireAction();
            seen.push_back(menu.workingSettings.vertexengine);
        }
        EXPECT_EQ(seen, c.values) << c.label;
        EXPECT_EQ(menu.screens().vertexEngine.value->getText(), c.label);
        menu.workingSettings.vertexengine = 3;  // the Apple arrays do not exist here
        menu.screens().vertexEngine.button->fireAction();
        // From 3 a press lands on 2 where buffer objects exist and otherwise on 0, even when
        // compiled arrays are supported.
        EXPECT_EQ(menu.workingSettings.vertexengine, c.buffers ? 2 : 0) << c.label;
        menu.menuDeinit();
    }
    vx3d::setRendererCapabilities(saved);
}

TEST_F(MenuScreens, AntialiasingRowOnlyWithMultisampleModesAndItCyclesThroughThem) {
    enter();
    EXPECT_EQ(menu.screens().fsaa.button, nullptr);
    // Seven option rows, plus two buttons that do not belong to a row. With multisample modes the
    // first number grows by one.
    EXPECT_EQ(countButtons(menu.screens().advanced), 7 + 2);
    EXPECT_EQ(menu.screens().water.button->getBounds().y, int(0.29 * 480));
    menu.menuDeinit();

    // Set between leaving and entering again, because the row is created only when the screens are
    // built.
    app.multisampleList() = {2, 4};
    enter();
    const Menu::Screens& ui = menu.screens();
    ASSERT_NE(ui.fsaa.button, nullptr);
    EXPECT_EQ(countButtons(ui.advanced), 8 + 2);
    // The new row takes the place where water was, at int(139.2) = 139, and water moves down to
    // int(110.4) = 110.
    EXPECT_EQ(ui.fsaa.button->getBounds().y, int(0.29 * 480));
    EXPECT_EQ(ui.water.button->getBounds().y, int(0.23 * 480));
    menu.workingSettings.fsaa = 0;
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        ui.fsaa.button->fireAction();
        seen.push_back(menu.workingSettings.fsaa);
    }
    // The setting is a position in the multisample list and not a sample count: with {2, 4} it
    // takes the values 1 and 2, and 0 means off. The label shows the same position, as in "Quality
    // 1".
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(ui.fsaa.value->getText(), "off");
    ui.fsaa.button->fireAction();
    EXPECT_EQ(ui.fsaa.value->getText(), "Quality 1");
    app.multisampleList().clear();
}

TEST_F(MenuScreens, AShadowLevelOutOfRangeShowsTheLastLabelAndIsStoredClampedOnOk) {
    live.shadowlevel = 7;
    live.detaillevel = -2;
    enter();
    const Menu::Screens& ui = menu.screens();
    // The captions are numbered from 1 but the levels from 0. The shadow level 7 is shown as the
    // highest level, 3, whose caption is number 4; the detail level -2 is shown as level 0, whose
    // caption is number 1.
    EXPECT_EQ(ui.shadowLevel.value->getText(), text("sim.gui.shadowlevel4label.caption"));
    EXPECT_EQ(ui.detailLevel.value->getText(), text("sim.gui.detaillevel1label.caption"));
    click(ui.setupButton);
    click(ui.setupGraphics);
    click(ui.graphicsOk);
    EXPECT_EQ(live.shadowlevel, 3);
    EXPECT_EQ(live.detaillevel, 0);
}

class MenuCapture : public MenuFixture {
protected:
    // Goes through the same clicks a user needs, since the controls screen is reached only from
    // setup. A failed ASSERT here ends this helper and not the test that called it.
    void openControls() {
        enter();
        click(menu.screens().setupButton);
        click(menu.screens().setupControls);
        ASSERT_TRUE(isOpen(menu.screens().controls));
    }
    // A row's command caption (column 1): the table rows run from its top down.
    void clickRow(int row) {
        vx3d::gui::TableView* table = menu.screens().controlsTable;
        // The large text of 23 pixels at 480 lines plus 6 pixels of spacing, 29 in all. The
        // table's y counts upwards, so row 2 has its middle at the table height less 58 and less
        // 14.
        const int rowHeight = 23 + 5 + 1;
        const int y = table->getBounds().height - row * rowHeight - rowHeight / 2;
        int column = -1, cellRow = -1;
        int x = 0;
        // The column widths are not known here, so x walks to the right until cellAt reports
        // column 1. If no cell is hit at all, cellRow keeps its -1 and the assertion below fails.
        while (x < table->getBounds().width && !(table->cellAt(x, y, column, cellRow) && column == 1)) {
            ++x;
        }
        ASSERT_EQ(cellRow, row);
        // A few pixels past the edge of the column, so that the click falls inside the cell.
        clickAt(table, x + 3, y);
    }
    // Gives the first row bound to the command, or -1 if there is none. Table rows and bindings
    // share the same order, so the index serves for both.
    int rowOf(int command) const {
        const KeyBindingList& b = menu.workingSettings.bindings;
        for (size_t i = 0; i < b.size(); ++i) {
            if (b[i].command == command) {
                return int(i);
            }
        }
        return -1;
    }
    // Returns a reference into the working copy, so a later read shows what a capture has changed.
    // Copy the binding to keep an earlier state.
    const KeyBinding& binding(int row) const { return menu.workingSettings.bindings[size_t(row)]; }
};

TEST_F(MenuCapture, TheTableListsEveryBindingWithItsCaption) {
    openControls();
    vx3d::gui::TableView* table = menu.screens().controlsTable;
    ASSERT_EQ(table->getRowCount(), int(menu.workingSettings.bindings.size()));
    EXPECT_EQ(table->getColumnCount(), 2);
    for (int row = 0; row < table->getRowCount(); ++row) {
        // Column 0 shows the keys and column 1 the command, which is the column clickRow aims at.
        std::string keys;
        binding(row).getText(keys);
        EXPECT_EQ(table->getCell(0, row)->toString(), keys);
        EXPECT_EQ(table->getCell(1, row)->toString(), getCommandCaption(binding(row).command));
    }
}

TEST_F(MenuCapture, EscKeepsBackspaceClearsAKeyAndAMouseButtonBind) {
    openControls();
    const int row = 2;
    ASSERT_TRUE(binding(row).isChangeable());
    const Menu::Screens& ui = menu.screens();
    // A copy and not a reference, because the capture below may edit the binding in place.
    const KeyBinding before = binding(row);

    clickRow(row);
    // A full click on the command starts the capture; from then on the next key or mouse press
    // goes to this row.
    EXPECT_EQ(menu.captureRow, row);
    EXPECT_EQ(ui.prompt->getText(), text("sim.gui.controls.pressnew.caption"));
    menu.keyEvent(1, true);  // Esc
    EXPECT_EQ(menu.captureRow, -1);
    EXPECT_EQ(ui.prompt->getText(), "");
    EXPECT_EQ(binding(row).key1, before.key1);
    EXPECT_EQ(binding(row).key2, before.key2);

    clickRow(row);
    menu.keyEvent(4, true);  // Backspace
    // Backspace empties both keys and the mouse buttons, which leaves the command without any
    // input.
    EXPECT_EQ(binding(row).key1, 0);
    EXPECT_EQ(binding(row).key2, 0);
    EXPECT_EQ(binding(row).mouseButtons, 0);

    clickRow(row);
    menu.keyEvent('Q', true);
    EXPECT_EQ(binding(row).key1, 'Q');
    EXPECT_EQ(menu.captureRow, -1);

    // A mouse press binds; its release reaches nobody (over a selectable cell it would start
    // a new capture).
    clickRow(row);
    // This click lands on another row, yet button 1 is bound to the row being captured, and no
    // capture starts for the row under the pointer.
    clickRow(row + 1);
    EXPECT_EQ(binding(row).mouseButtons, 1);
    EXPECT_EQ(menu.captureRow, -1);
    EXPECT_EQ(ui.prompt->getText(), "");
    // Once the release has gone through, nothing may remain to be swallowed, or the click on OK
    // below would be lost.
    EXPECT_FALSE(menu.swallowMouse);

    EXPECT_NE(live.bindings[size_t(row)].mouseButtons, 1) << "the live bindings change only on OK";
    click(ui.controlsOk);
    EXPECT_EQ(live.bindings[size_t(row)].mouseButtons, 1);
}

TEST_F(MenuCapture, AFixedBindingShowsTheCannotChangePrompt) {
    openControls();
    // Looked up by command because the position of the row in the table is not fixed here.
    const int row = rowOf(0);  // exit
    ASSERT_GE(row, 0);
    ASSERT_FALSE(binding(row).isChangeable());
    clickRow(row);
    // The click only changes the prompt. No capture begins, so the next key press cannot alter the
    // binding.
    EXPECT_EQ(menu.captureRow, -1);
    EXPECT_EQ(menu.screens().prompt->getText(), text("sim.gui.controls.cannotchange.caption"));
}

TEST_F(MenuCapture, TheInvertBoxEditsTheWorkingCopyUntilOk) {
    live.toggley = false;
    openControls();
    MenuGuiCheckBoxView* box = menu.screens().invertY;
    EXPECT_FALSE(box->isChecked());
    const int h = box->getBox().height;
    // Half the height of the box serves for both coordinates, which puts the click inside the
    // square at the left and not on the caption.
    clickAt(box, h / 2, h / 2);
    EXPECT_TRUE(menu.workingSettings.toggley);
    EXPECT_FALSE(live.toggley);
    click(menu.screens().controlsOk);
    EXPECT_TRUE(live.toggley);
}

TEST_F(MenuScreens, LeavingDropsEveryListenerAndWindow) {
    enter();
    MenuGuiButtonView* quit = menu.screens().quit;
    vx3d::gui::Window* main = menu.screens().main;
    // The extra references keep the button and the window alive after the menu has let go of them;
    // without them the calls below would touch freed objects.
    quit->retain();
    main->retain();
    menu.menuDeinit();
    EXPECT_EQ(vx3d::gui::getWindowCount(), 0);
    EXPECT_EQ(menu.screens().main, nullptr);
    // Outside the menu the result is None, not Idle, which is the value while the menu is open and
    // waiting.
    EXPECT_EQ(menu.resultCode, SimMenu::kResultNone);
    quit->fireAction();  // would reach a menu that no longer has the screens
    EXPECT_EQ(menu.resultCode, SimMenu::kResultNone);
    quit->release();
    main->release();
    // Lets go of objects still waiting for their delayed release, so they do not outlive the test.
    vx3d::gui::drainAutoreleased();
}

TEST_F(MenuScreens, InputIsClampedToTheViewportAndFlipped) {
    enter();
    menu.mouseMove(-20, 10);
    EXPECT_EQ(menu.cursorX, 0);
    // The flip is the viewport height less y, 480 - 10 = 470, and is then clamped to 0 to 479.
    // That is why y = 0 below gives 479 and not 480, and 9999 gives 0.
    EXPECT_EQ(menu.cursorY, 470);
    menu.mouseMove(9999, 9999);
    EXPECT_EQ(menu.cursorX, 639);
    EXPECT_EQ(menu.cursorY, 0);
    menu.mouseMove(100, 0);
    EXPECT_EQ(menu.cursorY, 479);
}

TEST_F(MenuScreens, TheInfoScreenShowsOnlyTheDriverStringsOpenGLReturns) {
    // Collects the text and lower edge of each label in the order the labels were added, which is
    // what the fixed indices below rely on.
    const auto labelsOf = [](vx3d::gui::Window* window) {
        std::vector<std::pair<std::string, int>> labels;
        for (vx3d::gui::View* view : window->getRootView()->getChildren()) {
            if (auto* label = dynamic_cast<MenuGuiLabelView*>(view)) {
                labels.emplace_back(label->getText(), label->getBounds().y);
            }
        }
        return labels;
    };
    // The strings are recorded before enter(), because the labels are made while the screens are
    // built.
    recording.setString(GL_VENDOR, "Vendor");
    recording.setString(GL_RENDERER, "Renderer");
    recording.setString(GL_VERSION, "1.4");
    enter();
    const int h = int(0.67 * 480);
    auto labels = labelsOf(menu.screens().info);
    // Ten fixed labels, of which the last at index 9 is the driver caption, followed by the
    // vendor, renderer and version. Heights go down from h = 321, so the version is at 321 - 285 =
    // 36.
    ASSERT_EQ(labels.size(), 13u);
    EXPECT_EQ(labels[0], std::make_pair(std::string("Tarvelon 1.6 full release"), h - int(0.04375 * 480)));
    EXPECT_EQ(labels[1], std::make_pair(text("sim.gui.info.info1.caption"), h - int(0.08125 * 480)));
    EXPECT_EQ(labels[9], std::make_pair(text("sim.gui.info.driver.caption"), h - int(0.48125 * 480)));
    EXPECT_EQ(labels[12], std::make_pair(std::string("1.4"), h - int(0.59375 * 480)));
    menu.menuDeinit();

    // A null string gets no label at all, not an empty one. The vendor stays recorded from before,
    // so 13 - 2 = 11 labels remain and the vendor is the last, at index 10.
    recording.setNullString(GL_RENDERER);
    recording.setNullString(GL_VERSION);
    enter();
    labels = labelsOf(menu.screens().info);
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_EQ(labels[10], std::make_pair(std::string("Vendor"), h - int(0.51875 * 480)));
}
