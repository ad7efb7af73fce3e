/*
 * Checks how many leading bytes of an Ogg file form intact pages. Two files from another encoder
 * must be intact to the last byte; then one encoded stream is damaged in several ways, mostly
 * inside the same page, and the count must stop where that page starts. Where a field other than
 * the checksum is the target, the checksum is set again so that it cannot be the reason for the
 * refusal.
 */
#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <string>
#include <vector>

#include "OggTestEncoder.h"
#include "TestFiles.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/sound/OggPageCheck.h"
#include "engine/tests/support/TestFolders.h"

using vx3d::sound::checkOggPages;

namespace {

std::string testdataFile(const std::string& name) {
    return readTestFile(std::filesystem::path(test_folders::testDataFolder()) / name);
}

std::unique_ptr<vx3d::File> memoryFile(const std::string& bytes, const char* name) {
    return vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), uint32_t(bytes.size()), name, name);
}

vx3d::sound::OggPageCheck checkBytes(const std::string& bytes) {
    auto file = memoryFile(bytes, "check.ogg");
    EXPECT_TRUE(file->openRead());
    const vx3d::sound::OggPageCheck check = checkOggPages(*file);
    // The check hands the file back at position 0, ready to be read from the start.
    EXPECT_EQ(file->tell(), 0);
    return check;
}

// The page at [from, to) with its CRC set again by libogg after a change.
void resum(std::string& bytes, size_t from, size_t to) {
    // A page header has 27 fixed bytes, the last of which counts the segment table entries behind
    // it; the body is the rest up to the given end. The page points into the string, so the new
    // checksum is written in place.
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
    // The index counts from zero, so three intact pages lie before the damage.
    const size_t third = starts[3];
    const size_t fourth = starts[4];

    std::string badCrc = whole;
    badCrc[fourth - 1] = char(badCrc[fourth - 1] ^ 0x01);

    // The third page claims one more body byte than the file holds (its CRC made to match).
    std::string overlong = whole.substr(0, fourth);
    const auto segments = uint8_t(overlong[third + 26]);
    // Raising the last table entry lengthens the body by one byte. That byte is appended for the
    // checksum and removed afterwards, so the page fails by its length alone.
    overlong[third + 27 + segments - 1] = char(uint8_t(overlong[third + 27 + segments - 1]) + 1);
    overlong += '\0';
    resum(overlong, third, overlong.size());
    overlong.pop_back();

    std::string otherSerial = whole;
    // Byte 14 of a page begins the serial number of its stream; byte 4, changed below, is the
    // version.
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

} // namespace
