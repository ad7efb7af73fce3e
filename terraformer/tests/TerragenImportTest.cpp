/*
 * Tests the import of Terragen files that are built byte by byte in memory, so that a single
 * sample or count can be placed or damaged at a known offset. terragenFile writes a valid file
 * from a function of row and column; the fixture's import stores the bytes in the test folder and
 * loads them into its model, and height reads the result back. Damaged files must leave the model
 * and its undo list as they were. The last loop calls the parser directly with each shorter length
 * of a file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/tests/TestFiles.h"
#include "terraformer/terrain/TerragenImport.h"
#include "terraformer/tests/support/TerraformerFixture.h"

namespace terraformer {
namespace {

void putTag(std::string& out, const char* tag) { out.append(tag, 4); }
// Only the low 16 bits are kept, so a sample passed as 0x8100 is stored as the bytes 00 81 and
// means -32512 to a signed reader.
void putLE16(std::string& out, int value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char((value >> 8) & 0xFF));
}
void putLE32(std::string& out, uint32_t value) {
    putLE16(out, int(value & 0xFFFF));
    putLE16(out, int(value >> 16));
}
void putFloatLE(std::string& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    putLE32(out, bits);
}

// A Terragen file in the format's published layout: the 16-byte header, SIZE, XPTS, YPTS,
// SCAL, CRAD, CRVM, then ALTW at 72 and the samples row by row, the southern row first.
std::string terragenFile(int xCount, int yCount, const std::function<int(int row, int column)>& sample) {
    std::string out = "TERRAGENTERRAIN ";
    putTag(out, "SIZE");
    // SIZE holds the shorter side less one, 4 for a 130 by 5 file. The zero word after it fills
    // the chunk up to a multiple of four bytes, as it does after XPTS and YPTS.
    putLE16(out, std::min(xCount, yCount) - 1);
    putLE16(out, 0);
    putTag(out, "XPTS");
    putLE16(out, xCount);
    putLE16(out, 0);
    putTag(out, "YPTS");
    putLE16(out, yCount);
    putLE16(out, 0);
    putTag(out, "SCAL");
    for (int i = 0; i < 3; ++i) {
        putFloatLE(out, 30.0f);
    }
    putTag(out, "CRAD");
    putFloatLE(out, 6370.0f);
    putTag(out, "CRVM");
    putLE32(out, 0);
    // 16 bytes of header, 8 each for SIZE, XPTS and YPTS, 16 for SCAL and 8 each for CRAD and CRVM
    // make 72. The tests below cut and patch files at offsets that rest on this sum.
    EXPECT_EQ(out.size(), 72u);
    putTag(out, "ALTW");
    putLE16(out, 80);   // height scale
    putLE16(out, 0);    // base height
    for (int row = 0; row < yCount; ++row) {
        for (int column = 0; column < xCount; ++column) {
            putLE16(out, sample(row, column));
        }
    }
    putTag(out, "EOF ");
    return out;
}

class TerragenImportTest : public TerraformerFixture {
protected:
    TerragenImportTest() { newTerrain(model); }

    float height(int column, int row) const { return model.points[model.indexOf(column, row)].y; }

    bool import(const std::string& bytes) {
        writeTestFile(file("t.ter"), bytes);
        return importTerragenFile(model, file("t.ter"));
    }

    TerrainModel model;
};

TEST_F(TerragenImportTest, ALargeGridIsSampledAtItsStepsWithTheRowsTurned) {
    // Of 257 points a side the terrain takes every second one, and terrain row r comes from file
    // row 256 - 2r. File row 2, column 254 therefore lands at column 127, row 127.
    const std::string bytes = terragenFile(257, 257, [](int row, int column) {
        if (row == 256 && column == 4) return 0x7F00;
        if (row == 2 && column == 254) return 0x8100;
        if (row == 4 && column == 0) return 0x8000;
        if (row == 256 && column == 6) return 0x0080;
        return 0;
    });
    ASSERT_TRUE(import(bytes));
    ASSERT_EQ(model.width, 128);
    ASSERT_EQ(model.depth, 128);
    // A height is 80 plus the signed sample over 256: 0x7F00 is 32512, which adds 127.
    EXPECT_EQ(height(2, 0), 207.0f) << "the file's last row is the first";
    // 0x8100 would give 80 - 127 = -47, but the height stops at the floor of -10; the next check
    // does the same with -48.
    EXPECT_EQ(height(127, 127), -10.0f);
    EXPECT_EQ(height(0, 126), -10.0f);
    EXPECT_EQ(height(3, 0), 80.5f) << "the low byte is the fraction";
    EXPECT_EQ(height(50, 50), 80.0f);
    EXPECT_EQ(model.detailRepeats, 140.0f) << "default settings";
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(TerragenImportTest, ASmallGridSpreadsItsPointsOverTheTerrain) {
    // Each file point covers two by two terrain points. Terrain column 127 reads file column 63,
    // and the odd file row 63 adds one more, so the sample is 64 * 256 and raises the height by
    // 64.
    ASSERT_TRUE(import(terragenFile(64, 64, [](int row, int column) { return (column + row % 2) * 256; })));
    EXPECT_EQ(height(0, 0), 80.0f + 1.0f) << "file row 63";
    EXPECT_EQ(height(1, 0), 80.0f + 1.0f);
    EXPECT_EQ(height(2, 0), 80.0f + 2.0f);
    EXPECT_EQ(height(127, 0), 80.0f + 64.0f);
    EXPECT_EQ(height(0, 2), 80.0f) << "file row 62";
}

TEST_F(TerragenImportTest, BadFilesKeepTheTerrainWithTheirMessages) {
    model.points[5].y = 42.0f;
    pushUndoSnapshot(model);
    const std::string good = terragenFile(3, 3, [](int, int) { return 0x1234; });
    // The layout of the one other writer: no CRAD or CRVM, ALTW at 56.
    std::string otherLayout = good.substr(0, 56) + good.substr(72);
    std::string negative = good;
    // Offsets 28 to 31 hold the XPTS count and its padding. With all four bytes set the count is
    // negative whether it is read as 16 or as 32 bits.
    negative[28] = char(0xFF);
    negative[29] = char(0xFF);
    negative[30] = char(0xFF);
    negative[31] = char(0xFF);
    std::string tooMany = good;
    // The YPTS count becomes 0x4000, so the file claims 16384 rows of 3 samples, 98304 bytes,
    // while it holds 9 samples.
    tooMany[36] = char(0x00);
    tooMany[37] = char(0x40);
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"not terragen", "TERRAGENTERRAI", "The file does not appear to be a valid Terragen Terrain file!"},
        {"no XPTS", good.substr(0, 24) + "XPTX" + good.substr(28), "Could not read XPTS key!"},
        {"no YPTS", good.substr(0, 32) + "YPTX" + good.substr(36), "Could not read YPTS key!"},
        {"ALTW elsewhere", otherLayout, "Could not read ALTW key!"},
        {"negative count", negative, "The Terragen file is damaged!"},
        {"more samples than bytes", tooMany, "The Terragen file is damaged!"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(import(c.bytes)) << c.name;
        EXPECT_EQ(port.lastText(), c.message) << c.name;
        EXPECT_EQ(model.points[5].y, 42.0f) << c.name;
        EXPECT_EQ(model.undoSnapshots.size(), 1u) << c.name;
    }
    // Every cut of a valid file is refused or read without reading past its end.
    const std::string full = terragenFile(130, 5, [](int row, int column) { return row * 300 + column; });
    // The samples start at 80, after the ALTW tag and its two words, and take 1300 bytes. From
    // length 1380 on the parse succeeds, so the closing EOF tag is not needed.
    for (size_t length = 0; length < full.size(); ++length) {
        std::vector<float> heights;
        const TerragenParse result =
            parseTerragenFile(reinterpret_cast<const uint8_t*>(full.data()), length, heights);
        ASSERT_EQ(result == TerragenParse::Ok, length >= 80 + 130 * 5 * 2) << length;
    }
}

} // namespace
} // namespace terraformer
