/*
 * Probes the shader parsers with texts that end too early or contain overlong pieces. The
 * truncation sweep parses every prefix of one valid sample for each shader language and requires
 * the result, the error flag and the error text to agree. The length tests sit just over and just
 * under the scanner's limits and check the reported line.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShaderTestSupport.h"
#include "engine/shader/NVidiaShaderProgram.h"
#include "engine/shader/PixelShaderProgram.h"

namespace vx3d {
namespace {

// Must remain a valid program, because the sweep ends by requiring the full text to parse. The
// variety of stages, operands and comments gives the cuts many different constructs to land in.
const char* const kNVidiaText =
    "// water\nnvTexShader3 {\n texture_2d(); offset_2d_scale(tex0, 0.5, 0, 0, 0.5, 1, 0);\n"
    " dot_product(expand(tex1)); dot_product_reflect_cube(tex1);\n}\n"
    "nvRegCombiners2 {\n const0 = (0.5, 0.5, 1, 1);\n"
    " { const1 = (1, 0, 0, 1); rgb { spare0 = expand(tex0) . expand(col0); spare1 = tex1 * const1; discard = sum();"
    " scale_by_two(); }\n   alpha { spare0 = tex0.a; } }\n"
    " /* the final combiner */ final_product = spare0 * col1; clamp_color_sum();\n"
    " out.rgb = lerp(final_product, tex3, zero) + color_sum;\n out.a = unsigned_invert(tex0.a);\n}\n";

const char* const kPixelText =
    "ps.1.4 ; water\ndef c0, 1, 0, 0.5, 0.25\ntexld r0, t0\ntexcrd r1.rgb, t1_dz\nphase\n"
    "texld r2, r1_db\nmul_x2_sat r0.rgb, r1, c0\n+mov r0.a, 1-v0_bx2.b\ncnd r1, r0.a, -r2, c7\n";

// Runs lengths 0 to size inclusive, so a text of n characters is parsed n + 1 times here,
// beginning with the empty text.
template <class Program>
void sweepTruncations(const std::string& text) {
    for (size_t length = 0; length <= text.size(); ++length) {
        auto file = test::shaderText(text.substr(0, length));
        Program program(file.get());
        const bool accepted = program.parse();
        // A prefix may happen to be valid, so neither outcome is demanded; the return value only
        // has to match hasError, and a failure has to carry a message.
        EXPECT_EQ(accepted, !program.hasError) << length;
        if (!accepted) {
            EXPECT_FALSE(program.errorText.empty()) << length;
        }
    }
    // Without this check the sweep would also pass for a parser that rejects everything with an
    // error.
    auto file = test::shaderText(text);
    Program program(file.get());
    EXPECT_TRUE(program.parse()) << program.errorText;
}

TEST(ShaderTextBounds, EveryTruncationOfAValidTextParsesOrFailsWithAnError) {
    sweepTruncations<NVidiaShaderProgram>(kNVidiaText);
    sweepTruncations<PixelShaderProgram>(kPixelText);
}

struct LongCase {
    std::string text;
    const char* error;
};

// A token of more than 255 characters, or any match (run of blanks, comment line) of more than
// 16383 bytes, fails the load with an error and its line; nothing longer is held.
TEST(ShaderTextBounds, OverlongTokensAndLinesFailWithTheirLine) {
    const std::string digits255(255, '7');
    const LongCase nvidia[] = {
        {"nvTexShader {\n offset_2d(tex0, " + std::string(256, '1') + ", 0, 0, 1); }", "Token too long in line 2"},
        {"nvTexShader {\n\n offset_2d(tex0, " + std::string(100000, '1') + ", 0, 0, 1); }", "Token too long in line 3"},
        {"nvTexShader {\n// " + std::string(16381, 'x') + "\n}", "Token too long in line 2"},
        {"nvTexShader {" + std::string(16384, ' ') + "}", "Token too long in line 1"},
        {"nvTexShader {" + std::string(1000000, '\t') + "}", "Token too long in line 1"},
        {"nvTexShader {\n/*\n" + std::string(20000, 'x') + "\n*/ }", "Token too long in line 3"},
    };
    for (const LongCase& c : nvidia) {
        auto file = test::shaderText(c.text);
        NVidiaShaderProgram program(file.get());
        EXPECT_FALSE(program.parse()) << c.text.size();
        EXPECT_EQ(program.errorText, c.error) << c.text.size();
    }
    // Just inside the limits.
    const LongCase fits[] = {
        {"nvTexShader { offset_2d(tex0, " + digits255 + ", 0, 0, 1); }", ""},
        {"nvTexShader {\n// " + std::string(16380, 'x') + "\n}", ""},
        {"nvTexShader {\n/*\n" + std::string(100000, '\n') + "*/ }", ""},
    };
    for (const LongCase& c : fits) {
        auto file = test::shaderText(c.text);
        NVidiaShaderProgram program(file.get());
        EXPECT_TRUE(program.parse()) << c.text.size() << " " << program.errorText;
    }

    // The pixel-shader scanner has the same limits: here a comment line of 20002 bytes, and below
    // it a number of 302 characters.
    auto file = test::shaderText("ps.1.4\n; " + std::string(20000, 'x') + "\nnop");
    PixelShaderProgram program(file.get());
    EXPECT_FALSE(program.parse());
    EXPECT_EQ(program.errorText, "Token too long in line 2");
    file = test::shaderText("ps.1.4\ndef c0, 0." + std::string(300, '5') + ", 0, 0, 0");
    PixelShaderProgram number(file.get());
    EXPECT_FALSE(number.parse());
    EXPECT_EQ(number.errorText, "Token too long in line 2");
}

} // namespace
} // namespace vx3d
