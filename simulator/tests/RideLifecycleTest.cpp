/*
 * Starts and stops whole rides on track files written by the tests and checks what can be seen at
 * each stage: the ride's own objects and view, the progress reports, the log, the recorded GL
 * calls and the engine's options. Settings and properties are global, so they must be set before
 * the step that reads them. Tests with several successful starts stop each ride before the next
 * one, so that every start applies its settings afresh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EngineOptions.h"
#include "engine/core/Properties.h"
#include "engine/scene/VX3DLight.h"
#include "model/simulation/SimulationValidation.h"
#include "simulator/tests/support/RideFixture.h"

using namespace ride_fixture;

namespace {

// Returns the value of the first glFogf call for the parameter. Without such a call it returns
// NaN, which no EXPECT_NEAR accepts, so a missing call fails the test.
float fogParameter(const vx3d::gl::RecordingBackend& recording, GLenum which) {
    for (const auto& call : recording.callsNamed("glFogf")) {
        if (call.args.size() == 2 && static_cast<GLenum>(call.args[0].integer) == which) {
            return static_cast<float>(call.args[1].real);
        }
    }
    return NAN;
}

} // namespace

TEST_F(RideTest, ARideStartsOnboardWithProgressInOrderAndStopsBackToNothing) {
    const std::string track = writeTrack("ride.vxtrack", {S, T, T, T, T, T});
    ASSERT_TRUE(start(track));
    EXPECT_EQ(simState().runState, AppState::Riding);
    ASSERT_NE(ride->document, nullptr);
    EXPECT_TRUE(ride->rideable);
    EXPECT_TRUE(ride->simulationRunning());
    EXPECT_EQ(ride->currentViewKind(), RideViewKind::Ride);
    EXPECT_EQ(ride->message.text, "sim.gui.msg.onboardview");
    EXPECT_FLOAT_EQ(ride->nearDistance, 0.07f);
    EXPECT_EQ(ride->selectedTrain, 0);
    EXPECT_EQ(ride->selectedCar, 0);
    EXPECT_EQ(ride->selectedSeat, 0);
    EXPECT_NE(ride->scene, nullptr);
    EXPECT_NE(ride->flare, nullptr);
    EXPECT_EQ(ride->simulationLogger != nullptr, true);

    const std::vector<std::string> keys = {
        "sim.gui.loading.initopengl",   "sim.gui.loading.trackfile",   "sim.gui.loading.setenv",
        "sim.gui.loading.createlights", "sim.gui.loading.createscene", "sim.gui.loading.trackinitd",
        "sim.gui.loading.startsim"};
    // Gathers the listed keys in order of arrival; other progress texts may come between them.
    // Equality with the list then means that each came once and in turn.
    std::vector<std::string> seen;
    // Below the first value, so a start at 0 passes. Values may repeat but not fall, over all
    // texts, listed or not.
    float last = -1.0f;
    for (const auto& p : progress) {
        if (p.text.rfind("sim.gui.loading.", 0) == 0 &&
            std::find(keys.begin(), keys.end(), p.text) != keys.end()) {
            seen.push_back(p.text);
        }
        EXPECT_GE(p.value, last) << p.text;
        last = p.value;
    }
    EXPECT_EQ(seen, keys);

    ride->stopRide();
    EXPECT_EQ(ride->document, nullptr);
    EXPECT_EQ(ride->scene, nullptr);
    EXPECT_EQ(ride->flare, nullptr);
    EXPECT_EQ(ride->simulationLogger, nullptr);
    EXPECT_EQ(ride->currentViewKind(), RideViewKind::Ride);
}

TEST_F(RideTest, AnUnreadableTrackLogsTheErrorOpensTheMenuAndKeepsNoDocument) {
    const std::string garbage = writeText("bad.vxtrack", "not a track at all");
    for (const std::string& path : {garbage, folder.file("missing.vxtrack")}) {
        // Counted anew for each path, so that 1 means one menu per failed start.
        app.menus = 0;
        EXPECT_FALSE(start(path)) << path;
        EXPECT_EQ(ride->document, nullptr) << path;
        EXPECT_FALSE(ride->rideable) << path;
        EXPECT_EQ(app.menus, 1) << path;
        EXPECT_EQ(simState().runState, AppState::InMenu) << path;
    }
    EXPECT_NE(vx3d::getCollectedLogText().find("ERROR: could not read trackfile!!\n"), std::string::npos);
}

TEST_F(RideTest, AnUnrideableTrackStartsInTheFlyViewAboveTheOriginAndSaysWhy) {
    const std::string empty = writeTrack("empty.vxtrack", {});
    ASSERT_TRUE(start(empty));
    EXPECT_FALSE(ride->rideable);
    EXPECT_FALSE(ride->simulationRunning());
    EXPECT_EQ(ride->currentViewKind(), RideViewKind::Fly);
    // The rider is told why there is no ride, on the screen and in the log.
    // The code's text, and below it what to change where the check says.
    const SimulationRefusal refusal = ride->document->explainValidation();
    const char* reason = describeSimulationValidation(refusal.code);
    ASSERT_NE(reason, nullptr);
    // rfind from position 0 can match just at the start, so this asks whether the message begins
    // with the code's text. The next check asks for the whole.
    EXPECT_EQ(ride->message.text.rfind(reason, 0), 0u) << ride->message.text;
    EXPECT_EQ(ride->message.text, refusal.describe());
    EXPECT_NE(vx3d::getCollectedLogText().find("The track cannot be ridden: " + refusal.describe() + "\n"),
              std::string::npos);
    EXPECT_EQ(ride->flyView->position, vx3d::Vector3(2.0f, 12.0f, 2.0f));
    EXPECT_EQ(ride->targetView->position, vx3d::Vector3(2.0f, 12.0f, 2.0f));
    EXPECT_FLOAT_EQ(ride->nearDistance, 0.25f);
    EXPECT_FLOAT_EQ(ride->gVertical, 1.0f);

    // Reset does nothing on a track the simulation refused.
    const int messages = ride->message.count;
    // The command counts as handled, though it neither posts a message nor starts the simulation.
    EXPECT_TRUE(ride->executeCommand(13, true));
    EXPECT_EQ(ride->message.count, messages);
    EXPECT_FALSE(ride->simulationRunning());
}

TEST_F(RideTest, AnEnvironmentSettingOnlyFogGivesWhiteFogOfTheDefaultDensity) {
    writeText("fog.env", "sim.fog.enabled=true\n");
    // The file named in the settings counts only while the track's own environment is switched
    // off.
    simState().settings->usetracksenv = false;
    simState().settings->environment = folder.file("fog.env");
    recording.clear();
    ASSERT_TRUE(start(writeTrack("ride.vxtrack", {S, T, T, T, T, T})));
    EXPECT_TRUE(ride->fogEnabled);
    EXPECT_NEAR(fogParameter(recording, GL_FOG_DENSITY), 0.002f, 1e-7);
    const auto clears = recording.callsNamed("glClearColor");
    ASSERT_FALSE(clears.empty()) << recording.dump();
    // The last clear colour is the one left in force; the background takes the fog's white, alpha
    // included.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(static_cast<float>(clears.back().args[static_cast<size_t>(i)].real), 1.0f) << i;
    }
}

TEST_F(RideTest, TheTracksEnvironmentIsAPlainFileNameOrNothing) {
    SimSettings& settings = *simState().settings;
    settings.usetracksenv = true;
    // This file would turn fog on if it were read, so fogEnabled staying false shows that the
    // track's name, even an empty one, is not replaced by the setting.
    settings.environment = writeText("fog.env", "sim.fog.enabled=true\n");
    struct Case {
        const char* name;
        bool warned;
    };
    // An empty name means no environment and passes in silence. A name with a slash or backslash
    // in it is refused with a log entry.
    const Case cases[] = {{"", false}, {"..\\fog.env", true}, {"sub/fog.env", true}, {"/etc/passwd", true}};
    for (const Case& c : cases) {
        // The log is reopened for each case, because a "refused" from an earlier one would satisfy
        // the search below.
        vx3d::logClose();
        vx3d::logOpen();
        ASSERT_TRUE(start(writeTrack("ride.vxtrack", {S, T, T, T, T, T}, true, c.name))) << c.name;
        EXPECT_FALSE(ride->fogEnabled) << "the \"environment\" setting is not consulted: " << c.name;
        const bool warned = vx3d::getCollectedLogText().find("refused") != std::string::npos;
        EXPECT_EQ(warned, c.warned) << c.name;
        ride->stopRide();
    }
}

TEST_F(RideTest, FovLightModelAndTextureLevelFollowTheirTables) {
    SimSettings& settings = *simState().settings;
    const std::string track = writeTrack("ride.vxtrack", {S, T, T, T, T, T});
    // Outside the table: the setting itself is brought back to 6, which gives 120 degrees.
    settings.fovymode = 9;
    ASSERT_TRUE(start(track));
    EXPECT_EQ(settings.fovymode, 6);
    EXPECT_FLOAT_EQ(ride->fieldOfView, 120.0f);
    ride->stopRide();

    struct LightCase {
        int model;
        bool localViewer, separateSpecular;
    };
    // Model 0 uses neither option, 1 adds the local viewer, 2 the separate specular colour as
    // well, and 3 acts like 2.
    for (const LightCase& c : {LightCase{0, false, false}, LightCase{1, true, false}, LightCase{2, true, true},
                               LightCase{3, true, true}}) {
        settings.lightmodel = c.model;
        ASSERT_TRUE(start(track));
        EXPECT_EQ(vx3d::getEngineOption(vx3d::kEngineOptionLocalViewer), c.localViewer) << c.model;
        // Separate specular colour needs a renderer that has it.
        const bool canSeparate = vx3d::isEngineOptionSupported(vx3d::kEngineOptionSeparateSpecular);
        EXPECT_EQ(vx3d::getEngineOption(vx3d::kEngineOptionSeparateSpecular), c.separateSpecular && canSeparate)
            << c.model;
        ride->stopRide();
    }
    struct TextureCase {
        int level, divisor, edge;
    };
    // Levels 0 to 2 divide the texture size by 1, 2 and 4, and level 2 also lowers the smallest
    // edge to 32. Level 5 gives the values of level 0.
    for (const TextureCase& c : {TextureCase{0, 1, 64}, TextureCase{1, 2, 64}, TextureCase{2, 4, 32},
                                 TextureCase{5, 1, 64}}) {
        settings.texlevel = c.level;
        ASSERT_TRUE(start(track));
        EXPECT_EQ(vx3d::getTextureSizeDivisor(), c.divisor) << c.level;
        EXPECT_EQ(vx3d::getMinimumTextureEdge(), c.edge) << c.level;
        ride->stopRide();
    }
}

TEST_F(RideTest, TheSunComesFromTheDefaultAnglesOrFiftyAnd135WhenUnreadable) {
    // Turns alpha, the height above the horizon, and beta, the turn around the vertical axis, from
    // degrees into a unit vector. 50 and 135 give x = 0.643 * 0.707 = 0.455, y = 0.766 and z =
    // 0.455.
    const auto expected = [](double alpha, double beta) {
        const double a = alpha * M_PI / 180.0, b = beta * M_PI / 180.0;
        return vx3d::Vector3(static_cast<float>(std::cos(a) * std::sin(b)), static_cast<float>(std::sin(a)),
                             static_cast<float>(-std::cos(a) * std::cos(b)));
    };
    // No ride is started: loading the environment supplies the properties that applySunLight
    // reads.
    ride->loadEnvironment();
    ride->applySunLight();
    vx3d::Vector3 want = expected(47.1, -168.8);
    EXPECT_NEAR(sunLight->position[0], want.x, 1e-5);
    EXPECT_NEAR(sunLight->position[1], want.y, 1e-5);
    EXPECT_NEAR(sunLight->position[2], want.z, 1e-5);
    // A w of 0 makes it a directional light in OpenGL, so the position is a direction.
    EXPECT_EQ(sunLight->position[3], 0.0f);
    EXPECT_FLOAT_EQ(sunLight->ambient[0], 0.85f * 0.5f);
    EXPECT_FLOAT_EQ(tunnelLight->diffuse[1], 0.08f);
    EXPECT_FLOAT_EQ(tunnelLight->ambient[2], 0.0f);
    EXPECT_FALSE(tunnelLight->isOn);

    // Set after loadEnvironment and read by the second applySunLight. Texts that are not numbers
    // give way to 50 and 135, not to the environment's defaults checked above; a number below the
    // range is raised instead.
    getGlobalProperties()->set("sim.sun.pos.alpha", "high");
    getGlobalProperties()->set("sim.sun.pos.beta", "west");
    getGlobalProperties()->set("sim.sun.ambient.red", "-3");
    ride->applySunLight();
    want = expected(50.0, 135.0);
    EXPECT_NEAR(sunLight->position[0], want.x, 1e-5);
    EXPECT_NEAR(sunLight->position[1], want.y, 1e-5);
    EXPECT_FLOAT_EQ(sunLight->ambient[0], 0.0f) << "raised to at least 0";
}

TEST_F(RideTest, CreationAndDestructionFollowTheirOrder) {
    ASSERT_TRUE(start(writeTrack("ride.vxtrack", {S, T, T, T, T, T})));
    const std::string log = vx3d::getCollectedLogText();
    const char* order[] = {"Starting ride...",    "initializing game-OpenGL-states", "Loading track",
                           "Setting environment...", "Creating lights",             "Creating scene",
                           "Trackfile initialized",  "Starting simulation...",      "GO..."};
    // Each search starts at the previous hit, so a line that is logged too early is not found.
    // Other lines may stand between.
    size_t at = 0;
    for (const char* line : order) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found;
    }
    EXPECT_GT(vx3d::getGameObjectCount(), 0);
    ride->stopRide();
    const std::string after = vx3d::getCollectedLogText();
    EXPECT_NE(after.find("...Stopped!", at), std::string::npos);
    EXPECT_EQ(vx3d::getGameObjectCount(), 0) << "the scene's trains are gone with the ride";
}
