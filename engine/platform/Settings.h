#pragma once
#include <string>

namespace vx3d::system {

// A store of named values under one key path, such as "Software\Tarvelon\Simulator". Ints
// and bools are 4 bytes, strings at most 4096 bytes with their terminator. A get that finds
// no value (or one too large for it) returns false and leaves the caller's value unchanged.
class Settings {
public:
    virtual ~Settings() = default;

    virtual bool isMachineWide() const = 0;

    // Each set returns false when the value cannot be stored. Sets may be held until flush.
    virtual bool setInt(const std::string& name, int value) = 0;
    virtual bool setBool(const std::string& name, bool value) = 0;  // the int 1 or 0
    virtual bool setString(const std::string& name, const std::string& text) = 0;

    virtual bool getInt(const std::string& name, int& value) = 0;
    virtual bool getBool(const std::string& name, bool& value) = 0;
    virtual bool getString(const std::string& name, std::string& text) = 0;

    // Stores what was set, all of it or (false) none of it; the store then holds what is stored.
    virtual bool flush() = 0;
};

// The user's store (machineWide false) or the installation's read-only one for keyPath.
// applicationId is not used. The store is returned even when its folder cannot be made;
// every operation then fails.
Settings* createSettings(const std::string& keyPath, const std::string& applicationId, bool machineWide);
void destroySettings(Settings* settings);  // null allowed

} // namespace vx3d::system
