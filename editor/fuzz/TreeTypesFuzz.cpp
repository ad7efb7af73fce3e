// Arbitrary bytes as the properties that describe the scenery's tree kinds
// ("sim.tree<n>.texture.path", ".sizex", ".sizey", ".topsize", ".topheight"), read the way the
// editor reads them. No texture exists here, so only the values and names are exercised: the
// kinds must come out in order and every name must go through the texture lookup's refusals
// without a fault. Seed with testdata/properties.
// Seeds: testdata/properties
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/scene/SceneTextures.h"
#include "engine/core/Properties.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    static const bool quiet = (vx3d::setLogEnabled(false), true);
    (void)quiet;
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, static_cast<uint32_t>(size), "trees.env",
                                                                      "update15\\trees\\trees.env");
    Properties properties;
    properties.loadFromFile(*file);
    const std::vector<TreeType> types = readTreeTypes(properties);
    if (types.size() > properties.size()) {
        std::abort();  // each kind needs at least its own path value
    }
    return 0;
}
