#include "terraformer/shell/RecentFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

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

// The form a path is listed in: absolute, without "." and ".." steps. A track opened from the
// command line by a relative path and again from a dialog is then one entry, and the entry
// still names the file when the list is read from another working folder.
std::string listedForm(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

void moveToTop(vx3d::system::RecentFileSlots& slots, const std::string& path) {
    const std::string wanted = toUpperAscii(listedForm(path));
    int match = -1;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        if (toUpperAscii(listedForm(slots[static_cast<size_t>(i)])) == wanted) {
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
    moveToTop(state.shell.recentSlots, listedForm(path));
    state.shell.recentAdds.push_back(listedForm(path));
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
