/*
 * Loads sound files through a mounted folder and checks that the extension picks the way they are
 * read, plain or deciphered. Loading and opening are separate steps: loadSoundFile answers null
 * for an unknown extension or a missing file, while bad content shows up when open() fails. The
 * global file system manager is replaced for each test and cleared afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "TempFolder.h"
#include "engine/files/Encipher.h"
#include "engine/files/FileSystemManager.h"
#include "engine/sound/SoundFileLoader.h"

namespace {

// A mounted data folder holding one short mono WAV under several names and encodings.
class SoundFileLoader : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string plain = soundtest::wav16(64, 1, 22050);
        writeTestFile(folder.path / "sounds/x.WAV", plain);
        writeEnciphered("sounds/first.wdt", plain, vx3d::CipherScheme::First);
        writeEnciphered("sounds/second.WAX", plain, vx3d::CipherScheme::Second);
        writeTestFile(folder.path / "sounds/plain.wdt", plain);  // named enciphered, but is not
        // Holds a valid WAV, so when loading it gives null the extension must be the reason.
        writeTestFile(folder.path / "sounds/notes.txt", plain);
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        // The folder is mounted while the test still owns the manager; the next line moves
        // ownership away and leaves files null.
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        vx3d::setFileSystemManager(std::move(files));
    }
    // Runs before the folder member is destroyed, so the manager is gone before its mounted
    // directory.
    void TearDown() override { vx3d::setFileSystemManager(nullptr); }

    void writeEnciphered(const std::string& name, const std::string& plain, vx3d::CipherScheme scheme) {
        std::vector<uint8_t> bytes(plain.begin(), plain.end());
        // Enciphers the copied bytes in place, so the length stays that of the plain WAV.
        ASSERT_TRUE(vx3d::encipherBuffer(scheme, bytes.data(), bytes.size()));
        writeTestFile(folder.path / name, std::string(bytes.begin(), bytes.end()));
    }

    TempFolder folder{"sound_file_loader"};
};

} // namespace

TEST_F(SoundFileLoader, ExtensionChoosesTheReaderWithoutRegardToCase) {
    struct Case { const char* name; bool opens; };
    const Case cases[] = {
        {"sounds/x.WAV", true},        {"sounds/first.wdt", true}, {"sounds/second.WAX", true},
        {"sounds/plain.wdt", false},   // deciphered into noise, so no RIFF header
    };
    for (const Case& c : cases) {
        // Both ways of loading must agree, whether the bytes come from a copy in memory or from
        // the file.
        for (bool copyToMemory : {false, true}) {
            std::unique_ptr<vx3d::sound::SoundFile> sound = vx3d::loadSoundFile(c.name, copyToMemory);
            // Even "plain.wdt" must give an object here; its failure is expected from open()
            // below.
            ASSERT_NE(sound, nullptr) << c.name;
            EXPECT_EQ(sound->open(), c.opens) << c.name << " copy " << copyToMemory;
            if (c.opens) {
                EXPECT_EQ(sound->getChannels(), 1) << c.name;
                int16_t first = 0;
                // Reads 2 bytes, one mono 16-bit sample. The first is 100, so a silent or still
                // enciphered result would not match.
                EXPECT_TRUE(sound->read(&first, sizeof first, false));
                EXPECT_EQ(first, soundtest::testSample(0)) << c.name;
                sound->close();
            }
        }
    }
}

TEST_F(SoundFileLoader, UnknownExtensionsAndMissingFilesGiveNull) {
    EXPECT_EQ(vx3d::loadSoundFile("sounds/notes.txt", false), nullptr);
    EXPECT_EQ(vx3d::loadSoundFile("sounds/missing.wav", false), nullptr);
    EXPECT_EQ(vx3d::loadSoundFile("sounds/noextension", true), nullptr);
}

// With copyToMemory the content is taken during loading, so open() works after the file is
// removed. Without it the file is still needed at open(), which must then fail.
TEST_F(SoundFileLoader, ACopyInMemoryOutlivesTheFileOnDisk) {
    std::unique_ptr<vx3d::sound::SoundFile> copied = vx3d::loadSoundFile("sounds/first.wdt", true);
    std::unique_ptr<vx3d::sound::SoundFile> direct = vx3d::loadSoundFile("sounds/x.WAV", false);
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(direct, nullptr);
    std::filesystem::remove(folder.path / "sounds/first.wdt");
    std::filesystem::remove(folder.path / "sounds/x.WAV");
    EXPECT_TRUE(copied->open());
    EXPECT_FALSE(direct->open());
}
