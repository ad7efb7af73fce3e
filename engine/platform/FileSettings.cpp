/*
 * Keeps named int and string settings in one text file per key path. The typed setters turn values
 * into raw bytes and queue them in pending through setValue; flush, also run by the destructor,
 * merges the queue into a fresh read of the file and replaces the file only if something changed.
 * The getters go through getValue, which looks in pending first and then reads the file again, so
 * an unsaved value is already visible. Parsing yields the same byte layout as the setters, so that
 * flush can compare stored and queued values directly.
 */
#include "engine/platform/FileSettings.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/UserFolders.h"

namespace vx3d::system {
namespace {

// parseLine refuses this line because it has only one space, so the header does not turn up as a
// value.
constexpr const char* kHeader = "tarvelon-settings 1";

using Value = SettingsValue;

// Low byte first whatever the machine's order: 258 becomes 02 01 00 00.
std::string intBytes(int value) {
    const uint32_t u = static_cast<uint32_t>(value);
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// A space separates fields and a newline ends a line, so neither may appear raw; "a b%" becomes
// "a%20b%25".
std::string escape(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x21 || b > 0x7E || b == '%') {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: "%41" gives A, while "%4" at the end refuses the whole text.
        if (i + 2 >= text.size()) {
            return false;
        }
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// One line "int <name> <value>" or "str <name> <text>"; false for anything else.
bool parseLine(const std::string& line, Value& value) {
    const size_t first = line.find(' ');
    if (first == std::string::npos) {
        return false;
    }
    const size_t second = line.find(' ', first + 1);
    if (second == std::string::npos) {
        return false;
    }
    const std::string type = line.substr(0, first);
    const std::string data = line.substr(second + 1);
    if (!unescape(line.substr(first + 1, second - first - 1), value.name) || value.name.empty()) {
        return false;
    }
    if (type == "int") {
        int number = 0;
        const char* end = data.data() + data.size();
        const auto [last, error] = std::from_chars(data.data(), end, number);
        // The number must fill the whole field, so "12x", an empty field and a value beyond int's
        // range are refused.
        if (data.empty() || error != std::errc() || last != end) {
            return false;
        }
        value.isInt = true;
        value.bytes = intBytes(number);
        return true;
    }
    if (type == "str") {
        std::string text;
        if (!unescape(data, text)) {
            return false;
        }
        value.isInt = false;
        // The closing zero matches what setString stores, so flush sees an unchanged text as
        // equal.
        value.bytes = text + '\0';
        return true;
    }
    return false;
}

// A file that cannot be opened reads as having no values, so the first flush can create it.
std::vector<Value> readValues(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return {};
    }
    std::string content;
    char buffer[4096];
    size_t n = 0;
    // The last block may overshoot the limit; parseSettingsText cuts the content back to it.
    while (content.size() < FileSettings::kMaxFileBytes && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        content.append(buffer, n);
    }
    std::fclose(file);
    return parseSettingsText(content);
}

} // namespace

std::vector<SettingsValue> parseSettingsText(std::string_view content) {
    if (content.size() > FileSettings::kMaxFileBytes) {
        content = content.substr(0, FileSettings::kMaxFileBytes);
    }
    std::vector<Value> values;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        // A last line without a newline still counts; start then passes the end and the loop
        // stops.
        if (end == std::string::npos) {
            end = content.size();
        }
        std::string line(content.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        Value value;
        if (parseLine(line, value)) {
            values.push_back(std::move(value));
        }
        start = end + 1;
    }
    return values;
}

std::string serializeSettings(const std::vector<SettingsValue>& values) {
    std::string out = std::string(kHeader) + "\n";
    for (const Value& value : values) {
        if (value.isInt) {
            // Reverses intBytes, with missing bytes as zero; going through int32_t turns FF FF FF
            // FF back into -1.
            uint32_t u = 0;
            for (size_t i = 0; i < 4 && i < value.bytes.size(); ++i) {
                u |= static_cast<uint32_t>(static_cast<unsigned char>(value.bytes[i])) << (8 * i);
            }
            out += "int " + escape(value.name) + " " + std::to_string(static_cast<int32_t>(u)) + "\n";
        } else {
            const std::string text = value.bytes.substr(0, value.bytes.find('\0'));
            out += "str " + escape(value.name) + " " + escape(text) + "\n";
        }
    }
    return out;
}

namespace {

// compareNoCase decides a match and the first one wins. The pointer goes into the vector, so
// adding a value can leave it dangling.
Value* findValue(std::vector<Value>& values, const std::string& name) {
    for (Value& value : values) {
        if (compareNoCase(value.name, name) == 0) {
            return &value;
        }
    }
    return nullptr;
}

} // namespace

std::string getUserSettingsRoot() { return getXdgFolder("XDG_CONFIG_HOME", ".config"); }

// Turns the key path into folders below the root, leaving out empty, "." and ".." components:
// A\..\B under /r becomes /r/A/B.settings. With an empty root or key, filePath stays empty, and
// getValue and setValue answer false.
FileSettings::FileSettings(const std::string& rootFolder, const std::string& keyPath, bool machineWide)
    : machineWide(machineWide) {
    std::string relative;
    std::string key = keyPath;
    normalizePathSeparators(key);
    size_t start = 0;
    while (start <= key.size()) {
        size_t end = key.find('\\', start);
        if (end == std::string::npos) {
            end = key.size();
        }
        const std::string component = key.substr(start, end - start);
        if (!component.empty() && component != "." && component != "..") {
            relative += "/" + component;
        }
        start = end + 1;
    }
    if (!rootFolder.empty() && !relative.empty()) {
        filePath = rootFolder + relative + ".settings";
    }
}

FileSettings::~FileSettings() { flush(); }

// Only queues the change, replacing an entry already queued for the name; the file is written by
// flush. Machine-wide settings are read-only here.
bool FileSettings::setValue(const std::string& name, const std::string& bytes, bool isInt) {
    if (machineWide || filePath.empty() || name.empty()) {
        return false;
    }
    if (Value* existing = findValue(pending, name)) {
        existing->isInt = isInt;
        existing->bytes = bytes;
    } else {
        pending.push_back({name, isInt, bytes});
    }
    return true;
}

bool FileSettings::flush() {
    if (pending.empty()) {
        return true;
    }
    std::vector<Value> toStore;
    // Emptied before the file work, so the destructor does not try a failed save again.
    toStore.swap(pending);
    // The file is read again here so that names not in the queue keep what is stored now.
    std::vector<Value> values = readValues(filePath);
    bool changed = false;
    for (Value& value : toStore) {
        if (Value* existing = findValue(values, value.name)) {
            // An equal value leaves changed as it is, which can spare a rewrite.
            if (existing->isInt == value.isInt && existing->bytes == value.bytes) {
                continue;
            }
            existing->isInt = value.isInt;
            existing->bytes = std::move(value.bytes);
        } else {
            values.push_back(std::move(value));
        }
        changed = true;
    }
    if (!changed) {
        return true;
    }
    // The folder comes first because the temporary file is made in it.
    if (!makeFolders(filePath.substr(0, filePath.rfind('/'))) ||
        !writeFileAtomically(filePath, serializeSettings(values))) {
        logPrintf("Warning: could not save the settings in %s\n", filePath.c_str());
        return false;
    }
    return true;
}

bool FileSettings::getValue(const std::string& name, std::string& bytes) {
    if (filePath.empty()) {
        return false;
    }
    if (const Value* value = findValue(pending, name)) {
        bytes = value->bytes;
        return true;
    }
    std::vector<Value> values = readValues(filePath);
    const Value* value = findValue(values, name);
    if (!value) {
        return false;
    }
    bytes = value->bytes;
    return true;
}

bool FileSettings::setInt(const std::string& name, int value) {
    return setValue(name, intBytes(value), true);
}

bool FileSettings::setBool(const std::string& name, bool value) {
    return setInt(name, value ? 1 : 0);
}

bool FileSettings::setString(const std::string& name, const std::string& text) {
    // A stored text ends at its first zero byte, as a C string does.
    return setValue(name, text.substr(0, text.find('\0')) + '\0', false);
}

bool FileSettings::getInt(const std::string& name, int& value) {
    std::string bytes;
    if (!getValue(name, bytes) || bytes.size() > 4) {
        return false;
    }
    // Like the registry, a shorter value fills only the low bytes of the caller's int.
    uint32_t u = static_cast<uint32_t>(value);
    // With 05 as the only byte, 0x11223344 becomes 0x11223305, so the caller's value is part of
    // the result and must be set beforehand.
    for (size_t i = 0; i < bytes.size(); ++i) {
        u &= ~(0xFFu << (8 * i));
        u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    value = static_cast<int>(u);
    return true;
}

bool FileSettings::getBool(const std::string& name, bool& value) {
    // Starts from the caller's value because getInt may keep its high bytes.
    int number = value ? 1 : 0;
    if (!getInt(name, number)) {
        return false;
    }
    value = number != 0;
    return true;
}

bool FileSettings::getString(const std::string& name, std::string& text) {
    std::string bytes;
    // The limit counts the closing zero, so the longest text is one byte shorter than
    // kMaxStringBytes.
    if (!getValue(name, bytes) || bytes.size() > kMaxStringBytes) {
        return false;
    }
    text = bytes.substr(0, bytes.find('\0'));
    return true;
}

// The caller owns the result and hands it to destroySettings.
Settings* createSettings(const std::string& keyPath, const std::string& applicationId, bool machineWide) {
    (void)applicationId;
    std::string root;
    if (!machineWide) {
        root = getUserSettingsRoot();
    } else if (const std::string program = getRunningExecutablePath(); !program.empty()) {
        // For a program at /opt/x/run the root is /opt/x/settings; an unknown program path leaves
        // it empty.
        root = program.substr(0, program.rfind('/')) + "/settings";
    }
    return new FileSettings(root, keyPath, machineWide);
}

void destroySettings(Settings* settings) {
    delete settings;
}

} // namespace vx3d::system
