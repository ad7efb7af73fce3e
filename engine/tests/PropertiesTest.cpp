/*
 * Checks a store of text keys and values, from reading files to typed lookups. Text is split into
 * trimmed pairs on loading, and the getters convert the stored string when asked, so the number
 * and bool tests can fill the store with set and need no file. A getter reports success through
 * its return value and leaves the caller's variable alone on failure, which lets callers put a
 * default in it first. The tests check this by starting from a marker value.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "engine/core/Properties.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/files/MemoryFile.h"

using namespace vx3d;

namespace {

std::unique_ptr<File> textFile(const std::string& text) {
    return intern::MemCopiedFile::MemCopiedFileFromMemory(text.data(), uint32_t(text.size()),
                                                          "test.cfg", "test.cfg");
}

// A null value also means that the line must leave the whole store empty, not just the key looked
// up.
struct LineCase {
    const char* line;
    const char* key;    // the key to look up
    const char* value;  // null: nothing stored under key
};

// The comment is cut off before the line is split, so "k = v # c = d" gives just k. The first
// equals sign splits the line, so "a=b=c" stores "b=c" under a. An empty value is stored, but an
// empty key drops the line.
TEST(Properties, ParsesLinesIntoKeysAndValues) {
    const LineCase cases[] = {
        {"  sim.fog.start = 120.5   # metres", "sim.fog.start", "120.5"},
        {"a=b=c", "a", "b=c"},
        {"key =", "key", ""},
        {"\tkey\t=\t inner  blanks \t", "key", "inner  blanks"},
        {"# key = x", "key", nullptr},
        {"# key = x", "# key", nullptr},
        {"= x", "", nullptr},
        {" \t = x", "", nullptr},
        {"no equals sign", "no equals sign", nullptr},
        {"k = v # c = d", "k", "v"},
    };
    for (const auto& c : cases) {
        Properties properties;
        properties.loadFromFile(*textFile(c.line));
        const char* value = properties.getString(c.key);
        if (c.value) {
            ASSERT_NE(value, nullptr) << c.line;
            EXPECT_STREQ(value, c.value) << c.line;
        } else {
            EXPECT_EQ(value, nullptr) << c.line;
            EXPECT_EQ(properties.size(), 0u) << c.line;
        }
    }
}

// One text mixes \r\n, a lone \r and \n, and its last line has no end at all, so a reader that
// splits on \n alone would lose c.
TEST(Properties, ReadsEveryLineEndAndTheLastLineWithoutOne) {
    Properties properties;
    properties.loadFromFile(*textFile("a=1\r\nb=2\rc=3\nd=4"));
    for (const char* key : {"a", "b", "c", "d"}) {
        EXPECT_NE(properties.getString(key), nullptr) << key;
    }
}

TEST(Properties, ALaterFileReplacesKeysOfAnEarlierOneAndKeepsTheOthers) {
    Properties properties;
    properties.loadFromFile(*textFile("a = 1\nb = 2\na = 3\n"));
    EXPECT_STREQ(properties.getString("a"), "3");
    properties.loadFromFile(*textFile("b = 20\nc = 30\n"));
    EXPECT_STREQ(properties.getString("a"), "3");
    EXPECT_STREQ(properties.getString("b"), "20");
    EXPECT_STREQ(properties.getString("c"), "30");
}

TEST(Properties, AFileThatCannotBeOpenedChangesNothing) {
    Properties properties;
    properties.set("a", "1");
    intern::MemoryFile openElsewhere;
    // The file is already open for writing, so loading cannot open it for reading and must leave
    // the stored key as it was.
    openElsewhere.openWrite();
    properties.loadFromFile(openElsewhere);
    EXPECT_EQ(properties.size(), 1u);
}

// A file whose reads fail without ever reaching its end, like a disk read error.
class FailingFile : public File {
public:
    const char* getName() const override { return "failing"; }
    const char* getPath() const override { return "failing"; }
    uint32_t getSize() override { return 100; }
    bool openRead() override { return true; }
    // Returns 0 bytes while isEof stays false. A loader that loops until the end of the file would
    // never return, so it must also stop on an empty read.
    size_t read(void*, size_t, size_t) override { return 0; }
    bool seek(int32_t, int) override { return false; }
    int32_t tell() override { return 0; }
    bool isEof() override { return false; }
    bool isOpenForRead() const override { return true; }
    bool close() override { return true; }
    std::unique_ptr<File> clone() const override { return std::make_unique<FailingFile>(); }
};

TEST(Properties, AReadErrorEndsLoading) {
    Properties properties;
    FailingFile file;
    properties.loadFromFile(file);
    EXPECT_EQ(properties.size(), 0u);
}

TEST(Properties, SetReplacesAndANullValueRemoves) {
    Properties properties;
    properties.set("K", "upper");
    properties.set("k", "1");
    EXPECT_STREQ(properties.getString("K"), "upper");  // keys are case-sensitive
    properties.set("k", std::string("2"));
    EXPECT_STREQ(properties.getString("k"), "2");
    properties.set("k", nullptr);
    EXPECT_EQ(properties.getString("k"), nullptr);
}

struct IntCase {
    const char* text;
    bool ok;
    int value;
};

// The prefix picks the base as in scanf's %i: "010" is octal 8, and "08" stops at the 8 and gives
// 0. Values too wide for an int keep their low 32 bits, so 0xFFFFFFFF becomes -1. The long row of
// nines also gives -1, which is what the low 32 bits of the largest signed 64-bit number amount
// to.
TEST(Properties, GetIntReadsLikePercentI) {
    const IntCase cases[] = {
        {"12", true, 12},          {"010", true, 8},         {"0x10", true, 16},
        {"0X1f", true, 31},        {"-0x10", true, -16},     {"12abc", true, 12},
        {"  +7", true, 7},         {"08", true, 0},          {"0", true, 0},
        {"0xFFFFFFFF", true, -1},  {"-2147483648", true, INT32_MIN},
        {"99999999999999999999999", true, -1},
        {"abc", false, 0},         {"", false, 0},           {"-", false, 0},
        {"--1", false, 0},
    };
    for (const auto& c : cases) {
        Properties properties;
        properties.set("k", c.text);
        int value = 12345;
        EXPECT_EQ(properties.getInt("k", value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 12345) << c.text;
    }
    int value = 5;
    EXPECT_FALSE(Properties().getInt("absent", value));
    EXPECT_EQ(value, 5);
}

struct DoubleCase {
    const char* text;
    bool ok;
    double value;
};

// Text after the number is ignored, so "1,5" reads as 1 in any locale. Overflow gives infinity and
// underflow 0, and both count as success.
const DoubleCase kDoubleCases[] = {
    {"0.5", true, 0.5},     {"120.5 metres", true, 120.5}, {" -1e3", true, -1000.0},
    {"+.25", true, 0.25},   {"7", true, 7.0},              {"1,5", true, 1.0},
    {"0x1p3", true, 8.0},   {"1e999", true, INFINITY},     {"1e-999", true, 0.0},
    {"", false, 0},         {"abc", false, 0},             {"- 1", false, 0},
};

// Shared by the plain test and the locale test, so both hold the getters to the same results. The
// float getter must match the double converted to float, infinity included.
void expectDoubles() {
    for (const auto& c : kDoubleCases) {
        Properties properties;
        properties.set("k", c.text);
        double value = 42.0;
        EXPECT_EQ(properties.getDouble("k", value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 42.0) << c.text;
        float narrow = 42.0f;
        EXPECT_EQ(properties.getFloat("k", narrow), c.ok) << c.text;
        EXPECT_EQ(narrow, c.ok ? float(c.value) : 42.0f) << c.text;
    }
}

TEST(Properties, GetDoubleReadsANumberAtTheStart) {
    expectDoubles();
    Properties properties;
    properties.set("empty", "");
    double value = 1.0;
    EXPECT_FALSE(properties.getDouble("empty", value));
    EXPECT_FALSE(properties.getDouble("absent", value));
    EXPECT_EQ(value, 1.0);
}

// A reader that follows the locale would take "0.5" as 0 and "1,5" as 1.5 here. Locale names
// differ between systems, so the first one that is installed is used.
TEST(Properties, GetDoubleIgnoresADecimalCommaLocale) {
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    }
    if (!chosen) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    expectDoubles();
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, "C");
}

// The whole text must match, so a blank before or after the word makes it fail. In the table 1 and
// 0 are the expected values and -1 means that getBool returns false.
TEST(Properties, GetBoolAcceptsExactlyTrueOrFalseInAnyCase) {
    const std::pair<const char*, int> cases[] = {
        {"true", 1}, {"TRUE", 1}, {"tRuE", 1}, {"false", 0}, {"False", 0},
        {"1", -1},   {"0", -1},   {"true ", -1}, {" true", -1}, {"", -1}, {"truex", -1},
    };
    for (const auto& [text, expected] : cases) {
        Properties properties;
        properties.set("k", text);
        bool value = expected != 1;  // the opposite, so a false success would show
        const bool sentinel = value;
        EXPECT_EQ(properties.getBool("k", value), expected >= 0) << text;
        EXPECT_EQ(value, expected >= 0 ? expected == 1 : sentinel) << text;
    }
}

} // namespace
