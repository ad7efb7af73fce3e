#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObjects.h"
#include "engine/files/MemoryFile.h"
#include "engine/gui/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderWalk.h"
#include "engine/tests/TempFolder.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonFile.h"
#include "model/services/GlobalServices.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/train/Car.h"
#include "model/train/Train.h"
#include "simulator/app/RideFrame.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimRide.h"
#include "simulator/base/SimClock.h"
#include "simulator/base/SimSettings.h"
#include "simulator/base/StartWindows.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/RenderTrainContainer.h"
#include "simulator/scenery/SceneMembers.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/scenery/SimScene.h"
#include "simulator/tests/support/RideLightsFixture.h"

namespace ride_fixture {

// A train container whose seats the test sets per car (every train alike): a seat's frame is
// its car's frame from the document, moved 0.5 m to the right per seat index.
class SeatTrains : public RenderTrainContainer {
public:
    int getTrainCount() const override { return document != nullptr ? document->trains().getTrainCount() : 0; }
    void registerVertexArrays() override {}
    void draw(SimCamera*, int) override {}
    int getSeatCount(int, int car) const override {
        return car >= 0 && static_cast<size_t>(car) < seats.size() ? seats[static_cast<size_t>(car)] : 0;
    }
    void getSeatMatrix(int train, int car, int seat, vx3d::Matrix4& out) const override {
        out = document->trains().getTrain(train)->getCar(car)->frame;
        out.translate(0.5f * static_cast<float>(seat), 0.0f, 0.0f);
    }
    TrackDocument* document = nullptr;
    std::vector<int> seats;
};

// An application that only counts what the ride asks of it.
class ProbeApp : public VXSimApp {
public:
    void enterMenu() override {
        ++menus;
        simState().runState = AppState::InMenu;
    }
    void toggleMouseCapture() override { ++captureToggles; }
    void resize(int, int) override {}
    int menus = 0;
    int captureToggles = 0;
};

constexpr int T = kSectionTrack;
constexpr int S = kSectionStation;
constexpr int B = kSectionBrake;

// The globals a ride needs (services, settings, the registered lights), GL on the recording backend, a clock
// the test moves (each read advances it by `step` ms), a seeded random source, a scene whose
// trains are SeatTrains, and the ride attached to a ProbeApp.
class RideTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx3d::logOpen();
        installTrackFileFormat();
        createGlobalServices();
        createSimGlobals();
        simState().settings->setDefaults();
        simState().settings->scenery = false;
        simState().settings->shadowlevel = 0;
        simState().runState = AppState::InMenu;
        simState().screensaverMode = false;
        simState().timingDemo = false;
        simState().minFrameTime = 10;
        simState().mouseCaptured = true;
        vx3d::seedRandom(7);
        setSimClock(SimClock{[this] {
                                 const uint32_t t = now;
                                 now += step;
                                 return t;
                             },
                             [this](uint32_t ms) {
                                 sleeps.push_back(ms);
                                 now += ms;
                             }});
        setLoadingProgressListener([this](const char* text, float value) {
            progress.push_back({text != nullptr ? text : "", value});
        });
        simSceneBuilders().createTrains = [this](TrackDocument* document, bool) {
            auto* trains = new SeatTrains;
            trains->document = document;
            trains->seats = seats;
            return trains;
        };
        ride = std::make_unique<SimRide>();
        ride->attach(&app);
    }
    void TearDown() override {
        // The effect and the overlay windows are the program's; the next test starts without.
        rideRenderer().releaseMotionBlur();
        rideRenderer().overlay.destroyGuiWindows();
        vx3d::gui::drainAutoreleased();  // the overlay's fonts, which a frame would drain
        ride.reset();
        simSceneBuilders() = SimSceneBuilders{};
        setLoadingProgressListener(nullptr);
        setSimClock(SimClock{});
        vx3d::clearGameObjects();
        destroySimGlobals();
        destroyGlobalServices();
        vx3d::deleteSphereContainer();
        trackFileFormat() = TrackFileFormat{};
        vx3d::logClose();
    }

    // Writes a flat test track (a station and track segments, closed) to a file; its path.
    std::string writeTrack(const std::string& name, std::vector<int> kinds, bool closed = true,
                           const std::string& environment = "") {
        TrackDocument document;
        if (!kinds.empty()) {
            track_builder::buildTrack(document, kinds, 20.0f, closed);
        }
        document.properties().setEnvironmentName(environment);
        vx3d::intern::MemoryFile file;
        std::string error;
        EXPECT_EQ(document.saveToFile(file, error), 0) << error;
        const std::string path = folder.file(name);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.getData()), static_cast<std::streamsize>(file.getSize()));
        return path;
    }
    std::string writeText(const std::string& name, const std::string& text) {
        const std::string path = folder.file(name);
        std::ofstream(path) << text;
        return path;
    }
    bool start(const std::string& path) { return ride->startRide(path); }

    struct Progress {
        std::string text;
        float value;
    };
    vx3d::gl::RecordingBackend recording;
    // Registered as the program's initGL does. A ride switches the sun on as GL_LIGHT0, which
    // the engine's light registry counts; taking the lights down clears that count, else the
    // next real GL context is taken to have its light on already and lit models draw black.
    RideLightsFixture lights;
    TempFolder folder{"ride"};
    ProbeApp app;
    std::unique_ptr<SimRide> ride;
    uint32_t now = 50000;
    uint32_t step = 0;
    std::vector<uint32_t> sleeps;
    std::vector<Progress> progress;
    std::vector<int> seats{2, 2, 2};
};

} // namespace ride_fixture
