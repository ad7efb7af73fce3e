// The coaster styles' preview pictures in the program folder: one 120 x 90 picture for every
// name the catalogue's styles answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/files/BitmapLoader.h"
#include "engine/files/FileSystemManager.h"
#include "engine/tests/support/TestFolders.h"
#include "tools/makeassets/RecipeGroups.h"

namespace {

// The file manager is global to the process, so each test installs its own and TearDown clears it
// again, lest a later test find this mount.
struct ProgramFolder : ::testing::Test {
    void SetUp() override {
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(test_folders::programFolder()));
        // Ownership passes to the engine only after the mount has succeeded; a failed mount leaves
        // the global manager as it was.
        vx3d::setFileSystemManager(std::move(files));
    }
    void TearDown() override { vx3d::setFileSystemManager(nullptr); }
};

} // namespace

TEST_F(ProgramFolder, EveryStylePreviewIsA120By90PictureThatIsNotBlank) {
    const std::vector<std::string> names = makeassets::stylePreviewNames();
    EXPECT_GE(names.size(), 27u);
    for (const std::string& name : names) {
        const std::unique_ptr<vx3d::Bitmap> image = vx3d::loadBitmap(name);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(image->getWidth(), 120) << name;
        EXPECT_EQ(image->getHeight(), 90) << name;
        int white = 0;
        const uint8_t* p = image->getPixels();
        // Pixels are four bytes apart. Of the 10800, fewer than 5400 may have red, green and blue
        // all above 250, so a pale picture still passes.
        for (int i = 0; i < 120 * 90; ++i, p += 4) {
            white += p[0] > 250 && p[1] > 250 && p[2] > 250;
        }
        EXPECT_LT(white, 120 * 90 / 2) << name << " looks like the white stand-in for a missing picture";
    }
}
