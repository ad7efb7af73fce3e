// Track rendering foundations: the rail tubes of one 12 m piece, tie templates prepared from
// models of 100 to 2000 triangles and stamped a thousand times, the tie placement of a 12 m
// piece that scans for device spots, and each make's piece built and drawn. Every GL call goes
// to the recording backend in counting mode. Tracks are real documents (a circle of 40 m radius; a straight whose middle
// third is a brake section with brake gaps).
#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObjects.h"
#include "engine/core/ObjectCache.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/TriangleStrips.h"
#include "engine/scene/VX3DMesh.h"
#include "model/document/TrackDocument.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackLayout.h"
#include "model/section/TransportSection.h"
#include "model/track/TrackSegment.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/tests/support/CameraFixtures.h"
#include "simulator/tests/support/FeatureCircuit.h"
#include "simulator/track/RenderBAndMInvSegment.h"
#include "simulator/track/RenderBAndMSegment.h"
#include "simulator/track/RenderGerstlauer1200Segment.h"
#include "simulator/track/RenderGerstlauer800Segment.h"
#include "simulator/track/RenderIntaminHyper2TubeSegment.h"
#include "simulator/track/RenderIntaminHyper3TubeSegment.h"
#include "simulator/track/RenderIntaminHyper4TubeSegment.h"
#include "simulator/track/RenderPremierSegment.h"
#include "simulator/track/RenderVekomaMK1200Segment.h"
#include "simulator/track/RenderVekomaMK900Segment.h"
#include "simulator/track/RenderWoodySegment.h"
#include "simulator/track/RenderMaurerSpinningSegment.h"
#include "simulator/track/RenderSchwarzkopf2TubeSegment.h"
#include "simulator/track/RenderSchwarzkopfLoopingBoxSegment.h"
#include "simulator/track/RenderSchwarzkopfSegment.h"
#include "simulator/track/RenderSegment.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/geometry/RenderTube.h"
#include "simulator/track/TrackEquipmentBuilders.h"
#include "simulator/track/WoodySegmentBrackets.h"
#include "simulator/track/TriMeshCreationTemplate.h"
#include "model/catalogue/TrackType.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

void buildCircle(TrackDocument& document, float radius) {
    std::vector<LayoutVertex> layout = circleLayout(8, radius, 1.0f);
    buildTrackLayout(document, layout, true);
}

// A straight of three 10 m segments: plain, brake, plain.
void buildBrakeStraight(TrackDocument& document) {
    std::vector<LayoutVertex> layout;
    const int kinds[] = {0, 4, 0, 0};
    for (int i = 0; i < 4; ++i) {
        LayoutVertex v;
        v.position = vx3d::Vector3(0.0f, 1.0f, -10.0f * static_cast<float>(i));
        v.direction = vx3d::Vector3(0.0f, 0.0f, -1.0f);
        v.handleIn = v.handleOut = 10.0f / 3.0f;
        v.sectionKind = kinds[i];
        layout.push_back(v);
    }
    buildTrackLayout(document, layout, false);
}

// A make's renderer that builds one small box per tie, as the makes do.
class BoxTieSegment : public RenderSegment {
public:
    using RenderSegment::RenderSegment;
    void buildTie(TriMeshCreationObject& builder, int, int, int, double, double, uint32_t) override {
        builder.addBox(1.2f, 0.1f, 0.2f);
    }
};

// The track type of the brake straight, with its brake gaps switched on.
class GapTrackType : public TrackType {
public:
    int getTypeId() const override { return 99; }
    int getRailCount(const TrackTypeSegment&) const override { return 0; }
    const vx3d::Vector3* getRailPoint(int, const TrackTypeSegment&) const override { return nullptr; }
    float getTieSpacing() const override { return 1.25f; }
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment&) const override { return {}; }
    bool hasBrakeGap() const override { return true; }
};

void BM_RailTubesOfAPiece(benchmark::State& state) {
    const double ringStep = static_cast<double>(state.range(0)) / 100.0;
    vx3d::gl::RecordingBackend driver(vx3d::gl::RecordingBackend::Mode::Count);
    TrackDocument document;
    buildCircle(document, 40.0f);
    auto* piece = new RenderSegment(&document, ringStep, 10.0, 22.0, 0xFF, 0xFF00, 0xFF0000, 0);
    int rings = 0;
    for (auto _ : state) {
        RenderTube left;
        RenderTube right;
        piece->buildRailTubes(left, 10.0, 22.0, ringStep, 0.025, -0.6, 0.0, 6, 0, nullptr);
        piece->buildRailTubes(right, 10.0, 22.0, ringStep, 0.025, 0.6, 0.0, 6, 0, nullptr);
        rings = left.ringCount;
    }
    state.counters["rings"] = rings;
    piece->release();
}
// Ring steps 0.28 and 1.2 m, in hundredths.
BENCHMARK(BM_RailTubesOfAPiece)->Arg(28)->Arg(120)->Unit(benchmark::kMicrosecond);

// A smooth tie-like model of about n triangles: a tube of 16 sides in rings with per-vertex
// normals, closed by flat-faced box ends.
VX3DMesh* makeTieModel(int triangles) {
    const int sides = 16;
    const int rings = std::max(2, triangles / (2 * sides) + 1);
    auto* mesh = new VX3DMesh;
    mesh->setVertexCount(rings * sides, false);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const double a = kTwoPi * s / sides;
            VX3DMesh::Vertex& v = mesh->vertices[r * sides + s];
            v.position = vx3d::Vector3(static_cast<float>(r) * 0.05f, static_cast<float>(0.05 * std::cos(a)),
                                       static_cast<float>(0.05 * std::sin(a)));
            v.normal = vx3d::Vector3(0.0f, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)));
        }
    }
    const int count = (rings - 1) * sides * 2;
    mesh->firstFaceGroup.setTriangleCount(count, false);
    int t = 0;
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const auto a = static_cast<uint32_t>(r * sides + s);
            const auto b = static_cast<uint32_t>(r * sides + (s + 1) % sides);
            const uint32_t c = a + sides;
            const uint32_t d = b + sides;
            const uint32_t first[3] = {a, b, d};
            const uint32_t second[3] = {a, d, c};
            std::copy(first, first + 3, mesh->firstFaceGroup.triangles[t++].indices);
            std::copy(second, second + 3, mesh->firstFaceGroup.triangles[t++].indices);
        }
    }
    return mesh;
}

TriMeshCreationTemplate* prepare(const VX3DMesh& mesh) {
    std::vector<StripInputTriangle> input;
    for (int t = 0; t < mesh.firstFaceGroup.triangleCount; ++t) {
        const uint32_t* i = mesh.firstFaceGroup.triangles[t].indices;
        input.push_back({static_cast<int32_t>(i[0]), static_cast<int32_t>(i[1]), static_cast<int32_t>(i[2]), 0});
    }
    return new TriMeshCreationTemplate(buildTriangleStrips(input), mesh);
}

void BM_PrepareTieTemplate(benchmark::State& state) {
    VX3DMesh* mesh = makeTieModel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TriMeshCreationTemplate* prepared = prepare(*mesh);
        benchmark::DoNotOptimize(prepared->positions.data());
        prepared->release();
    }
    state.counters["triangles"] = mesh->firstFaceGroup.triangleCount;
    mesh->release();
}
BENCHMARK(BM_PrepareTieTemplate)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A thousand ties stamped along a line, as a piece's ties are.
void BM_StampTieTemplate(benchmark::State& state) {
    VX3DMesh* mesh = makeTieModel(static_cast<int>(state.range(0)));
    TriMeshCreationTemplate* prepared = prepare(*mesh);
    VX3DVertexFormat format;
    format.setPositionNormal();
    for (auto _ : state) {
        TriMeshCreationObject builder(format);
        for (int tie = 0; tie < 1000; ++tie) {
            builder.pushMatrix();
            builder.multMatrix(vx3d::Matrix4::makeTranslation(0.0f, 0.0f, -1.25f * static_cast<float>(tie)));
            prepared->stamp(builder);
            builder.popMatrix();
        }
        benchmark::DoNotOptimize(builder.vertices.data());
    }
    state.counters["triangles/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 1000.0 * mesh->firstFaceGroup.triangleCount, benchmark::Counter::kIsRate);
    prepared->release();
    mesh->release();
}
BENCHMARK(BM_StampTieTemplate)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The ties of a 12 m piece across the brake section, scanned every 0.04 m for device spots.
void BM_PlaceTiesOverAPiece(benchmark::State& state) {
    vx3d::gl::RecordingBackend driver(vx3d::gl::RecordingBackend::Mode::Count);
    TrackDocument document;
    buildBrakeStraight(document);
    GapTrackType type;
    auto* piece = new BoxTieSegment(&document, 0.5, 9.0, 21.0, 0xFF, 0xFF00, 0xFF0000, 0);
    piece->trackType = &type;
    VX3DVertexFormat format;
    format.setPositionNormal();
    int deviceQueries = 0;
    for (double d = 9.0 + 0.1; d < 21.0 - 0.1; d += 0.04) {
        ++deviceQueries;  // one isDeviceAt per scan sample, as placeTies asks
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(piece->placeTies(format, 9.0, 21.0, 1.25, 0, 0, 0.1f, 0, nullptr));
    }
    state.counters["isDeviceAt"] = deviceQueries;
    state.counters["isDeviceAt/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * deviceQueries, benchmark::Counter::kIsRate);
    piece->release();
}
BENCHMARK(BM_PlaceTiesOverAPiece)->Unit(benchmark::kMicrosecond);

// Each make's renderer on a 12 m piece of the circle, with its tie templates already cached
// (B&M and Maurer ties as 120-triangle models): the constructor (all its geometry), and one
// frame's draw at eye distances that pick each detail level (200 m leaves the Schwarzkopf ties
// out), GL calls counted.
struct MakeCase {
    const char* name;
    RenderSegment* (*make)(TrackDocument& document);
};

template <class Segment>
RenderSegment* makePiece(TrackDocument& document) {
    return new Segment(&document, 0.28, 10.0, 22.0, 0xFF, 0xFF00, 0xFF0000, 0, nullptr);
}

template <class Segment>
RenderSegment* makeUprightPiece(TrackDocument& document) {
    return new Segment(false, &document, 0.28, 10.0, 22.0, 0xFF, 0xFF00, 0xFF0000, 0, nullptr);
}

template <class Segment>
RenderSegment* makeInvertedPiece(TrackDocument& document) {
    return new Segment(true, &document, 0.28, 10.0, 22.0, 0xFF, 0xFF00, 0xFF0000, 0, nullptr);
}

template <class Segment>
RenderSegment* makeCrossTiePiece(TrackDocument& document) {
    return new Segment(&document, 0.28, 10.0, 22.0, 0xFF, 0xFF00, 0xFF0000, 0, nullptr, true);
}

RenderSegment* makeWoodenPiece(TrackDocument& document) {
    return new RenderWoodySegment(&document, 0.28, 10.0, 22.0, 0xFF, 0xFF00, 0xFF0000, 0);
}

const MakeCase kMakes[] = {
    {"B&M", makePiece<RenderBAndMSegment>},
    {"B&M inverted", makePiece<RenderBAndMInvSegment>},
    {"Schwarzkopf", makePiece<RenderSchwarzkopfSegment>},
    {"Schwarzkopf 2-tube", makePiece<RenderSchwarzkopf2TubeSegment>},
    {"Schwarzkopf looping box", makePiece<RenderSchwarzkopfLoopingBoxSegment>},
    {"Gerstlauer 1200", makeCrossTiePiece<RenderGerstlauer1200Segment>},
    {"Gerstlauer 800", makeCrossTiePiece<RenderGerstlauer800Segment>},
    {"Maurer spinning", makePiece<RenderMaurerSpinningSegment>},
    {"Intamin 3-tube", makeUprightPiece<RenderIntaminHyper3TubeSegment>},
    {"Intamin 4-tube", makeUprightPiece<RenderIntaminHyper4TubeSegment>},
    {"Intamin 2-tube", makeUprightPiece<RenderIntaminHyper2TubeSegment>},
    {"Intamin 3-tube inverted", makeInvertedPiece<RenderIntaminHyper3TubeSegment>},
    {"Intamin 4-tube inverted", makeInvertedPiece<RenderIntaminHyper4TubeSegment>},
    {"Intamin 2-tube inverted", makeInvertedPiece<RenderIntaminHyper2TubeSegment>},
    {"Premier", makePiece<RenderPremierSegment>},
    {"Vekoma MK900", makePiece<RenderVekomaMK900Segment>},
    {"Vekoma MK1200", makeUprightPiece<RenderVekomaMK1200Segment>},
    {"Vekoma MK1200 double spine", makeUprightPiece<RenderVekomaMK1200DoubleSpineSegment>},
    {"Wooden", makeWoodenPiece},
};

// The cached templates of every tie model the makes load, for the life of the object.
class CachedTieModels {
public:
    CachedTieModels() { refill(); }
    // Puts the templates (back) into the cache.
    void refill() {
        VX3DMesh* mesh = makeTieModel(120);
        std::vector<std::string> paths;
        for (const char* place : {"start", "end", "standard", "lowered_start", "lowered_end", "lowered"}) {
            for (const char* quality : {"best", "good", "normal"}) {
                paths.push_back(std::string("update16/bandm/bmtie_") + place + "_" + quality + ".3DS");
            }
        }
        for (const char* place : {"start", "end", "standard"}) {
            paths.push_back(std::string("update16/maurer_spinner/mspintie_") + place + "_best.3DS");
        }
        for (const std::string& path : paths) {
            TriMeshCreationTemplate* prepared = prepare(*mesh);
            vx3d::addCachedObject(tieTemplateKey(path), prepared);
            prepared->release();
        }
        mesh->release();
    }
    ~CachedTieModels() { vx3d::clearCachedObjects(); }
};

// What both make benchmarks stand on: a counting driver, the 40 m circle and the cached ties.
struct MakeBench {
    explicit MakeBench(benchmark::State& state) : make(kMakes[state.range(0)]) {
        state.SetLabel(make.name);
        buildCircle(document, 40.0f);
    }
    void countCalls(benchmark::State& state) const {
        state.counters["GL calls"] = static_cast<double>(driver.totalCalls()) / static_cast<double>(state.iterations());
    }
    const MakeCase& make;
    vx3d::gl::RecordingBackend driver{vx3d::gl::RecordingBackend::Mode::Count};
    TrackDocument document;
    CachedTieModels models;
};

void BM_ConstructMakePiece(benchmark::State& state) {
    MakeBench bench(state);
    for (auto _ : state) {
        RenderSegment* piece = bench.make.make(bench.document);
        piece->release();
    }
    bench.countCalls(state);
}
constexpr int kLastMake = static_cast<int>(std::size(kMakes)) - 1;
BENCHMARK(BM_ConstructMakePiece)->DenseRange(0, kLastMake)->Unit(benchmark::kMicrosecond);

void BM_DrawMakePiece(benchmark::State& state) {
    MakeBench bench(state);
    RenderSegment* piece = bench.make.make(bench.document);
    piece->viewPosition = vx3d::Vector3(0.0f, 0.0f, -static_cast<float>(state.range(1)));
    SimCamera camera;
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    bench.driver.clear();
    for (auto _ : state) {
        piece->draw(&camera);
    }
    bench.countCalls(state);
    piece->release();
}
BENCHMARK(BM_DrawMakePiece)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kLastMake, 1), {10, 30, 50, 100, 200}})
    ->Unit(benchmark::kNanosecond);

// The whole track scene of a generated closed circuit of 1000 segments of about 12 m (every
// section kind in turn: station, three lift segments, two tunnel segments, linear motors,
// tyres, brakes and plain track), per make, with the tie templates cached as above. The build
// is the one-off at ride start; the frame is the track renderers' visibility pass and draw
// submission (drawIfVisible over the scene, then the world walk) from a camera at the station,
// one along the track and one over the whole circuit.
struct SceneMake {
    const char* name;
    int style;
};
const SceneMake kSceneMakes[] = {
    {"Schwarzkopf", 0}, {"B&M", 3}, {"B&M inverted", 4}, {"Gerstlauer 1200", 36}, {"Gerstlauer 800", 39},
    {"Maurer spinning", 20}, {"Vekoma MK1200", 1}, {"Vekoma SLC", 2}, {"Wooden", 9},
    {"Intamin", 5}, {"Intamin inverted", 15}, {"Premier", 13}, {"Vekoma MK900", 38},
};
constexpr int kLastSceneMake = static_cast<int>(std::size(kSceneMakes)) - 1;
constexpr int kCircuitSegments = 1000;
constexpr int kCircuitTurns = 10;
// The world is 440 m wide, so the 12 km wind ten times round a 191 m circle, climbing to 63 m
// and back down over the whole circuit.
const float kCircuitRadius = feature_circuit::radius(kCircuitSegments, kCircuitTurns);

void buildFeatureCircuit(TrackDocument& document, int style) {
    feature_circuit::build(document, style, kCircuitSegments, kCircuitTurns);
}

// What both scene benchmarks stand on: a counting driver, the cached ties and the circuit of
// the make that the first argument names.
struct SceneBench {
    explicit SceneBench(benchmark::State& state) {
        const SceneMake& make = kSceneMakes[state.range(0)];
        state.SetLabel(make.name);
        buildFeatureCircuit(document, make.style);
        driver.clear();
    }
    vx3d::gl::RecordingBackend driver{vx3d::gl::RecordingBackend::Mode::Count};
    CachedTieModels models;
    TrackDocument document;
};

void BM_BuildTrackScene(benchmark::State& state) {
    SceneBench bench(state);
    TrackDocument& document = bench.document;
    vx3d::gl::RecordingBackend& driver = bench.driver;
    size_t objects = 0;
    for (auto _ : state) {
        vx3d::createSphereContainer();
        SimObjectContainer* scene = RenderTrack::createTrackScene(&document, nullptr, nullptr);
        objects = scene->getObjects().size();
        scene->release();
        vx3d::deleteSphereContainer();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pieces"] = static_cast<double>(objects);
    state.counters["segments"] = document.spline().getSegmentCount();
    state.counters["length"] = document.spline().getTrackLength();
    state.counters["lists"] = static_cast<double>(driver.count("glNewList")) / n;
    state.counters["GL calls"] = static_cast<double>(driver.totalCalls()) / n;
}
BENCHMARK(BM_BuildTrackScene)->DenseRange(0, kLastSceneMake)->Iterations(2)->Unit(benchmark::kMillisecond);

// The same circuit's equipment as the ride builds it with its scene: rail-connector parts,
// tunnels, linear motors, tyres, brakes, stations, lift chains and walkways (the device models
// are the built-in ones: no data folder is mounted), on top of the track itself.
void BM_BuildTrackSceneWithEquipment(benchmark::State& state) {
    SceneBench bench(state);
    const TrackEquipmentBuilders saved = trackEquipmentBuilders();
    installTrackEquipmentBuilders();
    installWoodySegmentBrackets();
    size_t objects = 0;
    for (auto _ : state) {
        vx3d::createSphereContainer();
        SimObjectContainer* scene = RenderTrack::createTrackScene(&bench.document, nullptr, nullptr);
        objects = scene->getObjects().size();
        scene->release();
        vx3d::deleteSphereContainer();
        vx3d::clearCachedObjects();
        bench.models.refill();
        vx3d::clearGameObjects();
    }
    trackEquipmentBuilders() = saved;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["GL calls"] = static_cast<double>(bench.driver.totalCalls()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildTrackSceneWithEquipment)->DenseRange(0, kLastSceneMake)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_TrackSceneFrame(benchmark::State& state) {
    SceneBench bench(state);
    TrackDocument& document = bench.document;
    vx3d::gl::RecordingBackend& driver = bench.driver;
    vx3d::createSphereContainer();
    SimObjectContainer* scene = RenderTrack::createTrackScene(&document, nullptr, nullptr);
    // Station (the track start, from beside it), along the track (behind a train's place,
    // looking ahead), overview (high over the circuit's edge, looking across it).
    const float r = kCircuitRadius;
    const vx3d::Vector3 eyes[3][2] = {
        {{r + 8.0f, 5.0f, 4.0f}, {r, 3.0f, -10.0f}},
        {{r, 5.0f, 5.0f}, {r - 2.0f, 3.0f, 60.0f}},
        {{r + 300.0f, 600.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    SimCamera cameras[3];
    for (int i = 0; i < 3; ++i) {
        cameras[i].frustum.setPerspective(62.0f, 4.0f / 3.0f, 0.5f, 5000.0f);
        cameras[i].setViewMatrix(camera_fixtures::lookAt(eyes[i][0], eyes[i][1]), true, false);
        cameras[i].frustum.viewFrustum.detailFactor = 1.0f;
    }
    SimCamera& camera = cameras[state.range(1)];
    driver.clear();
    for (auto _ : state) {
        scene->drawIfVisible(&camera);
        vx3d::renderWorld(camera.frustum.viewFrustum, false);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["calls"] = static_cast<double>(driver.totalCalls()) / n;
    state.counters["lists"] = static_cast<double>(driver.count("glCallList")) / n;
    state.counters["elements"] =
        static_cast<double>(driver.count("glDrawElements") + driver.count("glDrawRangeElements")) / n;
    state.counters["materials"] = static_cast<double>(driver.count("glMaterialfv")) / n;
    state.counters["shade"] = static_cast<double>(driver.count("glShadeModel")) / n;
    state.counters["binds"] = static_cast<double>(driver.count("glBindBuffer") + driver.count("glBindBufferARB") +
                                                  driver.count("glVertexPointer") + driver.count("glBindTexture")) /
                              n;
    scene->release();
    vx3d::deleteSphereContainer();
}
BENCHMARK(BM_TrackSceneFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kLastSceneMake, 1), {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
