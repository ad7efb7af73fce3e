/*
 * Builds files of nested records, each a four-character tag, a 32-bit body length and a body, and
 * loads them through SampleFile. A good file is judged by the log of what was read; a damaged one
 * must return -1 with an exact error text, and the file must be closed again either way. The
 * ChunkIO tests go one level down, to the functions that read and write single values and report
 * failure by throwing FileIOException.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/files/FileIO.h"
#include "engine/files/FileIOException.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/files/MemoryFile.h"
#include "engine/files/NormalFile.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/tests/SampleChunks.h"
#include "engine/tests/TempFolder.h"

using namespace vx3d;
using namespace vx3d::chunkedfile;
using namespace sample_chunks;

namespace {

// Passes the size along because the bytes hold zeros. Callers hand in temporaries, so the returned
// file must not depend on the string staying alive.
std::unique_ptr<File> fileWith(const std::string& bytes) {
    return intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), uint32_t(bytes.size()),
                                                          "test.vxm", "test.vxm");
}

// The array reference admits only literals of four characters plus the terminator, the length of a
// tag.
std::string wholeFile(const std::string& body, const char (&format)[5] = "TEST") {
    return record(format, body);
}

const std::string kValue = record("VALU", u32(7) + u16(0x0102));

// Root name, a known child, a nested pair, and unknown children in the middle and at the end.
std::string validBody() {
    // The outer NEST holds a value and an inner NEST with a value of its own, so kValue is read
    // three times in all, at three depths.
    return str("scene") + kValue + record("XXXX", "skipped") +
           record("NEST", kValue + record("NEST", kValue)) + record("ZZZZ", "last");
}

TEST(ChunkedFile, ReadsTheTreeAndSkipsUnknownChildren) {
    SampleFile sample;
    auto file = fileWith(wholeFile(validBody()));
    ASSERT_EQ(sample.load(*file), 0) << sample.getErrorText();
    EXPECT_EQ(sample.getErrorText(), "no error");
    // A parent's end entry follows those of its children, so the inner NEST ends before the outer
    // one and the root comes last. The unknown records leave no entry; 258 is 0x0102.
    const Log expected = {"TEST scene", "VALU 7 258", "VALU 7 258", "VALU 7 258",
                          "end NEST", "end NEST", "end TEST"};
    EXPECT_EQ(sample.log, expected);
    EXPECT_FALSE(file->isOpenForRead());
}

struct BadFileCase {
    const char* name;
    std::string bytes;
    const char* error;
};

TEST(ChunkedFile, DamagedFilesFailWithTheirReasonAndCloseTheFile) {
    // Several lengths are chosen so that one particular check has to catch them. The VALU that
    // declares 4 bytes but reads 6 is followed by another record, so the file itself does not run
    // out. The unknown child of 91 bytes exactly fills its root, 100 less an 8-byte header and a
    // one-byte empty name, so only the end of the file stops it. As a signed 32-bit step,
    // 0xFFFFFFF8 is -8, which would lead from the end of the header back to the start of the same
    // record.
    const BadFileCase cases[] = {
        {"wrong format id", wholeFile(validBody(), "XXXX"),
         "Unknown file format: 0x58585858 (0x54455354 expected)\n"},
        {"empty file", "", "Could not read data from file"},
        {"id only", u32(tagOf("TEST")), "Could not read data from file"},
        {"child reads past its length",
         wholeFile(str("") + record("VALU", u32(7)) + record("XXXX", "abcd")),
         "Invalid chunk format"},
        {"child shorter than it declares",
         wholeFile(str("") + record("VALU", u32(7) + u16(1) + "x")), "Invalid chunk format"},
        {"text ends with the file", u32(tagOf("TEST")) + u32(4) + "abc",
         "Could not read from file (getChar8)"},
        {"root body of length 0", u32(tagOf("TEST")) + u32(0) + str("x"),
         "Invalid chunk format"},
        {"root longer than the file", u32(tagOf("TEST")) + u32(100) + str("x"),
         "Could not read data from file"},
        {"unknown child beyond the file's end",
         u32(tagOf("TEST")) + u32(100) + str("") + u32(tagOf("XXXX")) + u32(91),
         "Could not read from file (readEmpty)"},
        {"child beyond its parent",
         wholeFile(str("") + record("NEST", u32(tagOf("XXXX")) + u32(20) + "abcd") + "0123456789"),
         "Invalid chunk format"},
        {"child length that would wrap backwards",
         wholeFile(str("") + u32(tagOf("XXXX")) + u32(0xFFFFFFF8) + "pad"), "Invalid chunk format"},
        {"child length of 2^31", wholeFile(str("") + u32(tagOf("XXXX")) + u32(0x80000000)),
         "Invalid chunk format"},
        {"root length of 2^31", u32(tagOf("TEST")) + u32(0x80000000) + str(""),
         "Invalid chunk format"},
        {"leftover shorter than a record header", wholeFile(str("") + "abc"),
         "Invalid chunk format"},
        {"truncated child header", wholeFile(str("") + u32(tagOf("VALU"))),
         "Invalid chunk format"},
    };
    for (const auto& c : cases) {
        SampleFile sample;
        auto file = fileWith(c.bytes);
        EXPECT_EQ(sample.load(*file), -1) << c.name;
        EXPECT_EQ(sample.getErrorText(), c.error) << c.name;
        EXPECT_FALSE(file->isOpenForRead()) << c.name;
    }
}

TEST(ChunkedFile, AFileThatCannotBeOpenedFails) {
    SampleFile sample;
    intern::MemoryFile busy;
    // Left open for writing, so that the open inside load fails.
    busy.openWrite();
    EXPECT_EQ(sample.load(busy), -1);
    EXPECT_EQ(sample.getErrorText(), "Cannot open file");
}

TEST(ChunkedFile, EveryTruncationOfAValidFileFailsCleanly) {
    const std::string whole = wholeFile(validBody());
    // Which of these texts appears depends on where the cut falls. A wrong format is not among
    // them, because a cut shortens the root tag but never changes it.
    const std::string known[] = {"Invalid chunk format", "Could not read data from file",
                                 "Could not read from file (getChar8)",
                                 "Could not read from file (readEmpty)"};
    // On disk as well: a disk file seeks past its end without complaint.
    const TempFolder dir("chunktruncated");
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::string part = whole.substr(0, length);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is opened for reading below.
        std::ofstream(dir.file("part.vxm"), std::ios::binary | std::ios::trunc) << part;
        std::unique_ptr<File> files[] = {fileWith(part), createNormalFile(dir.file("part.vxm"))};
        for (auto& file : files) {
            SampleFile sample;
            EXPECT_EQ(sample.load(*file), -1) << length << " " << file->getPath();
            EXPECT_NE(std::find(std::begin(known), std::end(known), sample.getErrorText()),
                      std::end(known))
                << length << ": " << sample.getErrorText();
            EXPECT_FALSE(file->isOpenForRead()) << length;
        }
    }
}

TEST(ChunkIO, WrittenValuesReadBack) {
    intern::MemoryFile file;
    ASSERT_TRUE(file.openWrite());
    writeChunkUInt32(file, 0xA1B2C3D4);
    writeChunkUInt16(file, 0xBEEF);
    writeChunkString(file, "text");
    writeChunkString(file, nullptr);
    writeChunkZeros(file, 300);
    const Vector3 vector(1.5f, -2.0f, 1e30f);
    Matrix4 matrix;
    for (int i = 0; i < 16; ++i) {
        // Each element gets a different value, so swapped elements would show, and quarters are
        // exact in a float, so plain equality will do.
        matrix[i] = float(i) - 0.25f;
    }
    writeChunkVector3(file, vector);
    writeChunkMatrix4(file, matrix);
    file.close();
    // A text takes its characters plus a zero, hence 5 for "text" and 1 for the null pointer,
    // which reads back as an empty text. The vector is 3 floats and the matrix 16.
    EXPECT_EQ(file.getSize(), 4u + 2 + 5 + 1 + 300 + 12 + 64);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.getData()), 6),
              "\xA1\xB2\xC3\xD4\xBE\xEF");

    // The values carry no tags, so they must be read in exactly the order they were written; the
    // 300 zeros are stepped over by a seek.
    ASSERT_TRUE(file.openRead());
    EXPECT_EQ(readChunkUInt32(file), 0xA1B2C3D4u);
    EXPECT_EQ(readChunkUInt16(file), 0xBEEF);
    std::string text;
    readChunkString(file, text);
    EXPECT_EQ(text, "text");
    readChunkString(file, text);
    EXPECT_EQ(text, "");
    ASSERT_TRUE(file.seek(300, File::kSeekCurrent));
    EXPECT_EQ(readChunkVector3(file), vector);
    EXPECT_EQ(readChunkMatrix4(file), matrix);
}

TEST(ChunkIO, NonFiniteVectorsAndMatricesAreRefused) {
    // The bit patterns are plus infinity, minus infinity and a NaN; the other slots hold 1.0f.
    // Slots 0 and 2 both lie within the first three floats, so the same file serves the vector
    // and, after the rewind, the matrix.
    for (const uint32_t bits : {0x7F800000u, 0xFF800000u, 0x7FC00000u}) {
        for (const int slot : {0, 2}) {
            intern::MemoryFile file;
            file.openWrite();
            for (int i = 0; i < 16; ++i) {
                writeUInt32BE(file, i == slot ? bits : 0x3F800000u);
            }
            file.close();
            file.openRead();
            EXPECT_THROW(readChunkVector3(file), FileIOException) << bits;
            file.seek(0, File::kSeekStart);
            EXPECT_THROW(readChunkMatrix4(file), FileIOException) << bits;
            file.close();
        }
    }
}

TEST(ChunkIO, FailuresThrowTheirTexts) {
    // Runs one call on a fresh file and compares the whole text. Reaching the line after the call
    // means nothing was thrown, and that is recorded as a failure.
    auto expectThrow = [](const std::function<void(File&)>& call, const std::string& text) {
        intern::MemoryFile file;  // closed: every read and write fails
        try {
            call(file);
            ADD_FAILURE() << "no exception for " << text;
        } catch (const FileIOException& e) {
            EXPECT_EQ(std::string(e.what()), text);
        }
    };
    // The texts differ with the primitive underneath: the 16-bit number and the string fail in
    // getChar8, vectors and matrices in the float functions.
    expectThrow([](File& f) { readChunkUInt32(f); }, "Could not read data from file");
    expectThrow([](File& f) { readChunkUInt16(f); }, "Could not read from file (getChar8)");
    expectThrow([](File& f) { std::string s; readChunkString(f, s); },
                "Could not read from file (getChar8)");
    expectThrow([](File& f) { writeChunkUInt32(f, 1); }, "Could not write data to file");
    expectThrow([](File& f) { writeChunkUInt16(f, 1); }, "Could not write data to file");
    expectThrow([](File& f) { writeChunkString(f, "x"); }, "Could not write data to file");
    expectThrow([](File& f) { writeChunkZeros(f, 1); }, "Could not write data to file");
    expectThrow([](File& f) { readChunkVector3(f); }, "Could not read from file (readFloat32)");
    expectThrow([](File& f) { readChunkMatrix4(f); }, "Could not read from file (readFloat32)");
    expectThrow([](File& f) { writeChunkVector3(f, Vector3()); },
                "Could not write to file (writeFloat32)");
    expectThrow([](File& f) { writeChunkMatrix4(f, Matrix4()); },
                "Could not write to file (writeFloat32)");
}

} // namespace
