// Feeds arbitrary bytes to the settings-file parser in memory (the store itself ends every set
// in two fsyncs, which would keep the fuzzer at a few inputs a second). Parsing must never
// crash or read out of bounds, and what it keeps must survive a write and a second read
// unchanged, or a set would silently change the other values of its file.
// Seeds: testdata/settings
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/FileSettings.h"

namespace {

// What a get hands back: an int's bytes, a text up to its first zero (a C string).
std::string_view visible(const vx3d::system::SettingsValue& value) {
    const std::string_view bytes(value.bytes);
    return value.isInt ? bytes : bytes.substr(0, bytes.find('\0'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using vx3d::system::SettingsValue;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<SettingsValue> values = vx3d::system::parseSettingsText(text);
    const std::vector<SettingsValue> again = vx3d::system::parseSettingsText(vx3d::system::serializeSettings(values));
    if (again.size() != values.size()) {
        std::abort();
    }
    for (size_t i = 0; i < values.size(); ++i) {
        if (again[i].name != values[i].name || again[i].isInt != values[i].isInt || visible(again[i]) != visible(values[i])) {
            std::abort();
        }
    }
    return 0;
}
