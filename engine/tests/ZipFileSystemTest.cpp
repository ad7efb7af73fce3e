/*
 * Tests reading ZIP packages that are built in memory, either intact or with chosen bytes damaged.
 * A package is walked once when it is constructed and is then valid or not; opening a name gives a
 * file object, which must itself be opened for reading before it delivers bytes. Damage is
 * therefore expected to show at one of three stages: the package is invalid, the entry refuses to
 * open for reading, or a read fails. Expected contents come from a generator called with the same
 * size and seed as when the package was built.
 */
#include "engine/files/ZipFileSystem.h"

#include <gtest/gtest.h>

#include "engine/files/ZipFile.h"
#include "engine/platform/Log.h"
#include "engine/tests/ImageTestSupport.h"
#include "engine/tests/PackageTestSupport.h"

using namespace vx3d;
using namespace package_test;

namespace {

struct ZipEntryCase {
    const char* name;
    size_t size;
    bool deflate;
};

// The order matters. An entry's seed is its index plus one, and the tests below hard-code the
// results: Wood.tga is index 1 with seed 2, big.msh index 4 with seed 5, large.wav index 5 with
// seed 6. Several tests also pick header records by these indexes or expect the first entry to be
// stored. Append new entries at the end.
const ZipEntryCase kEntries[] = {
    {"readme.txt", 30, false},
    {"data/tex/Wood.tga", 5000, true},
    {"data/empty.bin", 0, false},
    {"data/empty-deflated.bin", 0, true},
    {"update15/big.msh", 70000, true},  // several 16 KiB input blocks
    {"stored/large.wav", 20000, false},
};

std::vector<uint8_t> buildSamplePackage() {
    ZipPackageWriter writer;
    uint32_t seed = 1;
    for (const ZipEntryCase& entry : kEntries) {
        // The seed advances for empty entries too, which keeps it in step with the index.
        EXPECT_TRUE(writer.addEntry(entry.name, makeContent(entry.size, seed++), entry.deflate));
    }
    return writer.build();
}

// Records how many bytes a whole-file load handed to the decoder.
class PlainImage : public vx3d::test::PlainBitmap {
public:
    int decode(const uint8_t*, size_t size) override {
        decodedBytes = size;
        return 0;
    }
    // Stays 0 when a load is refused before it reaches the decoder.
    size_t decodedBytes = 0;
};

// Reads the entry as a single item of its full size, so a count of 1 means that all of it arrived.
// The file must be open and at its start. An empty entry has no item to deliver and is not read at
// all.
std::vector<uint8_t> readAll(File& file) {
    std::vector<uint8_t> out(file.getSize());
    if (!out.empty()) {
        EXPECT_EQ(file.read(out.data(), out.size(), 1), 1u) << file.getName();
    }
    return out;
}

} // namespace

TEST(ZipFileSystem, StoredAndDeflatedEntriesReadBackByteForByte) {
    ZipFileSystem package(memoryPackage(buildSamplePackage()));
    ASSERT_TRUE(package.isValid());
    ASSERT_EQ(package.getEntries().size(), std::size(kEntries));
    uint32_t seed = 1;
    for (const ZipEntryCase& entry : kEntries) {
        const std::vector<uint8_t> expected = makeContent(entry.size, seed++);
        std::unique_ptr<File> file = package.open(entry.name, 0);
        ASSERT_TRUE(file) << entry.name;
        EXPECT_EQ(file->getSize(), entry.size) << entry.name;
        EXPECT_STREQ(file->getName(), entry.name);
        ASSERT_TRUE(file->openRead()) << entry.name;
        EXPECT_EQ(readAll(*file), expected) << entry.name;
        EXPECT_EQ(file->tell(), static_cast<int32_t>(entry.size));
        char extra;
        // The end flag is checked after a read has tried to go past the last byte, which also
        // makes the check hold for the empty entries.
        EXPECT_EQ(file->read(&extra, 1, 1), 0u) << entry.name;
        EXPECT_TRUE(file->isEof()) << entry.name;
        EXPECT_TRUE(file->close());
        EXPECT_FALSE(file->close());
    }
}

TEST(ZipFileSystem, ReadingInSmallPiecesGivesTheSameBytes) {
    ZipFileSystem package(memoryPackage(buildSamplePackage()));
    std::unique_ptr<File> file = package.open("update15/big.msh", 0);
    ASSERT_TRUE(file && file->openRead());
    std::vector<uint8_t> pieces;
    // 333 divides neither 16384 nor 70000, so the pieces straddle the input blocks and the last
    // one is short: 210 full reads give 69930 bytes and the final one 70.
    uint8_t buffer[333];
    while (size_t n = file->read(buffer, 1, sizeof buffer)) {
        pieces.insert(pieces.end(), buffer, buffer + n);
    }
    EXPECT_EQ(pieces, makeContent(70000, 5));
}

struct LookupCase {
    const char* name;
    // 0 ignores case and 1 requires it to match; both treat the two separators as equal.
    int openMode;
    bool found;
};

TEST(ZipFileSystem, NamesMatchWithEitherSeparatorAndByCaseRuleOfTheOpenMode) {
    ZipFileSystem package(memoryPackage(buildSamplePackage()));
    const LookupCase cases[] = {
        {"data/tex/Wood.tga", 0, true},  {"data\\tex\\Wood.tga", 0, true}, {"DATA\\TEX\\WOOD.TGA", 0, true},
        {"data/tex\\wood.tga", 0, true}, {"data/tex/Wood.tga", 1, true},  {"data\\tex\\Wood.tga", 1, true},
        {"data/tex/wood.tga", 1, false}, {"data/tex/Wood", 0, false},     {"tex/Wood.tga", 0, false},
        {"", 0, false},
    };
    for (const LookupCase& c : cases) {
        std::unique_ptr<File> file = package.open(c.name, c.openMode);
        EXPECT_EQ(file != nullptr, c.found) << c.name << " mode " << c.openMode;
        if (file) {
            EXPECT_TRUE(file->openRead()) << c.name;
            EXPECT_EQ(readAll(*file), makeContent(5000, 2)) << c.name;
        }
    }
}

TEST(ZipFileSystem, FirstOfTwoEqualNamesWins) {
    ZipPackageWriter writer;
    writer.addEntry("dup.txt", {'f', 'i', 'r', 's', 't'}, false);
    writer.addEntry("DUP.TXT", {'s', 'e', 'c', 'o', 'n', 'd'}, true);
    writer.addEntry("Dup.txt", {'t', 'h', 'i', 'r', 'd'}, false);
    ZipFileSystem package(memoryPackage(writer.build()));
    ASSERT_TRUE(package.isValid());
    struct Case { const char* name; int openMode; const char* content; };
    // Mode 0 stops at the first entry that matches without regard to case. Mode 1 has to pass over
    // the earlier spellings, so an index that kept a single entry per case-folded name would fail
    // the last two cases.
    const Case cases[] = {{"dup.txt", 0, "first"}, {"Dup.TXT", 0, "first"}, {"DUP.TXT", 1, "second"}, {"Dup.txt", 1, "third"}};
    for (const Case& c : cases) {
        std::unique_ptr<File> file = package.open(c.name, c.openMode);
        ASSERT_TRUE(file && file->openRead()) << c.name;
        const std::vector<uint8_t> bytes = readAll(*file);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content) << c.name << " mode " << c.openMode;
    }
}

TEST(ZipFile, ShortReadDeliversOnlyWholeItemsAndSetsTheEnd) {
    for (bool deflate : {false, true}) {
        ZipPackageWriter writer;
        writer.addEntry("thirty.bin", makeContent(30, 9), deflate);
        ZipFileSystem package(memoryPackage(writer.build()));
        std::unique_ptr<File> file = package.open("thirty.bin", 0);
        ASSERT_TRUE(file && file->openRead());
        uint32_t items[10] = {};
        // 30 bytes hold seven whole items of 4 bytes with 2 bytes left over. The position ends at
        // 7 * 4 = 28, so the incomplete item is not counted as read.
        EXPECT_EQ(file->read(items, 4, 10), 7u) << "deflate " << deflate;
        EXPECT_TRUE(file->isEof());
        EXPECT_EQ(file->tell(), 28);
        EXPECT_EQ(std::memcmp(items, makeContent(30, 9).data(), 28), 0);
        // Reopening clears the end flag.
        file->close();
        ASSERT_TRUE(file->openRead());
        EXPECT_FALSE(file->isEof());
    }
}

TEST(ZipFile, SeekingBackAndForthRereadsTheSameBytes) {
    ZipFileSystem package(memoryPackage(buildSamplePackage()));
    for (const char* name : {"update15/big.msh", "stored/large.wav"}) {
        std::unique_ptr<File> file = package.open(name, 0);
        ASSERT_TRUE(file && file->openRead()) << name;
        const std::vector<uint8_t> whole = readAll(*file);
        const int32_t size = static_cast<int32_t>(whole.size());
        struct Step { int32_t offset; int origin; };
        // Origins are 0 for the start, 1 for the current position and 2 for the end. With 70000
        // bytes the reads begin at 100, 65000, 64710, 69990, 0, 4107 and 117, since each one moves
        // the position on by 10 before the next relative step. The steps back matter most for the
        // deflated entry, because a deflate stream can only be decoded forwards.
        const Step steps[] = {{100, 0}, {size - 5000, 0}, {-300, 1}, {-10, 2}, {0, 0}, {4097, 1}, {-4000, 1}};
        int32_t position = 0;
        for (const Step& s : steps) {
            position = s.offset + (s.origin == 0 ? 0 : s.origin == 1 ? position : size);
            ASSERT_TRUE(file->seek(s.offset, s.origin)) << name << " to " << position;
            EXPECT_EQ(file->tell(), position) << name;
            uint8_t bytes[10];
            ASSERT_EQ(file->read(bytes, 1, 10), 10u) << name << " at " << position;
            EXPECT_EQ(std::memcmp(bytes, whole.data() + position, 10), 0) << name << " at " << position;
            position += 10;
        }
        EXPECT_TRUE(file->seek(0, 2)) << "the end itself is a position";
        // The refused seeks, past the end, before the start and with an unknown origin, must leave
        // the position where it was.
        EXPECT_FALSE(file->seek(1, 2));
        EXPECT_FALSE(file->seek(-1, 0));
        EXPECT_FALSE(file->seek(0, 3));
        EXPECT_EQ(file->tell(), static_cast<int32_t>(whole.size()));
    }
}

TEST(ZipFile, OpenEntriesReadIndependently) {
    ZipFileSystem package(memoryPackage(buildSamplePackage()));
    std::unique_ptr<File> a = package.open("update15/big.msh", 0);
    std::unique_ptr<File> b = package.open("stored/large.wav", 0);
    ASSERT_TRUE(a && a->openRead() && b && b->openRead());
    std::unique_ptr<File> c = a->clone();
    ASSERT_TRUE(c && c->openRead());
    const std::vector<uint8_t> expectedA = makeContent(70000, 5);
    const std::vector<uint8_t> expectedB = makeContent(20000, 6);
    uint8_t x[100], y[100], z[100];
    // The three readers take turns in small steps, so a read position or decoder state shared
    // between them would mix up the bytes. Two of them read the same entry, which covers a clone
    // next to its source. The loop ends at the size of the smaller entry.
    for (size_t at = 0; at < 20000; at += 100) {
        ASSERT_EQ(a->read(x, 100, 1), 1u);
        ASSERT_EQ(b->read(y, 100, 1), 1u);
        ASSERT_EQ(c->read(z, 100, 1), 1u);
        ASSERT_EQ(std::memcmp(x, expectedA.data() + at, 100), 0) << at;
        ASSERT_EQ(std::memcmp(y, expectedB.data() + at, 100), 0) << at;
        ASSERT_EQ(std::memcmp(z, expectedA.data() + at, 100), 0) << at;
    }
}

TEST(ZipFileSystem, PackagesTheWalkCannotFollowAreNotValid) {
    const std::vector<uint8_t> good = buildSamplePackage();

    std::vector<uint8_t> descriptor = good;
    // The first local header begins at offset 0, so the field offset can be used directly. This
    // flag says that the sizes follow the data instead of standing in the header, so a walk from
    // one local header to the next cannot tell where the entry ends.
    putLE16(descriptor, kLocalFlags, ZipEntry::kFlagDataDescriptor);

    std::vector<uint8_t> prefixed(64, 0x90);  // a stub before the first local header
    prefixed.insert(prefixed.end(), good.begin(), good.end());

    ZipPackageWriter emptyWriter;
    const std::vector<uint8_t> noEntries = emptyWriter.build();

    struct Case { const char* what; std::vector<uint8_t> bytes; };
    const Case cases[] = {{"data descriptor", descriptor}, {"prefix", prefixed}, {"no entries", noEntries}, {"empty", {}}};
    for (const Case& c : cases) {
        ZipFileSystem package(memoryPackage(c.bytes));
        EXPECT_FALSE(package.isValid()) << c.what;
        EXPECT_FALSE(package.open("readme.txt", 0)) << c.what;
    }
    EXPECT_FALSE(ZipFileSystem(nullptr).isValid());
}

TEST(ZipFile, EntriesItCannotReadOpenAsObjectsButNeverRead) {
    // Each case damages the record of the first entry ("readme.txt", stored).
    struct Case { const char* what; size_t at; uint16_t value; bool central; };
    const Case cases[] = {
        {"encrypted", kCentralFlags, ZipEntry::kFlagEncrypted, true},
        {"flag above bit 3", kCentralFlags, 0x10, true},
        {"data descriptor in the directory", kCentralFlags, ZipEntry::kFlagDataDescriptor, true},
        {"method 12", kCentralMethod, 12, true},
        {"local name differs", kLocalHeaderLength, 'R', false},
    };
    const std::vector<uint8_t> good = buildSamplePackage();
    const size_t central = findRecords(good, zip::kCentralHeaderSignature).front();
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        if (c.central) {
            putLE16(bytes, central + c.at, c.value);
        } else {
            bytes[c.at] = static_cast<uint8_t>(c.value);
        }
        ZipFileSystem package(memoryPackage(bytes));
        ASSERT_TRUE(package.isValid()) << c.what;
        std::unique_ptr<File> file = package.open("readme.txt", 1);
        ASSERT_TRUE(file) << c.what;
        EXPECT_FALSE(file->openRead()) << c.what;
        char buffer[4];
        EXPECT_EQ(file->read(buffer, 1, 4), 0u) << c.what;
        // The other entries are untouched.
        std::unique_ptr<File> other = package.open("data/tex/Wood.tga", 0);
        ASSERT_TRUE(other && other->openRead()) << c.what;
        EXPECT_EQ(readAll(*other), makeContent(5000, 2)) << c.what;
    }
}

TEST(ZipFile, DamagedDeflateStreamFailsTheReadAndTheEntryForGood) {
    const std::vector<uint8_t> good = buildSamplePackage();
    const std::vector<size_t> locals = findRecords(good, zip::kLocalHeaderSignature);
    // The data follow the fixed header and the name directly, as the writer adds no extra field.
    const size_t woodData = locals[1] + kLocalHeaderLength + std::strlen("data/tex/Wood.tga");

    std::vector<uint8_t> garbled = good;
    // The first 20 bytes are left alone, so decoding starts normally and fails in the middle of
    // the stream.
    for (size_t i = 0; i < 64; ++i) {
        garbled[woodData + 20 + i] = 0xFF;
    }
    // A directory that claims more bytes than the stream holds: the stream ends early.
    std::vector<uint8_t> endsEarly = good;
    const size_t woodCentral = findRecords(good, zip::kCentralHeaderSignature)[1];
    // Both headers get the same false size, so they agree with each other and the lie comes out
    // only when the stream ends after 5000 of 6000 bytes.
    putLE32(endsEarly, woodCentral + kCentralUncompressedSize, 6000);
    putLE32(endsEarly, locals[1] + kLocalUncompressedSize, 6000);

    for (const auto* bytes : {&garbled, &endsEarly}) {
        ZipFileSystem package(memoryPackage(*bytes));
        ASSERT_TRUE(package.isValid());
        std::unique_ptr<File> file = package.open("data/tex/Wood.tga", 0);
        ASSERT_TRUE(file && file->openRead());
        std::vector<uint8_t> buffer(file->getSize());
        EXPECT_EQ(file->read(buffer.data(), buffer.size(), 1), 0u);
        auto* zipFile = dynamic_cast<ZipFile*>(file.get());
        ASSERT_TRUE(zipFile);
        // A failed read marks the entry as unsupported. From then on reads and seeks are refused,
        // and closing does not clear the mark, so reopening fails as well.
        EXPECT_FALSE(zipFile->isSupported());
        EXPECT_EQ(file->read(buffer.data(), 1, 1), 0u);
        EXPECT_FALSE(file->seek(0, 0));
        EXPECT_TRUE(file->close());
        EXPECT_FALSE(file->openRead());
        // A clone starts afresh, and fails the same way.
        std::unique_ptr<File> again = file->clone();
        ASSERT_TRUE(again && again->openRead());
        EXPECT_EQ(again->read(buffer.data(), buffer.size(), 1), 0u);
    }
}

TEST(ZipFile, StoredEntryLargerThanItsDataIsRefused) {
    std::vector<uint8_t> bytes = buildSamplePackage();
    const size_t central = findRecords(bytes, zip::kCentralHeaderSignature).front();
    // A stored entry takes as many bytes in the package as it has content, so a claim of 5000
    // against 30 stored bytes is a contradiction that can be seen without reading the data.
    putLE32(bytes, central + kCentralUncompressedSize, 5000);
    ZipFileSystem package(memoryPackage(bytes));
    std::unique_ptr<File> file = package.open("readme.txt", 0);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->openRead());
}

TEST(ZipFileSystem, TruncatedPackageNeverReadsWrongBytes) {
    ZipPackageWriter writer;
    writer.addEntry("a.txt", makeContent(40, 1), false);
    // Written with a backslash and looked up below with a slash, so the separators are matched in
    // this direction too.
    writer.addEntry("b\\c.bin", makeContent(300, 2), true);
    writer.addEntry("d.bin", makeContent(10, 3), true);
    const std::vector<uint8_t> whole = writer.build();
    const std::pair<const char*, std::vector<uint8_t>> expected[] = {
        {"a.txt", makeContent(40, 1)}, {"b/c.bin", makeContent(300, 2)}, {"d.bin", makeContent(10, 3)}};
    for (size_t length = 0; length <= whole.size(); ++length) {
        const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));
        ZipFileSystem package(memoryPackage(bytes));
        if (length == whole.size()) {
            EXPECT_TRUE(package.isValid());
        }
        for (const auto& [name, content] : expected) {
            std::unique_ptr<File> file = package.open(name, 0);
            // A cut package may refuse at any stage, and that is accepted. What must not happen is
            // a read that reports success with the wrong content.
            if (!file || !file->openRead()) {
                continue;
            }
            std::vector<uint8_t> buffer(file->getSize());
            if (!buffer.empty() && file->read(buffer.data(), buffer.size(), 1) == 1) {
                EXPECT_EQ(buffer, content) << name << " at length " << length;
            }
        }
    }
}

TEST(ZipFile, ADeflatedSizeBeyondDeflatesLargestRatioIsRefusedBeforeAnyAllocation) {
    // Wood.tga: 5000 bytes deflated into far fewer; a forged directory asks for about 4 GB.
    std::vector<uint8_t> bytes = buildSamplePackage();
    const size_t central = findRecords(bytes, zip::kCentralHeaderSignature)[1];
    // Deflate expands at most about 1032 to 1, so even 5000 compressed bytes could yield little
    // more than 5 million, far below the claimed 4294967040.
    putLE32(bytes, central + kCentralUncompressedSize, 0xFFFFFF00u);
    ZipFileSystem package(memoryPackage(bytes));
    std::unique_ptr<File> file = package.open("data/tex/Wood.tga", 0);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->openRead());
    PlainImage image;
    // The temporary file object lives until the end of the full expression, so the pointer stays
    // valid throughout the load.
    EXPECT_EQ(image.loadFromFile(package.open("data/tex/Wood.tga", 0).get()), -1);
    EXPECT_EQ(image.decodedBytes, 0u);
}

TEST(ZipFile, AMemberWhoseBytesDoNotMatchItsChecksumFailsTheReadThatReachesTheEnd) {
    struct Case { const char* name; size_t entry; bool damageData; };
    const Case cases[] = {
        {"stored byte changed", 0, true},
        {"deflated checksum changed", 1, false},
        {"stored checksum changed", 5, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = buildSamplePackage();
        const size_t local = findRecords(bytes, zip::kLocalHeaderSignature)[c.entry];
        const size_t central = findRecords(bytes, zip::kCentralHeaderSignature)[c.entry];
        if (c.damageData) {
            bytes[local + kLocalHeaderLength + std::strlen(kEntries[c.entry].name) + 3] ^= 0x20;
        } else {
            // The local header keeps the right checksum, so this case fails only if the one in the
            // directory is used.
            bytes[central + kCentralCrc] ^= 0x01;
        }
        ZipFileSystem package(memoryPackage(bytes));
        std::unique_ptr<File> file = package.open(kEntries[c.entry].name, 0);
        ASSERT_TRUE(file && file->openRead()) << c.name;
        const size_t size = file->getSize();
        std::vector<uint8_t> buffer(size);
        // Every piece but the last comes back; the one that reaches the end fails and logs.
        ASSERT_EQ(file->read(buffer.data(), size - 7, 1), 1u) << c.name;
        vx3d::logOpen();
        EXPECT_EQ(file->read(buffer.data(), 7, 1), 0u) << c.name;
        const std::string log = vx3d::getCollectedLogText();
        vx3d::logClose();
        // Searching backwards from position 0 can match only there, so this asks whether the log
        // starts with the message. The log is opened just before the failing read for that reason.
        EXPECT_EQ(log.rfind(std::string("Damaged package member ") + kEntries[c.entry].name + ": CRC-32", 0), 0u)
            << c.name << ": " << log;
        EXPECT_FALSE(dynamic_cast<ZipFile&>(*file).isSupported()) << c.name;
    }
}

TEST(ZipFile, ASeekThatStepsOverStoredBytesStillReadsAndAReadFromTheStartIsChecked) {
    std::vector<uint8_t> bytes = buildSamplePackage();
    ZipFileSystem package(memoryPackage(bytes));
    std::unique_ptr<File> file = package.open("stored/large.wav", 0);
    ASSERT_TRUE(file && file->openRead());
    std::vector<uint8_t> buffer(20000);
    // After this seek the first 100 bytes are never read, so no checksum over the whole member can
    // be formed. Reaching the end must then not be taken for damage.
    ASSERT_TRUE(file->seek(100, 0));
    EXPECT_EQ(file->read(buffer.data(), 19900, 1), 1u);
    // Going back to the start makes a complete pass possible again, and the full 20000 bytes must
    // come through with the right content.
    ASSERT_TRUE(file->seek(0, 0));
    EXPECT_EQ(file->read(buffer.data(), 20000, 1), 1u);
    EXPECT_EQ(buffer, makeContent(20000, 6));
}
