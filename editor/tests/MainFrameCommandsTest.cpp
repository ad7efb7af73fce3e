/*
 * Checks the command and window tables behind the main frame against each other and against worked
 * cases. The plug-in menu tests build menus from plain capability lists and then from real test
 * plug-ins in a live scene, comparing ids in order. The command table tests gather the ids that
 * menus, bars and keys can send and demand a route, a command row and a matching state row for
 * them. The placement tests cover the clamping of a stored window, the acceptance of a stored bar
 * layout and the round trip through the settings folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "editor/app/CommandRoutes.h"
#include "editor/base/EditorContext.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandIds.h"
#include "editor/shell/MenuTable.h"
#include "editor/shell/PlugInMenus.h"
#include "editor/shell/WindowPlacement.h"
#include "engine/tests/support/ScopedEnvironment.h"
#include "editor/workers/PlugInCommands.h"
#include "engine/platform/Log.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/support/TestFolders.h"
#include "model/file/TarvelonFile.h"
#include "plugins/VXPlugInInterface.h"

namespace {

// Keeps the order of the items, so comparing the result with an expected vector checks order,
// count and content in one step.
std::vector<int32_t> idsOf(const std::vector<PlugInMenuItem>& items) {
    std::vector<int32_t> ids;
    for (const PlugInMenuItem& item : items) {
        ids.push_back(item.id);
    }
    return ids;
}

// Names run from p1 upward, so the label at index 2 must be "p3"; that lets a test tell which list
// entry a menu item came from.
std::vector<PlugInMenuSource> plugIns(uint32_t capabilities, int count) {
    std::vector<PlugInMenuSource> list;
    for (int i = 0; i < count; ++i) {
        list.push_back({capabilities, "p" + std::to_string(i + 1)});
    }
    return list;
}

TEST(PlugInMenus, FollowWhatWasFound) {
    struct Case {
        const char* what;
        bool converter;
        std::vector<PlugInMenuSource> plugIns;
        std::vector<int32_t> file;
        std::vector<int32_t> generators;
        std::vector<int32_t> tools;
    };
    // One entry carries two capabilities: "g1" is a generator and a tool, so it has to turn up in
    // both menus, and "io" has to give an import and an export entry. The tool menu therefore
    // holds t1 and g1 in list order.
    std::vector<PlugInMenuSource> mixed = {{VX_PLUGIN_IS_TOOL, "t1"},
                                           {VX_PLUGIN_IS_AUTO_SUPPORT | VX_PLUGIN_IS_TOOL, "g1"},
                                           {VX_PLUGIN_CAN_EXPORT | VX_PLUGIN_CAN_IMPORT, "io"}};
    const int32_t design = kCmdImportDesign;
    const int32_t in = kCmdFirstImportPlugIn;
    const int32_t out = kCmdFirstExportPlugIn;
    const int32_t gen = kCmdFirstAutoSupportGenerator;
    const int32_t tool = kCmdFirstToolPlugIn;
    // Three rules show in the expected ids. File additions end with an id of 0, but only when
    // there is something to add. The generator menu is never empty, so with no generator it still
    // holds the first generator id. Importers and exporters stop at eight: nine importers give in
    // to in + 7 and then 0, and the ninth gets no entry.
    const std::vector<Case> cases = {
        {"nothing found", false, {}, {}, {gen}, {}},
        {"converter alone", true, {}, {design, 0}, {gen}, {}},
        {"nine importers", false, plugIns(VX_PLUGIN_CAN_IMPORT, 9),
         {in, in + 1, in + 2, in + 3, in + 4, in + 5, in + 6, in + 7, 0}, {gen}, {}},
        {"nine exporters", false, plugIns(VX_PLUGIN_CAN_EXPORT, 9),
         {out, out + 1, out + 2, out + 3, out + 4, out + 5, out + 6, out + 7, 0}, {gen}, {}},
        {"two tools", false, plugIns(VX_PLUGIN_IS_TOOL, 2), {}, {gen}, {tool, tool + 1}},
        {"three generators", false, plugIns(VX_PLUGIN_IS_AUTO_SUPPORT, 3), {}, {gen, gen + 1, gen + 2}, {}},
        {"mixed, in list order", true, mixed, {design, in, out, 0}, {gen}, {tool, tool + 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlugInMenus menus = buildPlugInMenus(c.converter, c.plugIns);
        EXPECT_EQ(idsOf(menus.fileAdditions), c.file);
        EXPECT_EQ(idsOf(menus.autoSupportItems), c.generators);
        EXPECT_EQ(idsOf(menus.toolItems), c.tools);
    }

    // The id alone can't tell a placeholder from a single real generator, since both use the first
    // generator id. Label and flags make the difference.
    const PlugInMenus none = buildPlugInMenus(false, {});
    EXPECT_EQ(none.autoSupportItems[0].label, "none available");
    EXPECT_FALSE(none.autoSupportItems[0].enabled);
    EXPECT_FALSE(none.autoSupportItems[0].checked);

    // With no scene to ask for a current generator, the list form of the builder puts the mark on
    // the first one.
    const PlugInMenus three = buildPlugInMenus(false, plugIns(VX_PLUGIN_IS_AUTO_SUPPORT, 3));
    EXPECT_TRUE(three.autoSupportItems[0].checked);
    EXPECT_FALSE(three.autoSupportItems[1].checked);
    EXPECT_EQ(three.autoSupportItems[2].label, "p3");

    const PlugInMenus tools = buildPlugInMenus(false, mixed);
    EXPECT_EQ(tools.toolItems[1].label, "g1");
    EXPECT_EQ(kPlugInsMenuPosition, 7);
    EXPECT_STREQ(plugInsMenuTemplate()[0].english, "Plug-Ins");
}

// Runs the menu code against loaded plug-ins. The scene must exist before its registry can install
// anything, and the events variable is set before the plug-ins are loaded so that their output
// lands in the temporary folder.
TEST(PlugInMenus, ChoosingAGeneratorMakesItCurrentAndMovesTheMark) {
    vx3d::logOpen();
    installTrackFileFormat();
    createScene();
    TempFolder folder("generator_choice");
    ScopedEnvironment events("TARVELON_TEST_PLUGIN_EVENTS", folder.file("events.txt").c_str());
    for (const char* name : {"auto1", "tool", "auto2", "auto3"}) {
        // The prefixes put the tool ahead of the generators: b_tool.so, c_auto1.so, c_auto2.so,
        // c_auto3.so. Generator ids then differ from positions in the whole plug-in list, which is
        // what the choice below depends on.
        std::filesystem::copy_file(test_folders::testProgramFolder() + "/editorplugins/" + name + ".so",
                                   folder.file(std::string(name[0] == 't' ? "b_" : "c_") + name + ".so"));
    }
    VXScene& scene = *getScene();
    scene.getPlugInRegistry().installPlugIns(folder.path.string(), folder.path.string());
    const PlugInMenus menus = buildPlugInMenus(scene);
    ASSERT_EQ(idsOf(menus.autoSupportItems),
              (std::vector<int32_t>{kCmdFirstAutoSupportGenerator, kCmdFirstAutoSupportGenerator + 1,
                                    kCmdFirstAutoSupportGenerator + 2}));
    EXPECT_EQ(idsOf(menus.toolItems), (std::vector<int32_t>{kCmdFirstToolPlugIn}));
    EXPECT_TRUE(isAutoSupportItemChecked(kCmdFirstAutoSupportGenerator));

    // Offset 1 counts generators only, so it means auto2. Taken as an index into the full list,
    // where the tool is first, it would give auto1.
    OnSelectAutoSupportPlugIn(programContext(), kCmdFirstAutoSupportGenerator + 1);
    ASSERT_NE(scene.getPlugInRegistry().getCurrentAutoSupportPlugIn(), nullptr);
    EXPECT_EQ(scene.getPlugInRegistry().getCurrentAutoSupportPlugIn()->getName(), "auto2");
    EXPECT_FALSE(isAutoSupportItemChecked(kCmdFirstAutoSupportGenerator));
    EXPECT_TRUE(isAutoSupportItemChecked(kCmdFirstAutoSupportGenerator + 1));
    EXPECT_TRUE(isAutoSupportItemEnabled(kCmdFirstAutoSupportGenerator));

    // With no current generator the first item turns disabled while the second stays enabled, so
    // enabling depends on the item's position as well as on the current choice.
    scene.getPlugInRegistry().setCurrentAutoSupportPlugIn(nullptr);
    EXPECT_FALSE(isAutoSupportItemEnabled(kCmdFirstAutoSupportGenerator));
    EXPECT_TRUE(isAutoSupportItemEnabled(kCmdFirstAutoSupportGenerator + 1));
    deleteScene();
    vx3d::logClose();
}

// Every id a menu, a bar or an accelerator can send.
std::set<int32_t> everySentId() {
    // A set, because the same command may sit in a menu, on a bar and on a key; the tests need
    // each id once.
    std::set<int32_t> ids;
    for (const MenuLayoutEntry& entry : mainMenuLayout()) {
        if (entry.kind == MenuLayoutEntry::kItem) {
            ids.insert(entry.id);
        }
    }
    for (const MenuLayoutEntry& entry : plugInsMenuTemplate()) {
        if (entry.kind == MenuLayoutEntry::kItem) {
            ids.insert(entry.id);
        }
    }
    for (const ToolBarLayout& bar : toolBarLayouts()) {
        // The bar itself has an id too, which shows or hides it, so it needs a route and a command
        // row just like its buttons.
        ids.insert(bar.controlId);
        for (const int32_t id : bar.buttons) {
            // A 0 among the buttons is no command and must not reach the lookups.
            if (id != 0) {
                ids.insert(id);
            }
        }
    }
    for (const AcceleratorEntry& accelerator : acceleratorTable()) {
        ids.insert(accelerator.id);
    }
    // One loop covers both file plug-in ranges, from the first import id up to the end of the
    // export ids. This relies on the export range following the import range; any id lying between
    // them is collected as well.
    for (int32_t id = kCmdFirstImportPlugIn; id < kCmdFirstExportPlugIn + kMaxFilePlugIns; ++id) {
        ids.insert(id);
    }
    ids.insert(kCmdImportDesign);
    return ids;
}

bool hasStateKey(int32_t id) {
    for (const CommandStatePair& pair : kCommandStatePairs) {
        if (pair.commandId == id) {
            return true;
        }
    }
    return false;
}

TEST(CommandTables, EveryIdHasARouteAndAStateRow) {
    const std::set<int32_t> ids = everySentId();
    // Guards against an empty or shortened table, with which the loop below would pass without
    // checking much.
    EXPECT_GT(ids.size(), 150u);
    for (const int32_t id : ids) {
        SCOPED_TRACE(id);
        EXPECT_NE(findCommandRoute(id), nullptr) << "no route";
        if (id >= kCmdFirstImportPlugIn && id < kCmdFirstExportPlugIn + kMaxFilePlugIns) {
            continue;  // the plug-in entries are made at start-up and always enabled
        }
        const CommandEntry* command = findCommand(id);
        // Has to be an ASSERT, since the lines below dereference the row.
        ASSERT_NE(command, nullptr) << "not in the command table";
        // A row that reads the state table needs the table to know the command.
        const bool readsTable = command->update != CommandUpdate::kNone &&
                                command->update != CommandUpdate::kToolBar &&
                                command->update != CommandUpdate::kAutoSupport;
        // Compares both ways: a row that reads the state table must have a key there, and a row
        // with no update, a bar update or an auto support update must have none.
        EXPECT_EQ(readsTable, hasStateKey(id)) << command->english;
    }
    // The state table knows no command that no menu, bar or key sends.
    for (const CommandStatePair& pair : kCommandStatePairs) {
        EXPECT_TRUE(ids.count(pair.commandId)) << pair.commandId;
    }
}

// Each route covers the ids from first to last. Requiring first to be above the previous last
// rules out overlaps and duplicates as well as wrong order, and starting from 0 keeps ids
// positive.
TEST(CommandTables, RoutesAreSortedAndNamed) {
    int32_t last = 0;
    for (const CommandRoute& route : commandRoutes()) {
        EXPECT_GT(route.first, last) << route.worker;
        EXPECT_LE(route.first, route.last) << route.worker;
        last = route.last;
    }
    EXPECT_STREQ(findCommandRoute(kCmdStartSimulator)->worker, "OnCoasterStartSimulator");
    EXPECT_STREQ(findCommandRoute(kCmdTree6)->worker, "OnSceneryTree");
    EXPECT_STREQ(findCommandRoute(kCmdFirstAutoSupportGenerator + 1)->worker, "CMainFrame::OnSelectAutoSupportPlugIn");
    // A route with a null run differs from no route at all: the id is known, but the work is done
    // elsewhere. Code that uses a route has to tell the two apart.
    EXPECT_EQ(findCommandRoute(kCmdSegmentBar)->run, nullptr);  // the frame shows and hides its bars
    EXPECT_EQ(findCommandRoute(41100), nullptr);                // no command has it
    EXPECT_FALSE(routeCommand(programContext(), kCmdExit));                       // Exit is the frame's
}

TEST(CommandTables, MenusBarsAndKeysAgree) {
    // Strictly rising ids also prove that no id appears twice in the command table.
    int32_t last = 0;
    for (const CommandEntry& command : commandTable()) {
        EXPECT_GT(command.id, last);
        last = command.id;
        EXPECT_NE(command.german, nullptr);
        EXPECT_NE(command.prompt, nullptr);
    }
    // Menu items that show a mark are check items; plain commands are not.
    EXPECT_TRUE(isCheckCommand(*findCommand(kCmdViewTop)));
    EXPECT_TRUE(isCheckCommand(*findCommand(kCmdShowGrid)));
    EXPECT_TRUE(isCheckCommand(*findCommand(kCmdStandardBar)));
    EXPECT_FALSE(isCheckCommand(*findCommand(kCmdDelete)));
    EXPECT_FALSE(isCheckCommand(*findCommand(kCmdSave)));
    // Space cycles the edit mode without a menu item.
    bool spaceFound = false;
    for (const AcceleratorEntry& accelerator : acceleratorTable()) {
        if (accelerator.key == ' ') {
            // Plain assignment means that, if several rows used the space key, the last one would
            // decide the result.
            spaceFound = accelerator.id == kCmdNextEditMode && accelerator.modifiers == 0;
        }
    }
    EXPECT_TRUE(spaceFound);
    for (const MenuLayoutEntry& entry : mainMenuLayout()) {
        EXPECT_NE(entry.id, kCmdNextEditMode);
    }
    // Every bar button has a tool tip but New, Load and Save.
    for (const ToolBarLayout& bar : toolBarLayouts()) {
        for (const int32_t id : bar.buttons) {
            if (id != 0 && id != kCmdNew && id != kCmdLoad && id != kCmdSave) {
                // The lookup is dereferenced directly, so a bar button without a command row would
                // crash here; the route and state row test reports that case by id.
                EXPECT_NE(findCommand(id)->toolTip, nullptr) << id;
            }
        }
    }
    EXPECT_STREQ(findCommand(kCmdStartSimulator)->prompt, "Start the simulator (F5)");
    EXPECT_STREQ(findCommand(kCmdSnap)->prompt, "enable/disable snap");
}

TEST(WindowPlacement, IsKeptOnTheScreenAndAtLeastTheSmallestSize) {
    struct Case {
        const char* what;
        std::optional<WindowRect> stored;
        std::optional<WindowRect> restored;
    };
    // On a 1920 by 1080 screen the left edge is held at 1820 and the top at 980, so 100 pixels
    // stay reachable. Only the offending edge moves: left 5000 becomes 1820 while right stays
    // 5800. The smallest size is 350 by 300, so a window at 10, 20 grows to right 360 and bottom
    // 320. A rectangle without positive width and height is dropped, not repaired.
    const std::vector<Case> cases = {
        {"fits", WindowRect{10, 20, 810, 620}, WindowRect{10, 20, 810, 620}},
        {"left beyond the screen", WindowRect{5000, 20, 5800, 620}, WindowRect{1820, 20, 5800, 620}},
        {"top beyond the screen", WindowRect{10, 3000, 810, 3600}, WindowRect{10, 980, 810, 3600}},
        {"too small", WindowRect{10, 20, 210, 120}, WindowRect{10, 20, 360, 320}},
        {"inverted", WindowRect{810, 20, 10, 620}, std::nullopt},
        {"flat", WindowRect{10, 20, 810, 20}, std::nullopt},
        {"nothing stored", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placementToRestore(c.stored, 1920, 1080), c.restored);
    }
}

// A layout counts as usable when it names the known panes exactly once each, in either order.
// Other sections such as dock_size may follow.
TEST(WindowPlacement, OnlyALayoutOfTheKnownPanesIsUsed) {
    const std::vector<std::string> panes = {"Standard", "View"};
    EXPECT_TRUE(isUsableBarLayout("layout2|name=Standard;dir=1|name=View;dir=1|dock_size(1,0,0)=22|", panes));
    EXPECT_TRUE(isUsableBarLayout("layout2|name=View;dir=1|name=Standard;dir=1|", panes));
    EXPECT_FALSE(isUsableBarLayout("", panes));
    EXPECT_FALSE(isUsableBarLayout("garbage", panes));
    EXPECT_FALSE(isUsableBarLayout("layout2|name=Standard;dir=1|", panes)) << "a pane missing";
    EXPECT_FALSE(isUsableBarLayout("layout2|name=Standard|name=View|name=Other|", panes)) << "an unknown pane";
    // Both panes are present here, but Standard comes twice, so checking only that the known names
    // occur would not be enough.
    EXPECT_FALSE(isUsableBarLayout("layout2|name=Standard|name=Standard|name=View|", panes));
    // A section that starts with dir has no pane to belong to, which spoils the layout even though
    // both names follow.
    EXPECT_FALSE(isUsableBarLayout("layout2|dir=1|name=Standard|name=View|", panes));
}

TEST(WindowPlacement, NeedsAllFourValues) {
    TempFolder settings("placement_settings");
    // Points the settings at an empty temporary folder, so the first load finds nothing and the
    // user's own settings stay untouched.
    ScopedEnvironment config("XDG_CONFIG_HOME", settings.path.c_str());
    EXPECT_FALSE(loadWindowPlacement());
    saveWindowPlacement({1, 2, 403, 504});
    EXPECT_EQ(loadWindowPlacement(), (WindowRect{1, 2, 403, 504}));
    // Saving the placement must not create a bar layout; an absent one reads as an empty string.
    EXPECT_EQ(loadBarLayout(), "");
    // This layout lacks the View pane and still comes back unchanged: loading does not judge the
    // text, so the caller has to ask isUsableBarLayout.
    saveBarLayout("layout2|name=Standard;dir=1|");
    EXPECT_EQ(loadBarLayout(), "layout2|name=Standard;dir=1|");
}

} // namespace
