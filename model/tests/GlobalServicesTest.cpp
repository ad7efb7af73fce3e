/*
 * Tests two parts of start-up: the global services, which are created, published to the catalogue,
 * filled with default properties and destroyed, and the check that names missing application
 * folders. The first fixture installs a file system before creating the services and undoes this
 * in reverse, putting the catalogue's earlier state back last. The second sends message boxes to a
 * handler that records them, so their number, order and wording can be compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Properties.h"
#include "engine/files/FileSystemManager.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/PathHelpers.h"
#include "engine/tests/TempFolder.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/services/GlobalServices.h"
#include "model/services/RequiredFolders.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/sound/RCSoundLayer.h"

namespace {

// Runs each test inside createGlobalServices .. destroyGlobalServices, with a data folder of its
// own mounted as the engine's file systems.
class GlobalServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken as a copy, because creating and destroying the services writes to this shared
        // structure.
        saved = catalogueServices();
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        vx3d::setFileSystemManager(std::move(files));
        createGlobalServices();
    }
    void TearDown() override {
        // Destroying the services clears the catalogue's pointers, so the saved state can only go
        // back afterwards.
        destroyGlobalServices();
        vx3d::setFileSystemManager(nullptr);
        catalogueServices() = saved;
    }

    void writeTreeSettings(const std::string& text) {
        // An output stream does not create missing folders. The file has to be written before
        // loadDefaultProperties runs to have an effect.
        std::filesystem::create_directories(folder.path / "update15" / "trees");
        std::ofstream(folder.path / "update15" / "trees" / "trees.env") << text;
    }

    std::string valueOf(const char* key) {
        const char* value = getGlobalProperties()->getString(key);
        // A std::string must not be built from null, so an absent key gets a marker that equals no
        // expected value.
        return value != nullptr ? value : "<absent>";
    }

    TempFolder folder{"global_services"};
    CatalogueServices saved;
};

TEST_F(GlobalServicesTest, CreateInstallsTheServicesAndDestroyClearsThem) {
    ASSERT_NE(getGlobalProperties(), nullptr);
    ASSERT_NE(getRideSoundLayer(), nullptr);
    ASSERT_NE(getSceneObjectLibrary(), nullptr);
    EXPECT_EQ(getSceneObjectLibrary()->getCount(), 0);
    EXPECT_EQ(catalogueServices().globalProperties, getGlobalProperties());
    EXPECT_EQ(catalogueServices().rideSounds, static_cast<RideSoundLayer*>(getRideSoundLayer()));

    Properties* first = getGlobalProperties();
    createGlobalServices();  // a second call keeps what exists
    EXPECT_EQ(getGlobalProperties(), first);

    // TearDown destroys the services a second time, so destroying has to be harmless when none
    // exist.
    destroyGlobalServices();
    EXPECT_EQ(getGlobalProperties(), nullptr);
    EXPECT_EQ(getRideSoundLayer(), nullptr);
    EXPECT_EQ(getSceneObjectLibrary(), nullptr);
    EXPECT_EQ(catalogueServices().globalProperties, nullptr);
    EXPECT_EQ(catalogueServices().rideSounds, nullptr);
}

TEST_F(GlobalServicesTest, DefaultsWithoutTreeSettings) {
    loadDefaultProperties();
    const std::pair<const char*, const char*> expected[] = {
        {"sim.chain.loopsound.path", "update16/newchain.wav"},
        {"sim.chain.loopsound.db", "0"},
        {"sim.ground.texture.path", "data/ground.tex"},
        {"sim.ground.visible", "true"},
        {"sim.tree1.texture.path", "data/tree1.tex"},
        {"sim.tree1.sizex", "8.0"},
        {"sim.tree1.sizey", "11.0"},
        {"sim.tree2.texture.path", "data/tree0.tex"},
        {"sim.tree2.sizex", "8.0"},
        {"sim.tree2.sizey", "11.0"},
        {"sim.tree3.texture.path", "data/tree2.tex"},
        {"sim.tree3.sizex", "8.0"},
        {"sim.tree3.sizey", "11.0"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(valueOf(key), value) << key;
    }
    // Thirteen entries and no more: an extra default would pass the loop above but fail here.
    EXPECT_EQ(getGlobalProperties()->size(), std::size(expected));
}

TEST_F(GlobalServicesTest, TreeSettingsOverrideTheDefaults) {
    // The first setting replaces a default, the second adds a key that has none.
    writeTreeSettings("sim.tree2.texture.path = update15/trees/pine.tex\nsim.tree4.sizex = 3.5\n");
    getGlobalProperties()->set("sim.tree1.sizex", "99");  // a stale value the defaults replace
    loadDefaultProperties();
    EXPECT_EQ(valueOf("sim.tree2.texture.path"), "update15/trees/pine.tex");
    EXPECT_EQ(valueOf("sim.tree4.sizex"), "3.5");
    EXPECT_EQ(valueOf("sim.tree1.sizex"), "8.0");
    // Tree 2 keeps its default width although the file changes its texture, so the file is merged
    // key by key.
    EXPECT_EQ(valueOf("sim.tree2.sizex"), "8.0");
}

TEST_F(GlobalServicesTest, LocalizedTextAnswersTheStoredTextOrTheKeyItself) {
    getGlobalProperties()->set("gui.caption.open", "Open track");
    EXPECT_STREQ(getLocalizedText("gui.caption.open"), "Open track");
    const char* unknown = "gui.caption.unknown";
    // Both sides are char pointers, so this demands the very pointer passed in, not an equal copy.
    // The last check compares by content through std::string, as two equal literals need not share
    // an address.
    EXPECT_EQ(getLocalizedText(unknown), unknown);
    destroyGlobalServices();
    EXPECT_EQ(getLocalizedText("gui.caption.open"), std::string("gui.caption.open"));
}

// The required folders are looked for below a base folder of the test's own.
class RequiredFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures this fixture, so TearDown has to remove it before the fixture is
        // gone.
        vx3d::system::setMessageBoxHandler([this](int flags, const std::string& title, const std::string& text) {
            boxes.push_back({flags, title + "|" + text});
        });
    }
    void TearDown() override { vx3d::system::setMessageBoxHandler({}); }

    void makeFolders(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::filesystem::create_directories(base.path / name);
        }
        // Lookups remembered from before the folders existed would be stale, so they are dropped
        // here.
        vx3d::system::clearPathCache();
    }

    TempFolder base{"required_folders"};
    std::vector<std::pair<int, std::string>> boxes;
};

TEST_F(RequiredFoldersTest, AllPresentInAnyLetterCase) {
    makeFolders({"help", "DATA", "tracks", "cartextures", "TeraTextures", "environments"});
    EXPECT_TRUE(checkRequiredFolders(base.path.string()).empty());
    EXPECT_TRUE(boxes.empty());
}

// Missing names come back in a fixed order with one box each; cartextures counts as missing
// because only a plain file has that name.
TEST_F(RequiredFoldersTest, NamesEachMissingFolderAndGoesOn) {
    makeFolders({"help", "tracks", "environments"});
    std::ofstream(base.path / "cartextures") << "a file, not a folder";
    const std::vector<std::string> missing = checkRequiredFolders(base.path.string());
    EXPECT_EQ(missing, (std::vector<std::string>{"data", "cartextures", "teratextures"}));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].first, vx3d::system::kMessageBoxError);
    std::string path = base.path.string();
    // Extends the string in place, giving the expected text the same separator as the message.
    vx3d::system::appendPath(path, "data");
    EXPECT_EQ(boxes[0].second, "File Not Found Error|The following folder could not be found: \n" + path +
                                   "\nPlease make sure the application is installed properly and was not "
                                   "moved from its installation folder");
    EXPECT_NE(boxes[2].second.find("teratextures"), std::string::npos);
}

} // namespace
