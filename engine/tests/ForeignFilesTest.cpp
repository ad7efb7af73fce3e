// Files written by other programs (ImageMagick, libjpeg's cjpeg, Info-ZIP, sox, oggenc; see
// testdata/README.md) read as this system's own: every reader must take what common tools
// write, not only what the project's writers make.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/MemCopiedFile.h"
#include "engine/files/ZipFileSystem.h"
#include "engine/image/BMPBitmap.h"
#include "engine/image/JPEGBitmap.h"
#include "engine/image/PNGBitmap.h"
#include "engine/image/TargaBitmap.h"
#include "engine/platform/Log.h"
#include "engine/sound/OggVorbisFile.h"
#include "engine/sound/VorbisLibrary.h"
#include "engine/sound/WavFile.h"
#include "engine/tests/PackageTestSupport.h"
#include "engine/tests/support/TestFolders.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads a whole test data file as raw bytes. A file that cannot be opened fails the test but does
// not end it: the caller goes on with an empty vector.
Bytes testFile(const std::string& name) {
    std::ifstream in(test_folders::testDataFolder() + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Callers pass the temporary that testFile returns, which dies at the end of their statement, so
// the returned file has to own a copy of the bytes rather than point into them. The one name
// serves for both name arguments.
std::unique_ptr<vx3d::File> memoryFile(const Bytes& bytes, const char* name) {
    return vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()),
                                                                name, name);
}

// One image and what decoding it must give. The code is the result of decode, 0 for success; width
// and height count only then.
struct ImageCase { const char* name; int width; int height; int code; };

// Decodes one file with a fresh Decoder, so no state of an earlier image can carry over. The type
// needs just decode, getWidth and getHeight, which lets one function serve all four formats.
template <typename Decoder>
void expectImage(const ImageCase& c) {
    const Bytes bytes = testFile(c.name);
    Decoder bitmap;
    EXPECT_EQ(bitmap.decode(bytes.data(), bytes.size()), c.code) << c.name;
    // A refused image has no size to compare: the 24 x 16 given for the palette PNG is never
    // looked at.
    if (c.code == 0) {
        EXPECT_EQ(bitmap.getWidth(), c.width) << c.name;
        EXPECT_EQ(bitmap.getHeight(), c.height) << c.name;
    }
}

} // namespace

TEST(ForeignFiles, ImagesOfOtherToolsDecode) {
    // Logging is off while files are refused on purpose. The checks in expectImage are all
    // EXPECTs, so a failing image does not leave the test before logging is turned on again.
    vx3d::setLogEnabled(false);
    for (const ImageCase& c : {ImageCase{"jpeg/im-baseline.jpg", 32, 24, 0}, ImageCase{"jpeg/im-progressive.jpg", 32, 24, 0},
                               ImageCase{"jpeg/im-grey.jpg", 32, 24, 0}, ImageCase{"jpeg/cjpeg-420.jpg", 32, 24, 0},
                               ImageCase{"jpeg/cjpeg-progressive.jpg", 32, 24, 0}}) {
        expectImage<vx3d::JPEGBitmap>(c);
    }
    // Palette PNGs are not among the supported kinds: refused with their code, never misread.
    for (const ImageCase& c : {ImageCase{"png/im-rgb.png", 24, 16, 0}, ImageCase{"png/im-rgba.png", 24, 16, 0},
                               ImageCase{"png/im-grey.png", 24, 16, 0}, ImageCase{"png/im-interlaced.png", 24, 16, 0},
                               ImageCase{"png/im-palette.png", 24, 16, -15}}) {
        expectImage<vx3d::PNGBitmap>(c);
    }
    for (const ImageCase& c : {ImageCase{"tga/im-rgb.tga", 16, 12, 0}, ImageCase{"tga/im-rle.tga", 16, 12, 0},
                               ImageCase{"tga/im-rgba.tga", 16, 12, 0}}) {
        expectImage<vx3d::TargaBitmap>(c);
    }
    // Only the 40-byte information header is read; ImageMagick's default version 5 header is
    // refused as the format's other versions are.
    expectImage<vx3d::BMPBitmap>({"bmp/im-rgb.bmp", 16, 12, 0});
    expectImage<vx3d::BMPBitmap>({"bmp/im-v5.bmp", 16, 12, -4});
    vx3d::setLogEnabled(true);
}

TEST(ForeignFiles, InfoZipArchivesReadAsPackagesWithTheirChecksums) {
    // The packaged Wood.tga must equal this loose file byte for byte, which checks the unpacking
    // without a second decoder.
    const Bytes wood = testFile("tga/im-rle.tga");
    for (const char* name : {"packages/info-zip-deflated.zip", "packages/info-zip-stored.zip", "packages/makepackage.vxp"}) {
        vx3d::ZipFileSystem package(memoryFile(testFile(name), name));
        // An ASSERT, because the reads below need a package that opened.
        ASSERT_TRUE(package.isValid()) << name;
        EXPECT_EQ(package_test::readText(package.open("readme.txt", 0).get()), "readme of the seed package\n") << name;
        // The entry is asked for with '\' separators. A std::string can hold the image's zero
        // bytes, so turning it into Bytes afterwards loses nothing.
        const std::string text = package_test::readText(package.open("data\\tex\\Wood.tga", 0).get());
        EXPECT_EQ(Bytes(text.begin(), text.end()), wood) << name;
    }
}

TEST(ForeignFiles, SoundsOfOtherToolsOpenAndRead) {
    vx3d::setLogEnabled(false);
    // The expected format of one sound. The Ogg loop does not compare bits; its buffer is sized
    // for 16-bit samples, 2 bytes each.
    struct SoundCase { const char* name; int channels; int bits; int rate; };
    for (const SoundCase& c : {SoundCase{"wav/sox-mono8.wav", 1, 8, 22050}, SoundCase{"wav/sox-stereo16.wav", 2, 16, 44100}}) {
        vx3d::sound::WavFile wav(memoryFile(testFile(c.name), c.name));
        ASSERT_TRUE(wav.open()) << c.name;
        EXPECT_EQ(wav.getChannels(), c.channels) << c.name;
        EXPECT_EQ(wav.getBitsPerSample(), c.bits) << c.name;
        EXPECT_EQ(wav.getSampleRate(), c.rate) << c.name;
    }
    // The library has to be loaded before the first Ogg file is opened. Each file lives inside the
    // loop body, so the last one is closed and destroyed before the library is unloaded.
    ASSERT_TRUE(vx3d::sound::loadVorbisLibrary());
    for (const SoundCase& c : {SoundCase{"ogg/oggenc-mono.ogg", 1, 16, 22050}, SoundCase{"ogg/oggenc-stereo.ogg", 2, 16, 44100}}) {
        vx3d::sound::OggVorbisFile ogg(memoryFile(testFile(c.name), c.name));
        ASSERT_TRUE(ogg.open()) << c.name;
        EXPECT_EQ(ogg.getChannels(), c.channels) << c.name;
        EXPECT_EQ(ogg.getSampleRate(), c.rate) << c.name;
        // The length is taken as a count per channel: 1000 in stereo needs 1000 x 2 x 2 = 4000
        // bytes.
        std::vector<uint8_t> all(ogg.getLength() * 2u * static_cast<uint32_t>(c.channels));
        // One read asks for the entire sound, so the error check after it speaks for the whole
        // stream and not just its start.
        EXPECT_TRUE(ogg.read(all.data(), static_cast<uint32_t>(all.size()), false)) << c.name;
        EXPECT_FALSE(ogg.hasError()) << c.name;
        ogg.close();
    }
    vx3d::sound::unloadVorbisLibrary();
    vx3d::setLogEnabled(true);
}
