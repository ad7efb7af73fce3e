#pragma once
#include <string>

namespace terraformer {

struct TerraformerState;

// The recent-file list shared with the track editor (engine/platform/RecentFileStore.h). The
// terrain editor never creates the store: without its file nothing is read or written.

// All slots empty, then the stored File1..File8 as stored, a file listed twice (an older
// version's relative entry beside its absolute one) shown once; then the menu's items.
void readRecentFileList(TerraformerState& state);
// At exit: what this run added goes onto the list as it is stored now, under the store's lock
// (nothing is written when nothing was added or the store does not exist). True when written.
bool writeRecentFileList(TerraformerState& state);
// After a successful open or save: path in its listed form (vx3d::system::recentFileEntryOf:
// absolute, normalised) to the top. A slot that names the same file (compared without regard to
// ASCII case; the highest such slot) moves up, with its stored spelling when that is absolute and
// normalised, and any other slot naming it goes; otherwise everything moves down and the eighth
// drops. Then the menu's items.
void addRecentFile(TerraformerState& state, const std::string& path);
void refreshRecentFileMenu(const TerraformerState& state);
// "-- empty --" for an empty slot, else the file name after the last '\' or '/' with every
// '&' doubled, so that the menu shows it instead of taking it as a mnemonic.
std::string recentFileCaption(const std::string& path);

} // namespace terraformer
