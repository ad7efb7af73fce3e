#pragma once
#include <string>

#include "engine/files/TrackFileType.h"

namespace terraformer {

struct TerraformerState;

inline constexpr const char* kTrackFilter = vx3d::kTrackFileFilter;
inline constexpr const char* kTerrainFilter = "Tarvelon Terrain Files (*.vxtera)|*.vxtera";
inline constexpr const char* kTerragenFilter = "Terragen Terrain Files (*.ter)|*.ter";

// The File menu's commands. Each one that would drop terrain edits (New, Open, a recent file,
// Exit) first asks whether to save them (confirmTerrainChanges).

void newTerraformerTerrain(TerraformerState& state);
void openTrackCommand(TerraformerState& state);
// The command line's and the recent files' open: no question about the terrain (the track's
// own becomes the terrain); a failed read leaves everything, the recent list too, as it was.
void openTrackFile(TerraformerState& state, const std::string& path);
void saveTrackCommand(TerraformerState& state);
void saveTrackAsCommand(TerraformerState& state);
void saveWithoutTerrainCommand(TerraformerState& state);
void importTerrainFileCommand(TerraformerState& state);
void importTerrainFromTrackCommand(TerraformerState& state);
void importTerragenCommand(TerraformerState& state);
void exportTerrainFileCommand(TerraformerState& state);

// The terrain stored in the open track and the file written; "Could not save track file!"
// when that failed. False without a track.
bool saveTrack(TerraformerState& state);

// When the terrain changed since it was last opened or saved: "Save changes to ...?" (Yes, No,
// Cancel). Yes saves it into the open track, or without one exports it as a terrain file.
// True when the caller may go on: No, or Yes and the save succeeded. Asked through the port's
// askToSaveChanges, so a termination signal meanwhile waits for the user's answer.
bool confirmTerrainChanges(TerraformerState& state);

// Status part 0: "Track: " and the file name of the open track, or "Track: -none-".
void showTrackNameInStatus(const TerraformerState& state);
// Save Track, Save Track As, Save Without Terrain and Ride In Sim (menu and buttons).
void enableTrackCommands(bool enabled);

} // namespace terraformer
