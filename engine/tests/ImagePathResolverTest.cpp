/*
 * Checks how an image name becomes a path that can be opened, using loose files on disk, a
 * package, and the remembered lists of missing and loaded paths. The fixture builds a small
 * program folder and then starts the engine on it, so the opening and resolving tests run against
 * known contents. The two list tests at the end start no engine; the lists outlive a single test,
 * so they are cleared before and after use.
 */
#include "engine/files/ImagePathResolver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/VX3DEngine.h"
#include "engine/files/DataFile.h"
#include "engine/files/ImagePathLists.h"
#include "engine/tests/PackageTestSupport.h"
#include "engine/tests/TempFolder.h"

using namespace vx3d;
using namespace package_test;

namespace {

// An engine started on a program folder with loose images and one package.
class ImagePathResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders must exist before the stream below opens, because an ofstream creates a file
        // but not its parent directories.
        std::filesystem::create_directories(folder.path / "data" / "tex");
        std::ofstream(folder.file("data/tex/loose.tga")) << "loose";
        writeBytes(folder.file("data/images.vxp"), textPackage({{"pack/packed.tga", "packed"}, {"tex/both.tga", "pkg"}}));
        VX3DEngine::StartOptions options;
        options.executablePath = folder.file("TarvelonSimulator");
        options.bindVorbisLibrary = false;
        // Loose file and package are in place before the engine starts. If the start fails, the
        // test body is skipped but TearDown still runs.
        ASSERT_TRUE(VX3DEngine::init(options));
    }
    void TearDown() override { VX3DEngine::deinit(); }

    TempFolder folder{"imagepaths"};
};

} // namespace

TEST_F(ImagePathResolverTest, DataFilesOpenByRelativeNameOrStraightFromDiskWhenAbsolute) {
    EXPECT_EQ(readText(openDataFile("pack\\packed.tga").get()), "packed");
    EXPECT_EQ(readText(openDataFile("data/tex/loose.tga").get()), "loose");
    EXPECT_EQ(readText(openDataFile(folder.file("data/tex/loose.tga")).get()), "loose");
    EXPECT_EQ(openDataFile(folder.file("data/tex/none.tga")), nullptr);
    EXPECT_EQ(openDataFile("none.tga"), nullptr);
}

TEST_F(ImagePathResolverTest, NameBecomesThePathOfTheFirstDirectoryThatHasTheImage) {
    const std::string absolute = folder.file("data/tex/loose.tga");
    addMissingImage("gone.tga");
    addMissingImage("data\\tex\\skipped.tga");
    // No file of this name is created, so the case that finds it is answered from the loaded list.
    addLoadedImage("cache\\remembered.tga");
    struct Case {
        std::vector<std::string> directories;
        std::string name;
        bool found;
        std::string result;
    };
    // With no directories, anything.tga succeeds although no such file was made, while gone.tga
    // fails because it is listed as missing. both.tga exists only in the package under tex, so the
    // search passes data\tex and stops at the second directory. A failed search leaves the name as
    // it was.
    const Case cases[] = {
        {{}, "anything.tga", true, "anything.tga"},
        {{}, "gone.tga", false, "gone.tga"},
        {{"data\\tex", "pack"}, absolute, true, absolute},
        {{"data\\tex", "pack"}, "loose.tga", true, "data\\tex\\loose.tga"},
        {{"data\\tex", "pack"}, "packed.tga", true, "pack\\packed.tga"},
        {{"data\\tex", "tex"}, "both.tga", true, "tex\\both.tga"},
        {{"nowhere", "cache"}, "remembered.tga", true, "cache\\remembered.tga"},
        {{"data/tex", "pack"}, "none.tga", false, "none.tga"},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(resolveImagePath(c.directories, name), c.found) << c.name;
        EXPECT_EQ(name, c.result) << c.name;
    }
    // A path known missing is skipped even though a file is there now.
    std::ofstream(folder.file("data/tex/skipped.tga")) << "late";
    std::string name = "skipped.tga";
    EXPECT_FALSE(resolveImagePath({"data\\tex"}, name));
}

TEST_F(ImagePathResolverTest, NamesFromFilesThatAreAbsoluteOrClimbOutCountAsMissing) {
    struct Case {
        std::string name;
        bool found;
        std::string result;
    };
    // The second and third names would lead to the existing loose.tga if followed, so they are
    // refused for their form. In the last, sub goes down one level and the double dots go up two,
    // ending above the directory.
    const Case cases[] = {
        {"loose.tga", true, "data\\tex\\loose.tga"},
        {folder.file("data/tex/loose.tga"), false, folder.file("data/tex/loose.tga")},
        {"..\\tex\\loose.tga", false, "..\\tex\\loose.tga"},
        {"sub/../../loose.tga", false, "sub/../../loose.tga"},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(resolveImageNameFromFile({"data\\tex"}, name), c.found) << c.name;
        EXPECT_EQ(name, c.result) << c.name;
    }
}

TEST(ImagePathLists, MembershipIsExactAfterSeparatorsAreNormalised) {
    clearMissingImages();
    clearLoadedImages();
    addMissingImage("data/Tex/a.tga");
    EXPECT_TRUE(isMissingImage("data\\Tex\\a.tga"));
    EXPECT_TRUE(isMissingImage("data/Tex/a.tga"));
    // One letter differs in case, which is enough to make it another path.
    EXPECT_FALSE(isMissingImage("data\\tex\\a.tga"));
    EXPECT_FALSE(isLoadedImage("data\\Tex\\a.tga"));
    addLoadedImage("b.tga");
    EXPECT_TRUE(isLoadedImage("b.tga"));
    clearMissingImages();
    clearLoadedImages();
    EXPECT_FALSE(isMissingImage("data\\Tex\\a.tga"));
    EXPECT_FALSE(isLoadedImage("b.tga"));
}

// A long-running program asks for the same images again and again (each read of the tree
// kinds looks for their textures): the lists hold each path once, in either separator form.
TEST(ImagePathLists, APathAddedAgainIsKeptOnce) {
    clearMissingImages();
    clearLoadedImages();
    for (int i = 0; i < 3; ++i) {
        addMissingImage("trees/tree1.tga");
        addMissingImage("trees\\tree1.tga");
        addLoadedImage("b.tga");
    }
    addMissingImage("trees/tree2.tga");
    // Six calls for tree1 in two spellings leave one entry, and tree2 adds the second.
    EXPECT_EQ(missingImageCount(), 2u);
    EXPECT_EQ(loadedImageCount(), 1u);
    clearMissingImages();
    clearLoadedImages();
    EXPECT_EQ(missingImageCount(), 0u);
}
