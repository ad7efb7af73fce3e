#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObjects.h"
#include "engine/core/ObjectCache.h"
#include "engine/core/Properties.h"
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
#include "engine/render/VertexArrayPool.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/support/TestFolders.h"
#include "model/catalogue/StyleTable.h"
#include "model/catalogue/TrackTypeSegment.h"
#include "model/document/ChangeFlags.h"
#include "model/services/GlobalServices.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/section/TransportSection.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"
#include "simulator/app/EnvironmentDefaults.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/tests/support/TestFrame.h"
#include "simulator/track/RenderSegment.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/SegmentRendererClasses.h"
#include "simulator/track/TrackEquipmentBuilders.h"
#include "simulator/track/TrainContainers.h"
#include "simulator/track/WoodySegmentBrackets.h"

namespace {

using vx3d::Vector3;
using vx3d::testing::Pixel;
namespace gl = vx3d::gl;
using Context = vx3d::testing::GLContextTest;

constexpr float kRadius = 40.0f;
constexpr float kHeight = 3.0f;
constexpr float kPi = 3.14159265f;
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kOwnRed = 0x000000E0u;  // a segment's own colour: red as well, a shade darker
constexpr int kWindow = 8;  // half the side of the square around the screen centre a check looks at

// What one feature-track case draws: a catalogue style, the variant of its pieces (one segment
// takes the next variant, so a variant change is drawn too), the track rolled upside down or
// not, a circuit or a shuttle.
struct FeatureCase {
    int style;
    int variant;
    bool inverted;
    bool closed;
};

std::string describe(const FeatureCase& c) {
    return "style " + std::to_string(c.style) + " variant " + std::to_string(c.variant) +
           (c.inverted ? " inverted" : " upright") + (c.closed ? " circuit" : " shuttle");
}

// The first style of each distinct track type id in the catalogue.
std::vector<int> stylePerTrackType() {
    int count = 0;
    const StyleRecord* records = getStyleRecords(count);
    std::set<int> types;
    std::vector<int> styles;
    for (int i = 0; i < count; ++i) {
        if (types.insert(records[i].trackTypeId).second) {
            styles.push_back(records[i].id);
        }
    }
    return styles;
}

// Every style of the catalogue as an upright circuit at variant 0; and for the first style of
// every track type id (inverted ones and those without a renderer class of their own among
// them) a shuttle at variant 1 and a circuit rolled upside down at variant 2.
std::vector<FeatureCase> catalogueFeatureCases() {
    int count = 0;
    const StyleRecord* records = getStyleRecords(count);
    std::vector<FeatureCase> cases;
    for (int i = 0; i < count; ++i) {
        cases.push_back({records[i].id, 0, false, true});
    }
    for (int style : stylePerTrackType()) {
        cases.push_back({style, 1, false, false});
        cases.push_back({style, 2, true, true});
    }
    return cases;
}

// A circuit (or the same track left open, as a shuttle) with every section kind, linear
// motors and tyres, a tunnel run, a variant change and a segment of its own colours; all its
// colours are red.
void buildFeatureTrack(TrackDocument& document, const FeatureCase& c) {
    std::vector<LayoutVertex> layout = circleLayout(12, kRadius, kHeight);
    const int kinds[12] = {1, 2, 2, 0, 0, 3, 3, 4, 0, 0, 0, 0};
    for (size_t i = 0; i < layout.size(); ++i) {
        layout[i].sectionKind = kinds[i];
        layout[i].tunnel = i == 3 || i == 4;
        layout[i].roll = c.inverted ? kPi : 0.0;
    }
    if (!c.closed) {
        layout.pop_back();
    }
    buildTrackLayout(document, layout, c.closed);
    document.setStyle(c.style, 0);
    for (int c2 : {kColorMainRail, kColorRunningRails, kColorCrossTies}) {
        document.properties().setColor(c2, kRed);
    }
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        TrackSegment* segment = document.spline().getSegment(i);
        const int variant = i == 8 ? (c.variant + 1) % 3 : c.variant;
        segment->flags = static_cast<int32_t>(withTrackVariant(static_cast<uint32_t>(segment->flags), variant));
        if (auto* transport = dynamic_cast<TransportSection*>(segment->getSection())) {
            transport->setDriveParameters(3.0f, 1.0f, 1.0f, i == 5 ? 1 : 0, false);
        }
    }
    TrackSegment* own = document.spline().getSegment(9);
    own->flags |= kSegmentIndividualColors;
    own->mainRailColor = static_cast<int32_t>(kOwnRed);
    own->runningRailColor = static_cast<int32_t>(kOwnRed);
    own->crossTieColor = static_cast<int32_t>(kOwnRed);
    document.update(kChangeTrack);
}

struct View {
    const char* name;
    Vector3 eye;
    Vector3 target;  // drawn at the centre of the frame
    bool drawAll;
};

// The middle of a segment of the feature track (all its segments are about equally long).
Vector3 segmentMiddle(const TrackDocument& document, int segment) {
    const float length = document.spline().getTrackLength() / static_cast<float>(document.spline().getSegmentCount());
    Vector3 middle;
    EXPECT_TRUE(document.spline().getFrameAtDistance(length * (static_cast<float>(segment) + 0.5f), nullptr, &middle));
    return middle;
}

// Looking at a point of the circle of the feature track from outside it.
Vector3 besideCircle(const Vector3& target, float out, float up) {
    Vector3 radial{target.x, 0.0f, target.z};
    radial.normalize();
    return {target.x + radial.x * out, target.y + up, target.z + radial.z * out};
}

// One frame as the ride draws it: the track scene's own drawables, then the older trains,
// then the world's queue (the newer trains' cars and the equipment).
void drawFrame(SimObjectContainer& scene, const View& view, RenderTrainContainer* trains = nullptr) {
    SimCamera camera = camera_fixtures::beginTestFrame(view.eye, view.target, view.drawAll);
    scene.drawIfVisible(&camera);
    if (trains != nullptr) {
        trains->draw(&camera, -1);
    }
    vx3d::renderWorld(camera.frustum.viewFrustum, false);
}

std::vector<uint8_t> readFrame() {
    std::vector<uint8_t> pixels(static_cast<size_t>(Context::kWidth * Context::kHeight * 4));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Context::kWidth, Context::kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Calls visit(offset) for every pixel of the square around the centre of the frame.
template <typename Visit>
void forCentrePixels(Visit visit) {
    for (int y = Context::kHeight / 2 - kWindow; y < Context::kHeight / 2 + kWindow; ++y) {
        for (int x = Context::kWidth / 2 - kWindow; x < Context::kWidth / 2 + kWindow; ++x) {
            visit(static_cast<size_t>((y * Context::kWidth + x) * 4));
        }
    }
}

// Pixels around the centre of the frame that show the red track: red material, lit or only by
// its ambient part, clearly above green and blue.
int countRedCentrePixels() {
    const std::vector<uint8_t> pixels = readFrame();
    int red = 0;
    forCentrePixels([&](size_t i) {
        if (pixels[i] >= 10 && pixels[i] > 2 * pixels[i + 1] && pixels[i] > 2 * pixels[i + 2]) {
            ++red;
        }
    });
    return red;
}

// Pixels around the centre other than the black background.
int countDrawnCentrePixels() {
    const std::vector<uint8_t> pixels = readFrame();
    int drawn = 0;
    forCentrePixels([&](size_t i) {
        if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 6) {
            ++drawn;
        }
    });
    return drawn;
}

// Pixels in which two frames differ.
int countChangedPixels(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    int changed = 0;
    for (size_t i = 0; i < before.size(); i += 4) {
        if (std::abs(int(before[i]) - int(after[i])) + std::abs(int(before[i + 1]) - int(after[i + 1])) +
                std::abs(int(before[i + 2]) - int(after[i + 2])) > 12) {
            ++changed;
        }
    }
    return changed;
}

// Everything a style left set in GL and in the state caches is put back before the next one,
// so a style cannot pass on the material or lighting of the one drawn before it.
void resetDrawingState() {
    vx3d::VX3DRenderer::initStateCache();  // lighting was switched off behind the cache's back
    vx3d::VX3DRenderer::resetStateCache();
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat diffuse[] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat none[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
    glDisable(GL_COLOR_MATERIAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glShadeModel(GL_SMOOTH);
}

class TrackSceneEndToEnd : public Context {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        savedBuilders = trackEquipmentBuilders();
        // The simulator's start-up: models through the importers, tracks through the file format,
        // the equipment and the wooden segments' drawing state through their builders.
        installTrackFileFormat();
        installTrackEquipmentBuilders();
        installWoodySegmentBrackets();
        // The ride's environment names the wooden pieces' textures, which the track colours tint.
        createGlobalServices();
        for (const auto& [key, value] : kEnvironmentDefaults) {
            getGlobalProperties()->set(key, value);
        }
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(test_folders::programFolder()));
        vx3d::setFileSystemManager(std::move(files));
        vx3d::registerModelImporters();  // the older trains' car models are 3DS files
        vx3d::VX3DRenderer::init();
        createSimLights();
        registerSimLights();
        applySunSettings(*getGlobalProperties());  // as the ride does before it builds its scene
        vx3d::createSphereContainer();
    }
    void TearDown() override {
        vx3d::clearGameObjects();
        vx3d::deleteSphereContainer();
        vx3d::clearLocalRenderObjects();
        vx3d::clearCachedObjects();
        // Pieces compiled into render objects (the MK1200 joint plates) leave their states and
        // pooled arrays with the renderer.
        vx3d::releaseTransparentQueue();
        vx3d::VX3DRenderer::resetStateCache();
        vx3d::releaseRenderStatesAndArrays();
        vx3d::clearCollisionAlphaTextures();
        unregisterSimLights();
        vx3d::clearLights();
        destroySimLights();
        vx3d::clearModelReaders();
        vx3d::setFileSystemManager(nullptr);
        trackEquipmentBuilders() = savedBuilders;
        destroyGlobalServices();
    }
    // A fresh start for the next case: GL state, state caches and the world's objects.
    void startCase() {
        vx3d::clearGameObjects();  // the brake and tyre controllers of the case before
        vx3d::deleteSphereContainer();
        vx3d::clearLocalRenderObjects();
        vx3d::createSphereContainer();
        resetState();
        resetDrawingState();
    }

    TrackEquipmentBuilders savedBuilders;
};

TEST_F(TrackSceneEndToEnd, FeatureTrackOfEveryCatalogueStyleShowsItsRedTrackFromEveryCamera) {
    const std::vector<FeatureCase> cases = catalogueFeatureCases();
    ASSERT_GT(cases.size(), 40u);
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(describe(c));
        startCase();
        TrackDocument document;
        buildFeatureTrack(document, c);
        SimObjectContainer* scene = RenderTrack::createTrackScene(&document, nullptr, nullptr);
        EXPECT_GE(scene->getObjects().size(), static_cast<size_t>(document.spline().getSegmentCount()));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "build";
        const Vector3 ownColours = segmentMiddle(document, 9);
        const Vector3 lift = segmentMiddle(document, 2);
        const View views[] = {
            {"near", besideCircle(ownColours, 5.0f, 2.0f), ownColours, false},
            {"near the lift", besideCircle(lift, 5.0f, 2.0f), lift, false},
            {"middle", besideCircle(ownColours, 30.0f, 15.0f), ownColours, false},
            {"culling off", besideCircle(ownColours, 5.0f, 2.0f), ownColours, true},
        };
        drawFrame(*scene, views[0]);
        const std::vector<uint8_t> firstFrame = readFrame();
        drawFrame(*scene, views[0]);
        EXPECT_EQ(countChangedPixels(firstFrame, readFrame()), 0) << "the first frame";
        for (const View& view : views) {
            drawFrame(*scene, view);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << view.name;
            // The track crosses the centre; from the middle camera a thin one covers few pixels.
            EXPECT_GT(countRedCentrePixels(), view.name == std::string("middle") ? 0 : 3) << view.name;
        }
        const View far{"far", {0.0f, 200.0f, 250.0f}, {0.0f, kHeight, 0.0f}, false};
        drawFrame(*scene, far);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << far.name;
        glDisable(GL_DEPTH_TEST);
        scene->release();
    }
}

// The generated circuit of every style, loaded as the simulator loads it with its trains from
// the generated models, in the container its style's file version asks for and registered as
// the ride scene registers them: the track shows halfway round, and the first train shows where
// its start placed it, before any simulation step.
TEST_F(TrackSceneEndToEnd, GeneratedStyleCircuitsShowTheirTrackAndTheirFirstTrain) {
    const std::filesystem::path folder = std::filesystem::path(test_folders::programFolder()) / "tracks" / "styles";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::set<int> drawnStyles;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        startCase();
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
        EXPECT_EQ(trains->getTrainCount(), document.trains().getTrainCount());
        trains->update(0.01f, 10);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "build";
        // Every seat of the first train lies on it, where it stands in its station.
        const Train* first = document.trains().getTrain(0);
        Vector3 middle;
        ASSERT_TRUE(document.spline().getFrameAtDistance(first->position, nullptr, &middle));
        int seats = 0;
        for (int car = 0; car < first->getCarCount(); ++car) {
            for (int seat = 0; seat < trains->getSeatCount(0, car); ++seat, ++seats) {
                vx3d::Matrix4 eye;
                trains->getSeatMatrix(0, car, seat, eye);
                const Vector3 offset{eye.m[12] - middle.x, eye.m[13] - middle.y, eye.m[14] - middle.z};
                EXPECT_LT(offset.length(), first->length) << "car " << car << " seat " << seat;
            }
        }
        EXPECT_GT(seats, 0) << "the first train has seats";

        // The running track halfway round, away from the station and its equipment.
        Vector3 halfway;
        ASSERT_TRUE(document.spline().getFrameAtDistance(0.5f * document.spline().getTrackLength(), nullptr, &halfway));
        const Vector3 eye{halfway.x + 8.0f, halfway.y + 5.0f, halfway.z + 8.0f};
        for (const View& view : {View{"near", eye, halfway, false}, View{"culling off", eye, halfway, true}}) {
            drawFrame(*scene, view);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << view.name;
            EXPECT_GT(countDrawnCentrePixels(), 3) << view.name;
        }

        // The first train where it stands in its station, seen from either side under the
        // station's roof (a platform wall may hide it from one side), without and then with the
        // trains.
        vx3d::Matrix4 frame;
        ASSERT_TRUE(document.spline().getFrameAtDistance(first->position, &frame, nullptr));
        std::vector<View> sideViews;
        for (float out : {6.0f, -6.0f}) {
            sideViews.push_back({"train", {middle.x + out * frame.m[0], middle.y + 1.0f, middle.z + out * frame.m[2]},
                                 middle, false});
        }
        std::vector<std::vector<uint8_t>> withoutTrains;
        for (const View& view : sideViews) {
            drawFrame(*scene, view);
            withoutTrains.push_back(readFrame());
        }
        trains->registerVertexArrays();
        vx3d::rebuildVertexArrays();
        vx3d::flushSphereContainer();
        trains->update(0.01f, 20);
        int shown = 0;
        for (size_t i = 0; i < sideViews.size(); ++i) {
            drawFrame(*scene, sideViews[i], trains);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "train";
            shown = std::max(shown, countChangedPixels(withoutTrains[i], readFrame()));
        }
        EXPECT_GT(shown, 20) << "the train shows";

        glDisable(GL_DEPTH_TEST);
        trains->release();
        scene->release();
        drawnStyles.insert(document.getStyle()->getStyleId());
    }
    // Every style the simulator knows has its circuit.
    int count = 0;
    const StyleRecord* records = getStyleRecords(count);
    for (int i = 0; i < count; ++i) {
        if (!records[i].editorOnly) {
            EXPECT_TRUE(drawnStyles.count(records[i].id) == 1) << "no circuit of style " << records[i].id;
        }
    }
}

// Everything a scene makes on the GL side is given back when the scene is released and the
// cached tie templates are cleared.
TEST(TrackSceneResources, EveryListBufferAndTextureMadeIsDeleted) {
    for (int style : stylePerTrackType()) {
        SCOPED_TRACE(style);
        gl::RecordingBackend recording;
        vx3d::createSphereContainer();
        TrackDocument document;
        buildFeatureTrack(document, {style, 0, false, true});
        SimObjectContainer* scene = RenderTrack::createTrackScene(&document, nullptr, nullptr);
        const Vector3 target = segmentMiddle(document, 9);
        drawFrame(*scene, {"near", besideCircle(target, 5.0f, 2.0f), target, false});
        drawFrame(*scene, {"far", {0.0f, 200.0f, 250.0f}, {0.0f, kHeight, 0.0f}, false});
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
