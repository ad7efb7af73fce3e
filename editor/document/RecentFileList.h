#pragma once
#include <string>
#include <vector>

// The list of recently opened and saved tracks that the editor and the terrain editor share:
// values "File1".."File8", newest first, under the editor's key in the settings store. Every
// change reads the list, changes only those values and writes them back while holding an
// exclusive lock on the file "<settings file>.lock" beside the key's settings file.
class RecentFileList {
public:
    static constexpr int kMaxEntries = 8;
    static constexpr const char* kKeyPath = "Software\\Tarvelon Coasters\\Tarvelon Editor\\Recent File List";

    // rootFolder: the settings store's user root (getUserSettingsRoot in the program).
    explicit RecentFileList(std::string rootFolder);

    // The stored paths, newest first, empty values skipped.
    std::vector<std::string> read() const;
    // Puts path first (removing an older entry of it) and drops what falls past the eighth;
    // false when the lock or the store could not be written.
    bool add(const std::string& path);

private:
    std::string rootFolder;
};
