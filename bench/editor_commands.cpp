// The editor's commands on a closed circle of 1000 segments (radius 200 m), smoothing and
// element insertion on the 1000-segment helix, and the terrain brush's ray test and height
// change on grids that span the world.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/EditorBenchTrack.h"
#include "editor/commands/VXChangeVertexCommand.h"
#include "editor/commands/VXInsertElementCommand.h"
#include "editor/commands/VXMakeStraightCommand.h"
#include "editor/commands/VXSmoothTrackCommand.h"
#include "editor/commands/VXTransformCommand.h"
#include "editor/scene/VXScene.h"
#include "engine/files/MemoryFile.h"
#include "engine/render/LitColor.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/section/TrackSection.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/support/SupportAddressing.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

constexpr int kSegments = 1000;
constexpr float kWorldSpan = 450.0f;  // metres a benchmark grid spans, a little more than the world

// Rolling hills between 0 and 40 m on a grid of points a side spanning the world.
std::unique_ptr<TerrainMap> makeHills(int points) {
    const float cell = kWorldSpan / static_cast<float>(points - 1);
    auto map = std::make_unique<TerrainMap>(points, points, cell, cell, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    for (TerrainCell& c : map->cells) {
        c.position.y = 20.0f + 10.0f * std::sin(c.position.x * 0.03f) + 10.0f * std::cos(c.position.z * 0.02f);
    }
    map->updatePlanes(-1, -1, -1, -1);
    return map;
}

// The scene's document as a closed circle of 1000 segments, with a hilly terrain when asked.
TrackDocument& buildScene(int terrainPoints) {
    installTrackFileFormat();
    deleteScene();
    createScene();
    TrackDocument& document = *getScene()->getDocument();
    buildTrackLayout(document, circleLayout(kSegments, 200.0f, 45.0f), true);
    if (terrainPoints > 0) {
        document.setTerrainMap(makeHills(terrainPoints));
        document.update(0xFFFFFFFFu);
    }
    return document;
}

double elapsedSeconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One vertex moved by the vertex panel's command and back: execute and undo each update the
// whole track.
void BM_ExactCommandExecuteAndUndo(benchmark::State& state) {
    TrackDocument& document = buildScene(0);
    const BezrVertex& vertex = *document.spline().getVertex(kSegments / 2);
    VXChangeVertexCommand::VertexValues values{vertex.getControlPoint1(),    vertex.getPosition(),
                                               vertex.getControlPoint2(),    vertex.hasContinuousRoll(),
                                               vertex.getRelativeRollFlag(), vertex.hasLockedHandles(),
                                               vertex.getRoll()};
    values.position.y += 1.0f;
    values.controlPoint1.y += 1.0f;
    values.controlPoint2.y += 1.0f;
    double executeTime = 0.0;
    double undoTime = 0.0;
    for (auto _ : state) {
        auto* command = new VXChangeVertexCommand(document, kSegments / 2, 0, values);
        auto start = std::chrono::steady_clock::now();
        command->execute();
        executeTime += elapsedSeconds(start);
        start = std::chrono::steady_clock::now();
        command->undo();
        undoTime += elapsedSeconds(start);
        command->release();
    }
    state.counters["execute_ms"] = executeTime * 1e3 / static_cast<double>(state.iterations());
    state.counters["undo_ms"] = undoTime * 1e3 / static_cast<double>(state.iterations());
    deleteScene();
}
BENCHMARK(BM_ExactCommandExecuteAndUndo)->Unit(benchmark::kMillisecond);

// A snapshot command (one segment turned into a lift) executed, undone and redone on the
// circle with a 409 x 409 terrain; also the snapshot bytes of one image and of a full history
// of 20 such steps.
void BM_SnapshotExecuteUndoRedo(benchmark::State& state) {
    TrackDocument& document = buildScene(409);
    VXScene& scene = *getScene();
    document.spline().getSegment(10)->selected = true;
    double executeTime = 0.0;
    double undoTime = 0.0;
    double redoTime = 0.0;
    double imageBytes = 0.0;
    for (auto _ : state) {
        auto* command = new VXTransformCommand(document, "transform", kSectionLift);
        auto start = std::chrono::steady_clock::now();
        scene.execute(command);
        executeTime += elapsedSeconds(start);
        imageBytes = command->getBeforeSnapshot() != nullptr
                         ? const_cast<vx3d::intern::MemoryFile*>(command->getBeforeSnapshot())->getSize()
                         : 0.0;
        start = std::chrono::steady_clock::now();
        scene.undo();
        undoTime += elapsedSeconds(start);
        start = std::chrono::steady_clock::now();
        scene.redo();
        redoTime += elapsedSeconds(start);
        scene.undo();
        scene.clear();
        document.spline().getSegment(10)->selected = true;  // a loaded track has no selection
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["execute_ms"] = executeTime * 1e3 / n;
    state.counters["undo_ms"] = undoTime * 1e3 / n;
    state.counters["redo_ms"] = redoTime * 1e3 / n;
    state.counters["image_bytes"] = imageBytes;

    // Twenty steps, each a snapshot of the track as it was.
    double historyBytes = 0.0;
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        document.spline().getSegment(i)->selected = false;
    }
    for (int step = 0; step < CommandReceiver::kMaxSteps; ++step) {
        TrackSegment* segment = document.spline().getSegment(step);
        segment->selected = true;
        const int kind = segment->getSection()->getKind() == kSectionLift ? kSectionBrake : kSectionLift;
        auto* command = new VXTransformCommand(document, "transform", kind);
        scene.execute(command);  // a change: the history keeps the command
        historyBytes += const_cast<vx3d::intern::MemoryFile*>(command->getBeforeSnapshot())->getSize();
        document.spline().getSegment(step)->selected = false;
    }
    state.counters["history_20_bytes"] = historyBytes;
    deleteScene();
}
BENCHMARK(BM_SnapshotExecuteUndoRedo)->Unit(benchmark::kMillisecond)->Iterations(20);

// The circle with supports on every segment, as a finished track has them: a rail connector,
// a footer and a free node, a tube from the connector to the footer and one from the footer to
// the free node (1000 connectors, 2000 tubes, 2000 support nodes).
void addSupportsToEverySegment(TrackDocument& document) {
    for (int s = 0; s < document.spline().getSegmentCount(); ++s) {
        TrackSegment& segment = *document.spline().getSegment(s);
        segment.addRailConnector(createRailSCon(0, 0.5f));
        const Vector3 at = segment.getPositionAt(segment.length * 0.5f);
        const int footer =
            document.supports().addFundament(new FundamentSCon(0, Vector3(at.x * 1.05f, 0.0f, at.z * 1.05f)));
        const int free = document.supports().addFreeNode(Vector3(at.x * 1.05f, at.y * 0.5f + 1.0f, at.z * 1.05f), 0);
        SNode* rail = findSupportByAddress(document, {SupportNodeAddress::kRailConnector, s, 0, 0});
        SNode* base = findSupportByAddress(document, {SupportNodeAddress::kFooter, 0, footer, 0});
        SNode* middle = findSupportByAddress(document, {SupportNodeAddress::kFreeNode, 0, free, 0});
        document.supports().addTube(1, rail, middle, false, 0, 0.0f, vx3d::ColorRGBA8{255, 255, 255, 255});
        document.supports().addTube(1, middle, base, false, 0, 0.0f, vx3d::ColorRGBA8{255, 255, 255, 255});
    }
    document.update(0xFFFFFFFFu);
}

// The first undo of a snapshot command on a freshly built circle with supports, a selection
// and rolls that are no floats, side record included: the case users meet after an edit.
void BM_FirstSnapshotUndoWithSupports(benchmark::State& state) {
    double undoTime = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        TrackDocument& document = buildScene(0);
        addSupportsToEverySegment(document);
        for (int i = 0; i < document.spline().getVertexCount(); i += 3) {
            document.spline().getVertex(i)->setRoll(0.1);
        }
        document.spline().getSegment(10)->selected = true;
        document.spline().getVertex(20)->selected = true;
        VXScene& scene = *getScene();
        scene.clear();
        scene.execute(new VXTransformCommand(document, "transform", kSectionLift));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        scene.undo();
        undoTime += elapsedSeconds(start);
        state.PauseTiming();
        deleteScene();
        state.ResumeTiming();
    }
    state.counters["undo_ms"] = undoTime * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstSnapshotUndoWithSupports)->Unit(benchmark::kMillisecond)->Iterations(10);

// Times steps through the scene, each executed and undone, the history emptied after it.
struct StepTimes {
    void measure(VXScene& scene, Command* command) {
        auto start = std::chrono::steady_clock::now();
        scene.execute(command);
        execute += elapsedSeconds(start);
        segmentsAfter = scene.getDocument()->spline().getSegmentCount();
        start = std::chrono::steady_clock::now();
        scene.undo();
        undo += elapsedSeconds(start);
        scene.clear();
    }
    void report(benchmark::State& state) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["execute_ms"] = execute * 1e3 / n;
        state.counters["undo_ms"] = undo * 1e3 / n;
    }

    double execute = 0.0;
    double undo = 0.0;
    int segmentsAfter = 0;
};

// Smoothing or straightening 999 of the helix's 1000 segments as the segment worker does it:
// one step through the scene (before snapshot, the edit, the update), then undone.
template <class EditCommand>
void runOnNineHundredNinetyNineSegments(benchmark::State& state) {
    installTrackFileFormat();
    deleteScene();
    createScene();
    VXScene& scene = *getScene();
    TrackDocument& document = *scene.getDocument();
    buildBenchTrack(document, kSegments);
    StepTimes times;
    for (auto _ : state) {
        for (int i = 0; i < kSegments - 1; ++i) {
            document.spline().getSegment(i)->selected = true;
        }
        times.measure(scene, new EditCommand(document, "edit"));
    }
    times.report(state);
    deleteScene();
}

void BM_SmoothNineHundredNinetyNineSegments(benchmark::State& state) {
    runOnNineHundredNinetyNineSegments<VXSmoothTrackCommand>(state);
}
BENCHMARK(BM_SmoothNineHundredNinetyNineSegments)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StraightenNineHundredNinetyNineSegments(benchmark::State& state) {
    runOnNineHundredNinetyNineSegments<VXMakeStraightCommand>(state);
}
BENCHMARK(BM_StraightenNineHundredNinetyNineSegments)->Unit(benchmark::kMillisecond)->Iterations(5);

// An element of 998 segments (the helix's first 998) inserted as the file worker does it, one
// step through the scene, then undone: at the end of a short open track (argument 4, the
// vertices) and of an open circle of 1000 segments (1001).
void BM_InsertNineHundredNinetyEightSegmentElement(benchmark::State& state) {
    installTrackFileFormat();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bench-element-" + std::to_string(::getpid()) + ".vxelement"))
            .string();
    {
        TrackDocument source;
        buildTrackLayout(source, helixLayout(kSegments), false);
        for (int i = 0; i < kSegments - 2; ++i) {
            source.spline().getSegment(i)->selected = true;
        }
        std::string error;
        if (source.saveSelectionAsElement(path, error) != 0) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    deleteScene();
    createScene();
    VXScene& scene = *getScene();
    TrackDocument& document = *scene.getDocument();
    const int baseVertices = static_cast<int>(state.range(0));
    buildTrackLayout(document, circleLayout(baseVertices, baseVertices < 10 ? 20.0f : 200.0f, 5.0f), false);
    StepTimes times;
    for (auto _ : state) {
        times.measure(scene, new VXInsertElementCommand(document, "insert", path, false, 1.0));
    }
    times.report(state);
    state.counters["segments_after"] = times.segmentsAfter;
    deleteScene();
    std::remove(path.c_str());
}
BENCHMARK(BM_InsertNineHundredNinetyEightSegmentElement)->Arg(4)->Arg(1001)->Unit(benchmark::kMillisecond)->Iterations(5);

// The brush's hover test: the mouse ray against the editable range, looking down at 45
// degrees from 100 m above the world's corner towards its middle.
void BM_IntersectRayOverTheEditableRange(benchmark::State& state) {
    const std::unique_ptr<TerrainMap> map = makeHills(static_cast<int>(state.range(0)));
    int c0 = 0;
    int c1 = 0;
    int r0 = 0;
    int r1 = 0;
    map->getEditableCellRange(c0, c1, r0, r1);
    Vector3 direction(1.0f, -1.0f, 1.0f);
    direction.normalize();
    int hits = 0;
    float x = -200.0f;
    for (auto _ : state) {
        Vector3 hit;
        hits += map->intersectRay(c0, c1, r0, r1, Vector3(x, 120.0f, -200.0f), direction, hit) ? 1 : 0;
        x = x > 100.0f ? -200.0f : x + 1.0f;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IntersectRayOverTheEditableRange)->Arg(102)->Arg(205)->Arg(409)->Unit(benchmark::kMillisecond);

// A 5 x 5 brush stroke on the 409-point grid, with planes and lighting of the grown
// rectangle under two lights.
void BM_RaiseCellsFiveByFive(benchmark::State& state) {
    const std::unique_ptr<TerrainMap> map = makeHills(409);
    vx3d::SoftwareLight lights[2];
    lights[0].position[1] = 1.0f;
    lights[0].diffuse[0] = lights[0].diffuse[1] = lights[0].diffuse[2] = 0.8f;
    lights[1].position[0] = 0.6f;
    lights[1].position[1] = 0.8f;
    lights[1].ambient[0] = lights[1].ambient[1] = lights[1].ambient[2] = 0.3f;
    float amount = 0.5f;
    for (auto _ : state) {
        map->raiseCells(200, 204, 200, 204, amount, false, lights);
        amount = -amount;
    }
}
BENCHMARK(BM_RaiseCellsFiveByFive)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
