// The first frame a rider sees from the front seat of every style's generated circuit, ridden
// by the program itself under Xvfb (one run rides them all): the car's own parts leave the middle of the screen free and
// the track ahead shows between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/files/NormalFile.h"
#include "engine/platform/Random.h"
#include "engine/platform/WindowMessage.h"
#include "engine/platform/WindowSystem.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/train/Train.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimRide.h"
#include "simulator/base/SimSettings.h"
#include "simulator/tests/support/BitmapFrame.h"
#include "simulator/tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// The colours the circuits are ridden in: every part of the train magenta, the track yellow.
constexpr uint32_t kTrainColour = 0xFFFF00FFu;
constexpr uint32_t kTrackColour = 0xFF00FFFFu;

bool isTrainPixel(const BitmapFrame::Rgb& p) {
    return p.r > 50 && p.b > 50 && 2 * p.g < std::min(p.r, p.b);
}

bool isTrackPixel(const BitmapFrame::Rgb& p) {
    const int high = std::max(p.r, p.g);
    return p.r > 80 && p.g > 80 && 2 * p.b < std::min(p.r, p.g) && 4 * std::abs(p.r - p.g) < high;
}

// A copy of the circuit in the test's colours, in folder.
fs::path recoloured(const fs::path& circuit, const fs::path& folder) {
    TrackDocument document;
    auto in = vx3d::createNormalFile(circuit.string());
    EXPECT_EQ(document.load(*in), 0) << circuit;
    for (int index : {kColorCars, kColorBogies, kColorSeats, kColorRestraints}) {
        document.properties().setColor(index, kTrainColour);
    }
    for (int index : {kColorMainRail, kColorRunningRails, kColorCrossTies}) {
        document.properties().setColor(index, kTrackColour);
    }
    for (int i = 0; i < document.trains().getTrainCount(); ++i) {
        document.trains().getTrain(i)->individualColor = false;
    }
    document.update(kChangeTrack);
    const fs::path copy = folder / circuit.filename();
    std::string error;
    EXPECT_EQ(document.saveTrack(copy.string(), error), 0) << error;
    return copy;
}

// The program riding every circuit in turn, in one run: the first from the command line, each
// next one started as the ride before it is stopped. The third drawn frame of each ride is saved
// as a screenshot and handed to look; the window is closed after the last. The rider sits still
// and each ride draws the same random numbers, so every run takes the same shots.
class FrontSeatRides : public VXSimApp {
public:
    using Look = std::function<void(const std::string& circuit, bool onboard)>;
    FrontSeatRides(uint32_t& clock, std::vector<std::string> tracks, Look lookAtShot)
        : now(clock), circuits(std::move(tracks)), look(std::move(lookAtShot)) {}
    // The program seeds its random source from the wall clock; the scene and the ride's camera
    // draw from it.
    void startRide(const std::string& track) override {
        vx3d::seedRandom(kRideSeed);
        VXSimApp::startRide(track);
    }
    // The captured pointer is read as the rider turning the head. On the shared test display
    // another program moves the one pointer without the test (a simulator test beside this one
    // puts it back to its own window's centre at every frame).
    void onMouseDelta(int, int) override {}
    void renderFrame() override {
        const bool riding = simState().runState == AppState::Riding;
        VXSimApp::renderFrame();
        if (!riding || nextDue) {
            return;
        }
        now += 10;
        ++rideFrames;
        if (rideFrames == kShotFrame - 1) {
            simRide().screenshotRequested = true;  // taken from the next frame's back buffer
        } else if (rideFrames == kShotFrame) {
            look(circuits[ridden], simRide().currentViewKind() == RideViewKind::Ride);
            ++ridden;
            nextDue = true;
        }
    }
    void step() override {
        if (!nextDue) {
            VXSimApp::step();
            return;
        }
        nextDue = false;
        rideFrames = 0;
        if (ridden < circuits.size()) {
            stopRide();
            startRide(circuits[ridden]);
        } else {
            close();
        }
    }
    // A circuit that cannot be ridden ends in the menu: the run ends there too.
    void enterMenu() override {
        VXSimApp::enterMenu();
        close();
    }
    static constexpr int kShotFrame = 3;
    static constexpr uint32_t kRideSeed = 7;
    uint32_t& now;
    const std::vector<std::string> circuits;
    Look look;
    size_t ridden = 0;

private:
    static void close() {
        vx3d::system::getWindowSystem().postMessage(vx3d::system::WindowMessage{vx3d::system::WM_CLOSE, 0, 0});
    }
    int rideFrames = 0;
    bool nextDue = false;
};

// What a frame shows in the screen's centre third and between the car's parts above and
// below the middle of the screen.
struct FrontSeatFrame {
    double trainShareOfCentre = 0.0;
    int trackPixelsAhead = 0;
};

FrontSeatFrame inspect(const BitmapFrame& frame) {
    FrontSeatFrame result;
    const size_t x0 = frame.width / 3, x1 = 2 * frame.width / 3;
    const size_t y0 = frame.height / 3, y1 = 2 * frame.height / 3;
    size_t train = 0;
    for (size_t y = y0; y < y1; ++y) {
        for (size_t x = x0; x < x1; ++x) {
            train += isTrainPixel(frame.at(x, y)) ? 1 : 0;
        }
    }
    result.trainShareOfCentre = static_cast<double>(train) / static_cast<double>((x1 - x0) * (y1 - y0));
    // Per column of the centre third: the track between the highest train pixel of the lower
    // half (the nose) and the lowest of the upper half (a hanging car's chassis).
    for (size_t x = x0; x < x1; ++x) {
        size_t bottom = 0;
        size_t top = frame.height;
        for (size_t y = 0; y < frame.height; ++y) {
            if (isTrainPixel(frame.at(x, y))) {
                if (y < frame.height / 2) {
                    bottom = y + 1;
                } else {
                    top = std::min(top, y);
                }
            }
        }
        for (size_t y = bottom; y < top; ++y) {
            result.trackPixelsAhead += isTrackPixel(frame.at(x, y)) ? 1 : 0;
        }
    }
    return result;
}

// The generated circuits.
std::vector<std::string> circuits() {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(test_folders::programFolder()) / "tracks" / "styles", error)) {
        paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The one screenshot in folder, read and removed.
BitmapFrame takeShot(const fs::path& folder) {
    std::vector<fs::path> shots;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        shots.push_back(entry.path());
    }
    EXPECT_EQ(shots.size(), 1u);
    BitmapFrame frame = shots.size() == 1 ? readBitmapFrame(shots.front()) : BitmapFrame{};
    for (const fs::path& shot : shots) {
        fs::remove(shot, error);
    }
    return frame;
}

} // namespace

// All circuits in one program run: the program starts once, and each circuit costs only its load.
TEST(FrontSeatView, EveryGeneratedCircuitShowsTheTrackAheadBetweenTheCarsOwnParts) {
    const std::vector<std::string> originals = circuits();
    ASSERT_GT(originals.size(), 20u) << "the generated circuits are listed";
    TempFolder config("frontseat");
    ::setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    ::setenv("XDG_STATE_HOME", (config.path / "state").c_str(), 1);
    ::setenv("XDG_PICTURES_DIR", (config.path / "pictures").c_str(), 1);
    // The ground's static shadow is most of a circuit's load, and the trees and scene objects a
    // good part of the rest: nothing of them is what the front seat's view is about.
    SimSettings settings = program_run::windowedSettings();
    settings.shadowlevel = 0;
    settings.scenery = false;
    settings.save();
    TempFolder programFolder("frontseat_bin");
    program_run::linkProgramFolder(programFolder.path);
    installTrackFileFormat();
    std::vector<std::string> tracks;
    for (const std::string& original : originals) {
        tracks.push_back(recoloured(original, config.path).string());
    }

    std::set<std::string> looked;
    const auto look = [&](const std::string& circuit, bool onboard) {
        SCOPED_TRACE(fs::path(circuit).filename().string());
        looked.insert(circuit);
        EXPECT_TRUE(onboard) << "the ride starts in the front seat";
        const BitmapFrame frame = takeShot(config.path / "pictures");
        ASSERT_FALSE(frame.empty());
        const FrontSeatFrame seen = inspect(frame);
        EXPECT_LT(seen.trainShareOfCentre, 0.05) << "the car's own parts cover the middle of the view";
        EXPECT_GT(seen.trackPixelsAhead, 20) << "the track ahead shows";
    };
    uint32_t now = 5000;
    std::string boxes;
    FrontSeatRides app(now, tracks, look);
    const int exitCode = program_run::run(app, {"-nostats", "-s", tracks.front()}, now, boxes, programFolder.path);
    ::unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(exitCode, 0) << boxes;
    EXPECT_TRUE(boxes.empty()) << boxes;
    EXPECT_EQ(looked.size(), tracks.size()) << "every circuit was ridden";
}
