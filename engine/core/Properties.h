#pragma once
#include <map>
#include <string>

namespace vx3d {
class File;
}

// The key/value text store: configuration, language texts, default settings and the current
// track's environment. Keys compare byte-wise (case-sensitive); a key has at most one value.
// Numbers are read the same under every process locale: '.' is always the decimal point.
class Properties {
public:
    Properties() = default;
    virtual ~Properties() = default;

    // Replaces the key's value; a null value removes the key.
    void set(const std::string& key, const char* value);
    void set(const std::string& key, const std::string& value) { set(key, value.c_str()); }

    // The value, or null when the key is absent (an empty value is an empty text).
    const char* getString(const std::string& key) const;

    // Each getter reads a number at the start of the value (leading white space skipped, text
    // after the number ignored) and leaves out unchanged when the key is absent or the value
    // does not begin with a number.
    bool getDouble(const std::string& key, double& out) const;
    bool getFloat(const std::string& key, float& out) const;
    // As "%i": "0x" begins a hexadecimal and a leading "0" an octal number. The value is kept
    // in 32 bits, so "0xFFFFFFFF" reads as -1 (colours are written that way).
    bool getInt(const std::string& key, int& out) const;
    // Exactly "true" or "false" in any letter case; anything else is not a bool.
    bool getBool(const std::string& key, bool& out) const;

    // Reads "key = value" lines: '#' starts a comment, the first '=' splits, blanks and tabs
    // around key and value are dropped, lines without '=' or with an empty key are skipped, and
    // a later line replaces an earlier one. A file that cannot be opened changes nothing.
    void loadFromFile(vx3d::File& file);

    size_t size() const { return values.size(); }

private:
    std::map<std::string, std::string> values;
};
