#include "engine/core/Properties.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/files/File.h"
#include "engine/files/FileIO.h"

namespace {

// White space as the C locale's isspace knows it, which is what the number readers skip.
bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* skipSpace(const char* p, const char* end) {
    while (p < end && isCSpace(*p)) {
        ++p;
    }
    return p;
}

bool startsHexPrefix(const char* p, const char* end) {
    return end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

struct NumberStart {
    const char* digits;  // after the white space and the sign
    const char* end;
    bool negative;
};

// Leading white space and one sign, as scanf skips and reads them before a number.
NumberStart findNumberStart(const std::string& text) {
    const char* end = text.data() + text.size();
    const char* p = skipSpace(text.data(), end);
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    return {p, end, negative};
}

// A double at the start of text, as "%lf" in the C locale reads it.
bool parseDouble(const std::string& text, double& out) {
    auto [p, end, negative] = findNumberStart(text);
    double value = 0.0;
    std::from_chars_result result{};
    if (startsHexPrefix(p, end)) {
        result = std::from_chars(p + 2, end, value, std::chars_format::hex);
        if (result.ec == std::errc::invalid_argument) {
            value = 0.0;  // "0x" without digits reads as the 0 before it
            result.ec = std::errc();
        }
    } else {
        if (p < end && (*p == '+' || *p == '-')) {
            return false;  // a second sign
        }
        result = std::from_chars(p, end, value);
    }
    if (result.ec == std::errc::invalid_argument) {
        return false;
    }
    // Out of range reads as the overflowed or underflowed value, as strtod gives it: a
    // negative exponent underflows to 0, anything else overflows to infinity.
    if (result.ec == std::errc::result_out_of_range) {
        const std::string_view number(p, static_cast<size_t>(result.ptr - p));
        const size_t exponent = number.find_last_of("eEpP");
        const bool underflow = exponent != std::string_view::npos &&
                               exponent + 1 < number.size() && number[exponent + 1] == '-';
        value = underflow ? 0.0 : std::numeric_limits<double>::infinity();
    }
    out = negative ? -value : value;
    return true;
}

// An integer at the start of text, as "%i" reads it: the base from the prefix, the magnitude
// in 64 bits (saturating like strtol), then kept in 32 bits.
bool parseInt(const std::string& text, int& out) {
    auto [p, end, negative] = findNumberStart(text);
    int base = 10;
    if (startsHexPrefix(p, end)) {
        base = 16;
        p += 2;
    } else if (p < end && *p == '0') {
        base = 8;
    }
    uint64_t magnitude = 0;
    const auto result = std::from_chars(p, end, magnitude, base);
    if (result.ec == std::errc::invalid_argument) {
        if (base != 16) {
            return false;
        }
        magnitude = 0;  // "0x" without digits reads as the 0 before it
    }
    int64_t value = 0;
    const bool overflow = result.ec == std::errc::result_out_of_range ||
                          magnitude > (negative ? uint64_t{1} << 63 : uint64_t{INT64_MAX});
    if (overflow) {
        value = negative ? INT64_MIN : INT64_MAX;
    } else {
        value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    }
    out = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
    return true;
}

bool equalsNoCaseAscii(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != b[i]) {
            return false;
        }
    }
    return i == a.size() && b[i] == '\0';
}

void trimBlanksAndTabs(std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const size_t last = text.find_last_not_of(" \t");
    text = text.substr(first, last - first + 1);
}

} // namespace

void Properties::set(const std::string& key, const char* value) {
    if (!value) {
        values.erase(key);
        return;
    }
    values.insert_or_assign(key, value);
}

const char* Properties::getString(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : it->second.c_str();
}

bool Properties::getDouble(const std::string& key, double& out) const {
    const auto it = values.find(key);
    return it != values.end() && parseDouble(it->second, out);
}

bool Properties::getFloat(const std::string& key, float& out) const {
    double value = 0.0;
    if (!getDouble(key, value)) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool Properties::getInt(const std::string& key, int& out) const {
    const auto it = values.find(key);
    return it != values.end() && parseInt(it->second, out);
}

bool Properties::getBool(const std::string& key, bool& out) const {
    const auto it = values.find(key);
    if (it == values.end()) {
        return false;
    }
    if (equalsNoCaseAscii(it->second, "true")) {
        out = true;
        return true;
    }
    if (equalsNoCaseAscii(it->second, "false")) {
        out = false;
        return true;
    }
    return false;
}

void Properties::loadFromFile(vx3d::File& file) {
    if (!file.openRead()) {
        return;
    }
    std::string line;
    // A file that fails without reaching its end (a read error) must not loop forever.
    while (!file.isEof() && vx3d::readLine(file, line)) {
        const size_t comment = line.find('#');
        if (comment != std::string::npos) {
            line.resize(comment);
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        trimBlanksAndTabs(key);
        trimBlanksAndTabs(value);
        if (!key.empty()) {
            values.insert_or_assign(std::move(key), std::move(value));
        }
    }
    file.close();
}
