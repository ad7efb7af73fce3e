/*
 * Fills three slots of the shared scene builder table with functions that create the terrain, the
 * static shadow and the dynamic shadow, so that callers work with the scene interfaces and need
 * none of the classes behind them.
 */
#include "simulator/app/SimApp.h"
#include "simulator/base/SimSettings.h"
#include "simulator/scenery/SceneMembers.h"
#include "simulator/scenery/StaticShadow.h"
#include "simulator/scenery/Terrain.h"

void installTerrainBuilders() {
    SimSceneBuilders& builders = simSceneBuilders();
    builders.createTerrain = [](TerrainMap* map, const float (&sunPosition)[4]) -> SceneTerrain* {
        const SimAppState& state = simState();
        TerrainOptions options;
        // Settings and window size are read each time a terrain is built; with no settings
        // present, waterSetting and reflectMode keep the defaults of TerrainOptions.
        if (state.settings != nullptr) {
            options.waterSetting = state.settings->water;
            options.reflectMode = state.settings->reflectmode;
        }
        options.screenWidth = state.windowWidth;
        options.screenHeight = state.windowHeight;
        return new Terrain(map, sunPosition, options);
    };
    builders.createStaticShadow = [](const StaticShadowLayout& layout) -> SceneStaticShadow* {
        return new StaticShadow(layout.minX, layout.minZ, layout.maxX, layout.maxZ, layout.tileSize, layout.tileSize,
                                layout.texels, layout.texels);
    };
    builders.createDynamicShadow = [](const float (&sunPosition)[4], const vx3d::Vector3& p1, const vx3d::Vector3& p2,
                                      const vx3d::Vector3& p3) -> SceneDynamicShadow* {
        return new SimShadow(sunPosition, p1, p2, p3);
    };
}
