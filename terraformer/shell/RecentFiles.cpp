/*
 * Keeps the recent-file slots in the shell state, mirrors them in the menu and merges them into
 * the shared store. Adding a file changes only the slots in memory and the list of adds. The store
 * sees those adds when writeRecentFileList replays them onto its content at that moment.
 */
#include "terraformer/shell/RecentFiles.h"

#include <vector>

#include "engine/platform/FileSettings.h"
#include "engine/platform/RecentFileStore.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/shell/CommandIds.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

namespace {

std::string settingsRoot(const TerraformerState& state) {
    return state.shell.settingsRoot.empty() ? vx3d::system::getUserSettingsRoot() : state.shell.settingsRoot;
}

} // namespace

void readRecentFileList(TerraformerState& state) {
    vx3d::system::readRecentFileSlots(settingsRoot(state), state.shell.recentSlots);
    state.shell.recentSlots = vx3d::system::withoutRepeatedFiles(state.shell.recentSlots);
    refreshRecentFileMenu(state);
}

bool writeRecentFileList(TerraformerState& state) {
    if (state.shell.recentAdds.empty()) {
        return false;
    }
    const std::vector<std::string>& adds = state.shell.recentAdds;
    // The adds are replayed oldest first, so the newest ends on top: adds A then B onto a stored
    // list holding C give B, A, C.
    const bool written = vx3d::system::updateRecentFileSlots(
        settingsRoot(state),
        [&adds](vx3d::system::RecentFileSlots& slots) {
            for (const std::string& path : adds) {
                slots = vx3d::system::withRecentFileFirst(slots, path);
            }
        },
        false);
    // After a failed write the adds stay, so a later call can try again; after a good one they
    // must not be applied twice.
    if (written) {
        state.shell.recentAdds.clear();
    }
    return written;
}

void addRecentFile(TerraformerState& state, const std::string& path) {
    const std::string listed = vx3d::system::recentFileEntryOf(path);
    if (listed.empty()) {
        return;
    }
    state.shell.recentSlots = vx3d::system::withRecentFileFirst(state.shell.recentSlots, listed);
    state.shell.recentAdds.push_back(listed);
    refreshRecentFileMenu(state);
}

void refreshRecentFileMenu(const TerraformerState& state) {
    for (int slot = 0; slot < vx3d::system::kRecentFileSlotCount; ++slot) {
        terraformerPort().setCommandText(recentFileCommand(slot),
                                         recentFileCaption(state.shell.recentSlots[static_cast<size_t>(slot)]));
    }
}

std::string recentFileCaption(const std::string& path) {
    if (path.empty()) {
        return "-- empty --";
    }
    const size_t separator = path.find_last_of("\\/");
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    std::string caption;
    // The doubling applies to the name alone: "C:\x\R&D.vxtrack" becomes "R&&D.vxtrack".
    for (const char c : name) {
        caption += c;
        if (c == '&') {
            caption += '&';
        }
    }
    return caption;
}

} // namespace terraformer
