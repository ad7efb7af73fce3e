// A wooden style's train in the older container with the generated car models, on the real
// driver (Mesa under Xvfb): the cars are drawn where they stand, and the first seat of the
// first car lies above the track looking the way the car goes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/ObjectCache.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/files/NormalFile.h"
#include "engine/import/ModelImporters.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/TextureLoading.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/train/Train.h"
#include "simulator/scenery/RenderCarObject.h"
#include "simulator/scenery/RenderTrain.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/CameraFixtures.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/TrainContainers.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

const std::filesystem::path kProgramFolder = test_folders::programFolder();

Vector3 column(const Matrix4& m, int c) { return Vector3(m.m[4 * c], m.m[4 * c + 1], m.m[4 * c + 2]); }

Vector3 along(const Vector3& p, const Vector3& d, float t) { return Vector3(p.x + d.x * t, p.y + d.y * t, p.z + d.z * t); }

// Loads a track of the wooden style with the simulation switched on and draws the train container
// directly, without a world around it, so a pixel that differs from the clear colour comes from
// the trains.
class OldTrainPixels : public vx3d::testing::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(kProgramFolder.string()));
        // The file system manager and the model importers are shared by the whole process, so
        // TearDown clears them again and the next test starts without them.
        vx3d::setFileSystemManager(std::move(files));
        vx3d::registerModelImporters();
        installTrackFileFormat();
        auto file = vx3d::createNormalFile((kProgramFolder / "tracks/styles/9 Wooden Coaster (Trailered 2-Seat).vxtrack").string());
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(document.load(*file), 0) << document.getLastError();
        ASSERT_TRUE(document.setSimulationEnabled(true));
    }
    void TearDown() override {
        // Still null when SetUp stopped at a failed ASSERT, since only the test body creates the
        // container.
        if (container != nullptr) {
            container->release();
        }
        vx3d::clearCachedObjects();
        vx3d::VX3DRenderer::resetStateCache();
        vx3d::clearModelReaders();
        vx3d::setFileSystemManager(nullptr);
        GLContextTest::TearDown();
    }

    // Draws the trains seen from eye towards target; answers the pixels that are not the
    // clear colour.
    int drawTrains(const Vector3& eye, const Vector3& target) {
        resetState();
        vx3d::VX3DRenderer::resetStateCache();
        vx3d::bindTexture(0);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The half width 0.0577 at the near distance 0.1 is tan(30 degrees), which makes a square
        // view of 60 degrees.
        glFrustum(-0.0577, 0.0577, -0.0577, 0.0577, 0.1, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        SimCamera camera;
        camera_fixtures::placeCamera(camera, eye, target);
        glLoadMatrixf(camera.viewMatrix.m);
        // The index -1 matches no train, so none is left out as the ridden one.
        container->draw(&camera, -1);
        vx3d::VX3DRenderer::disableLighting(1);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return countPixelsOtherThan({0, 0, 255, 255}, 7);
    }

    TrackDocument document;
    RenderOldTrainContainer* container = nullptr;
};

TEST_F(OldTrainPixels, TheWoodenTrainIsDrawnAndItsFirstSeatLooksForwardAboveTheTrack) {
    RideLightsFixture lights;
    container = RenderTrack::createTrainContainer(&document);
    ASSERT_GE(container->getTrainCount(), 1);
    const Train& train = *document.trains().getTrain(0);
    ASSERT_EQ(container->trains[0]->cars.size(), static_cast<size_t>(train.getCarCount()));
    // A car whose model fails to load stays in the list as a null entry, so the size check above
    // would not notice it.
    for (const RenderCarObject* car : container->trains[0]->cars) {
        EXPECT_NE(car, nullptr) << "every car model loads";
    }
    // The seat matrix and the sphere centre read below are taken after this update, which brings
    // the simulated frames into the render cars.
    container->update(0.01f, 0);

    const int car = train.getCarCount() > 1 ? 1 : 0;  // the lead piece of a GCI train has no seat
    const Matrix4& frame = train.getCar(car)->frame;
    ASSERT_GT(container->getSeatCount(0, car), 0);
    Matrix4 seat;
    container->getSeatMatrix(0, car, 0, seat);
    // Measured along the car's own axes, the vector from frame to seat gives height and sideways
    // shift independently of how the track slopes or banks there.
    const Vector3 offset = Vector3::difference(column(seat, 3), column(frame, 3));
    EXPECT_GT(vx3d::dotProduct(offset, column(frame, 1)), 0.5f) << "the rider's eyes lie above the track";
    EXPECT_LT(vx3d::dotProduct(offset, column(frame, 1)), 2.5f);
    // With unit axes the limit allows about 18 degrees between the seat's and the car's z axis.
    EXPECT_GT(vx3d::dotProduct(column(seat, 2), column(frame, 2)), 0.95f) << "the rider looks the way the car goes";
    EXPECT_LT(std::fabs(vx3d::dotProduct(offset, column(frame, 0))), 0.7f) << "the seat is inside the car";

    // Seen from 4 m beside the car's middle.
    const Vector3 centre = container->trains[0]->cars[static_cast<size_t>(car)]->center;
    // 4 m aside and 1 m up is about 4.1 m away, where the view spans roughly 4.8 m.
    const Vector3 eye = along(along(centre, column(frame, 0), 4.0f), column(frame, 1), 1.0f);
    const int drawn = drawTrains(eye, centre);
    // A twentieth of the view is well above a few stray pixels, yet leaves room for cars of
    // different shape.
    EXPECT_GT(drawn, kWidth * kHeight / 20) << "the car fills part of the view";
}

} // namespace
