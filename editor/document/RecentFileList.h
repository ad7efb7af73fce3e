#pragma once
#include <string>
#include <vector>

#include "engine/platform/RecentFileStore.h"

// The list of recently opened and saved tracks that the editor and the terrain editor share
// (engine/platform/RecentFileStore.h): values "File1".."File8", newest first, under the
// editor's key in the settings store, changed under the store's lock.
class RecentFileList {
public:
    static constexpr int kMaxEntries = vx3d::system::kRecentFileSlotCount;
    static constexpr const char* kKeyPath = vx3d::system::kRecentFileKeyPath;

    // rootFolder: the settings store's user root (getUserSettingsRoot in the program).
    explicit RecentFileList(std::string rootFolder);

    // The stored entries in their listed form (vx3d::system::recentFileEntryOf), newest first,
    // empty values skipped and each file once (an older version's relative entry beside the
    // absolute one, a link beside its target).
    std::vector<std::string> read() const;
    // Puts path first in its listed form (vx3d::system::withRecentFileFirst: every other entry
    // of the same file removed) and drops what falls past the eighth; false when the lock or the
    // store could not be written.
    bool add(const std::string& path);

private:
    std::string rootFolder;
};
