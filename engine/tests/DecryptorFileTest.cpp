/*
 * Tests the filters that decipher a wrapped file while it is read, for both cipher schemes, and
 * the table that picks a scheme by file extension. Most tests encipher known bytes with
 * encipherBuffer, put them in a memory file, wrap that in a filter and compare what comes out with
 * the plain bytes. The filter's cipher state has to stay in step with its position through short
 * reads, seeks and failures, and most cases aim at that. TrickleFile stands between filter and
 * memory file to deliver little at a time or to claim too large a size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/files/DecryptorExtensions.h"
#include "engine/files/DecryptorFile1.h"
#include "engine/files/DecryptorFile2.h"
#include "engine/files/Encipher.h"
#include "engine/files/FileIO.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/files/MemoryFile.h"

using namespace vx3d;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes sampleBytes(size_t size) {
    Bytes bytes(size);
    uint32_t state = 12345;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        // A fixed seed gives the same bytes on every run. The byte is taken from bits 16 to 23
        // because the low bits of such a generator repeat after short cycles.
        b = uint8_t(state >> 16);
    }
    return bytes;
}

std::unique_ptr<File> memoryFileWith(const Bytes& bytes) {
    auto file = createMemoryFile();
    file->openWrite();
    file->write(bytes.data(), 1, bytes.size());
    // The file is handed over closed; the filter's openRead is what opens it for reading.
    file->close();
    return file;
}

// A plain file enciphered with the scheme, opened through its filter.
std::unique_ptr<File> filterOver(CipherScheme scheme, const Bytes& plain) {
    // encipherBuffer works in place, so it gets a copy and the caller's plain bytes stay available
    // for comparison.
    Bytes enciphered = plain;
    EXPECT_TRUE(encipherBuffer(scheme, enciphered.data(), enciphered.size()));
    auto filter = createDecryptorFile(scheme, memoryFileWith(enciphered));
    EXPECT_TRUE(filter->openRead());
    return filter;
}

Bytes readBytes(File& file, size_t count) {
    Bytes out(count);
    // The buffer is cut to what was delivered. With an item size of 1, the returned item count is
    // also the byte count.
    out.resize(file.read(out.data(), 1, count));
    return out;
}

// Delivers at most three bytes per read, as a pipe or a slow source may.
class TrickleFile : public File {
public:
    explicit TrickleFile(std::unique_ptr<File> inner, uint32_t claimedExtra = 0)
        : inner(std::move(inner)), claimedExtra(claimedExtra) {}
    const char* getName() const override { return inner->getName(); }
    const char* getPath() const override { return inner->getPath(); }
    uint32_t getSize() override { return inner->getSize() + claimedExtra; }
    bool openRead() override { return inner->openRead(); }
    size_t read(void* buffer, size_t itemSize, size_t count) override {
        // Only whole items are passed on: three items of one byte, one item of two or three bytes,
        // none of a larger size. An item size of zero is sorted out first, as it would divide by
        // zero.
        const size_t most = itemSize ? 3 / itemSize : 0;
        return inner->read(buffer, itemSize, count < most ? count : most);
    }
    bool seek(int32_t offset, int origin) override { return inner->seek(offset, origin); }
    int32_t tell() override { return inner->tell(); }
    bool isEof() override { return inner->isEof(); }
    bool isOpenForRead() const override { return inner->isOpenForRead(); }
    bool close() override { return inner->close(); }
    std::unique_ptr<File> clone() const override { return nullptr; }

private:
    std::unique_ptr<File> inner;
    uint32_t claimedExtra;  // a size that promises more bytes than there are
};

// Reads until count bytes came or a read delivered nothing.
Bytes readAll(File& file, size_t count) {
    Bytes out;
    // A trickling source needs several rounds, each asking only for what is still lacking. An
    // empty part has to end the loop, or a source that runs dry would keep it going forever.
    while (out.size() < count) {
        const Bytes part = readBytes(file, count - out.size());
        if (part.empty()) {
            break;
        }
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// The first 40 bytes of a 140-byte enciphered file, behind a size that still claims 140: the
// cipher matches, but a seek or replay beyond 40 runs dry.
std::unique_ptr<File> truncatedBehindItsSize(CipherScheme scheme, const Bytes& plain140) {
    Bytes enciphered = plain140;
    encipherBuffer(scheme, enciphered.data(), enciphered.size());
    enciphered.resize(40);
    return createDecryptorFile(scheme,
                               std::make_unique<TrickleFile>(memoryFileWith(enciphered), 100));
}

const CipherScheme kSchemes[] = {CipherScheme::First, CipherScheme::Second};
// Sizes around the key length (13) and the counter's cycle (255).
const size_t kSizes[] = {0, 1, 12, 13, 14, 254, 255, 256, 700};

TEST(DecryptorFile, EncipheredFilesReadBackWholeAndByteByByte) {
    for (const CipherScheme scheme : kSchemes) {
        for (const size_t size : kSizes) {
            const Bytes plain = sampleBytes(size);
            Bytes enciphered = plain;
            ASSERT_TRUE(encipherBuffer(scheme, enciphered.data(), enciphered.size()));
            // An empty buffer has nothing that could change, and a very short one might come out
            // the same by chance, so a difference is demanded only of the longer sizes.
            if (size > 16) {
                EXPECT_NE(enciphered, plain) << int(scheme) << " " << size;
            }
            auto whole = filterOver(scheme, plain);
            EXPECT_EQ(whole->getSize(), size);
            // Asking for five bytes more than there are also shows that the read stops at the true
            // end.
            EXPECT_EQ(readBytes(*whole, size + 5), plain) << int(scheme) << " " << size;

            auto single = filterOver(scheme, plain);
            Bytes bytes;
            // readByte gives a negative value at the end, so the result stays an int until it is
            // known to be a byte; a 255 is then not taken for the end.
            for (int b = readByte(*single); b >= 0; b = readByte(*single)) {
                bytes.push_back(uint8_t(b));
            }
            EXPECT_EQ(bytes, plain) << int(scheme) << " " << size;
            EXPECT_TRUE(single->isEof());
        }
    }
}

TEST(DecryptorFile, SeekingToAnyPositionReadsWhatReadingFromTheStartWould) {
    const Bytes plain = sampleBytes(300);
    for (const CipherScheme scheme : kSchemes) {
        auto file = filterOver(scheme, plain);
        // The last round has p equal to the size: a seek to the very end succeeds and leaves
        // nothing to read.
        for (size_t p = 0; p <= plain.size(); ++p) {
            const Bytes rest(plain.begin() + long(p), plain.end());
            // Backward from the end, forward from the start, and relative to the current position.
            ASSERT_TRUE(file->seek(0, File::kSeekEnd));
            ASSERT_TRUE(file->seek(int32_t(p), File::kSeekStart)) << p;
            // At most eight bytes are compared, and fewer near the end: at p = 297 only three
            // remain.
            const Bytes next(rest.begin(), rest.begin() + long(std::min<size_t>(8, rest.size())));
            EXPECT_EQ(readBytes(*file, 8), next) << int(scheme) << " back to " << p;
            ASSERT_TRUE(file->seek(0, File::kSeekStart));
            // The position was just set to 0, so this relative seek by p lands on p as well.
            ASSERT_TRUE(file->seek(int32_t(p), File::kSeekCurrent)) << p;
            EXPECT_EQ(file->tell(), int32_t(p));
            EXPECT_EQ(readBytes(*file, plain.size()), rest) << int(scheme) << " forward to " << p;
        }
        // One past the end, one before the start and an unknown origin are all refused. The full
        // read afterwards shows that none of them upset the cipher state.
        EXPECT_FALSE(file->seek(1, File::kSeekEnd));
        EXPECT_FALSE(file->seek(-1, File::kSeekStart));
        EXPECT_FALSE(file->seek(0, 3));
        ASSERT_TRUE(file->seek(0, File::kSeekStart));
        EXPECT_EQ(readBytes(*file, plain.size()), plain) << int(scheme) << " after failed seeks";
    }
}

TEST(DecryptorFile, AShortReadAdvancesTheStateByTheBytesDeliveredOnly) {
    const Bytes plain = sampleBytes(40);
    for (const CipherScheme scheme : kSchemes) {
        Bytes enciphered = plain;
        encipherBuffer(scheme, enciphered.data(), enciphered.size());
        auto file = createDecryptorFile(
            scheme, std::make_unique<TrickleFile>(memoryFileWith(enciphered)));
        ASSERT_TRUE(file->openRead());
        Bytes collected;
        // Each read asks for five bytes and gets at most three. If the state moved on by the five
        // requested, everything after the first part would be deciphered wrongly.
        for (Bytes part = readBytes(*file, 5); !part.empty(); part = readBytes(*file, 5)) {
            collected.insert(collected.end(), part.begin(), part.end());
        }
        EXPECT_EQ(collected, plain) << int(scheme);

        // Ten bytes at the end, read as three items of four: two whole items, all ten bytes.
        auto tail = filterOver(scheme, Bytes(plain.begin(), plain.begin() + 10));
        uint8_t buffer[12] = {};
        EXPECT_EQ(tail->read(buffer, 4, 3), 2u) << int(scheme);
        EXPECT_EQ(Bytes(buffer, buffer + 10), Bytes(plain.begin(), plain.begin() + 10));
        // Three back from 10 is 7. That holds only if the position counts all ten delivered bytes
        // and not just the eight in whole items.
        ASSERT_TRUE(tail->seek(-3, File::kSeekCurrent));
        EXPECT_EQ(readBytes(*tail, 3), Bytes(plain.begin() + 7, plain.begin() + 10)) << int(scheme);
    }
}

TEST(DecryptorFile, AFailedReplayRefusesReadsUntilReopened) {
    const Bytes plain = sampleBytes(140);
    auto file = truncatedBehindItsSize(CipherScheme::First, plain);
    ASSERT_TRUE(file->openRead());
    EXPECT_EQ(readAll(*file, 2), Bytes(plain.begin(), plain.begin() + 2));
    // The first scheme gets to a position by replaying the bytes before it, and the real data ends
    // at 40, so a seek to 60 fails on the way and the state is lost.
    EXPECT_FALSE(file->seek(60, File::kSeekStart));
    EXPECT_EQ(file->tell(), 2);  // the wrapped file is back where it was
    uint8_t byte = 0;
    // Bytes remain at position 2, but without a matching state they could not be deciphered, so
    // nothing is delivered. Even a seek to the start is refused, and only openRead sets the state
    // up afresh.
    EXPECT_EQ(file->read(&byte, 1, 1), 0u);
    EXPECT_FALSE(file->seek(0, File::kSeekStart));
    ASSERT_TRUE(file->openRead());
    EXPECT_EQ(readAll(*file, 40), Bytes(plain.begin(), plain.begin() + 40));
}

TEST(DecryptorFile, AFailedDirectSeekKeepsThePositionAndTheState) {
    const Bytes plain = sampleBytes(140);
    auto file = truncatedBehindItsSize(CipherScheme::Second, plain);
    ASSERT_TRUE(file->openRead());
    EXPECT_EQ(readAll(*file, 2), Bytes(plain.begin(), plain.begin() + 2));
    EXPECT_FALSE(file->seek(60, File::kSeekStart));
    // Here the failed seek costs nothing: reading goes on at byte 2 without reopening, unlike
    // after the first scheme's failed replay.
    EXPECT_EQ(readAll(*file, 3), Bytes(plain.begin() + 2, plain.begin() + 5));
}

TEST(DecryptorFile, AClosedFilterReadsNothingAndCloneReadsTheSameBytes) {
    const Bytes plain = sampleBytes(50);
    for (const CipherScheme scheme : kSchemes) {
        auto file = filterOver(scheme, plain);
        // The filter passes on the name of the file it wraps.
        EXPECT_STREQ(file->getName(), "memory file");
        auto copy = file->clone();
        ASSERT_NE(copy, nullptr);
        // A memory file's clone is empty, so its filter opens onto nothing.
        ASSERT_TRUE(copy->openRead());
        EXPECT_EQ(copy->getSize(), 0u);

        EXPECT_TRUE(file->close());
        // Closing twice is harmless but reports false the second time. After that, size, read and
        // seek behave as for a file with nothing in it.
        EXPECT_FALSE(file->close());
        EXPECT_EQ(file->getSize(), 0u);
        uint8_t byte = 0;
        EXPECT_EQ(file->read(&byte, 1, 1), 0u);
        EXPECT_FALSE(file->seek(0, File::kSeekStart));
        EXPECT_FALSE(file->canWrite());
        EXPECT_FALSE(file->openWrite());
        EXPECT_EQ(file->write(&byte, 1, 1), 0u);
    }
    Bytes enciphered = plain;
    encipherBuffer(CipherScheme::Second, enciphered.data(), enciphered.size());
    auto copied = createDecryptorFile2(
        intern::MemCopiedFile::MemCopiedFileFromMemory(enciphered.data(), 50, "a.vxpx", "a.vxpx"));
    // This wrapped file takes its contents along when cloned, so the clone can be checked to
    // decipher the same bytes. The clone is opened by itself; the first filter never was.
    auto copy = copied->clone();
    ASSERT_TRUE(copy->openRead());
    EXPECT_EQ(readBytes(*copy, 50), plain);
    // A filter with nothing to wrap is not made at all, so callers get null back for null.
    EXPECT_EQ(createDecryptorFile1(nullptr), nullptr);
    EXPECT_EQ(createDecryptorFile2(nullptr), nullptr);
}

TEST(DecryptorFile, TheExtensionChoosesTheScheme) {
    // Letter case does not matter, and the extension must match as a whole: .vxpx is enciphered,
    // .vxp is not. A bare tex has no dot and so no extension, and in a.tex\b the dot belongs to
    // the folder, not to the file name.
    const std::pair<const char*, CipherScheme> cases[] = {
        {"data\\wood.tex", CipherScheme::First},   {"a.EJP", CipherScheme::First},
        {"car.msh", CipherScheme::First},          {"click.wdt", CipherScheme::First},
        {"x.tgx", CipherScheme::Second},           {"x.jpx", CipherScheme::Second},
        {"x.Msx", CipherScheme::Second},           {"x.wax", CipherScheme::Second},
        {"update16.vxpx", CipherScheme::Second},   {"update16.vxp", CipherScheme::None},
        {"x.tga", CipherScheme::None},             {"tex", CipherScheme::None},
        {"a.tex\\b", CipherScheme::None},
    };
    for (const auto& [path, scheme] : cases) {
        EXPECT_EQ(getCipherSchemeForPath(path), scheme) << path;
    }
    ASSERT_NE(findEncipheredExtension(".TEX"), nullptr);
    EXPECT_STREQ(findEncipheredExtension(".TEX")->plainExtension, ".tga");
    EXPECT_STREQ(findEncipheredExtension(".jpx")->plainExtension, ".jpg");
    EXPECT_EQ(findEncipheredExtension(".png"), nullptr);
    // Without a scheme there is nothing to apply, and the call reports that as false.
    EXPECT_FALSE(encipherBuffer(CipherScheme::None, nullptr, 0));
}

} // namespace
