// The track and environment choosers on folders made by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/gui/ListView.h"
#include "engine/platform/PathHelpers.h"
#include "engine/tests/TempFolder.h"
#include "simulator/app/MenuGuiButtonView.h"
#include "simulator/tests/support/MenuFixture.h"

using menu_test::MenuFixture;

namespace {

// Makes missing parent folders too, so one call can set up a nested path. The content is a mere
// "x", as these tests go by file names.
void touch(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the menu looks for it.
    std::ofstream(path) << "x";
}

// Reads the rows in display order, so comparing the result checks the sorting too.
std::vector<std::string> itemsOf(const vx3d::gui::ListView* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->getItemCount(); ++i) {
        items.push_back(list->getItem(i)->toString());
    }
    return items;
}

// The system's own form of a folder: '\' separators.
std::string systemPath(const std::filesystem::path& path) {
    std::string text = path.string();
    vx3d::system::normalizePathSeparators(text);
    return text;
}

// Tests fill the folders and the live settings first and then call enter(), after which the menu
// shows them. A test that enters a second time calls menuDeinit() before it.
class MenuChoosers : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Paths remembered from an earlier test could otherwise answer for the folders made here.
        vx3d::system::clearPathCache();
        live.tracksdirectory = tracks.path.string();
    }
    // Chooses the list entry with this text by clicking its row.
    void choose(vx3d::gui::ListView* list, const std::string& text) {
        const std::vector<std::string> items = itemsOf(list);
        const auto found = std::find(items.begin(), items.end(), text);
        // Leaves just this helper, not the calling test; without it a missing entry would click a
        // row past the end.
        ASSERT_NE(found, items.end()) << text;
        const int index = int(found - items.begin());
        const int rowHeight = list->getRowHeight();
        // y counts upwards from the lower edge, while rows count down from the top. With a height
        // of 200 and rows of 20, entry 2 is clicked at 200 - 40 - 10 = 150, the middle of its row.
        // This holds while the list is not scrolled.
        clickAt(list, 5, list->getBounds().height - index * rowHeight - rowHeight / 2);
    }
    TempFolder tracks{"menu_tracks"};
    TempFolder environments{"menu_environments"};
};

} // namespace

TEST_F(MenuChoosers, TheTrackChooserListsFoldersFirstAndWalksDownAndUp) {
    touch(tracks.path / "zeta.vxtrack");
    touch(tracks.path / "Alpha.VXTRACK");
    touch(tracks.path / "beta.vxtrack");
    // Nothing but an extension: there is no name to show, so it must not be listed.
    touch(tracks.path / ".vxtrack");
    touch(tracks.path / "notes.txt");
    // Gives b_folder a subfolder without tracks, which still has to be offered.
    touch(tracks.path / "b_folder" / "Deep" / "nothing.txt");
    touch(tracks.path / "b_folder" / "x.vxtrack");
    std::filesystem::create_directories(tracks.path / "A_folder");
    // A folder with the track extension has to appear as a folder, not as a track.
    std::filesystem::create_directories(tracks.path / "folder.vxtrack");
    enter();
    const Menu::Screens& ui = menu.screens();
    click(ui.track);
    ASSERT_TRUE(isOpen(ui.trackChooser));
    EXPECT_EQ(ui.trackChooser->getFocus(), ui.trackCancel);
    // Folders carry a trailing separator and tracks lose their extension. "Alpha" shows that the
    // extension may be in capitals.
    const std::vector<std::string> root = {"A_folder\\", "b_folder\\", "folder.vxtrack\\", "Alpha", "beta", "zeta"};
    EXPECT_EQ(itemsOf(ui.trackList), root);

    // One click on a folder opens it in the same list, with the way back up as the first entry.
    choose(ui.trackList, "b_folder\\");
    EXPECT_EQ(menu.trackFolderDepth, 1);
    EXPECT_EQ(itemsOf(ui.trackList), (std::vector<std::string>{"..\\", "Deep\\", "x"}));
    choose(ui.trackList, "Deep\\");
    EXPECT_EQ(menu.trackFolderDepth, 2);
    EXPECT_EQ(itemsOf(ui.trackList), (std::vector<std::string>{"..\\"}));
    choose(ui.trackList, "..\\");
    choose(ui.trackList, "..\\");
    EXPECT_EQ(menu.trackFolderDepth, 0);
    EXPECT_EQ(itemsOf(ui.trackList), root) << "no way up from the root";

    choose(ui.trackList, "beta");
    // The ride gets the full path with its extension, while the name and the button show the short
    // form.
    EXPECT_EQ(menu.rideTrack, systemPath(tracks.path / "beta.vxtrack"));
    EXPECT_EQ(live.lasttrack, "") << "only a track that loads becomes the last track";
    EXPECT_EQ(menu.chosenTrackName, "beta");
    EXPECT_FALSE(isOpen(ui.trackChooser));
    ASSERT_TRUE(isOpen(ui.main));
    EXPECT_TRUE(ui.ride->isEnabled());
    EXPECT_EQ(ui.ride->getCaption(), "ride beta");
    click(ui.ride);
    EXPECT_EQ(menu.resultCode, SimMenu::kResultRide);
}

TEST_F(MenuChoosers, TheLastTrackNamesTheRideButtonOnlyWhenItCanBeOpened) {
    touch(tracks.path / "Loop.vxtrack");
    // Set before enter(), which checks that the track can be opened and names the ride button
    // after it.
    live.lasttrack = systemPath(tracks.path / "Loop.vxtrack");
    enter();
    EXPECT_EQ(menu.chosenTrackName, "Loop");
    EXPECT_TRUE(menu.screens().ride->isEnabled());
    EXPECT_EQ(menu.screens().ride->getCaption(), "ride Loop");
    EXPECT_EQ(menu.rideTrack, live.lasttrack) << "the ride button starts it";
    menu.menuDeinit();

    // No file of this name is made, so it stands for a track that has gone since it was last used.
    const std::string missing = systemPath(tracks.path / "Gone.vxtrack");
    live.lasttrack = missing;
    enter();
    EXPECT_EQ(menu.chosenTrackName, "");
    EXPECT_FALSE(menu.screens().ride->isEnabled());
    EXPECT_EQ(menu.screens().ride->getCaption(), "ride");
    EXPECT_EQ(menu.workingSettings.lasttrack, "") << "the working copy forgets it";
    EXPECT_EQ(live.lasttrack, missing) << "the live record keeps it";
    EXPECT_EQ(menu.rideTrack, "");
    click(menu.screens().ride);
    EXPECT_EQ(menu.resultCode, SimMenu::kResultIdle) << "a disabled ride button starts no ride";
}

TEST_F(MenuChoosers, MissingFoldersGiveEmptyListsAndOddNamesStayWhole) {
    live.tracksdirectory = (tracks.path / "missing").string();
    getGlobalProperties()->set("environmentpath", (environments.path / "missing").string());
    enter();
    click(menu.screens().track);
    EXPECT_TRUE(itemsOf(menu.screens().trackList).empty());
    // The two entries are the built-in defaults, which do not depend on the folder.
    EXPECT_EQ(itemsOf(menu.screens().environmentList).size(), 2u);
    menu.menuDeinit();

    // The byte 0x81 cannot stand alone in UTF-8, so the name has to pass through unchanged. The
    // 200 letters behind it show that a long name is not cut in the list or when it is chosen.
    const std::string odd = std::string("\x81") + std::string(200, 'w');
    touch(tracks.path / (odd + ".vxtrack"));
    live.tracksdirectory = tracks.path.string();
    enter();
    click(menu.screens().track);
    EXPECT_EQ(itemsOf(menu.screens().trackList), (std::vector<std::string>{odd}));
    choose(menu.screens().trackList, odd);
    EXPECT_EQ(menu.chosenTrackName, odd);
}

// Names on disk in UTF-8 (as Linux keeps them) or Latin-1 (from Windows) show in the font's
// Latin-1 letters; choosing one opens the file by its name on disk.
TEST_F(MenuChoosers, TrackNamesShowTheirLatin1LettersAndOpenByTheirNameOnDisk) {
    // C3 B6 is the UTF-8 form of an o with two dots; in Latin-1 the same letter is the single byte
    // F6.
    const std::string utf8 = "20 Maurer S\xC3\xB6hne Spinning Coaster";
    // FC is a u with two dots in Latin-1 and not valid in UTF-8, so this name is shown byte for
    // byte.
    const std::string latin1 = "M\xFC" "ller";
    touch(tracks.path / (utf8 + ".vxtrack"));
    touch(tracks.path / (latin1 + ".vxtrack"));
    enter();
    click(menu.screens().track);
    const std::string shown = "20 Maurer S\xF6hne Spinning Coaster";
    EXPECT_EQ(itemsOf(menu.screens().trackList), (std::vector<std::string>{shown, latin1}));
    choose(menu.screens().trackList, shown);
    // The path keeps the two bytes of the name on disk; one built from the shown text would name a
    // file that does not exist.
    EXPECT_EQ(menu.rideTrack, systemPath(tracks.path / (utf8 + ".vxtrack")));
    EXPECT_EQ(menu.chosenTrackName, shown);
    EXPECT_EQ(menu.screens().ride->getCaption(), "ride " + shown);
}

TEST_F(MenuChoosers, TheEnvironmentChooserOffersTheTwoDefaultsThenTheFiles) {
    touch(environments.path / "b.env");
    touch(environments.path / "A.ENV");
    touch(environments.path / "c.txt");
    // Has the name of an environment but is a folder, so it must not be offered.
    std::filesystem::create_directories(environments.path / "d.env");
    getGlobalProperties()->set("environmentpath", environments.path.string());
    const std::string folder = systemPath(environments.path);
    // The first file is A.ENV on disk, yet the path expected for it is the shown name plus ".env"
    // in small letters.
    const struct {
        const char* entry;
        std::string environment;
        bool trackDefault;
    } cases[] = {
        {"A", folder + "\\A.env", false},
        {"<Track Default>", "", true},
        {"<Tarvelon Default (Sunny Day)>", "", false},
        {"b", folder + "\\b.env", false},
    };
    for (const auto& c : cases) {
        // Both settings start at values the case does not expect, so the checks pass only if the
        // choice really writes them.
        live.environment = "something";
        live.usetracksenv = !c.trackDefault;
        enter();
        const Menu::Screens& ui = menu.screens();
        EXPECT_EQ(itemsOf(ui.environmentList),
                  (std::vector<std::string>{"<Tarvelon Default (Sunny Day)>", "<Track Default>", "A", "b"}));
        click(ui.environment);
        choose(ui.environmentList, c.entry);
        // The choice goes straight into the live settings, unlike a chosen track, which is not
        // stored there yet.
        EXPECT_EQ(live.environment, c.environment) << c.entry;
        EXPECT_EQ(live.usetracksenv, c.trackDefault) << c.entry;
        EXPECT_TRUE(isOpen(ui.main)) << c.entry;
        EXPECT_FALSE(isOpen(ui.environmentChooser)) << c.entry;
        // Closes the menu so that the next enter() starts from the settings of its own case.
        menu.menuDeinit();
    }
}
