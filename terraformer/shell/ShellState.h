#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/RecentFileStore.h"

namespace terraformer {

// What the shell keeps for the program's run: the open track's path, the folder the track
// dialogs open in, the recent-file slots (slot 0 the newest) and what this run added to them,
// and the terrain as it was last opened or saved, which tells whether edits would be lost.
struct ShellState {
    std::string currentTrackPath;  // the system's form; empty while no track is open
    std::string tracksFolder;      // with its trailing separator
    vx3d::system::RecentFileSlots recentSlots;
    // The paths addRecentFile was given, oldest first: at exit they are added again to the
    // list as it is stored then, so what another program added meanwhile is kept.
    std::vector<std::string> recentAdds;
    // The settings store's user root; empty for the user's own (getUserSettingsRoot).
    std::string settingsRoot;
    uint64_t savedTerrain = 0;  // terrainFingerprint when last opened, made or saved
};

} // namespace terraformer
