/*
 * Reads and updates the shared recent-file slots under one root folder; nothing is cached, so each
 * read goes back to the store.
 */
#include "editor/document/RecentFileList.h"

#include "engine/platform/RecentFileStore.h"

RecentFileList::RecentFileList(std::string rootFolder) : rootFolder(std::move(rootFolder)) {}

std::vector<std::string> RecentFileList::read() const {
    vx3d::system::RecentFileSlots slots;
    vx3d::system::readRecentFileSlots(rootFolder, slots);
    std::vector<std::string> entries;
    for (const std::string& entry : vx3d::system::withoutRepeatedFiles(slots)) {
        if (!entry.empty()) {
            entries.push_back(entry);
        }
    }
    return entries;
}

bool RecentFileList::add(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    // The change is passed as a function that works on the slots the store hands it, not on a list
    // read earlier.
    return vx3d::system::updateRecentFileSlots(
        rootFolder,
        [&path](vx3d::system::RecentFileSlots& slots) { slots = vx3d::system::withRecentFileFirst(slots, path); },
        true);
}
