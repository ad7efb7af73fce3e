#pragma once
#include <cstddef>
#include <cstring>
#include <exception>

#include "engine/shader/ShaderParseValue.h"
#include "engine/shader/ShaderProgramSource.h"

namespace vx3d {

// What the scanners of the two shader languages share, over the scanner generator's class
// (FlexBase): input only through the program source, errors reported to it, the line
// counter, the token's text, value and location.
//
// Bounds: a token's text is kept in 256 characters with its terminator; no match (token, run
// of blanks, comment line) may be longer than the 16384-byte input buffer less one. Longer
// ones fail the load with "Token too long" and their line, so memory stays bounded and the
// scan linear: the generated scanner rescans a match each time its buffer is refilled.
template <class FlexBase>
class ShaderScanner : public FlexBase {
public:
    static constexpr int kMaxTokenLength = 255;
    static constexpr int kMaxMatchLength = 16383;

    explicit ShaderScanner(ShaderProgramSource& owner) : program(&owner) {}

    // The next token with its value and location; 0 at the end of the input (and ever after).
    int scan(ShaderParseValue& value, ShaderLocation& where) {
        int kind = 0;
        if (!ended_) {
            try {
                kind = this->yylex();
            } catch (const Abort&) {
                kind = 0;
            }
        }
        if (kind == 0) {
            ended_ = true;
            location.first_line = line;
        }
        value = value_;
        where = location;
        return kind;
    }

    ShaderProgramSource* program;
    char tokenText[kMaxTokenLength + 1] = {};
    int line = 1;
    ShaderLocation location;

protected:
    // Thrown by the fatal-error hook: the generated code does not expect that hook to return.
    struct Abort : std::exception {};

    // Feeds the generated scanner; pending is how much of the current match is already
    // buffered. A match still growing past the limit ends the input.
    int readInput(char* buffer, int maximum, std::ptrdiff_t pending) {
        if (pending > kMaxMatchLength) {
            tooLong();
            return 0;
        }
        return static_cast<int>(program->read(buffer, maximum > 0 ? static_cast<size_t>(maximum) : 0));
    }

    // The generated scanner's fatal-error hook (its internal failures): records the message
    // and ends the scan.
    void LexerError(const char* message) override {
        program->setErrorAtLine(message != nullptr ? message : "", line);
        throw Abort();
    }

    int token(int kind, int32_t code = 0) {
        int length = this->yyleng;
        if (length > kMaxTokenLength) {
            tooLong();
            length = kMaxTokenLength;
        }
        std::memcpy(tokenText, this->yytext, static_cast<size_t>(length));
        tokenText[length] = '\0';
        value_ = ShaderParseValue();
        value_.code = code;
        location.first_line = line;
        return kind;
    }

    int number(int kind) {
        const int result = token(kind);
        value_.number = parseLocaleFloat(tokenText);
        return result;
    }

    // A character that starts no token: reported, skipped, and scanning goes on.
    void syntaxError() { program->setErrorAtLine("Syntax error", line); }

    // Run before every match's action.
    void checkMatchLength() {
        if (this->yyleng > kMaxMatchLength) {
            tooLong();
        }
    }

    void tooLong() { program->setErrorAtLine("Token too long", line); }

    ShaderParseValue value_;

private:
    bool ended_ = false;
};

} // namespace vx3d
