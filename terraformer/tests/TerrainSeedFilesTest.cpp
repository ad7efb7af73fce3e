#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/tests/support/TestFolders.h"
#include "terraformer/terrain/TerrainFiles.h"
#include "terraformer/tests/support/TerraformerFixture.h"

namespace terraformer {
namespace {

using TerrainSeedFiles = TerraformerFixture;

// The terrain files in testdata/terrain seed the terrain-file fuzzer: a small hilly terrain
// with every texture layer on, and one with detail and water off (empty names). Each is checked
// to be what the writer makes; TARVELON_WRITE_TESTDATA=1 writes them anew after a deliberate
// format change.
TEST_F(TerrainSeedFiles, TheFuzzersSeedTerrainsAreWhatTheWriterMakes) {
    struct Case {
        const char* file;
        int width, depth;
        bool layers;
    };
    const Case cases[] = {{"hills-all-layers.vxtera", 12, 9, true}, {"flat-ground-only.vxtera", 5, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TerrainModel model;
        newTerrain(model);
        resizeTerrain(model, c.width, c.depth);
        for (size_t i = 0; i < model.points.size(); ++i) {
            model.points[i].y = c.layers ? float(i % 13) * 2.5f - 4.0f : 0.0f;
        }
        model.groundTexture = "Grass.jpg";
        model.detailEnabled = c.layers;
        model.detailTexture = "GrassDetail.jpg";
        model.waterEnabled = c.layers;
        model.waterTexture = "Water.jpg";
        model.waterLevel = 1.5f;
        model.waterReflection = 90;
        model.waves = 0.4f;
        finishTerrainRebuild(model);
        const std::string written = serializeTerrainFile(model);
        const std::string path = test_folders::testDataFolder() + "/terrain/" + c.file;
        if (std::getenv("TARVELON_WRITE_TESTDATA") != nullptr) {
            std::ofstream(path, std::ios::binary).write(written.data(), static_cast<std::streamsize>(written.size()));
        }
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), written) << path;
        TerrainRecord record;
        EXPECT_EQ(parseTerrainFile(reinterpret_cast<const uint8_t*>(written.data()), written.size(), record),
                  TerrainFileParse::Ok);
    }
}

} // namespace
} // namespace terraformer
