#include "terraformer/shell/RecentFiles.h"

#include <algorithm>
#include <iterator>
#include <vector>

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

// A slot that names the same file as the path (compared without regard to ASCII case; the highest
// such slot) moves up with its stored spelling when that is already the listed form; otherwise
// everything moves down and the eighth drops. Other slots naming the file too (an older version's
// relative entry) go.
void moveToTop(vx3d::system::RecentFileSlots& slots, const std::string& path) {
    const std::string wanted = toUpperAscii(vx3d::system::recentFileEntryOf(path));
    const auto names = [&wanted](const std::string& entry) {
        return !entry.empty() && toUpperAscii(vx3d::system::recentFileEntryOf(entry)) == wanted;
    };
    const auto match = std::find_if(slots.rbegin(), slots.rend(), names);
    std::string top = path;
    if (match != slots.rend() && vx3d::system::recentFileEntryOf(*match) == *match) {
        top = *match;
    }
    std::vector<std::string> entries{top};
    std::copy_if(slots.begin(), slots.end(), std::back_inserter(entries),
                 [&names](const std::string& entry) { return !names(entry); });
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i] = i < entries.size() ? entries[i] : std::string();
    }
}

} // namespace

void readRecentFileList(TerraformerState& state) {
    vx3d::system::readRecentFileSlots(settingsRoot(state), state.shell.recentSlots);
    state.shell.recentSlots = vx3d::system::withoutRepeatedFiles(state.shell.recentSlots, true);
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
    const std::string listed = vx3d::system::recentFileEntryOf(path);
    moveToTop(state.shell.recentSlots, listed);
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
    for (const char c : name) {
        caption += c;
        if (c == '&') {
            caption += '&';
        }
    }
    return caption;
}

} // namespace terraformer
