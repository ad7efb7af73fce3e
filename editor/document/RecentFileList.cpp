#include "editor/document/RecentFileList.h"

#include <algorithm>

#include "engine/platform/RecentFileStore.h"

RecentFileList::RecentFileList(std::string rootFolder) : rootFolder(std::move(rootFolder)) {}

std::vector<std::string> RecentFileList::read() const {
    vx3d::system::RecentFileSlots slots;
    vx3d::system::readRecentFileSlots(rootFolder, slots);
    std::vector<std::string> entries;
    std::copy_if(slots.begin(), slots.end(), std::back_inserter(entries),
                 [](const std::string& path) { return !path.empty(); });
    return entries;
}

bool RecentFileList::add(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    return vx3d::system::updateRecentFileSlots(
        rootFolder,
        [&path](vx3d::system::RecentFileSlots& slots) {
            std::vector<std::string> entries;
            std::copy_if(slots.begin(), slots.end(), std::back_inserter(entries),
                         [&path](const std::string& entry) { return !entry.empty() && entry != path; });
            entries.insert(entries.begin(), path);
            for (size_t i = 0; i < slots.size(); ++i) {
                slots[i] = i < entries.size() ? entries[i] : std::string();
            }
        },
        true);
}
