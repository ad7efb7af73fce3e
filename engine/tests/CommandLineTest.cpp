/*
 * Checks that splitCommandLine parts words at spaces and tabs outside quotes, without making empty
 * words.
 */
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"

using namespace vx3d::system;

TEST(CommandLine, SplitsOnBlanksOutsideQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // A quote that opens a word is dropped, one inside a word stays, and an unclosed one runs to
    // the end of the line.
    const Case cases[] = {
        {"sim.exe -s \"C:\\my tracks\\a.vxtrack\"", {"sim.exe", "-s", "C:\\my tracks\\a.vxtrack"}},
        {"a\"b c\"", {"a\"b c"}},  // only the closing quote goes
        {"", {}},
        {"  \t ", {}},
        {"one\ttwo  three", {"one", "two", "three"}},
        {"-s \"unbalanced path", {"-s", "unbalanced path"}},
    };
    for (const auto& c : cases) {
        ArgumentList words;
        splitCommandLine(c.line, words);
        EXPECT_EQ(words, c.words) << c.line;
    }
}
