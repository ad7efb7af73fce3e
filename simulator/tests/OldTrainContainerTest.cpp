/*
 * Checks how the older train container follows the simulated trains, using recorded GL calls
 * instead of pixels. The tests write frames and segment indices straight into the document's cars,
 * call update to carry them into the render objects, and then read those objects or the calls that
 * a draw issued. Update must run after the cars are placed and before anything is drawn or read.
 * Two numberings run through the tests: a train's position in the container's list and its index
 * in the document, which differ as soon as a train is left out.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/VX3DRef.h"
#include "engine/render/RecordingBackend.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"
#include "simulator/scenery/RenderTrain.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/CarObjectFixture.h"
#include "simulator/tests/support/TrackDrawRecording.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/TrainContainers.h"

namespace {

using vx3d::Vector3;

constexpr int kWoodenStyle = 9;
// Spline indices that follow the {0, 0, 1} given to buildStraight. The second segment starts out
// like the first and becomes a tunnel only through the flag set in SetUp, and the third has the
// station section.
constexpr int kPlainSegment = 0, kTunnelSegment = 1, kStationSegment = 2;
const char* const kModel = "cars\\seated.vxm";

// A straight of three segments (track, tunnel, station) with two wooden trains of two cars,
// and a container whose trains carry one car object per car on a model with two heads.
class OldTrainContainer : public CarObjectFixture {
protected:
    OldTrainContainer() : CarObjectFixture("old_train_container") {}

    void SetUp() override {
        CarObjectFixture::SetUp();
        analytic_tracks::buildStraight(document, 30.0f, 1.0f, {0, 0, 1});
        document.spline().getSegment(kTunnelSegment)->flags |= kSegmentTunnel;
        document.setStyle(kWoodenStyle, 0);
        document.rebuildTrains(2, 2, true);

        auto scene = car_scenes::newScene();
        // This box has its middle at (0, 0.5, 0), from which the update test gets its expected
        // sphere centre.
        car_scenes::addPart(*scene.get(), "CARA", Vector3(-1, 0, -1), Vector3(1, 1, 1));
        // The two heads become the car's seats 0 and 1. They differ only in the sign of x, so a
        // mixed-up seat index shows in the seat matrix.
        car_scenes::addLight(*scene.get(), "HEAD1", Vector3(-0.25f, 1.0f, 0.0f), 1.0f);
        car_scenes::addLight(*scene.get(), "HEAD2", Vector3(0.25f, 1.0f, 0.0f), 1.0f);
        writeModel(kModel, *scene.get());
        // The ref holds a reference of its own, so the one that came with new is given back on the
        // next line, and the reset in TearDown lets the container go.
        container.assign(new RenderOldTrainContainer(&document));
        container->release();
    }
    void TearDown() override {
        container.reset();
        CarObjectFixture::TearDown();
    }

    // A render train for the document's train, one loaded car object per car (a null entry
    // where nullCar says), no bogies.
    RenderTrain* addTrain(int documentTrain, int nullCar = -1) {
        auto* train = new RenderTrain;
        train->documentTrainIndex = documentTrain;
        for (int j = 0; j < document.trains().getTrain(documentTrain)->getCarCount(); ++j) {
            train->cars.push_back(j == nullCar ? nullptr : newCar(kModel));
        }
        container->trains.push_back(train);
        return train;
    }

    // Puts simulated car j of train t on the segment at x = 10 t + j.
    void placeCar(int t, int j, int segment) {
        Car* car = document.trains().getTrain(t)->getCar(j);
        car->frame = vx3d::Matrix4::makeTranslation(10.0f * static_cast<float>(t) + static_cast<float>(j), 1.0f, -5.0f);
        car->segmentIndex = segment;
    }
    void placeTrain(int t, int segment) {
        for (int j = 0; j < document.trains().getTrain(t)->getCarCount(); ++j) {
            placeCar(t, j, segment);
        }
    }
    // The x of every car of train t as placeCar puts them.
    std::vector<float> carsOf(int t) const {
        std::vector<float> xs;
        for (int j = 0; j < document.trains().getTrain(t)->getCarCount(); ++j) {
            xs.push_back(10.0f * static_cast<float>(t) + static_cast<float>(j));
        }
        return xs;
    }

    // The x of every car placed by a draw, in order.
    static std::vector<float> drawnCars(const vx3d::gl::RecordingBackend& recording) {
        std::vector<float> xs;
        // Element 12 of a column-major matrix is its x translation. The list is right only as long
        // as a draw issues one glMultMatrixf per car and none for other purposes.
        for (const auto& call : recording.callsNamed("glMultMatrixf")) {
            xs.push_back(static_cast<float>(call.values(0)[12]));
        }
        return xs;
    }

    // No view is set up here, so the tests rely on drawAll to get the placed cars drawn wherever
    // they stand.
    SimCamera drawAllCamera() const {
        SimCamera camera;
        camera.drawAll = true;
        return camera;
    }

    // Declared before the container, which keeps a pointer to it, so the document is destroyed
    // after it.
    TrackDocument document;
    vx3d::VX3DRef<RenderOldTrainContainer> container;
};

TEST_F(OldTrainContainer, UpdatePlacesEveryCarAndReadsLightAndShadowFromItsSegment) {
    RenderTrain* train = addTrain(0);
    document.trains().getTrain(0)->harnessPosition = 0.75f;
    // The cast holds only because SetUp makes this segment a station.
    auto* station = static_cast<StationSection*>(document.spline().getSegment(kStationSegment)->getSection());
    struct Case {
        int segment;
        int32_t stationFlags;
        bool inTunnel;
        bool castsShadow;
    };
    // The station rows differ in their flags alone: with no flags or a simple building the car
    // casts no shadow, and with kNoBuilding it does, as on plain track. A station does not count
    // as a tunnel in any of them.
    const Case cases[] = {
        {kPlainSegment, 0, false, true},
        {kTunnelSegment, 0, true, false},
        {kStationSegment, 0, false, false},
        {kStationSegment, StationSection::kSimpleBuilding, false, false},
        {kStationSegment, StationSection::kNoBuilding, false, true},
    };
    for (const Case& c : cases) {
        station->stationFlags = c.stationFlags;
        placeCar(0, 1, c.segment);
        container->update(0.02f, 0);
        const RenderCarObject& car = *train->cars[1];
        EXPECT_EQ(car.inTunnel, c.inTunnel) << c.segment << " " << c.stationFlags;
        EXPECT_EQ(car.castsShadow, c.castsShadow) << c.segment << " " << c.stationFlags;
        EXPECT_EQ(car.matrix, document.trains().getTrain(0)->getCar(1)->frame);
        // The box's middle (0, 0.5, 0) moved by the car's frame (1, 1, -5) gives (1, 1.5, -5).
        EXPECT_EQ(car.center, Vector3(1, 1.5f, -5)) << "the sphere follows the frame";
        EXPECT_EQ(car.harnessFraction, 0.75f);
    }
    // Off the track the flags stay as they were.
    placeCar(0, 1, -1);
    container->update(0.02f, 0);
    // The last row left castsShadow true, so true is the value that has to survive an update with
    // segment index -1.
    EXPECT_TRUE(train->cars[1]->castsShadow);
}

TEST_F(OldTrainContainer, ACarInATunnelIsDrawnUnderTheTunnelLightAndCastsNoShadow) {
    addTrain(0);
    placeTrain(0, kPlainSegment);
    placeCar(0, 0, kTunnelSegment);
    container->update(0.02f, 0);
    const int cars = document.trains().getTrain(0)->getCarCount();
    SimCamera camera = drawAllCamera();
    {
        // The recording lives in its own block, so the counts of the draw and of the shadow pass
        // do not mix.
        vx3d::gl::RecordingBackend recording;
        container->draw(&camera, -1);
        std::vector<std::string> lights;
        for (const std::string& event : track_draw::drawEvents(recording, {})) {
            if (event.rfind("light", 0) == 0) {
                lights.push_back(event);
            }
        }
        // The tunnel light comes on for car 0 and the sun is put back for car 1. A missing second
        // event would leave the rest of the train in tunnel light.
        EXPECT_EQ(lights, (std::vector<std::string>{"light tunnel", "light sun"})) << "only the first car";
        EXPECT_EQ(drawnCars(recording), carsOf(0));
        EXPECT_EQ(recording.callsNamed("glTexEnvi").at(0).integer(2), GL_MODULATE);
    }
    {
        vx3d::gl::RecordingBackend recording;
        const vx3d::Matrix4 view = camera.viewMatrix;
        vx3d::Matrix4 flatten;
        // Element 5 is the y scale, so a point (1, 1, -5) lands on (1, 0, -5).
        flatten[5] = 0.0f;  // onto y = 0
        container->drawShadow(&camera, flatten);
        EXPECT_EQ(recording.count("glCallList"), static_cast<size_t>(cars - 1)) << "the car in the tunnel casts none";
        EXPECT_EQ(recording.count("glMaterialfv"), 0u);
        ASSERT_EQ(recording.count("glLoadMatrixf"), 1u);
        // The single loaded matrix already has the zero y scale, so the flattening goes in once
        // for the pass and not per car.
        EXPECT_EQ(recording.callsNamed("glLoadMatrixf")[0].values(0)[5], 0.0);
        EXPECT_EQ(recording.count("glPushMatrix"), recording.count("glPopMatrix"));
        // The shadow pass changes the camera for its own use and must hand it back as it came,
        // since the same camera serves later draws.
        EXPECT_FALSE(camera.shadowPass);
        EXPECT_FALSE(camera.projective);
        EXPECT_EQ(camera.viewMatrix, view);
    }
}

TEST_F(OldTrainContainer, DrawSkipsTheRiddenTrainByItsDocumentIndex) {
    addTrain(0);
    addTrain(1);
    placeTrain(0, kPlainSegment);
    placeTrain(1, kPlainSegment);
    container->update(0.02f, 0);
    SimCamera camera = drawAllCamera();
    std::vector<float> both = carsOf(0);
    const std::vector<float> second = carsOf(1);
    both.insert(both.end(), second.begin(), second.end());
    // Skipping train 0 leaves x = 10 and 11, skipping train 1 leaves 0 and 1. Neither -1 nor 7 is
    // the index of a train, so both trains are drawn.
    const struct { int skipped; std::vector<float> drawn; } cases[] = {
        {-1, both}, {0, carsOf(1)}, {1, carsOf(0)}, {7, both},
    };
    for (const auto& c : cases) {
        vx3d::gl::RecordingBackend recording;
        container->draw(&camera, c.skipped);
        EXPECT_EQ(drawnCars(recording), c.drawn) << c.skipped;
    }
}

TEST_F(OldTrainContainer, SeatsAreTheModelsHeadsOnTheCarAndOutOfRangeLeavesTheMatrix) {
    addTrain(0, 1);
    placeCar(0, 0, kPlainSegment);
    container->update(0.02f, 0);
    EXPECT_EQ(container->getSeatCount(0, 0), 2);
    vx3d::Matrix4 seat;
    container->getSeatMatrix(0, 0, 1, seat);
    // The second head (0.25, 1, 0) on a car at (0, 1, -5) gives (0.25, 2, -5).
    EXPECT_EQ(seat, vx3d::Matrix4::makeTranslation(0.25f, 2.0f, -5.0f));

    // A matrix that is not the identity, so that a call which resets its output is noticed as well
    // as one that fills it.
    const vx3d::Matrix4 untouched = vx3d::Matrix4::makeTranslation(7, 8, 9);
    const int cars = document.trains().getTrain(0)->getCarCount();
    // In order: a seat past the two heads, a negative seat, the car without a model, a car past
    // the end, a negative car, a train that is in the document but not in the container, and a
    // negative train.
    const struct { int train, car, seat; } outside[] = {
        {0, 0, 2}, {0, 0, -1}, {0, 1, 0}, {0, cars, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0},
    };
    for (const auto& c : outside) {
        vx3d::Matrix4 out = untouched;
        container->getSeatMatrix(c.train, c.car, c.seat, out);
        EXPECT_EQ(out, untouched) << c.train << " " << c.car << " " << c.seat;
    }
    EXPECT_EQ(container->getSeatCount(0, 1), 0) << "a car whose model did not load";
    EXPECT_EQ(container->getSeatCount(0, cars), 0);
    EXPECT_EQ(container->getSeatCount(1, 0), 0) << "a train the container does not hold";
}

TEST_F(OldTrainContainer, ATrainAfterADroppedOneFollowsItsOwnDocumentTrain) {
    addTrain(1);  // the document's train 0 had no model
    // The two trains stand on different segments, so a container that took its list position 0 for
    // the document index would show a wrong matrix and a tunnel flag.
    placeTrain(0, kTunnelSegment);
    placeTrain(1, kPlainSegment);
    container->update(0.02f, 0);
    const RenderCarObject& car = *container->trains[0]->cars[0];
    EXPECT_EQ(car.matrix, document.trains().getTrain(1)->getCar(0)->frame);
    EXPECT_FALSE(car.inTunnel);
    EXPECT_EQ(container->getTrainCount(), 1);
    // Seats are asked for by document index too: 0 finds nothing although the container has a
    // train at position 0, and 1 finds that train.
    EXPECT_EQ(container->getSeatCount(0, 0), 0);
    EXPECT_EQ(container->getSeatCount(1, 0), 2);

    SimCamera camera = drawAllCamera();
    vx3d::gl::RecordingBackend recording;
    container->draw(&camera, 1);
    EXPECT_TRUE(drawnCars(recording).empty());
    // The first draw placed no car, so the same recording can be used on and holds the cars of
    // this draw alone.
    container->draw(&camera, 0);
    EXPECT_EQ(drawnCars(recording), carsOf(1));
}

TEST_F(OldTrainContainer, TheBuilderGivesEachTrainItsDocumentIndex) {
    // The demo style's models as one-triangle progressive meshes; the first train loses its
    // cars and gears, so the builder drops it.
    document.setStyle(0, 0);
    document.rebuildTrains(2, 2, true);
    const CoasterStyle& style = *document.getStyle();
    Train* first = document.trains().getTrain(0);
    const int n = first->getCarCount();
    for (int j = 0; j < n; ++j) {
        if (const char* path = style.getCarModel(j, n)) {
            write(path, train_files::progMeshBytes("CAR"));
        }
    }
    // The train holds plain pointers, so the cars and gears are deleted by hand. The lists are
    // cleared afterwards, or the train would be left with pointers to deleted objects.
    for (Car* car : first->cars) {
        delete car;
    }
    for (Gear* gear : first->gears) {
        delete gear;
    }
    first->cars.clear();
    first->gears.clear();

    vx3d::VX3DRef<RenderOldTrainContainer> built(RenderTrack::createTrainContainer(&document));
    built->release();
    ASSERT_EQ(built->getTrainCount(), 1);
    // The surviving train sits at position 0 of the container but keeps document index 1.
    EXPECT_EQ(built->trains[0]->documentTrainIndex, 1);
}

} // namespace
