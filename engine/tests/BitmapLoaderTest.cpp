/*
 * Checks loading pictures by name through the global file system manager, from plain and
 * enciphered files alike. The fixture encodes one small picture, stores it in several forms in a
 * temporary folder and mounts that folder; each test then calls loadBitmap and looks at the
 * pixels, the log and the lists of loaded and missing images. A name must end up in just one of
 * the two lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/files/BitmapLoader.h"
#include "engine/files/Encipher.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ImagePathLists.h"
#include "engine/image/PNGBitmap.h"
#include "engine/image/TargaBitmap.h"
#include "engine/platform/Log.h"

namespace vx3d {
namespace {

// A mounted folder holding one small picture under several names and encodings.
class BitmapLoader : public ::testing::Test {
protected:
    void SetUp() override {
        logOpen();
        test::fillPattern(source, 5, 3, false);
        targa = toString(test::encodeToBytes(source, 1, 0));
        writeTestFile(folder.path / "data/tex.tga", targa);
        writeEnciphered("data/first.tex", targa, CipherScheme::First);
        writeEnciphered("data/second.tgx", targa, CipherScheme::Second);
        // The bytes are a valid Targa picture, so it is the name's ending that makes the load
        // fail, not the content.
        writeTestFile(folder.path / "data/picture.jpeg", targa);
        writeTestFile(folder.path / "data/broken.png", "not a png at all");
        auto files = std::make_unique<FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        // The manager is handed over only after the mount has succeeded, and the global one owns
        // it from then on.
        setFileSystemManager(std::move(files));
    }
    void TearDown() override {
        // The manager and both lists outlive a test, so without this a name loaded or missed in
        // one test would still be listed in the next.
        setFileSystemManager(nullptr);
        clearMissingImages();
        clearLoadedImages();
        logClose();
    }

    static std::string toString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

    // Enciphering works in place, so it is done on a copy and the plain text stays usable for the
    // next scheme.
    void writeEnciphered(const std::string& name, const std::string& plain, CipherScheme scheme) {
        std::vector<uint8_t> bytes(plain.begin(), plain.end());
        ASSERT_TRUE(encipherBuffer(scheme, bytes.data(), bytes.size()));
        writeTestFile(folder.path / name, toString(bytes));
    }

    TempFolder folder{"bitmap_loader"};
    TargaBitmap source;
    std::string targa;
};

TEST_F(BitmapLoader, PlainAndEncipheredTargasDecodeToTheSamePixelsAndJoinTheLoadedList) {
    // The name's case differs from the file's: loose files are found without regard to it.
    for (const char* name : {"DATA/Tex.TGA", "data/first.tex", "data/second.tgx"}) {
        std::unique_ptr<Bitmap> bitmap = loadBitmap(name);
        ASSERT_NE(bitmap, nullptr) << name << "\n" << getCollectedLogText();
        EXPECT_EQ(bitmap->getWidth(), 5) << name;
        EXPECT_EQ(test::pixelsOf(*bitmap), test::pixelsOf(source)) << name;
        EXPECT_TRUE(isLoadedImage(name)) << name;
        EXPECT_FALSE(isMissingImage(name)) << name;
    }
}

TEST_F(BitmapLoader, FailuresLogOneLineAndJoinTheMissingList) {
    struct Case {
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {"a.tga", "Error file not found: \"a.tga\"\n"},
        {"data/picture.jpeg", "Error unknown bitmap-file: \"data/picture.jpeg\"\n"},
        {"data/broken.png", "Error reading PNG-File: data/broken.png Code: "},
    };
    for (const Case& c : cases) {
        // The log keeps growing over the cases, so the text added by one load is what follows the
        // old length.
        const std::string before = getCollectedLogText();
        EXPECT_EQ(loadBitmap(c.name), nullptr) << c.name;
        const std::string added = getCollectedLogText().substr(before.size());
        // rfind from position 0 tests for a beginning: the PNG line ends in a code that the test
        // leaves open.
        EXPECT_EQ(added.rfind(c.line, 0), 0u) << c.name << ": " << added;
        // A second newline would mean that the same failure was reported twice.
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
        EXPECT_TRUE(isMissingImage(c.name)) << c.name;
        EXPECT_FALSE(isLoadedImage(c.name)) << c.name;
    }
}

} // namespace
} // namespace vx3d
