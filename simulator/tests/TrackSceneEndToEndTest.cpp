#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"
#include "engine/files/NormalFile.h"
#include "engine/render/CollisionAlphaTextures.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/GLTestContext.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/section/TransportSection.h"
#include "model/track/TrackSegment.h"
#include "simulator/app/SimLights.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/tests/support/CameraFixtures.h"
#include "simulator/track/RenderSegment.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/SegmentRendererClasses.h"
#include "simulator/track/TrainContainers.h"

namespace {

using vx3d::Vector3;
using vx3d::testing::Pixel;
namespace gl = vx3d::gl;

constexpr float kRadius = 40.0f;
constexpr float kHeight = 3.0f;
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kOwnRed = 0x000000E0u;  // a segment's own colour: red as well, a shade darker

// The styles whose segment renderer classes are built (others would draw with the fallback).
std::vector<int> builtMakeStyles() {
    std::vector<int> styles;
    for (int style : {0, 3, 4, 5, 1, 13, 9, 36, 39, 38, 20}) {
        TrackDocument probe;
        probe.setStyle(style, 0);
        const int typeId = probe.getStyle()->getTrackType()->getTypeId();
        const SegmentRendererChoice choice = chooseSegmentRenderer(typeId, 0);
        if (segmentRendererMakers()[static_cast<int>(choice.rendererClass)] != nullptr) {
            styles.push_back(style);
        }
    }
    return styles;
}

// A circuit (or the same track left open, as a shuttle) with every section kind, linear
// motors and tyres, a tunnel run, a variant change and a segment of its own colours; all its
// colours are red.
void buildFeatureTrack(TrackDocument& document, int style, bool closed) {
    std::vector<LayoutVertex> layout = circleLayout(12, kRadius, kHeight);
    const int kinds[12] = {1, 2, 2, 0, 0, 3, 3, 4, 0, 0, 0, 0};
    for (size_t i = 0; i < layout.size(); ++i) {
        layout[i].sectionKind = kinds[i];
        layout[i].tunnel = i == 3 || i == 4;
    }
    if (!closed) {
        layout.pop_back();
    }
    buildTrackLayout(document, layout, closed);
    document.setStyle(style, 0);
    document.update(kChangeTrack);
    for (int c : {kColorMainRail, kColorRunningRails, kColorCrossTies}) {
        document.colors[static_cast<size_t>(c)] = kRed;
    }
    for (int i = 0; i < document.getSegmentCount(); ++i) {
        TrackSegment* segment = document.getSegment(i);
        if (auto* transport = dynamic_cast<TransportSection*>(segment->getSection())) {
            transport->setDriveParameters(3.0f, 1.0f, 1.0f, i == 5 ? 1 : 0, false);
        }
    }
    document.getSegment(8)->flags |= 0x4;  // the other variant
    TrackSegment* own = document.getSegment(9);
    own->flags |= kSegmentIndividualColors;
    own->mainRailColor = static_cast<int32_t>(kOwnRed);
    own->runningRailColor = static_cast<int32_t>(kOwnRed);
    own->crossTieColor = static_cast<int32_t>(kOwnRed);
}

struct View {
    const char* name;
    Vector3 eye;
    Vector3 target;
    bool drawAll;
    bool expectTrack;
};

const View kViews[] = {
    {"near", {kRadius + 5.0f, kHeight + 2.0f, 3.0f}, {kRadius, kHeight, -2.0f}, false, true},
    {"middle", {kRadius + 30.0f, kHeight + 15.0f, 0.0f}, {kRadius, kHeight, 0.0f}, false, true},
    {"far", {0.0f, 200.0f, 250.0f}, {0.0f, kHeight, 0.0f}, false, false},
    {"culling off", {kRadius + 5.0f, kHeight + 2.0f, 3.0f}, {kRadius, kHeight, -2.0f}, true, true},
};

// One frame as the ride draws it: the track scene's own drawables, then the world's queue.
void drawFrame(SimObjectContainer& scene, const View& view, float aspect, RenderTrainContainer* trains = nullptr) {
    SimCamera camera;
    camera.frustum.setPerspective(62.0f, aspect, 0.5f, 5000.0f);
    camera.setViewMatrix(camera_fixtures::lookAt(view.eye, view.target), true, false);
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    camera.drawAll = view.drawAll;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double top = 0.5 * std::tan(31.0 * 3.14159265358979 / 180.0);
    glFrustum(-top * aspect, top * aspect, -top, top, 0.5, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(camera.viewMatrix.m);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    useSunLight(true);
    scene.drawIfVisible(&camera);
    if (trains != nullptr) {
        trains->draw(&camera, -1);
    }
    vx3d::renderWorld(camera.frustum.viewFrustum, false);
}

// Pixels of the frame that show the red track.
int countRedPixels() {
    using Context = vx3d::testing::GLContextTest;
    std::vector<uint8_t> pixels(static_cast<size_t>(Context::kWidth * Context::kHeight * 4));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Context::kWidth, Context::kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int red = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Red material, lit or only by the ambient part: red clearly above green and blue.
        if (pixels[i] >= 10 && pixels[i] > 2 * pixels[i + 1] && pixels[i] > 2 * pixels[i + 2]) {
            ++red;
        }
    }
    return red;
}

class TrackSceneEndToEnd : public vx3d::testing::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        vx3d::VX3DRenderer::init();
        resetState();
        createSimLights();
        registerSimLights();
        vx3d::createSphereContainer();
    }
    void TearDown() override {
        vx3d::deleteSphereContainer();
        vx3d::clearCachedObjects();
        // Pieces compiled into render objects (the MK1200 joint plates) leave their states and
        // pooled arrays with the renderer.
        vx3d::releaseTransparentQueue();
        vx3d::VX3DRenderer::resetStateCache();
        vx3d::releaseRenderStatesAndArrays();
        unregisterSimLights();
        vx3d::clearLights();
        destroySimLights();
    }
};

TEST_F(TrackSceneEndToEnd, FeatureTrackOfEveryBuiltMakeDrawsCleanlyFromEveryCamera) {
    const std::vector<int> styles = builtMakeStyles();
    ASSERT_FALSE(styles.empty());
    for (int style : styles) {
        for (bool closed : {true, false}) {
            SCOPED_TRACE("style " + std::to_string(style) + (closed ? " circuit" : " shuttle"));
            TrackDocument document;
            buildFeatureTrack(document, style, closed);
            SimObjectContainer* scene = RenderTrack::createTrackScene(&document, nullptr, nullptr);
            EXPECT_GE(scene->getObjects().size(), static_cast<size_t>(document.getSegmentCount()));
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "build";
            for (const View& view : kViews) {
                drawFrame(*scene, view, 1.0f);
                EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << view.name;
                if (view.expectTrack) {
                    EXPECT_GT(countRedPixels(), 5) << view.name;  // a thin track far off covers few pixels
                }
            }
            glDisable(GL_DEPTH_TEST);
            scene->release();
            vx3d::deleteSphereContainer();
            vx3d::createSphereContainer();
        }
    }
}

// Pixels of the frame that are not the black background.
int countDrawnPixels() {
    return vx3d::testing::GLContextTest::countPixelsOtherThan({0, 0, 0, 0});
}

// The generated circuit of each style whose make is built, loaded as the simulator loads it
// with its trains from the generated models (in the container its style's file version asks
// for), drawn from beside its start, from afar and unculled.
TEST_F(TrackSceneEndToEnd, GeneratedStyleCircuitsOfTheBuiltMakesDraw) {
    installTrackFileFormat();
    auto files = std::make_unique<vx3d::FileSystemManager>(0);
    ASSERT_TRUE(files->mountDirectory(TARVELON_PROGRAM_DIR));
    vx3d::setFileSystemManager(std::move(files));
    vx3d::registerModelImporters();  // the older trains' car models are 3DS files
    const std::vector<int> built = builtMakeStyles();
    const std::filesystem::path folder = std::filesystem::path(TARVELON_PROGRAM_DIR) / "tracks" / "styles";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int drawnStyles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const int style = std::atoi(name.c_str());
        if (std::find(built.begin(), built.end(), style) == built.end()) {
            continue;
        }
        SCOPED_TRACE(name);
        TrackDocument document;
        auto file = vx3d::createNormalFile(entry.path().string());
        ASSERT_EQ(document.load(*file), 0) << document.getLastError();
        SimObjectContainer* scene = RenderTrack::createTrackScene(&document, nullptr, nullptr);
        ASSERT_TRUE(document.setSimulationEnabled(true));
        const bool advanced = document.getStyle()->getMinFileVersion() > 0x01000000u;
        RenderTrainContainer* trains = advanced ? static_cast<RenderTrainContainer*>(
                                                      RenderTrack::createAdvancedTrainContainer(&document))
                                                : RenderTrack::createTrainContainer(&document);
        ASSERT_NE(trains, nullptr);
        EXPECT_EQ(trains->getTrainCount(), document.getTrainCount());
        int seats = 0;
        for (int car = 0; car < 16; ++car) {
            seats += trains->getSeatCount(0, car);
        }
        EXPECT_GT(seats, 0) << "the first train has seats";
        trains->update(0.01f, 10);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "build";
        Vector3 start;
        ASSERT_TRUE(document.getFrameAtDistance(0.0f, nullptr, &start));
        const View views[] = {
            {"near", {start.x + 8.0f, start.y + 5.0f, start.z + 8.0f}, start, false, true},
            {"far", {start.x + 150.0f, start.y + 120.0f, start.z + 150.0f}, start, false, false},
            {"culling off", {start.x + 8.0f, start.y + 5.0f, start.z + 8.0f}, start, true, true},
        };
        for (const View& view : views) {
            drawFrame(*scene, view, 1.0f, trains);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << view.name;
            if (view.expectTrack) {
                EXPECT_GT(countDrawnPixels(), 5) << view.name;
            }
        }
        glDisable(GL_DEPTH_TEST);
        trains->release();
        scene->release();
        vx3d::deleteSphereContainer();
        vx3d::createSphereContainer();
        ++drawnStyles;
    }
    EXPECT_GE(drawnStyles, 1);
    vx3d::clearLocalRenderObjects();
    vx3d::releaseTransparentQueue();
    vx3d::VX3DRenderer::resetStateCache();
    vx3d::releaseRenderStatesAndArrays();
    vx3d::clearCollisionAlphaTextures();
    vx3d::clearModelReaders();
    vx3d::setFileSystemManager(nullptr);
}

// Everything a scene makes on the GL side is given back when the scene is released and the
// cached tie templates are cleared.
TEST(TrackSceneResources, EveryListBufferAndTextureMadeIsDeleted) {
    for (int style : builtMakeStyles()) {
        SCOPED_TRACE(style);
        gl::RecordingBackend recording;
        vx3d::createSphereContainer();
        TrackDocument document;
        buildFeatureTrack(document, style, true);
        SimObjectContainer* scene = RenderTrack::createTrackScene(&document, nullptr, nullptr);
        for (const View& view : kViews) {
            drawFrame(*scene, view, 1.0f);
        }
        scene->release();
        vx3d::deleteSphereContainer();
        vx3d::clearCachedObjects();
        vx3d::releaseRenderStatesAndArrays();  // the joint plates' states and pooled arrays

        auto sum = [&](std::initializer_list<const char*> names, size_t arg) {
            int64_t total = 0;
            for (const char* name : names) {
                for (const gl::RecordedCall& call : recording.callsNamed(name)) {
                    total += call.integer(arg);
                }
            }
            return total;
        };
        const int64_t lists = sum({"glGenLists"}, 0);
        EXPECT_GT(lists, 0);
        EXPECT_EQ(sum({"glDeleteLists"}, 1), lists);
        EXPECT_EQ(sum({"glDeleteBuffers", "glDeleteBuffersARB"}, 0), sum({"glGenBuffers", "glGenBuffersARB"}, 0));
        EXPECT_EQ(sum({"glDeleteTextures"}, 0), sum({"glGenTextures"}, 0));
        for (int64_t name = 1; name <= lists; ++name) {
            EXPECT_FALSE(recording.isLive(gl::RecordingBackend::NameKind::List, static_cast<GLuint>(name))) << name;
        }
    }
}

} // namespace
