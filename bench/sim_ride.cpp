// The ride's per-frame work without drawing: one tick (pacing with sleeps off, the smoothed
// step, the simulation with its seat hook) and one camera placement, on a flat circuit of a
// station and 40 block brakes with 1 or 32 one-car trains. A track the check refuses, or a ride
// that does not run, is reported as an error, not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/section/SectionFactory.h"
#include "model/services/GlobalServices.h"
#include "model/tests/support/TrackBuilder.h"
#include "engine/render/RecordingBackend.h"
#include "simulator/app/RideFrame.h"
#include "simulator/app/RideOverlayLayout.h"
#include "simulator/app/RideScreen.h"
#include "simulator/app/SimApp.h"
#include "simulator/base/SimClock.h"
#include "simulator/app/SimRide.h"
#include "simulator/base/SimSettings.h"

namespace {

struct RideBench {
    explicit RideBench(int trains) {
        createGlobalServices();
        createSimGlobals();
        simState().settings->setDefaults();
        simState().settings->shock = true;
        simState().runState = AppState::Riding;
        // A clock that moves 10 ms per frame and never sleeps.
        setSimClock(SimClock{[this] { return now; }, [](uint32_t) {}});
        std::vector<int> kinds = {kSectionStation};
        for (int i = 0; i < 40; ++i) {
            kinds.push_back(kSectionBrake);
            kinds.push_back(kSectionTrack);
        }
        ride.document = std::make_unique<TrackDocument>();
        track_builder::buildTrack(*ride.document, kinds, 8.0f, true);
        ride.document->rebuildTrains(trains, 1, true);
        // On the flat a brake that holds a train for the block ahead must also move it on, and
        // a train left to roll stops on the plain track after a few pieces: every brake has
        // drive tyres, which the track check asks for with several trains.
        track_builder::giveBrakesDriveTyres(*ride.document);
        refusal = ride.document->explainValidation();
        ride.rideable = !refusal.refused();
        ride.document->trains().simulation().rideSampler = [this](float previous) { ride.runStepHook(previous); };
        ride.document->setSimulationEnabled(true);
        ride.selectedTrain = 0;
        ride.selectedCar = 0;
        ride.selectedSeat = 0;
        ride.currentView = ride.rideView.get();
    }
    ~RideBench() {
        ride.document.reset();
        setSimClock(SimClock{});
        destroySimGlobals();
        destroyGlobalServices();
    }
    uint32_t now = 10000;
    SimulationRefusal refusal;
    SimRide ride;
};

void BM_RideFrame(benchmark::State& state) {
    vx3d::logOpen();
    RideBench bench(static_cast<int>(state.range(0)));
    if (bench.refusal.refused()) {
        state.SkipWithError(("track not valid for the simulation: " + bench.refusal.describe()).c_str());
        vx3d::logClose();
        return;
    }
    for (auto _ : state) {
        bench.now += 10;
        bench.ride.tickRide();
        bench.ride.updateCamera();
        benchmark::DoNotOptimize(bench.ride.viewMatrix);
    }
    state.counters["trains"] = bench.ride.document->trains().getTrainCount();
    state.counters["running"] = bench.ride.simulationRunning() ? 1 : 0;
    vx3d::logClose();
    if (!bench.ride.simulationRunning()) {
        state.SkipWithError("the simulation did not run");
    }
}
BENCHMARK(BM_RideFrame)->Arg(1)->Arg(32)->Unit(benchmark::kMicrosecond);

// The frame's own work around the world, on the counting driver: clear, projection (dirty
// every frame here, the worst case), the statistics values and the help fade.
void BM_RideFrameOverlays(benchmark::State& state) {
    createSimGlobals();
    simState().settings->setDefaults();
    simState().windowWidth = 1024;
    simState().windowHeight = 768;
    vx3d::gl::RecordingBackend counting(vx3d::gl::RecordingBackend::Mode::Count);
    RideRenderer renderer;
    GForceMeter meter;
    GForceLimits limits;
    limits.values = {4.0f, 5.0f, -0.5f, -1.0f, 1.0f, 1.5f, 1.0f, 1.5f};
    HelpFade fade;
    uint32_t now = 0;
    for (auto _ : state) {
        now += 10;
        simState().projectionDirty = true;
        renderer.beginFrame();
        GForceDisplay display = meter.update(now, 60, 23.4f, {1.8f, -0.3f, 0.1f}, false, limits);
        fade.advance(now % 2000 < 1000 ? 1 : 0, 0.01f);
        benchmark::DoNotOptimize(display);
    }
    destroySimGlobals();
}
BENCHMARK(BM_RideFrameOverlays)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
