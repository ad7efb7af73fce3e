#pragma once
#include <string>

namespace terraformer {

struct TerraformerState;

// The recent-file list shared with the track editor (engine/platform/RecentFileStore.h). The
// terrain editor never creates the store: without its file nothing is read or written.

// All slots empty, then the stored File1..File8 in their listed form, each file once
// (vx3d::system::withoutRepeatedFiles); then the menu's items.
void readRecentFileList(TerraformerState& state);
// At exit: what this run added goes onto the list as it is stored now, under the store's lock
// (nothing is written when nothing was added or the store does not exist). True when written.
bool writeRecentFileList(TerraformerState& state);
// After a successful open or save: path in its listed form to the top, every other slot naming
// the same file gone, the eighth dropped when the list is full (vx3d::system::withRecentFileFirst,
// the track editor's rule too: entries compared exactly). Then the menu's items. Nothing for an
// empty path.
void addRecentFile(TerraformerState& state, const std::string& path);
void refreshRecentFileMenu(const TerraformerState& state);
// "-- empty --" for an empty slot, else the file name after the last '\' or '/' with every
// '&' doubled, so that the menu shows it instead of taking it as a mnemonic.
std::string recentFileCaption(const std::string& path);

} // namespace terraformer
