// Milliseconds to rebuild 32 trains of 32 cars of the style whose trains have the most cars and
// gears, together with the section list of a flat 300-segment circuit (what a track load or a
// style change costs the track document); and the code-built track pieces of the makes: the
// extras of 1000 rail connectors, 1000 device scenes, 1000 spine joints.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/import/tests/MountedModelData.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/render/RenderStateCache.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/support/TestFolders.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/catalogue/gerstlauer/GerstlauerTrackType.h"
#include "model/catalogue/intamin/IntaminTrackType.h"
#include "model/catalogue/maurer/MaurerTrackType.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfTrackType.h"
#include "model/catalogue/vekoma/VekomaTrackType.h"
#include "model/tests/support/FakeSegment.h"
#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/train/Train.h"

namespace {

// The style whose 32-car train has the most cars and gears.
unsigned heaviestStyle() {
    unsigned best = 0;
    int mostParts = 0;
    for (unsigned id = 0; id < 100; ++id) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, false);
        if (style == nullptr) {
            continue;
        }
        std::unique_ptr<Train> train(style->buildTrain(0, 32, true));
        const int parts = train->getCarCount() + train->getGearCount();
        if (parts > mostParts) {
            mostParts = parts;
            best = id;
        }
    }
    return best;
}

void rebuildTrains(benchmark::State& state) {
    const int trains = static_cast<int>(state.range(0));
    const int cars = static_cast<int>(state.range(1));
    // 300 segments of 4 m on a circle of 191 m radius, inside the world box.
    std::vector<int> kinds(300, kSectionTransport);
    kinds[0] = kSectionStation;
    for (size_t i = 5; i < kinds.size(); i += 9) {
        kinds[i] = kSectionBrake;
    }
    TrackDocument document;
    track_builder::buildTrack(document, kinds, 4.0f, true);
    const unsigned style = heaviestStyle();
    document.setStyle(static_cast<int>(style), 1);
    for (auto _ : state) {
        document.rebuildTrains(trains, cars, true);
        benchmark::DoNotOptimize(document.trains().getTrainCount());
    }
    state.counters["style"] = static_cast<double>(style);
    state.counters["cars"] = static_cast<double>(document.trains().getTrain(0)->getCarCount());
    state.counters["gears"] = static_cast<double>(document.trains().getTrain(0)->getGearCount());
}

constexpr int kPieces = 1000;

// The render side without a GL context: calls are only counted; the generated data tree holds
// the part files.
class PieceBench {
public:
    PieceBench() : counting(vx3d::gl::RecordingBackend::Mode::Count), data(test_folders::programFolder()) {
        vx3d::setRendererCapabilities({});
    }
    ~PieceBench() { vx3d::releaseRenderStatesAndArrays(); }

private:
    vx3d::gl::RecordingBackend counting;
    vx3d::test::MountedModelData data;
};

// Connector frames 1 m apart along the track, as a segment's rail connectors lie.
vx3d::Matrix4 connectorFrame(int index) {
    return vx3d::Matrix4::makeTranslation(0.0f, 2.0f, -static_cast<float>(index));
}

// Releases the pieces and the renderer's states and arrays with them, as the end of a ride
// does: the pieces' sealed arrays stay in the pool until then.
void releaseAll(std::vector<VX3DRenderObject*>& objects) {
    for (VX3DRenderObject* object : objects) {
        if (object != nullptr) {
            object->release();
        }
    }
    objects.clear();
    vx3d::releaseRenderStatesAndArrays();
}

struct ExtrasCase {
    const char* name;
    std::unique_ptr<TrackType> type;
    int variant;
};

std::vector<ExtrasCase> extrasCases() {
    std::vector<ExtrasCase> cases;
    cases.push_back({"Intamin three tubes", std::make_unique<IntaminTrackType>(), 0});
    cases.push_back({"Intamin two tubes", std::make_unique<IntaminTrackType>(), 2});
    cases.push_back({"Gerstlauer 1200 post", std::make_unique<Gerstlauer1200TrackType>(), 0});
    cases.push_back({"Gerstlauer 1200 part", std::make_unique<Gerstlauer1200TrackType>(), 2});
    cases.push_back({"Gerstlauer 800 part", std::make_unique<Gerstlauer800TrackType>(), 1});
    cases.push_back({"Maurer part", std::make_unique<MaurerSpinningCoasterTrack>(), 0});
    cases.push_back({"Schwarzkopf tie", std::make_unique<SchwarzkopfTrackType>(), 1});
    return cases;
}

// buildSegmentExtras of 1000 rail connectors of one make and variant; the objects are released
// outside the timing, as a built track keeps them.
void BM_SegmentExtras(benchmark::State& state) {
    PieceBench bench;
    const std::vector<ExtrasCase> cases = extrasCases();
    const ExtrasCase& c = cases[static_cast<size_t>(state.range(0))];
    state.SetLabel(c.name);
    const FakeSegment segment(c.variant, false, false, false);
    VX3DRenderObject* probe = c.type->buildSegmentExtras(segment, SegmentExtrasContext{});
    if (probe == nullptr) {
        state.SkipWithError("no piece was built");
        return;
    }
    probe->release();
    std::vector<VX3DRenderObject*> built;
    built.reserve(kPieces);
    for (auto _ : state) {
        SegmentExtrasContext context;
        for (int i = 0; i < kPieces; ++i) {
            context.frame = connectorFrame(i);
            built.push_back(c.type->buildSegmentExtras(segment, context));
        }
        state.PauseTiming();
        releaseAll(built);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SegmentExtras)->DenseRange(0, 6)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

// 1000 of one device scene of a make (the renderer builds one per make and copies it).
void BM_DeviceScene(benchmark::State& state) {
    PieceBench bench;
    const IntaminTrackType intamin;
    const VekomaMK1200InvertedTrackType inverted;
    const VekomaMK900TrackType mk900;
    struct Scene {
        const char* name;
        std::function<VX3DScene*()> make;
    };
    const Scene scenes[] = {
        {"Intamin LIM", [&] { return intamin.createLIMScene(); }},
        {"Intamin brake", [&] { return intamin.createBrakeScene(); }},
        {"Intamin wheels", [&] { return intamin.createWheelScene(); }},
        {"MK1200 inverted LIM", [&] { return inverted.createLIMScene(); }},
        {"MK1200 inverted brake", [&] { return inverted.createBrakeScene(); }},
        {"MK1200 inverted wheels", [&] { return inverted.createWheelScene(); }},
        {"MK900 brake", [&] { return mk900.createBrakeScene(); }},
        {"MK900 wheels", [&] { return mk900.createWheelScene(); }},
    };
    const Scene& scene = scenes[state.range(0)];
    state.SetLabel(scene.name);
    for (auto _ : state) {
        for (int i = 0; i < kPieces; ++i) {
            VX3DScene* made = scene.make();
            benchmark::DoNotOptimize(made);
            made->release();
        }
    }
}
BENCHMARK(BM_DeviceScene)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// 1000 joints where the MK1200's spine changes, alternating both directions.
void BM_SpineTransition(benchmark::State& state) {
    PieceBench bench;
    const VekomaMK1200TrackType type;
    const uint32_t single = withTrackVariant(0, 0), twin = withTrackVariant(0, 1);
    VX3DRenderObject* probe = type.buildVariantTransition(true, 0xFF808080u, twin, single, vx3d::Matrix4());
    if (probe == nullptr) {
        state.SkipWithError("no joint was built");
        return;
    }
    probe->release();
    std::vector<VX3DRenderObject*> built;
    built.reserve(kPieces);
    for (auto _ : state) {
        for (int i = 0; i < kPieces; ++i) {
            const bool toSingle = i % 2 == 0;
            built.push_back(type.buildVariantTransition(true, 0xFF808080u, toSingle ? twin : single,
                                                        toSingle ? single : twin, connectorFrame(i)));
        }
        state.PauseTiming();
        releaseAll(built);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpineTransition)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK(rebuildTrains)->Args({32, 32})->Args({1, 8})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
