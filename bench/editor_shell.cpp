// The editor's interface refresh after every command and the selection texts at every idle
// moment, on a closed 1000-segment circuit with 2000 tubes and 500 trees, with nothing and
// with everything selected.
#include <benchmark/benchmark.h>

#include "bench/EditorBenchTrack.h"
#include "editor/base/LanguageTable.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "model/scenery/SceneryObject.h"
#include "model/services/GlobalServices.h"
#include "model/support/STube.h"

namespace {

// Sets one flag on the segments, vertices and tubes, so the same call can select or clear them.
void selectEverything(TrackDocument& document, bool selected) {
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        document.spline().getSegment(i)->selected = selected;
    }
    for (int i = 0; i < document.spline().getVertexCount(); ++i) {
        document.spline().getVertex(i)->selected = selected;
    }
    for (int i = 0; i < document.supports().tubes().getCount(); ++i) {
        // The tube list hands out a more general type and the cast is unchecked, so each entry has
        // to be an STube.
        static_cast<STube*>(document.supports().tubes().get(i))->selected = selected;
    }
}

void BM_RefreshAfterCommand(benchmark::State& state) {
    createGlobalServices();
    loadLanguage(false);
    createScene();
    initCommandStateTable();
    // The document is reached through the scene, so createScene has to come first; the teardown at
    // the end runs in the opposite order.
    TrackDocument& document = *getScene()->getDocument();
    buildBenchTrack(document, 1000);
    for (int i = 0; i < 500; ++i) {
        // Lays the trees out in 20 rows of 25, 8 units apart: i = 27 gives x = 16, z = 8 and a
        // second argument of 1 + 27 % 3 = 1.
        document.scenery().addScenery(new SceneryObject(
            vx3d::Vector3(static_cast<float>(i % 25) * 8.0f, 0.0f, static_cast<float>(i / 25) * 8.0f), 1 + i % 3));
    }
    selectEverything(document, state.range(0) != 0);
    for (auto _ : state) {
        updateUI();
        updateSelectionInfo();
    }
    deleteScene();
    destroyGlobalServices();
}
BENCHMARK(BM_RefreshAfterCommand)->Arg(0)->Arg(1)->ArgName("allSelected")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
