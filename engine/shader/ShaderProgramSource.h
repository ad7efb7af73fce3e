#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vx3d {

class File;

// The source text of a shader program (the NVIDIA and the pixel-shader language) and the
// first error met while reading it. The scanners take all their input through read(), which
// delivers nothing once an error is recorded, so reading stops soon after the first fault.
// Only the first error is kept: it is the one the loaders log.
class ShaderProgramSource {
public:
    ShaderProgramSource() = default;
    virtual ~ShaderProgramSource();
    ShaderProgramSource(const ShaderProgramSource&) = delete;
    ShaderProgramSource& operator=(const ShaderProgramSource&) = delete;

    // Keeps the file (not owned) and opens it for reading; "Cannot open file" when it fails.
    void open(File* source);
    // Closes the file when it is open for reading, and forgets it.
    void close();
    // Up to maximum bytes, one readByte at a time until the end; 0 once an error is recorded
    // or without a file.
    size_t read(char* buffer, size_t maximum);

    // Ends a parse run by a parser that answered result: closes the source; true when the
    // parser accepted (0) and no error was recorded, as a scanner error fails the load even
    // where the grammar accepted the rest.
    bool finishParse(int result);

    void setError(std::string_view text);
    // The text followed by " in line %d".
    void setErrorAtLine(std::string_view text, int line);

    File* file = nullptr;
    bool hasError = false;
    std::string errorText;
};

// The parsers' error report: the message and the line of the token the parser stopped at.
// The parser generator says "memory exhausted" when its stack cannot grow further; the
// loaders report that as "parser stack overflow".
void reportParseError(ShaderProgramSource& program, const char* message, int line);

// The number at the start of text, read without the process locale ("%f" in the C locale):
// an optional sign, digits with an optional fraction and exponent; what follows is ignored.
// 0 when nothing could be read; a value too large for a float gives an infinity, one too
// small 0.
float parseLocaleFloat(std::string_view text);

} // namespace vx3d
