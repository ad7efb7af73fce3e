/*
 * Feeds shader text byte by byte to a scanner and gathers whatever goes wrong into one recorded
 * error. Once that error is set, read answers 0, which a scanner takes as the end of its input, so
 * a fault ends the scan without a separate signal. The order is open, then read until 0, then
 * finishParse for the verdict. Number conversion stands apart and touches no shared state.
 */
#include "engine/shader/ShaderProgramSource.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/files/File.h"
#include "engine/files/FileIO.h"

namespace vx3d {

ShaderProgramSource::~ShaderProgramSource() { close(); }

void ShaderProgramSource::open(File* source) {
    file = source;
    if (file == nullptr || !file->openRead()) {
        setError("Cannot open file");
    }
}

// Also run by the destructor, so a file passed to open must outlive this object unless it was
// closed here first. Clearing the pointer makes a second call do nothing and later reads answer 0.
void ShaderProgramSource::close() {
    if (file != nullptr && file->isOpenForRead()) {
        file->close();
    }
    file = nullptr;
}

size_t ShaderProgramSource::read(char* buffer, size_t maximum) {
    if (hasError || file == nullptr) {
        return 0;
    }
    size_t count = 0;
    while (count < maximum) {
        const int byte = readByte(*file);
        if (byte < 0) {
            break;
        }
        buffer[count++] = static_cast<char>(byte);
    }
    return count;
}

bool ShaderProgramSource::finishParse(int result) {
    close();
    return result == 0 && !hasError;
}

void ShaderProgramSource::setError(std::string_view text) {
    if (hasError) {
        return;
    }
    hasError = true;
    errorText = text;
}

void ShaderProgramSource::setErrorAtLine(std::string_view text, int line) {
    if (hasError) {
        return;
    }
    setError(std::string(text) + " in line " + std::to_string(line));
}

void reportParseError(ShaderProgramSource& program, const char* message, int line) {
    const std::string_view text(message != nullptr ? message : "");
    program.setErrorAtLine(text == "memory exhausted" ? std::string_view("parser stack overflow") : text, line);
}

float parseLocaleFloat(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r'))) {
        ++start;
    }
    // from_chars takes a minus but no plus; "%f" takes both.
    bool negative = false;
    if (start < text.size() && (text[start] == '+' || text[start] == '-')) {
        negative = text[start] == '-';
        ++start;
        // A second sign is refused here because from_chars would accept the minus in "+-5" and
        // read a number.
        if (start < text.size() && (text[start] == '+' || text[start] == '-')) {
            return 0.0f;
        }
    }
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Past a double's range: huge exponents overflow, tiny ones underflow.
        const std::string_view number(first, static_cast<size_t>(end - first));
        // The value is left unset on a range error, so the exponent's sign tells the cases apart:
        // 1e400 becomes infinity and 1e-400 becomes 0.
        const size_t e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return 0.0f;
    }
    // Beyond a float's range the conversion itself would be undefined.
    const float result = std::fabs(value) > std::numeric_limits<float>::max() ? std::numeric_limits<float>::infinity()
                                                                                : static_cast<float>(value);
    // The sign goes on last, so -1e39, which fits a double but not a float, ends as minus
    // infinity.
    return negative ? -result : result;
}

} // namespace vx3d
