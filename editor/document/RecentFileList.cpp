#include "editor/document/RecentFileList.h"

#include <algorithm>

#include "engine/platform/RecentFileStore.h"

RecentFileList::RecentFileList(std::string rootFolder) : rootFolder(std::move(rootFolder)) {}

std::vector<std::string> RecentFileList::read() const {
    vx3d::system::RecentFileSlots slots;
    vx3d::system::readRecentFileSlots(rootFolder, slots);
    slots = vx3d::system::withoutRepeatedFiles(slots, false);
    std::vector<std::string> entries;
    std::copy_if(slots.begin(), slots.end(), std::back_inserter(entries),
                 [](const std::string& path) { return !path.empty(); });
    return entries;
}

bool RecentFileList::add(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const std::string listed = vx3d::system::recentFileEntryOf(path);
    return vx3d::system::updateRecentFileSlots(
        rootFolder,
        [&listed](vx3d::system::RecentFileSlots& slots) {
            // Every spelling of the file goes, an older relative one too.
            std::vector<std::string> entries;
            std::copy_if(slots.begin(), slots.end(), std::back_inserter(entries), [&listed](const std::string& entry) {
                return !entry.empty() && vx3d::system::recentFileEntryOf(entry) != listed;
            });
            entries.insert(entries.begin(), listed);
            for (size_t i = 0; i < slots.size(); ++i) {
                slots[i] = i < entries.size() ? entries[i] : std::string();
            }
        },
        true);
}
