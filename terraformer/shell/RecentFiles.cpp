#include "terraformer/shell/RecentFiles.h"

#include <algorithm>

#include "engine/platform/FileSettings.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/shell/CommandIds.h"
#include "terraformer/ui/TerraformerPort.h"
#include "terraformer/util/TerraText.h"

namespace terraformer {

namespace {

std::string settingsRoot(const TerraformerState& state) {
    return state.shell.settingsRoot.empty() ? vx3d::system::getUserSettingsRoot() : state.shell.settingsRoot;
}

void moveToTop(vx3d::system::RecentFileSlots& slots, const std::string& path) {
    const std::string wanted = toUpperAscii(path);
    int match = -1;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (toUpperAscii(slots[static_cast<size_t>(i)]) == wanted) {
            match = i;  // the highest-numbered match counts
        }
    }
    if (match == 0) {
        return;
    }
    if (match > 0) {
        std::rotate(slots.begin(), slots.begin() + match, slots.begin() + match + 1);
        return;
    }
    std::rotate(slots.rbegin(), slots.rbegin() + 1, slots.rend());
    slots[0] = path;
}

} // namespace

void readRecentFileList(TerraformerState& state) {
    vx3d::system::readRecentFileSlots(settingsRoot(state), state.shell.recentSlots);
    refreshRecentFileMenu(state);
}

bool writeRecentFileList(TerraformerState& state) {
    if (state.shell.recentAdds.empty()) {
        return false;
    }
    const std::vector<std::string>& adds = state.shell.recentAdds;
    const bool written = vx3d::system::updateRecentFileSlots(
        settingsRoot(state),
        [&adds](vx3d::system::RecentFileSlots& slots) {
            for (const std::string& path : adds) {
                moveToTop(slots, path);
            }
        },
        false);
    if (written) {
        state.shell.recentAdds.clear();
    }
    return written;
}

void addRecentFile(TerraformerState& state, const std::string& path) {
    moveToTop(state.shell.recentSlots, path);
    state.shell.recentAdds.push_back(path);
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
    for (const char c : name) {
        caption += c;
        if (c == '&') {
            caption += '&';
        }
    }
    return caption;
}

} // namespace terraformer
