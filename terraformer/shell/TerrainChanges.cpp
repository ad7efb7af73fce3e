/*
 * Detects unsaved terrain edits by comparing a 64-bit hash of the terrain's values with the one
 * kept at the last mark, so no copy of the terrain is needed.
 */
#include "terraformer/shell/TerrainChanges.h"

#include <cstring>
#include <string>

#include "terraformer/shell/TerraformerState.h"

namespace terraformer {

namespace {

// FNV-1a, 64 bits.
class Hash {
public:
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value = (value ^ p[i]) * 0x100000001b3ull;
        }
    }
    // Hashes the raw bytes, so T must be a type whose equal values have equal bytes; padding or
    // pointers inside could make equal terrains differ.
    template <typename T> void add(const T& v) { bytes(&v, sizeof v); }
    void add(const std::string& text) {
        // The length goes in first to keep neighbouring texts apart: "ab" then "c" would otherwise
        // hash like "a" then "bc".
        add(text.size());
        bytes(text.data(), text.size());
    }
    uint64_t value = 0xcbf29ce484222325ull;
};

} // namespace

// A new stored field must be added here too, or edits to it would be lost without a question.
uint64_t terrainFingerprint(const TerrainModel& terrain) {
    Hash hash;
    hash.add(terrain.width);
    hash.add(terrain.depth);
    hash.add(terrain.cellSizeX);
    hash.add(terrain.cellSizeZ);
    for (const Vector3& point : terrain.points) {
        hash.add(point.y);
    }
    hash.add(terrain.groundRepeats);
    hash.add(terrain.detailRepeats);
    hash.add(terrain.waterRepeats);
    hash.add(terrain.waterReflection);
    hash.add(terrain.wavesEnabled);
    hash.add(terrain.waves);
    hash.add(terrain.groundTexture);
    hash.add(terrain.detailTexture);
    hash.add(terrain.waterTexture);
    hash.add(terrain.waterLevel);
    hash.add(terrain.detailEnabled);
    hash.add(terrain.waterEnabled);
    return hash.value;
}

bool terrainModified(const TerraformerState& state) { return terrainFingerprint(state.terrain) != state.shell.savedTerrain; }

void markTerrainSaved(TerraformerState& state) { state.shell.savedTerrain = terrainFingerprint(state.terrain); }

} // namespace terraformer
