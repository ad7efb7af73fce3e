/*
 * Tests the building of a simulator scene, its tree planting, water mirror, shadow passes and
 * destruction, on a GL backend that records calls. The fixture replaces the scene's builder hooks
 * with ones returning fakes, and the fakes and hooks write what they were asked into one shared
 * journal. A test adjusts the document, settings or properties first and then calls build(),
 * because the scene is assembled in its constructor. Afterwards it compares the journal, the
 * collected log, the progress reports and the scene's own fields. TearDown puts the global hooks
 * and services back, so no test sees another's state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObjects.h"
#include "engine/core/Properties.h"
#include "engine/math/SphereContainer.h"
#include "engine/math/SphereTree.h"
#include "engine/scene/VX3DLight.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "model/document/TrackDocument.h"
#include "model/scenery/SceneryObject.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/base/SimSettings.h"
#include "simulator/base/StartWindows.h"
#include "simulator/scenery/RenderTrainContainer.h"
#include "simulator/scenery/SceneMembers.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/scenery/SimScene.h"

namespace {

// Fakes of the members other modules make; each notes what the scene asked of it.
struct Journal {
    // Notes are appended in call order and are not cleared between scenes, so a test that builds
    // twice sees both scenes' notes together.
    std::vector<std::string> events;
    // Stays null when the scene hands the track no supports, which is how the test without ground
    // tells the two cases apart.
    SceneSupports* supportsGivenToTrack = nullptr;
    bool trackBuilt = false;
    bool advancedTrains = false;
    StaticShadowLayout layout{};
    // The part of the loading bar handed to shadow generation, as absolute values and not as
    // fractions of the scene's share.
    float generateFrom = 0.0f, generateTo = 0.0f;
    std::vector<vx3d::Vector3> treeFeet;  // midpoint of each billboard's first quad bottom
};

// The destructor leaves a note, which lets the destruction test see that the scene deletes its
// terrain.
class FakeTerrain : public SceneTerrain {
public:
    explicit FakeTerrain(Journal& j) : journal(j) {}
    ~FakeTerrain() override { journal.events.push_back("terrain deleted"); }
    void advanceWaterTime(float) override { journal.events.push_back("water time"); }
    int getWaterMode() const override { return 0; }
    Journal& journal;
};

// The hook makes one of these even for a scene without ground. The track is then given null, yet
// finishBuild must still be called once.
class FakeSupports : public SceneSupports {
public:
    explicit FakeSupports(Journal& j) : journal(j) {}
    void addTube(STube*) override { journal.events.push_back("tube"); }
    void addWoodenCatwalk(const vx3d::Vector3 (&)[4], int32_t) override { journal.events.push_back("catwalk"); }
    void addFooter(uint32_t, FundamentSNode*, int, bool) override { journal.events.push_back("footer"); }
    void finishBuild() override { journal.events.push_back("supports finished"); }
    Journal& journal;
};

// Reports one train and remembers whether the scene asked it to register its vertex arrays, a step
// that would otherwise leave no trace here.
class FakeTrains : public RenderTrainContainer {
public:
    int getTrainCount() const override { return 1; }
    void registerVertexArrays() override { registered = true; }
    void draw(SimCamera*, int) override {}
    bool registered = false;
};

// Draws nothing; generate only keeps the progress range it was given, so the test can check where
// shadow generation starts and ends on the loading bar.
class FakeStaticShadow : public SceneStaticShadow {
public:
    explicit FakeStaticShadow(Journal& j) : journal(j) {}
    void addCaster(SimObject*) override { journal.events.push_back("static caster"); }
    void setGroundPlane(const float (&)[4], const vx3d::Vector3&, const vx3d::Vector3&, const vx3d::Vector3&) override {}
    void generate(SimScene*, float from, float to, bool) override {
        journal.generateFrom = from;
        journal.generateTo = to;
        journal.events.push_back("static generated");
    }
    Journal& journal;
};

class FakeDynamicShadow : public SceneDynamicShadow {
public:
    explicit FakeDynamicShadow(Journal& j) : journal(j) {}
    void addCaster(RenderTrainContainer*) override { journal.events.push_back("dynamic caster"); }
    // An arbitrary non-zero result: getting 3 back from the scene's drawDynamicShadow shows the
    // value is passed through, since a scene without a dynamic shadow answers 0.
    int draw(SimCamera*, bool) override { return 3; }
    Journal& journal;
};

// One call of the loading listener. The text is copied into a string, with null stored as empty,
// so it can be compared after the build.
struct Progress {
    std::string text;
    float value;
};

class SimSceneTest : public ::testing::Test {
protected:
    // The log is opened first so that the build's lines are collected, and the global services
    // must exist before their properties can be set. Each tree kind needs a texture and a non-zero
    // size, because a kind with a zero size plants nothing.
    void SetUp() override {
        vx3d::logOpen();
        createGlobalServices();
        Properties& p = *getGlobalProperties();
        for (int kind = 1; kind <= 3; ++kind) {
            const std::string prefix = "sim.tree" + std::to_string(kind);
            p.set(prefix + ".texture.path", "data/tree.tex");
            p.set(prefix + ".sizex", "8.0");
            p.set(prefix + ".sizey", "11.0");
        }
        createSimLights();
        // Defaults first, then the overrides, so the result does not depend on what the defaults
        // are. These values switch on scenery and both shadows; shadow level 2 gives tiles of
        // 58.67 and detail level 2 a factor of 1.0.
        settings.setDefaults();
        settings.scenery = true;
        settings.shadowlevel = 2;
        settings.dynshadowmode = 1;
        settings.detaillevel = 2;
        setLoadingProgressListener([this](const char* text, float value) {
            progress.push_back({text != nullptr ? text : "", value});
        });
        // This is a reference to the global hooks, so the assignments take effect for every scene
        // built until TearDown resets them. The lambdas capture the fixture and must not outlive
        // it.
        SimSceneBuilders& b = simSceneBuilders();
        b.createTerrain = [this](TerrainMap*, const float (&)[4]) { return new FakeTerrain(journal); };
        b.createSupports = [this](uint32_t, bool, float, bool) { return new FakeSupports(journal); };
        b.createTrackScene = [this](TrackDocument*, SceneSupports* s) {
            journal.trackBuilt = true;
            journal.supportsGivenToTrack = s;
            return new SimObjectContainer;
        };
        b.createTrains = [this](TrackDocument*, bool advanced) {
            journal.advancedTrains = advanced;
            return new FakeTrains;
        };
        b.createStaticShadow = [this](const StaticShadowLayout& layout) {
            journal.layout = layout;
            return new FakeStaticShadow(journal);
        };
        b.createDynamicShadow = [this](const float (&)[4], const vx3d::Vector3&, const vx3d::Vector3&,
                                       const vx3d::Vector3&) { return new FakeDynamicShadow(journal); };
        // Stands in for placing a tree in the world: it keeps only the foot, halfway between the
        // first two vertices. A test that needs the real placement or the mesh itself replaces
        // this hook.
        b.addBillboard = [this](VX3DScene* scene, VX3DLight*, int mask) {
            EXPECT_EQ(mask, 2);
            const VX3DMesh* mesh = scene->meshes.at(0);
            journal.treeFeet.push_back(vx3d::Vector3::sum(mesh->vertices[0].position, mesh->vertices[1].position).scaled(0.5f));
        };
    }
    // The hooks and the listener go first because they point into this fixture. Tests hold their
    // scenes in locals, so the scenes are already gone when the lights and services they used are
    // destroyed.
    void TearDown() override {
        simSceneBuilders() = SimSceneBuilders{};
        setLoadingProgressListener(nullptr);
        vx3d::clearGameObjects();
        destroySimLights();
        destroyGlobalServices();
        vx3d::deleteSphereContainer();
        vx3d::releaseRenderStatesAndArrays();
        vx3d::logClose();
    }
    // Builds on a flat 20 by 20 ground with the sun straight overhead. The last two arguments are
    // the scene's share of the loading bar, 0.2 to 0.6, from which the expected progress values
    // are worked out.
    std::unique_ptr<SimScene> build(bool ground = true, bool vehicles = true) {
        const float sun[4] = {0.0f, 1.0f, 0.0f, 0.0f};
        return std::make_unique<SimScene>(&document, &settings, ground, sun, vx3d::Vector3(-10, 0.01f, 10),
                                          vx3d::Vector3(10, 0.01f, 10), vx3d::Vector3(10, 0.01f, -10), vehicles, 0.2f, 0.6f);
    }
    // Splits the collected log at line ends. Text after the last newline is dropped, so "a\nb\nc"
    // yields only a and b.
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        std::string text = vx3d::getCollectedLogText();
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }

    vx3d::gl::RecordingBackend recording;
    TrackDocument document;
    SimSettings settings;
    // Fakes keep references to this journal and one writes to it from its destructor. That works
    // because a test's scene is destroyed before the fixture's members are.
    Journal journal;
    std::vector<Progress> progress;
};

TEST_F(SimSceneTest, BuildsInOrderWithItsLogLinesAndProgressValues) {
    auto scene = build();
    const std::vector<std::string> expected = {
        "Creating terrain...",  "Creating background...", "Creating sky...",        "Creating supports...",
        "Loading Scene Objects", "Loading vehicles",      "Building shared vertex arrays...", "Creating static shadow",
        "Generating shadows",   "Shadow generation complete", "Creating dynamic shadow",
    };
    // Only the expected lines are kept, so other logging does not disturb the test, while a
    // missing, repeated or misplaced line still makes the lists differ.
    std::vector<std::string> lines;
    for (const std::string& line : logLines()) {
        for (const std::string& e : expected) {
            if (line == e) {
                lines.push_back(line);
            }
        }
    }
    EXPECT_EQ(lines, expected);

    // Fractions of the scene's own share of the bar: 0.03 is reported as 0.2 + 0.03 * 0.4 = 0.212,
    // and the last, 0.34, as 0.336.
    const float fractions[] = {0.03f, 0.1f, 0.12f, 0.15f, 0.2f, 0.25f, 0.3f, 0.34f};
    const char* keys[] = {"sim.gui.loading.createtrack", "sim.gui.loading.createenv", "sim.gui.loading.createsupp",
                          "sim.gui.loading.createscenery", "sim.gui.loading.sceneobjs", "sim.gui.loading.vehicles",
                          "sim.gui.loading.processtree", "sim.gui.loading.createshadows"};
    ASSERT_EQ(progress.size(), 8u);
    for (size_t i = 0; i < progress.size(); ++i) {
        EXPECT_NEAR(progress[i].value, 0.2f + fractions[i] * 0.4f, 1e-6) << i;
        EXPECT_EQ(progress[i].text, keys[i]) << "the key stands in for its missing text";
    }
    // Generation takes over just after the last step, at 0.2 + 0.35 * 0.4 = 0.34, and runs to
    // exactly the end of the share.
    EXPECT_NEAR(journal.generateFrom, 0.2f + 0.35f * 0.4f, 1e-6);
    EXPECT_EQ(journal.generateTo, 0.6f);
    // The layout spans 528 from -264 to 264, which is about nine tiles of 58.67. The other sizes
    // divide it too: 528 / 88 is 6 and 528 / 35.2 is 15.
    EXPECT_EQ(journal.layout.tileSize, 58.67f);
    EXPECT_EQ(journal.layout.minX, -264.0f);
    EXPECT_EQ(journal.layout.maxZ, 264.0f);
    EXPECT_EQ(journal.layout.texels, 256);
    EXPECT_NE(scene->supports, nullptr);
    EXPECT_EQ(journal.supportsGivenToTrack, scene->supports);
    EXPECT_NE(scene->dynamicShadow, nullptr);
    EXPECT_TRUE(static_cast<FakeTrains*>(scene->trains)->registered);
    EXPECT_EQ(vx3d::getGameObjectCount(), 1);
    EXPECT_EQ(scene->drawDynamicShadow(), 3);
    // 1400 trees of kind 1 and 400 of kind 2, as the planting test counts them with kind 3
    // switched off, which leaves 60 for kind 3.
    EXPECT_EQ(journal.treeFeet.size(), 1860u);
}

TEST_F(SimSceneTest, DetailLevelsAndShadowLevelsMapThroughTheirTables) {
    // Levels outside 0 to 4, such as 7 and -1, fall back to 1.0, the factor of level 2.
    const struct { int level; float factor; } details[] = {{0, 4.0f}, {1, 2.4f}, {2, 1.0f}, {3, 0.66f}, {4, 0.35f}, {7, 1.0f}, {-1, 1.0f}};
    for (const auto& d : details) {
        EXPECT_EQ(SimScene::detailFactorFor(d.level), d.factor) << d.level;
    }
    // A size of 0 means no static shadow; it is the answer for level 0 and also for level 4, which
    // is past the table.
    const struct { int level; float tile; } tiles[] = {{0, 0}, {1, 88.0f}, {2, 58.67f}, {3, 35.2f}, {4, 0}};
    for (const auto& t : tiles) {
        EXPECT_EQ(SimScene::shadowTileSizeFor(t.level), t.tile) << t.level;
    }
    settings.detaillevel = 0;
    settings.shadowlevel = 0;
    auto scene = build();
    EXPECT_EQ(scene->camera.frustum.viewFrustum.detailFactor, 4.0f);
    EXPECT_EQ(scene->staticShadow, nullptr);
    bool skipped = false;
    for (const std::string& line : logLines()) {
        skipped = skipped || line == "skipping static shadow";
    }
    EXPECT_TRUE(skipped);
}

TEST_F(SimSceneTest, ATerrainMapMeansNoShadowsWhateverTheSettings) {
    document.setTerrainMap(std::make_unique<TerrainMap>(4, 4, 10.0f, 10.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0));
    // Both shadows are asked for, so the null pointers below can only come from the terrain map.
    settings.shadowlevel = 1;
    settings.dynshadowmode = 2;
    auto scene = build();
    EXPECT_EQ(scene->staticShadow, nullptr);
    EXPECT_EQ(scene->dynamicShadow, nullptr);
    EXPECT_NE(scene->terrain, nullptr);
    EXPECT_EQ(scene->drawDynamicShadow(), 0);
    for (const Progress& p : progress) {
        EXPECT_NE(p.text, "sim.gui.loading.createshadows");
    }
}

TEST_F(SimSceneTest, WithoutGroundNoSupportsOrTreesButSceneObjectsStill) {
    document.scenery().addScenery(new SceneryObject(vx3d::Vector3(5, 0, 5), 1));
    auto scene = build(false);
    EXPECT_TRUE(journal.trackBuilt);
    EXPECT_EQ(journal.supportsGivenToTrack, nullptr);
    EXPECT_TRUE(journal.treeFeet.empty());
    // Counts the event instead of just finding it, since finishing the supports twice would be as
    // wrong as not at all.
    EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "supports finished"), 1)
        << "the container's pending trees go in in every case";
    bool sceneObjects = false;
    for (const std::string& line : logLines()) {
        sceneObjects = sceneObjects || line == "Loading Scene Objects";
    }
    EXPECT_TRUE(sceneObjects);
}

TEST_F(SimSceneTest, TreesStandBetween330And2500MetresAndOwnSceneryJoinsThem) {
    document.scenery().addScenery(new SceneryObject(vx3d::Vector3(5, 0, 7), 2));
    // Kind 0 plants nothing, so of the two objects only the one at (5, 7) adds a tree.
    document.scenery().addScenery(new SceneryObject(vx3d::Vector3(9, 0, 9), 0));
    getGlobalProperties()->set("sim.tree3.sizey", "0");  // kind 3 plants nothing
    auto scene = build();
    ASSERT_EQ(journal.treeFeet.size(), 1400u + 400u + 1u);
    // The first 1800 feet are the background trees, as the document's scenery is planted after
    // them. The bounds are a centimetre wider than the ring to allow for float rounding.
    for (size_t i = 0; i < 1800; ++i) {
        const double distance = std::hypot(journal.treeFeet[i].x, journal.treeFeet[i].z);
        ASSERT_GE(distance, 329.99) << i;
        ASSERT_LE(distance, 2500.01) << i;
    }
    EXPECT_NEAR(journal.treeFeet.back().x, 5.0f, 1e-4);
    EXPECT_NEAR(journal.treeFeet.back().z, 7.0f, 1e-4);

    journal.treeFeet.clear();
    getGlobalProperties()->set("sim.background.trees.enabled", "false");
    auto again = build();
    EXPECT_EQ(journal.treeFeet.size(), 1u) << "the document's own scenery still stands";
}

TEST_F(SimSceneTest, ATreeIsTwoCrossedQuadsSeenFromBothSides) {
    VX3DScene* kept = nullptr;
    // Takes a reference of its own so that the mesh can still be examined after plantTrees
    // returns; the release further down gives it back.
    simSceneBuilders().addBillboard = [&kept](VX3DScene* scene, VX3DLight*, int) {
        ++scene->refCount;
        kept = scene;
    };
    vx3d::seedRandom(7);
    SimScene::plantTrees(vx3d::Vector3(1, 2, 3), 1, sunLight, 2);
    ASSERT_NE(kept, nullptr);
    const VX3DMesh* mesh = kept->meshes.at(0);
    // Two quads of four vertices; each quad is two triangles, and each triangle appears once per
    // side, which makes 2 * 2 * 2 = 8.
    ASSERT_EQ(mesh->vertexCount, 8);
    ASSERT_EQ(mesh->firstFaceGroup.triangleCount, 8);
    const auto& v = mesh->vertices;
    // A tree's width is varied at random by up to a fifth either way, so a size of 8 gives 6.4 to
    // 9.6.
    const double width = vx3d::Vector3::difference(v[1].position, v[0].position).length();
    EXPECT_GE(width, 8.0 * 0.8 - 1e-4);
    EXPECT_LE(width, 8.0 * 1.2 + 1e-4);
    EXPECT_NEAR(v[2].position.y - v[1].position.y, v[3].position.y - v[0].position.y, 1e-5);
    EXPECT_EQ(v[2].texCoord[0], 1.0f);
    EXPECT_EQ(v[2].texCoord[1], 1.0f);
    EXPECT_NEAR(vx3d::dotProduct(vx3d::Vector3::difference(v[1].position, v[0].position),
                                 vx3d::Vector3::difference(v[5].position, v[4].position)), 0.0, 1e-3)
        << "the quads cross at right angles";
    const uint32_t* second = mesh->firstFaceGroup.triangles[1].indices;
    EXPECT_EQ(second[0], 2u);
    EXPECT_EQ(second[2], 0u) << "the first triangle again, wound the other way";
    kept->release();

    // Cleared so that the final check notices if either of the next two calls plants something.
    kept = nullptr;
    SimScene::plantTrees(vx3d::Vector3(), 0, sunLight, 2);
    getGlobalProperties()->set("sim.tree1.sizex", "0");
    SimScene::plantTrees(vx3d::Vector3(), 1, sunLight, 2);
    EXPECT_EQ(kept, nullptr) << "kind 0 and size 0 plant nothing";
}

TEST_F(SimSceneTest, ByDefaultATreeBecomesALitWorldObjectOfTheSceneryMask) {
    // A default-constructed set of builders carries the real hook, which replaces the fixture's
    // fake for this test. No scene is built here, so the test must create the sphere container
    // itself.
    simSceneBuilders().addBillboard = SimSceneBuilders{}.addBillboard;
    vx3d::createSphereContainer();
    vx3d::registerLight(sunLight);
    SimScene::plantTrees(vx3d::Vector3(40, 0, -30), 2, sunLight, 2);
    vx3d::flushSphereContainer();
    EXPECT_EQ(vx3d::getSphereContainer()->treeCount, 1);
    ASSERT_EQ(vx3d::getSphereContainer()->getCellCount(), 1);
    const vx3d::SphereTree* cell = vx3d::getSphereContainer()->root->firstChild;
    ASSERT_NE(cell, nullptr);
    const vx3d::SphereTree* tree = cell->firstChild;
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->cameraMask, 2u);
    EXPECT_TRUE(tree->lightMask.testBit(sunLight->lightIndex));
    EXPECT_NEAR(tree->sphere.centre.x, 40.0f, 8.0f);
    vx3d::clearLights();
}

TEST_F(SimSceneTest, OnlyStylesNewerThanVersionOneGetTheAdvancedTrains) {
    // The style number is not its version: 9 gets the plain trains while 1 gets the advanced ones,
    // so the two must not be compared by size.
    const struct { int style; bool advanced; } cases[] = {{9, false}, {1, true}};
    for (const auto& c : cases) {
        document.setStyle(c.style, 1);
        auto scene = build();
        EXPECT_EQ(journal.advancedTrains, c.advanced) << c.style;
    }
    auto scene = build(true, false);
    EXPECT_EQ(scene->trains, nullptr) << "a track that cannot be ridden has no trains";
    EXPECT_EQ(scene->dynamicShadow, nullptr);
}

TEST_F(SimSceneTest, TheMirrorReflectsAcrossTheWaterAndEndMirrorRestoresTheCamera) {
    auto scene = build();
    const float h = 3.5f;
    // Three points at height h define the water plane. Reflection keeps x and z and turns y into
    // 2h - y: with h = 3.5, a height of 10 becomes -3, and a point on the water stays put.
    scene->setMirrorPlane(vx3d::Vector3(-1, h, -1), vx3d::Vector3(0, h, 1), vx3d::Vector3(1, h, -1));
    const struct { vx3d::Vector3 p; } points[] = {{{0, 0, 0}}, {{4, 10, -2}}, {{-7, 3.5f, 1}}};
    for (const auto& c : points) {
        const vx3d::Vector3 r = scene->mirrorMatrix.transformPoint(c.p);
        EXPECT_NEAR(r.x, c.p.x, 1e-5);
        EXPECT_NEAR(r.y, 2 * h - c.p.y, 1e-5);
        EXPECT_NEAR(r.z, c.p.z, 1e-5);
    }
    // Moving the world down by 10 puts the eye at height 10, so its mirror image is at 7 - 10 =
    // -3.
    const vx3d::Matrix4 view = vx3d::Matrix4::makeTranslation(0, -10, 0);
    scene->camera.setViewMatrix(view, true, false);
    recording.clear();
    scene->beginMirror();
    EXPECT_EQ(scene->camera.frustum.viewFrustum.mirrored, 1);
    EXPECT_NEAR(scene->camera.frustum.viewFrustum.cameraPosition.y, 2 * h - 10, 1e-4) << "the eye below the water";
    scene->endMirror();
    EXPECT_EQ(scene->camera.viewMatrix, view);
    EXPECT_EQ(scene->camera.frustum.viewFrustum.mirrored, 0);
    EXPECT_FALSE(scene->camera.projective);
    // The first four calls come from beginMirror and the last three from endMirror. A reflection
    // reverses triangle winding, so the front face is switched along with the matrix and must be
    // switched back, and the push needs its matching pop.
    EXPECT_EQ(recording.names(), (std::vector<std::string>{"glMatrixMode", "glPushMatrix", "glMultMatrixf", "glFrontFace",
                                                           "glFrontFace", "glMatrixMode", "glPopMatrix"}));
}

TEST_F(SimSceneTest, DestructionLeavesAnEmptyWorld) {
    auto scene = build();
    auto* tree = new vx3d::SphereTree(0x2);
    vx3d::addToSphereContainer(tree);
    // The container holds its own reference, so the test drops the one it got from new.
    tree->release();
    vx3d::flushSphereContainer();
    // Shows the world was not empty beforehand; otherwise the zero counts after the reset would
    // prove nothing.
    EXPECT_GT(vx3d::getSphereContainer()->treeCount, 0);
    scene.reset();
    EXPECT_EQ(vx3d::getSphereContainer()->treeCount, 0);
    EXPECT_EQ(vx3d::getSphereContainer()->getCellCount(), 0);
    EXPECT_NE(std::find(journal.events.begin(), journal.events.end(), "terrain deleted"), journal.events.end());
}

TEST_F(SimSceneTest, AStaticShadowPassDrawsCastersBlackAtTheFinestLevelAndRestoresTheLights) {
    auto scene = build();
    vx3d::registerLight(sunLight);
    vx3d::registerLight(tunnelLight);
    sunLight->diffuse[0] = 0.7f;
    // Records the camera and light state from inside draw, because the pass restores it before
    // returning. The starting values differ from those expected, so a caster that is not drawn
    // fails the checks.
    struct Caster : SimObject {
        Caster() : SimObject(1.0f) {}
        void draw(SimCamera* camera) override {
            factor = camera->frustum.viewFrustum.detailFactor;
            shadowPass = camera->shadowPass;
            diffuse = sunLight->diffuse[0];
        }
        float factor = 0, diffuse = 1;
        bool shadowPass = false;
    };
    auto* caster = new Caster;
    scene->generateStaticShadowPass({caster});
    EXPECT_EQ(caster->factor, -1.0f);
    EXPECT_TRUE(caster->shadowPass);
    EXPECT_EQ(caster->diffuse, 0.0f);
    EXPECT_EQ(sunLight->diffuse[0], 0.7f);
    EXPECT_FALSE(scene->camera.drawAll || scene->camera.shadowPass);
    EXPECT_TRUE(sunLight->isOn);
    EXPECT_FALSE(tunnelLight->isOn);
    // The test still owns its reference after the pass. The lights are taken out of the registry
    // here because TearDown goes on to destroy them.
    caster->release();
    vx3d::clearLights();
}

} // namespace
