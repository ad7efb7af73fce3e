#pragma once
#include <cstdint>

namespace terraformer {

struct TerraformerState;
struct TerrainModel;

// A hash of everything of the terrain that a save stores (grid, heights, cell sizes, textures,
// water); markers and undo snapshots are not stored and do not count.
uint64_t terrainFingerprint(const TerrainModel& terrain);

// Whether the terrain differs from the one last opened, made or saved. An edit that is undone
// again counts as no change.
bool terrainModified(const TerraformerState& state);
// The terrain as it is now counts as saved.
void markTerrainSaved(TerraformerState& state);

} // namespace terraformer
