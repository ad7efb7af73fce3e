#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "OggTestEncoder.h"
#include "SoundTestSupport.h"
#include "TempFolder.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/platform/Log.h"
#include "engine/sound/OggPageCheck.h"
#include "engine/sound/OggVorbisFile.h"
#include "engine/sound/VorbisLibrary.h"

using vx3d::sound::checkOggPages;
using vx3d::sound::OggVorbisFile;

namespace {

std::string testdataFile(const std::string& name) {
    std::ifstream in(std::string(TARVELON_TESTDATA_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::unique_ptr<vx3d::File> memoryFile(const std::string& bytes, const char* name) {
    return vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), uint32_t(bytes.size()), name, name);
}

vx3d::sound::OggPageCheck checkBytes(const std::string& bytes) {
    auto file = memoryFile(bytes, "check.ogg");
    EXPECT_TRUE(file->openRead());
    const vx3d::sound::OggPageCheck check = checkOggPages(*file);
    EXPECT_EQ(file->tell(), 0);
    return check;
}

// Where each page of a well-formed stream starts, and the stream's end.
std::vector<size_t> pageStarts(const std::string& bytes) {
    std::vector<size_t> starts;
    for (size_t at = 0; at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0;) {
        starts.push_back(at);
        const auto segments = uint8_t(bytes[at + 26]);
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) {
            body += uint8_t(bytes[at + 27 + i]);
        }
        at += 27 + segments + body;
    }
    return starts;
}

// The page at [from, to) with its CRC set again by libogg after a change.
void resum(std::string& bytes, size_t from, size_t to) {
    const auto segments = uint8_t(bytes[from + 26]);
    ogg_page page;
    page.header = reinterpret_cast<unsigned char*>(&bytes[from]);
    page.header_len = long(27 + segments);
    page.body = reinterpret_cast<unsigned char*>(&bytes[from + 27 + segments]);
    page.body_len = long(to - from) - page.header_len;
    ogg_page_checksum_set(&page);
}

TEST(OggPageCheck, EveryPageOfAnIndependentWritersFilesIsIntact) {
    for (const char* name : {"ogg/oggenc-mono.ogg", "ogg/oggenc-stereo.ogg"}) {
        const std::string bytes = testdataFile(name);
        ASSERT_FALSE(bytes.empty()) << name;
        const auto check = checkBytes(bytes);
        EXPECT_EQ(check.intactBytes, bytes.size()) << name;
        EXPECT_EQ(check.pages, pageStarts(bytes).size()) << name;
    }
}

TEST(OggPageCheck, TheIntactRunEndsBeforeTheFirstPageThatFails) {
    const std::string whole = encodeOggVorbis(2, 44100, 300000);
    const std::vector<size_t> starts = pageStarts(whole);
    ASSERT_GE(starts.size(), 5u);
    const size_t third = starts[3];
    const size_t fourth = starts[4];

    std::string badCrc = whole;
    badCrc[fourth - 1] = char(badCrc[fourth - 1] ^ 0x01);

    // The third page claims one more body byte than the file holds (its CRC made to match).
    std::string overlong = whole.substr(0, fourth);
    const auto segments = uint8_t(overlong[third + 26]);
    overlong[third + 27 + segments - 1] = char(uint8_t(overlong[third + 27 + segments - 1]) + 1);
    overlong += '\0';
    resum(overlong, third, overlong.size());
    overlong.pop_back();

    std::string otherSerial = whole;
    otherSerial[third + 14] = char(otherSerial[third + 14] ^ 0x40);
    resum(otherSerial, third, fourth);

    std::string badVersion = whole;
    badVersion[third + 4] = 1;
    resum(badVersion, third, fourth);

    std::string badPattern = whole;
    badPattern[third + 3] = 's';

    const struct {
        const char* what;
        std::string bytes;
        size_t intact;
    } cases[] = {
        {"a flipped body bit", badCrc, third},
        {"a page longer than the file", overlong, third},
        {"a page of another stream", otherSerial, third},
        {"a page of an unknown version", badVersion, third},
        {"no capture pattern", badPattern, third},
        {"a page cut short", whole.substr(0, fourth - 1), third},
        {"bytes before the first page", "x" + whole, 0},
        {"nothing", "", 0},
    };
    for (const auto& c : cases) {
        const auto check = checkBytes(c.bytes);
        EXPECT_EQ(check.intactBytes, c.intact) << c.what;
    }
}

class OggPageCheckedFile : public ::testing::Test {
protected:
    void SetUp() override {
        vx3d::logOpen();
        ASSERT_TRUE(vx3d::sound::loadVorbisLibrary());
    }
    void TearDown() override {
        vx3d::sound::unloadVorbisLibrary();
        vx3d::logClose();
    }
};

// A fuzzed file whose damaged end page libogg copied with a negative size, on the first read
// after the rewind that every sound stream starts with.
TEST_F(OggPageCheckedFile, TheFuzzersNegativeSizeFileIsRefused) {
    const std::string bytes = testdataFile("ogg/damaged-negative-size.ogg");
    ASSERT_FALSE(bytes.empty());
    OggVorbisFile ogg(memoryFile(bytes, "damaged-negative-size.ogg"));
    if (ogg.open()) {
        ogg.rewind();
        std::vector<uint8_t> buffer(8192);
        ogg.read(buffer.data(), uint32_t(buffer.size()), false);
        ADD_FAILURE() << "opened";
    }
    EXPECT_NE(vx3d::getCollectedLogText().find("damaged-negative-size.ogg"), std::string::npos);
}

TEST_F(OggPageCheckedFile, AStreamWithoutSamplesIsRefused) {
    // The three header packets alone: a stream that opens and holds nothing.
    const std::string whole = encodeOggVorbis(1, 22050, 20000);
    const std::vector<size_t> starts = pageStarts(whole);
    ASSERT_GE(starts.size(), 3u);
    const std::string headersOnly = whole.substr(0, starts[2]);
    OggVorbisFile ogg(memoryFile(headersOnly, "headers.ogg"));
    EXPECT_FALSE(ogg.open());
    EXPECT_NE(vx3d::getCollectedLogText().find("\"headers.ogg\" holds no sound"), std::string::npos)
        << vx3d::getCollectedLogText();
}

TEST_F(OggPageCheckedFile, AnIndependentWritersFilePlaysToItsLastSampleAfterARewind) {
    for (const char* name : {"ogg/oggenc-mono.ogg", "ogg/oggenc-stereo.ogg"}) {
        OggVorbisFile ogg(memoryFile(testdataFile(name), name));
        ASSERT_TRUE(ogg.open()) << name;
        ASSERT_GT(ogg.getLength(), 0u) << name;
        EXPECT_TRUE(ogg.rewind()) << name;
        const uint32_t bytes = ogg.getLength() * 2u * uint32_t(ogg.getChannels());
        std::vector<uint8_t> all(bytes);
        EXPECT_TRUE(ogg.read(all.data(), bytes, false)) << name;
        EXPECT_FALSE(ogg.hasError()) << name;
        EXPECT_EQ(ogg.tell(), bytes) << name;
        EXPECT_NE(std::count(all.begin(), all.end(), 0), std::ptrdiff_t(all.size())) << name << ": silence";
        std::vector<uint8_t> past(64, 0x55);
        ogg.read(past.data(), 64, false);
        EXPECT_EQ(past, std::vector<uint8_t>(64, 0)) << name << ": nothing after the last sample";
    }
}

} // namespace
