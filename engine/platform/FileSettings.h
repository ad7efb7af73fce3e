#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Settings.h"

namespace vx3d::system {

// One stored value as the registry keeps it: ints as 4 little-endian bytes, texts with their
// terminating zero.
struct SettingsValue {
    std::string name;
    bool isInt = false;
    std::string bytes;
};

// The settings store as files: every key path is one file under a root folder, the key
// path's components as folders and the last one as the file name with ".settings" added
// ("Software\Tarvelon\Simulator" is <root>/Software/Tarvelon/Simulator.settings). The user's
// root is $XDG_CONFIG_HOME/tarvelon (default ~/.config/tarvelon); the machine-wide root is the
// folder "settings" beside the program and is never written.
//
// File format, UTF-8-agnostic text, one value per line:
//     tarvelon-settings 1
//     int <name> <decimal int32>
//     str <name> <text>
// Names and texts are escaped: every byte below 0x21 or above 0x7E and '%' is written as '%'
// and two upper-case hex digits, so a line never holds a blank, line break or zero byte
// inside a field. Lines that do not parse are skipped, so a damaged or foreign file yields
// the values it still holds. Names are matched without regard to ASCII case; the first line
// of a name wins.
//
// Every get reads the file, so another program's change is seen. Sets collect in the store
// (a get sees them) until flush, which writes the file once (only when a value changed)
// through a temporary file renamed over the old one: a save of many values is whole or not
// at all, and a failed or interrupted write leaves the old file whole. Destroying the store
// flushes what is still pending.
class FileSettings : public Settings {
public:
    // keyPath components "", "." and ".." are dropped, so a key never leaves the root.
    FileSettings(const std::string& rootFolder, const std::string& keyPath, bool machineWide);

    bool isMachineWide() const override { return machineWide; }

    bool setInt(const std::string& name, int value) override;
    bool setBool(const std::string& name, bool value) override;
    bool setString(const std::string& name, const std::string& text) override;

    bool getInt(const std::string& name, int& value) override;
    bool getBool(const std::string& name, bool& value) override;
    bool getString(const std::string& name, std::string& text) override;

    bool flush() override;
    ~FileSettings() override;

    // The operating-system path of the file; empty when the key path names nothing.
    const std::string& getFilePath() const { return filePath; }

    static constexpr size_t kMaxStringBytes = 4096;     // a stored text with its terminator
    static constexpr size_t kMaxFileBytes = 1u << 20;   // more is not read: not our file

private:
    bool setValue(const std::string& name, const std::string& bytes, bool isInt);
    bool getValue(const std::string& name, std::string& bytes);

    bool machineWide;
    std::string filePath;
    std::vector<SettingsValue> pending;  // set since the last flush, in order
};


// The values of a settings file's text in file order (lines that do not parse skipped, only
// the first kMaxFileBytes read), and the text that stores them.
std::vector<SettingsValue> parseSettingsText(std::string_view text);
std::string serializeSettings(const std::vector<SettingsValue>& values);

// $XDG_CONFIG_HOME/tarvelon, or $HOME/.config/tarvelon when XDG_CONFIG_HOME is unset or not
// absolute; the operating system's form.
std::string getUserSettingsRoot();

} // namespace vx3d::system
