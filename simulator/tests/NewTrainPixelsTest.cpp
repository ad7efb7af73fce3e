// The demo track's trains in the newer container with the generated car models, on the real
// driver (Mesa under Xvfb): the first car is drawn where it stands, and its first seat lies
// above the track looking the way the car goes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/ObjectCache.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/NormalFile.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/train/Train.h"
#include "simulator/scenery/AdvancedRenderTrain.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/TrainContainers.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

const std::filesystem::path kProgramFolder = test_folders::programFolder();

// The matrix is stored column by column, so column c starts at m[4 * c]. Columns 0 to 2 are a
// frame's axes and column 3 is its position.
Vector3 column(const Matrix4& m, int c) { return Vector3(m.m[4 * c], m.m[4 * c + 1], m.m[4 * c + 2]); }

float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 along(const Vector3& p, const Vector3& d, float t) { return Vector3(p.x + d.x * t, p.y + d.y * t, p.z + d.z * t); }

// A camera at eye looking at target with up roughly up: its world-to-eye matrix.
Matrix4 lookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // Eye space looks along -z, so the third axis points from the target back to the eye. The
    // fallback covers an eye that coincides with the target.
    Vector3 back = Vector3::difference(eye, target);
    back.normalizeOr(Vector3(0.0f, 0.0f, 1.0f));
    Vector3 right;
    vx3d::crossProduct(up, back, right);
    // An up vector parallel to the view line gives a cross product of zero length, hence the
    // fallback.
    right.normalizeOr(Vector3(1.0f, 0.0f, 0.0f));
    Vector3 upright;
    // The given up need not be square to the view line. Crossing the two unit axes yields one that
    // is, which keeps the matrix rigid as invertRigid requires.
    vx3d::crossProduct(back, right, upright);
    Matrix4 cameraToWorld;
    const Vector3 axes[3] = {right, upright, back};
    for (int c = 0; c < 3; ++c) {
        cameraToWorld.m[4 * c] = axes[c].x;
        cameraToWorld.m[4 * c + 1] = axes[c].y;
        cameraToWorld.m[4 * c + 2] = axes[c].z;
    }
    cameraToWorld.m[12] = eye.x;
    cameraToWorld.m[13] = eye.y;
    cameraToWorld.m[14] = eye.z;
    cameraToWorld.invertRigid();
    return cameraToWorld;
}

class NewTrainPixels : public vx3d::testing::GLContextTest {
protected:
    // A failed ASSERT leaves this method early and the test body is skipped, but TearDown still
    // runs, so it has to cope with a container that was not made.
    void SetUp() override {
        GLContextTest::SetUp();
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(kProgramFolder.string()));
        vx3d::setFileSystemManager(std::move(files));
        vx3d::createSphereContainer();
        installTrackFileFormat();
        auto file = vx3d::createNormalFile((kProgramFolder / "tracks/Tarvelon Demo.vxtrack").string());
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(document.load(*file), 0) << document.getLastError();
        ASSERT_TRUE(document.setSimulationEnabled(true));
    }
    void TearDown() override {
        // The container is released first and the base class is torn down last, so the steps
        // between still run inside the GL test context.
        if (container != nullptr) {
            container->release();
        }
        vx3d::clearLocalRenderObjects();
        vx3d::deleteSphereContainer();
        vx3d::clearCachedObjects();
        vx3d::releaseTransparentQueue();
        vx3d::VX3DRenderer::resetStateCache();
        vx3d::releaseRenderStatesAndArrays();
        vx3d::setFileSystemManager(nullptr);
        GLContextTest::TearDown();
    }

    // Draws the world seen from eye towards target; answers the pixels that are not the
    // clear colour.
    int drawWorld(const Vector3& eye, const Vector3& target, const Vector3& up) {
        resetState();
        vx3d::VX3DRenderer::resetStateCache();
        // This blue has to stay equal to the bytes {0, 0, 255, 255} that the count below compares
        // with.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // 0.0577 is 0.1 * tan(30 degrees), so this is the same 60 degree square view as the
        // setPerspective call below. The two must change together, or the frustum handed to
        // renderWorld would no longer match what GL shows.
        glFrustum(-0.0577, 0.0577, -0.0577, 0.0577, 0.1, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        SimCamera camera;
        camera.frustum.viewFrustum.setPerspective(60.0f, 1.0f, 0.1f, 1000.0f);
        camera.setViewMatrix(lookAt(eye, target, up), true, false);
        glLoadMatrixf(camera.viewMatrix.m);
        vx3d::renderWorld(camera.frustum.viewFrustum, false);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return countPixelsOtherThan({0, 0, 255, 255}, 7);
    }

    TrackDocument document;
    RenderNewTrainContainer* container = nullptr;
};

TEST_F(NewTrainPixels, TheDemoTrainIsDrawnAndItsFirstSeatLooksForwardAboveTheTrack) {
    RideLightsFixture lights;
    container = RenderTrack::createAdvancedTrainContainer(&document);
    ASSERT_EQ(container->getTrainCount(), 2);
    const Train& train = *document.trains().getTrain(0);
    ASSERT_EQ(container->trains[0]->entries.size(),
              static_cast<size_t>(train.getCarCount() + train.getGearCount()));
    container->update(0.01f, 0);

    // The first seat: above the first car's frame along its up axis, looking along its -z.
    const Matrix4& car = train.getCar(0)->frame;
    ASSERT_GT(container->getSeatCount(0, 0), 0);
    Matrix4 seat;
    container->getSeatMatrix(0, 0, 0, seat);
    // The offset is a world vector. Its dot products with the car's own axes give height and
    // sideways shift in the car's frame, so the limits hold on sloping or banked track as well.
    const Vector3 offset = Vector3::difference(column(seat, 3), column(car, 3));
    EXPECT_GT(dot(offset, column(car, 1)), 0.5f) << "the rider's eyes lie above the track";
    EXPECT_LT(dot(offset, column(car, 1)), 2.5f);
    // For unit axes 0.95 is the cosine of about 18 degrees, the largest angle allowed between the
    // two.
    EXPECT_GT(dot(column(seat, 2), column(car, 2)), 0.95f) << "the rider looks the way the car goes";
    EXPECT_LT(std::fabs(dot(offset, column(car, 0))), 0.7f) << "the seat is inside the car";

    // Seen from 6 m beside the first car: nothing before the cars go into the world, the car after.
    const Vector3 centre = along(column(car, 3), column(car, 2), -0.9f);
    // 6 m to the side and 1.5 m up make a distance of about 6.2 m, where the 60 degree view spans
    // roughly 7 m.
    const Vector3 eye = along(along(centre, column(car, 0), 6.0f), column(car, 1), 1.5f);
    // The zero here is the baseline: only the registration and the flush lie between the two
    // draws, so the pixels of the second count can be put down to the train container.
    EXPECT_EQ(drawWorld(eye, centre, column(car, 1)), 0);
    container->registerVertexArrays();
    vx3d::flushSphereContainer();
    const int drawn = drawWorld(eye, centre, column(car, 1));
    EXPECT_GT(drawn, kWidth * kHeight / 20) << "the car fills part of the view";
}

} // namespace
