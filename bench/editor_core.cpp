// The editor's core edits on a large circuit: a closed helix of 1000 segments with one rail
// connector per segment, each carried by two tubes (connector to free node, free node to
// footer): 1000 connectors, 2000 tubes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/EditorBenchTrack.h"
#include "bench/HelixLayout.h"
#include "editor/history/Command.h"
#include "editor/scene/VXScene.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

// Times four operations on the circuit that buildBenchTrack lays out, with the segment count taken
// from each benchmark's argument. The vertex move goes through a scene's session and command
// history, while the split and the deletion call the document directly. These three finish each
// timed edit with a full document update, so the figures cover the edit together with the
// rebuilding it causes. The fourth changes nothing and only reads the selection's pick objects.
constexpr uint32_t kAllChanges = 0xFFFFFFFFu;

// A vertex moved through the scene's history, as the vertex panel does it: the command moves
// it and updates everything; undo moves it back.
class MoveVertexCommand : public Command {
public:
    MoveVertexCommand(TrackDocument& document, int index, const Vector3& by)
        : document(document), index(index), by(by) {}
    bool execute() override { return moveBy(by); }
    // Adds the negated offset instead of restoring a saved position, so it is right only while the
    // vertex stands where execute left it.
    void undo() override { moveBy(by.scaled(-1.0f)); }
    std::string getCaption() const override { return "move"; }

private:
    // The move is relative to the vertex's current position, and the update sits in here so that
    // execute and undo carry the same work.
    bool moveBy(const Vector3& delta) {
        BezrVertex* vertex = document.spline().getVertex(index);
        vertex->setPosition(Vector3::sum(vertex->getPosition(), delta));
        document.update(kAllChanges);
        return true;
    }
    TrackDocument& document;
    int index;
    Vector3 by;
};

void BM_VertexMoveWithFullUpdate(benchmark::State& state) {
    VXScene scene;
    TrackDocument& document = *scene.getDocument();
    buildBenchTrack(document, static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        scene.beginSession(nullptr);
        // Even steps give +0.5 and odd steps -0.5, so the vertex swings between two heights and
        // the track keeps its shape however many iterations run.
        const float sign = (step++ % 2 == 0) ? 1.0f : -1.0f;
        scene.execute(new MoveVertexCommand(document, 500, Vector3(0.0f, 0.5f * sign, 0.0f)));
        scene.endSession(nullptr);
    }
    state.counters["tubes"] = document.supports().getTubeCount();
}
BENCHMARK(BM_VertexMoveWithFullUpdate)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SplitSegmentWithFullUpdate(benchmark::State& state) {
    TrackDocument document;
    buildBenchTrack(document, static_cast<int>(state.range(0)));
    int segment = 0;
    for (auto _ : state) {
        document.splitSegment(segment);
        document.update(kAllChanges);
        // Taking the split back is untimed; without it the track would grow by a segment per
        // iteration and later iterations would cost more.
        state.PauseTiming();
        document.deleteVertex(segment + 1);
        document.update(kAllChanges);
        // With 1000 segments the modulus is 999, so segment + 1 stays within the vertices. As 999
        // is 27 * 37, the walk runs 0, 37, ... 962 and then returns to 0.
        segment = (segment + 37) % (document.spline().getSegmentCount() - 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SplitSegmentWithFullUpdate)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DeleteHundredSelectedVertices(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<TrackDocument>();
        buildBenchTrack(*document, static_cast<int>(state.range(0)));
        for (int i = 0; i < 100; ++i) {
            // The indices run from 5 to 896 in steps of 9, so the argument must be at least 897
            // and no two selected vertices are neighbours.
            document->spline().getVertex(5 + 9 * i)->selected = true;
        }
        state.ResumeTiming();
        document->deleteSelection();
        document->update(kAllChanges);
        benchmark::DoNotOptimize(document->spline().getVertexCount());
        // The document is destroyed with the clock stopped, which keeps its teardown out of the
        // result.
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// the untimed building of each track would stretch the run.
BENCHMARK(BM_DeleteHundredSelectedVertices)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WalkEveryPickObject(benchmark::State& state) {
    TrackDocument document;
    buildBenchTrack(document, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int shown = 0;
        const int count = document.selection().getPickObjectCount();
        for (int i = 0; i < count; ++i) {
            // Reset for each object, so that one object's visibility can't carry over into the
            // count of the next.
            bool visible = false;
            benchmark::DoNotOptimize(document.selection().getPickObject(i, &visible, 4));
            shown += visible ? 1 : 0;
        }
        benchmark::DoNotOptimize(shown);
    }
    state.counters["objects"] = document.selection().getPickObjectCount();
}
BENCHMARK(BM_WalkEveryPickObject)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
