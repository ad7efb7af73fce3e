/*
 * Tests number parsing and error handling beneath the shader parsers. The float table runs under
 * the current locale and again under one with a decimal comma, expecting the same values. The
 * source tests follow one object through open, read, error and close, and check the wording of
 * parser errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ShaderTestSupport.h"
#include "engine/shader/ShaderProgramSource.h"

namespace vx3d {
namespace {

struct FloatCase {
    const char* text;
    float value;
};

void expectLocaleFloats() {
    const FloatCase cases[] = {
        {"0.25", 0.25f}, {"-1.5f", -1.5f}, {"+2", 2.0f},       {".5", 0.5f},   {"1.5e-3", 0.0015f},
        {"-.25e+1", -2.5f}, {"7", 7.0f},   {"", 0.0f},         {"abc", 0.0f},  {"+-1", 0.0f},
        {"1e-999", 0.0f},  {"0,5", 0.0f},
    };
    // Reading stops at the first character that does not fit, so "0,5" gives 0, while "-.25e+1"
    // gives -2.5 and "1e-999" underflows to 0.
    for (const FloatCase& c : cases) {
        EXPECT_FLOAT_EQ(parseLocaleFloat(c.text), c.value) << c.text;
    }
    EXPECT_TRUE(std::isinf(parseLocaleFloat("1e999")));
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so it becomes infinity and
    // keeps its sign.
    EXPECT_TRUE(std::isinf(parseLocaleFloat("-1e39")));
    EXPECT_LT(parseLocaleFloat("-1e39"), 0.0f);
}

TEST(ParseLocaleFloat, ReadsTheLeadingNumberWithADecimalPointWhateverTheLocale) {
    expectLocaleFloats();
    test::DecimalCommaLocale comma;
    if (!comma.active) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    expectLocaleFloats();
}

TEST(ShaderProgramSource, KeepsOnlyTheFirstErrorAndStopsReadingAfterIt) {
    auto file = test::shaderText("abcdef");
    ShaderProgramSource source;
    source.open(file.get());
    ASSERT_FALSE(source.hasError);
    char buffer[8] = {};
    // Two of the six bytes stay unread, so the zero returned further down comes from the recorded
    // error and not from the end of the text.
    EXPECT_EQ(source.read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    source.setErrorAtLine("Syntax error", 7);
    source.setError("later");
    source.setErrorAtLine("also later", 9);
    EXPECT_TRUE(source.hasError);
    EXPECT_EQ(source.errorText, "Syntax error in line 7");
    EXPECT_EQ(source.read(buffer, 4), 0u) << "nothing is read once an error is recorded";
    source.close();
    EXPECT_EQ(source.file, nullptr);
    EXPECT_FALSE(file->isOpenForRead());

    ShaderProgramSource closed;
    EXPECT_EQ(closed.read(buffer, 4), 0u);
    closed.open(nullptr);
    EXPECT_EQ(closed.errorText, "Cannot open file");
}

TEST(ShaderProgramSource, TheParsersStackExhaustionIsReportedAsAStackOverflow) {
    ShaderProgramSource source;
    // Bison reports a full parser stack as "memory exhausted"; that message is reworded, while
    // others keep their text and gain the line.
    reportParseError(source, "memory exhausted", 12);
    EXPECT_EQ(source.errorText, "parser stack overflow in line 12");
    ShaderProgramSource other;
    reportParseError(other, "syntax error", 3);
    EXPECT_EQ(other.errorText, "syntax error in line 3");
}

} // namespace
} // namespace vx3d
