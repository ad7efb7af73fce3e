/*
 * Checks how a name and a path become a shared, reference-counted texture. loadTexture first looks
 * for the name among the shared resources and reads the image through the mounted file system only
 * when it finds none. The recorder shows how often a GL texture is really made or deleted. Each
 * test must release every reference it obtained, as the fixture ends by expecting an empty
 * registry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SharedResourceRegistry.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ImagePathLists.h"
#include "engine/image/TargaBitmap.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TextureLoading.h"

namespace vx3d {
namespace {

// A mounted folder with one small picture; a recording driver.
class TextureLoading : public ::testing::Test {
protected:
    void SetUp() override {
        RendererCapabilities caps;
        caps.glVersion = 15;
        caps.maxTextureSize = 1024;
        setRendererCapabilities(caps);
        setDefaultEngineOptions();
        TargaBitmap image;
        test::fillPattern(image, 4, 2, false);
        const std::vector<uint8_t> bytes = test::encodeToBytes(image, 1, 0);
        writeTestFile(folder.path / "tex/pic.tga", std::string(bytes.begin(), bytes.end()));
        auto files = std::make_unique<FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        // The manager is handed over for global use, so files is empty from here on and TearDown
        // removes it by setting null.
        setFileSystemManager(std::move(files));
    }
    void TearDown() override {
        setFileSystemManager(nullptr);
        // Both lists are global: a path noted as missing in one test would still be listed in the
        // next.
        clearMissingImages();
        clearLoadedImages();
        setRendererCapabilities({});
        EXPECT_EQ(getSharedResourceCount(), 0) << "every texture made here is released";
    }

    TempFolder folder{"textureloading"};
    // As a member it is in place before SetUp and until after TearDown, so the deletions made by
    // late releases are recorded too.
    gl::RecordingBackend driver;
};

TEST_F(TextureLoading, OneNameLoadsTheFileOnceUntilEveryHolderReleasedIt) {
    Texture* first = loadTexture("pic", kPixelsRgba, kTextureKeepSize, "tex/pic.tga");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 4);
    EXPECT_EQ(first->height, 2);
    std::string keys;
    forEachSharedResource([&](const std::string& key, SharedResourceObject*) { keys += key; });
    // All keys are joined into one string, so a second entry would also make this fail.
    EXPECT_EQ(keys, ">>vx3d::Texture*>vx3d::Texture(pic");

    // The second request never looks at the path: the file may be gone.
    std::filesystem::remove(folder.path / "tex/pic.tga");
    Texture* second = loadTexture("pic", kPixelsRgba, kTextureKeepSize, "tex/none.tga");
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(driver.count("glGenTextures"), 1u);
    // A successful find adds a reference of its own. With the two loads that makes three, and the
    // third release deletes the GL texture and removes the name.
    Texture* found = findTexture("pic");
    EXPECT_EQ(found, first);
    found->release();
    second->release();
    first->release();
    EXPECT_EQ(findTexture("pic"), nullptr);
    EXPECT_EQ(driver.count("glDeleteTextures"), 1u);
}

TEST_F(TextureLoading, AReleasedTextureIsReadAgainAndAnUnnamedOneIsNotShared) {
    Texture* first = loadTexture("pic", kPixelsRgb, 0, "tex/pic.tga");
    ASSERT_NE(first, nullptr);
    first->release();
    Texture* again = loadTexture("pic", kPixelsRgb, 0, "tex/pic.tga");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(driver.count("glGenTextures"), 2u);
    Texture* unnamed = loadTexture("", kPixelsRgb, 0, "tex/pic.tga");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_NE(unnamed, again);
    // Two textures are alive but only the named one is registered, so an empty name never leads to
    // sharing.
    EXPECT_EQ(getSharedResourceCount(), 1);
    unnamed->release();
    again->release();
}

TEST_F(TextureLoading, NoPathAMissingImageOrAnotherKindOfObjectGiveNull) {
    EXPECT_EQ(loadTexture("nothing", kPixelsRgb, 0, ""), nullptr);
    EXPECT_EQ(loadTexture("missing", kPixelsRgb, 0, "tex/none.tga"), nullptr);
    EXPECT_TRUE(isMissingImage("tex/none.tga"));
    EXPECT_EQ(getSharedResourceCount(), 0);

    // Something else registered under a texture key is not taken for a texture.
    struct Other : SharedResourceObject {};
    auto* other = new Other;
    registerSharedResource(other, getTextureKey("pic"));
    EXPECT_EQ(findTexture("pic"), nullptr);
    // A find that fails on the type must leave the count as it was; one reference too many would
    // keep the object registered after its release below.
    EXPECT_EQ(other->refCount, 1);
    // Registering null adds no entry, so the count stays at the one object above.
    registerTexture("none", nullptr);
    EXPECT_EQ(getSharedResourceCount(), 1);
    other->release();
}

TEST_F(TextureLoading, BindTextureSkipsTheRememberedNameAndZeroOnlyForgetsIt) {
    // Forgets any name remembered from earlier calls; otherwise the first bind of 5 might be
    // skipped.
    bindTexture(0);
    driver.clear();
    bindTexture(5);
    bindTexture(5);
    bindTexture(0);
    bindTexture(5);
    bindTexture(7);
    // Five calls give three binds: the repeated 5 is skipped, 0 sends nothing but clears the
    // memory, and so the next 5 is sent again.
    EXPECT_EQ(driver.texts(), (std::vector<std::string>{"glBindTexture(3553, 5)", "glBindTexture(3553, 5)",
                                                        "glBindTexture(3553, 7)"}));
    bindTexture(0);
}

} // namespace
} // namespace vx3d
