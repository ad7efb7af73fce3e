/*
 * Turns a shader parse into text that a test can compare. A string becomes a File, a logging
 * subclass parses it, and each overridden builder call is appended to log and then forwarded to
 * the real program, so state and errors develop as usual. ShaderParserTest drives tables of cases
 * through this and compares result, log and error text. Its bool parameter puts the whole run
 * under DecimalCommaLocale, so a parser that depends on the locale would show up as a different
 * log.
 */
#pragma once
// Helpers of the shader tests: a source text as a file, the builder calls of a parse as
// text, and a numeric locale with a decimal comma.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/MemCopiedFile.h"
#include "engine/shader/NVidiaShaderProgram.h"
#include "engine/shader/PixelShaderProgram.h"

namespace vx3d::test {

// Callers pass temporaries, such as a substr result, and read the file afterwards, so the returned
// file must hold its own bytes. The size is narrowed to 32 bits.
inline std::unique_ptr<File> shaderText(const std::string& text) {
    return intern::MemCopiedFile::MemCopiedFileFromMemory(text.data(), static_cast<uint32_t>(text.size()), "shader.txt",
                                                          "shader.txt");
}

// Joins the arguments with commas and no blanks, so addStage with 3 gives "addStage(3)". Integers
// travel as double and then float, which is exact up to 16777216; larger ones could be rounded in
// the log.
inline std::string callText(const char* name, std::initializer_list<double> arguments) {
    std::string text = std::string(name) + "(";
    bool first = true;
    for (double a : arguments) {
        char number[32];
        // Narrowing back to float gives the shortest text that identifies the float: 0.1f prints
        // as 0.1, where its double value would print as 0.10000000149011612. to_chars writes no
        // terminator, so the returned end pointer bounds the string.
        const auto end = std::to_chars(number, number + sizeof number, static_cast<float>(a)).ptr;  // never the locale's comma
        text += (first ? "" : ",") + std::string(number, end);
        first = false;
    }
    return text + ")";
}

// An operand with mapping 1, reg 2 and channel 0 becomes "[1 2 0]"; expected logs must match this
// spacing exactly.
inline std::string operandText(const CombinerOperand& o) {
    return "[" + std::to_string(o.mapping) + " " + std::to_string(o.reg) + " " + std::to_string(o.channel) + "]";
}

// An NVIDIA program that logs every builder call before making it.
class LoggingNVidiaProgram : public NVidiaShaderProgram {
public:
    using NVidiaShaderProgram::NVidiaShaderProgram;

    void addStage(int32_t type) override {
        // The entry is pushed before forwarding, so if the base class makes another overridden
        // call, that one appears after its caller.
        log.push_back(callText("addStage", {double(type)}));
        NVidiaShaderProgram::addStage(type);
    }
    void addCullStage(int32_t s, int32_t t, int32_t r, int32_t q) override {
        log.push_back(callText("addCullStage", {double(s), double(t), double(r), double(q)}));
        NVidiaShaderProgram::addCullStage(s, t, r, q);
    }
    void addOffsetStage(int32_t type, int32_t input, float m0, float m1, float m2, float m3) override {
        log.push_back(callText("addOffsetStage", {double(type), double(input), m0, m1, m2, m3}));
        NVidiaShaderProgram::addOffsetStage(type, input, m0, m1, m2, m3);
    }
    void addOffsetScaleStage(int32_t type, int32_t input, float m0, float m1, float m2, float m3, float scale,
                             float bias) override {
        log.push_back(callText("addOffsetScaleStage", {double(type), double(input), m0, m1, m2, m3, scale, bias}));
        NVidiaShaderProgram::addOffsetScaleStage(type, input, m0, m1, m2, m3, scale, bias);
    }
    void addInputStage(int32_t type, int32_t input) override {
        log.push_back(callText("addInputStage", {double(type), double(input)}));
        NVidiaShaderProgram::addInputStage(type, input);
    }
    void beginCombinerStage() override {
        log.push_back("beginCombinerStage()");
        NVidiaShaderProgram::beginCombinerStage();
    }
    void setCombinerAB(int32_t destination, bool isDot, const CombinerOperand& a, const CombinerOperand& b) override {
        // Gives, for example, "setCombinerAB(3,dot,[1 2 0],[0 4 1]) rgb". The suffix is not an
        // argument but comes from the program's state.
        log.push_back(product("setCombinerAB", destination, isDot, a, b));
        NVidiaShaderProgram::setCombinerAB(destination, isDot, a, b);
    }
    void setCombinerCD(int32_t destination, bool isDot, const CombinerOperand& a, const CombinerOperand& b) override {
        log.push_back(product("setCombinerCD", destination, isDot, a, b));
        NVidiaShaderProgram::setCombinerCD(destination, isDot, a, b);
    }
    void setCombinerSum(int32_t destination, bool isMux) override {
        // The portion is read before the base call, so the entry shows the state in which the call
        // arrived.
        log.push_back(callText("setCombinerSum", {double(destination), double(isMux)}) + portion());
        NVidiaShaderProgram::setCombinerSum(destination, isMux);
    }
    void setCombinerScaleBias(int32_t code) override {
        log.push_back(callText("setCombinerScaleBias", {double(code)}) + portion());
        NVidiaShaderProgram::setCombinerScaleBias(code);
    }
    void setGlobalConstant(int32_t which, float r, float g, float b, float a) override {
        log.push_back(callText("setGlobalConstant", {double(which), r, g, b, a}));
        NVidiaShaderProgram::setGlobalConstant(which, r, g, b, a);
    }
    void setLocalConstant(int32_t which, float r, float g, float b, float a) override {
        log.push_back(callText("setLocalConstant", {double(which), r, g, b, a}));
        NVidiaShaderProgram::setLocalConstant(which, r, g, b, a);
    }
    void setFinalPart(int32_t kind, const CombinerOperand (&inputs)[4]) override {
        // The part number follows the name directly, so kind 1 in part 0 starts with
        // "setFinalPart0(1,". It too is read before forwarding, because a change made by the base
        // call would otherwise be logged instead.
        std::string text = "setFinalPart" + std::to_string(currentFinalPart) + "(" + std::to_string(kind);
        // The parameter is a reference to an array of four, not a pointer, which is what lets the
        // range loop know its length.
        for (const CombinerOperand& input : inputs) {
            text += "," + operandText(input);
        }
        log.push_back(text + ")");
        NVidiaShaderProgram::setFinalPart(kind, inputs);
    }

    // Entries in call order; expectCases compares the whole vector, so an extra, missing or
    // reordered call fails the case.
    std::vector<std::string> log;

private:
    // The leading blank separates the suffix from the closing bracket of the entry.
    std::string portion() const { return inAlphaPortion ? " alpha" : " rgb"; }
    std::string product(const char* name, int32_t destination, bool isDot, const CombinerOperand& a,
                        const CombinerOperand& b) const {
        return std::string(name) + "(" + std::to_string(destination) + "," + (isDot ? "dot" : "mul") + "," +
               operandText(a) + "," + operandText(b) + ")" + portion();
    }
};

// A pixel-shader program that logs every builder call before making it.
class LoggingPixelShaderProgram : public PixelShaderProgram {
public:
    using PixelShaderProgram::PixelShaderProgram;

    void addConstant(int32_t line, int32_t reg, float r, float g, float b, float a) override {
        // The source line is the first number logged, so expected pixel-shader logs also pin the
        // line attached to each instruction.
        log.push_back(callText("addConstant", {double(line), double(reg), r, g, b, a}));
        PixelShaderProgram::addConstant(line, reg, r, g, b, a);
    }
    void addPassTexCoord(int32_t line, int32_t destination, int32_t source, int32_t selector) override {
        log.push_back(callText("addPassTexCoord", {double(line), double(destination), double(source), double(selector)}));
        PixelShaderProgram::addPassTexCoord(line, destination, source, selector);
    }
    void addSampleMap(int32_t line, int32_t destination, int32_t source, int32_t selector) override {
        log.push_back(callText("addSampleMap", {double(line), double(destination), double(source), double(selector)}));
        PixelShaderProgram::addSampleMap(line, destination, source, selector);
    }
    void rejectTexKill() override {
        log.push_back("rejectTexKill()");
        PixelShaderProgram::rejectTexKill();
    }
    void rejectTexDepth() override {
        log.push_back("rejectTexDepth()");
        PixelShaderProgram::rejectTexDepth();
    }
    void addPhase(int32_t line) override {
        log.push_back(callText("addPhase", {double(line)}));
        PixelShaderProgram::addPhase(line);
    }
    void addUnaryOp(int32_t line, int32_t opcode, int32_t modifier, int32_t destination, int32_t mask, int32_t s0,
                    int32_t f0) override {
        // Arguments are logged in parameter order, with each s value followed by its f value: 7
        // numbers for a unary entry, 9 for a binary and 11 for a ternary.
        log.push_back(callText("addUnaryOp", {double(line), double(opcode), double(modifier), double(destination),
                                              double(mask), double(s0), double(f0)}));
        PixelShaderProgram::addUnaryOp(line, opcode, modifier, destination, mask, s0, f0);
    }
    void addBinaryOp(int32_t line, int32_t opcode, int32_t modifier, int32_t destination, int32_t mask, int32_t s0,
                     int32_t f0, int32_t s1, int32_t f1) override {
        log.push_back(callText("addBinaryOp", {double(line), double(opcode), double(modifier), double(destination),
                                               double(mask), double(s0), double(f0), double(s1), double(f1)}));
        PixelShaderProgram::addBinaryOp(line, opcode, modifier, destination, mask, s0, f0, s1, f1);
    }
    void addTernaryOp(int32_t line, int32_t opcode, int32_t modifier, int32_t destination, int32_t mask, int32_t s0,
                      int32_t f0, int32_t s1, int32_t f1, int32_t s2, int32_t f2) override {
        log.push_back(callText("addTernaryOp",
                               {double(line), double(opcode), double(modifier), double(destination), double(mask),
                                double(s0), double(f0), double(s1), double(f1), double(s2), double(f2)}));
        PixelShaderProgram::addTernaryOp(line, opcode, modifier, destination, mask, s0, f0, s1, f1, s2, f2);
    }

    std::vector<std::string> log;
};

// Switches the numeric locale to one with a decimal comma for the life of the object; the
// test skips when none is installed.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        // Locale names differ between systems, so several spellings are tried in order. setlocale
        // returns null and leaves the locale as it was when a name is unknown, so a failed attempt
        // needs no undoing.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                active = true;
                break;
            }
        }
    }
    // Goes back to "C", the locale a C or C++ program starts in, and not to whatever was set
    // before. The setting is process-wide, so two overlapping objects would disturb each other.
    ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
    // A copy's destructor would reset the locale while the first object still relied on it.
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // While this is false the object has not changed the locale, and a test must not claim to have
    // covered the comma.
    bool active = false;
};

struct ParseCase {
    const char* text;
    bool accepted;
    std::vector<std::string> log;  // the builder calls
    // Compared with errorText, so it must not be null; a case without an error uses "".
    const char* error;
};

// Parses tables of texts with a logging program; run with the parameter true, the table runs
// under a numeric locale with a decimal comma.
template <class LoggingProgram>
class ShaderParserTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            locale = std::make_unique<DecimalCommaLocale>();
            if (!locale->active) {
                // A skip in SetUp leaves this function and also keeps the test body from running,
                // so the table is not reported as passed under the wrong locale.
                GTEST_SKIP() << "no locale with a decimal comma is installed";
            }
        }
    }
    void expectCases(const std::vector<ParseCase>& cases) {
        for (const ParseCase& c : cases) {
            auto file = shaderText(c.text);
            // Each case gets a new program, so no log or error carries over. The file is declared
            // first and therefore outlives the program that holds its raw pointer.
            LoggingProgram program(file.get());
            EXPECT_EQ(program.parse(), c.accepted) << c.text;
            EXPECT_EQ(program.log, c.log) << c.text;
            EXPECT_EQ(program.errorText, c.error) << c.text;
        }
    }

    // Null in the plain run. GoogleTest builds a new fixture for each test, so destroying it
    // restores the locale before the next one.
    std::unique_ptr<DecimalCommaLocale> locale;
};

// GoogleTest accepts only letters, digits and underscores in these suffixes, and they must be
// unique within a suite.
inline std::string localeName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "DecimalComma" : "C";
}

} // namespace vx3d::test
