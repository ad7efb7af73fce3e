// Each static-shadow tile draws only the casters whose sphere, pushed along the light, meets
// it; the tiles must come out exactly as when every tile draws everything.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Properties.h"
#include "engine/core/GameObjects.h"
#include "engine/core/ObjectCache.h"
#include "engine/files/NormalFile.h"
#include "engine/math/SphereContainer.h"
#include "engine/render/CollisionAlphaTextures.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/EnvironmentDefaults.h"
#include "simulator/base/SimSettings.h"
#include "simulator/scenery/SceneMembers.h"
#include "simulator/scenery/ShadowTileReach.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/scenery/SimScene.h"
#include "simulator/scenery/StaticShadow.h"
#include "simulator/tests/support/FeatureCircuit.h"
#include "simulator/tests/support/ProgramDataSceneTest.h"
#include "simulator/tests/support/ProgramSceneBuilders.h"
#include "simulator/tests/support/ShadowTileMasks.h"

namespace {

using vx3d::Vector3;

// The ride's ground plane y = 0.01.
const Vector3 kGround[3] = {{-10.0f, 0.01f, 10.0f}, {10.0f, 0.01f, 10.0f}, {10.0f, 0.01f, -10.0f}};

// A box drawn black with all six faces, its sphere the one through its corners; counts its draws.
class BoxCaster : public SimObject {
public:
    BoxCaster(const Vector3& lo, const Vector3& hi)
        : SimObject(0.5f * std::sqrt((hi.x - lo.x) * (hi.x - lo.x) + (hi.y - lo.y) * (hi.y - lo.y) +
                                     (hi.z - lo.z) * (hi.z - lo.z))),
          lo(lo), hi(hi) {
        setCenter(Vector3(0.5f * (lo.x + hi.x), 0.5f * (lo.y + hi.y), 0.5f * (lo.z + hi.z)));
    }
    void draw(SimCamera*) override {
        ++draws;
        const float x[2] = {lo.x, hi.x}, y[2] = {lo.y, hi.y}, z[2] = {lo.z, hi.z};
        glColor3f(0.0f, 0.0f, 0.0f);
        glBegin(GL_QUADS);
        for (int side = 0; side < 2; ++side) {
            glVertex3f(x[side], y[0], z[0]), glVertex3f(x[side], y[1], z[0]);
            glVertex3f(x[side], y[1], z[1]), glVertex3f(x[side], y[0], z[1]);
            glVertex3f(x[0], y[side], z[0]), glVertex3f(x[1], y[side], z[0]);
            glVertex3f(x[1], y[side], z[1]), glVertex3f(x[0], y[side], z[1]);
            glVertex3f(x[0], y[0], z[side]), glVertex3f(x[1], y[0], z[side]);
            glVertex3f(x[1], y[1], z[side]), glVertex3f(x[0], y[1], z[side]);
        }
        glEnd();
    }
    Vector3 lo, hi;
    int draws = 0;
};

// The tile's modelview as the generation builds it.
vx3d::Matrix4 tileView(const float (&sun)[4]) {
    vx3d::Matrix4 flatten;
    groundShadowMatrix(sun, kGround[0], kGround[1], kGround[2], flatten);
    return StaticShadow::tileView(flatten);
}

} // namespace

TEST(ShadowTileReach, ASphereMeetsTheTileWhenItsShadowCanFallIntoIt) {
    // The tile x 0..20, z 0..20 of the ground, no margin.
    const float highSun[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    const float lowSun[4] = {1.0f, 0.25f, 0.0f, 0.0f};  // shadows run 4 m towards -x per metre of height
    const struct {
        const char* what;
        const float* sun;
        Vector3 centre;
        float radius;
        bool meets;
    } cases[] = {
        {"inside, high sun", highSun, {10.0f, 5.0f, 10.0f}, 1.0f, true},
        {"beside the tile, reaching over its edge", highSun, {-0.5f, 0.0f, 10.0f}, 1.0f, true},
        {"beside the tile, short of its edge", highSun, {-1.5f, 0.0f, 10.0f}, 1.0f, false},
        {"35 m beyond the tile, 10 m up, low sun", lowSun, {55.0f, 10.0f, 10.0f}, 1.0f, true},
        {"35 m beyond the tile, 10 m up, high sun", highSun, {55.0f, 10.0f, 10.0f}, 1.0f, false},
        {"in the tile, 10 m up, low sun: the shadow falls beyond", lowSun, {10.0f, 10.0f, 10.0f}, 1.0f, false},
        {"beyond the tile's far side in z, low sun", lowSun, {60.0f, 10.0f, 30.0f}, 1.0f, false},
    };
    for (const auto& c : cases) {
        const float sun[4] = {c.sun[0], c.sun[1], c.sun[2], c.sun[3]};
        const ShadowTileReach reach(tileView(sun), 0.0f, 20.0f, 20.0f, 0.0f, 0.0f);
        EXPECT_FALSE(reach.holdsEverything()) << c.what;
        EXPECT_EQ(reach.meets(c.centre, c.radius), c.meets) << c.what;
    }
    // A light at a point, or one along the ground, flattens nothing affinely: nothing is left out.
    const float pointLight[4] = {0.0f, 50.0f, 0.0f, 1.0f};
    const float grazing[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    for (const float* light : {pointLight, grazing}) {
        const float l[4] = {light[0], light[1], light[2], light[3]};
        const ShadowTileReach reach(tileView(l), 0.0f, 20.0f, 20.0f, 0.0f, 0.0f);
        EXPECT_TRUE(reach.holdsEverything()) << l[3];
        EXPECT_TRUE(reach.meets(Vector3(1000.0f, 0.0f, -1000.0f), 0.1f)) << l[3];
    }
}

class StaticShadowCulling : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (!ready()) {
            return;
        }
        vx3d::RendererCapabilities caps = vx3d::getRendererCapabilities();
        caps.hasS3tc = false;
        vx3d::setRendererCapabilities(caps);
    }
    void TearDown() override { vx3d::setRendererCapabilities(vx3d::RendererCapabilities{}); }
};

TEST_F(StaticShadowCulling, ATileDrawsEveryCasterWhoseShadowReachesItAndNoOther) {
    // Three tiles of 20 m along x (-30..30), z -10..10; a low sun in +x throws shadows 4 m
    // towards -x per metre of height.
    const float sun[4] = {1.0f, 0.25f, 0.0f, 0.0f};
    // A slab in tile 0 whose edge lies 0.5 m inside tile 1: its sphere's middle shadows tile 0.
    BoxCaster slab(Vector3(-14.0f, 0.0f, -2.0f), Vector3(-9.5f, 0.2f, 2.0f));
    // A 12 m pole 20 m beyond the area: its shadow runs from x 51 back to x 2, into tiles 2 and 1.
    BoxCaster pole(Vector3(50.0f, 0.0f, 0.0f), Vector3(51.0f, 12.0f, 1.0f));
    // The same pole beside the area in z: its shadow runs along x at z 60 and misses every tile.
    BoxCaster aside(Vector3(50.0f, 0.0f, 60.0f), Vector3(51.0f, 12.0f, 61.0f));
    BoxCaster* casters[] = {&slab, &pole, &aside};

    ShadowTileMasks result[2];
    for (bool cull : {true, false}) {
        StaticShadow shadow(-30.0f, -10.0f, 30.0f, 10.0f, 20.0f, 20.0f, 256, 256);
        shadow.setGroundPlane(sun, kGround[0], kGround[1], kGround[2]);
        shadow.cullTiles = cull;
        SimCamera camera;
        for (BoxCaster* caster : casters) {
            caster->draws = 0;
        }
        shadow.generateTiles(
            camera,
            [&] {
                camera.drawAll = true;
                camera.shadowPass = true;
                for (BoxCaster* caster : casters) {
                    caster->drawIfVisible(&camera);
                }
                camera.drawAll = false;
                camera.shadowPass = false;
            },
            0.0f, 1.0f, false);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        result[cull ? 0 : 1] = ShadowTileMasks::read(shadow);
        EXPECT_EQ(slab.draws, cull ? 2 : 3) << "cull " << cull;
        EXPECT_EQ(pole.draws, cull ? 2 : 3) << "cull " << cull;
        EXPECT_EQ(aside.draws, cull ? 0 : 3) << "cull " << cull;
        EXPECT_EQ(camera.shadowReach, nullptr);
    }
    EXPECT_EQ(result[1].shadowed, (std::vector<bool>{true, true, true})) << "every tile has a caster's shadow";
    EXPECT_EQ(result[0].firstDifference(result[1], 256), "");
}

// The ride's scene of a real track, built by the program's own builders, its static shadow
// generated with and without the culling.
class StaticShadowCullingScene : public ProgramDataSceneTest {
protected:
    std::filesystem::path dataFolder() const override { return test_folders::programFolder(); }
    void prepareRenderer() override {
        // Uncompressed tiles: the texture then holds the mask itself.
        vx3d::RendererCapabilities caps = vx3d::getRendererCapabilities();
        caps.hasS3tc = false;
        vx3d::setRendererCapabilities(caps);
    }
    void SetUp() override {
        ProgramDataSceneTest::SetUp();
        if (!ready()) {
            return;
        }
        builders = std::make_unique<ProgramSceneBuilders>();
        loadDefaultProperties();
        for (const auto& [key, value] : kEnvironmentDefaults) {
            getGlobalProperties()->set(key, value);
        }
        vx3d::createSphereContainer();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        settings.setDefaults();
        settings.shadowlevel = 0;  // the test makes its own shadows
        settings.scenery = true;
    }
    void TearDown() override {
        builders.reset();
        releaseEngineWorld();
        vx3d::setRendererCapabilities(vx3d::RendererCapabilities{});
        ProgramDataSceneTest::TearDown();
    }

    // The tiles of the ride's layout (6 x 6 of 88 m) with and without the culling.
    void expectCullingChangesNothing(TrackDocument& document, const float (&sun)[4], int minimumShadowedTiles) {
        SimScene scene(&document, &settings, true, sun, kGround[0], kGround[1], kGround[2], false, 0.0f, 1.0f);
        ASSERT_NE(scene.supports, nullptr);
        ShadowTileMasks result[2];
        for (bool cull : {true, false}) {
            StaticShadow shadow(-264.0f, -264.0f, 264.0f, 264.0f, 88.0f, 88.0f, 256, 256);
            shadow.addCaster(scene.trackScene);
            shadow.addCaster(scene.supports);
            shadow.setGroundPlane(sun, kGround[0], kGround[1], kGround[2]);
            shadow.cullTiles = cull;
            shadow.generate(&scene, 0.0f, 1.0f, false);
            result[cull ? 0 : 1] = ShadowTileMasks::read(shadow);
        }
        EXPECT_GE(result[1].shadowedCount(), minimumShadowedTiles);
        EXPECT_EQ(result[0].firstDifference(result[1], 256), "");
    }

    SimSettings settings;
    std::unique_ptr<ProgramSceneBuilders> builders;
};

TEST_F(StaticShadowCullingScene, TheDemoTrackCastsTheSameTiles) {
    TrackDocument document;
    auto file = vx3d::createNormalFile(test_folders::programFolder() + "/tracks/Tarvelon Demo.vxtrack");
    ASSERT_EQ(document.load(*file), 0) << document.getLastError();
    const float sun[4] = {0.4f, 0.8f, 0.45f, 0.0f};
    expectCullingChangesNothing(document, sun, 4);
}

// A fifth of the 1000-segment circuit of the ride-start benchmark (two turns instead of ten,
// the same pieces, equipment and radius): the whole circuit is compared by the benchmark's run.
TEST_F(StaticShadowCullingScene, ACircuitOfEverySectionKindCastsTheSameTilesAtALowSun) {
    TrackDocument document;
    feature_circuit::build(document, 0, 200, 2);
    const float sun[4] = {0.8f, 0.3f, -0.5f, 0.0f};
    expectCullingChangesNothing(document, sun, 12);
}
