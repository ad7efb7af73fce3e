// The wooden-support plug-in as the editor runs it: the built plugins/Grainwick10.so installed
// by the editor's plug-in host, its sheet answered through wx's modal-dialog hook (so wx runs,
// under Xvfb). On the demo track (arg 0) and Wooden supports II's 1000-segment circuit of
// radius 400 m (arg 1):
// - a vertex move through the user interface's edit pattern, from the command to the preview
//   in the document's auto-support lists, in Preview (Simple quality) (target 100 ms on the
//   demo track) and Preview (Final quality);
// - Generate Final with Clear Previous Structure, from the sheet's OK to the supports;
// - a frame of the top view with the simple preview at 1024 x 768 on Mesa, ended by glFinish,
//   against the editing view's 20 ms redraw timer.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>

#include <memory>
#include <string>

#include "editor/base/EditorContext.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/views/EditorView.h"
#include "editor/workers/AutoSupportTool.h"
#include "editor/workers/EditPattern.h"
#include "editor/workers/VertexWorkers.h"
#include "engine/files/NormalFile.h"
#include "engine/platform/HiddenGLContext.h"
#include "engine/render/GL.h"
#include "engine/render/GLDispatch.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/track/BezrVertex.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Radio buttons of the sheet's global page.
constexpr int kPreviewSimple = 1002;
constexpr int kPreviewFinal = 1003;
constexpr int kGenerateFinal = 1004;

// Answers every sheet with the chosen build mode and OK, as a user would.
class SheetAnswer : public wxModalDialogHook {
public:
    SheetAnswer() { Register(); }
    int buildMode = kPreviewSimple;

protected:
    int Enter(wxDialog* dialog) override {
        auto* sheet = dynamic_cast<wxPropertySheetDialog*>(dialog);
        if (sheet == nullptr) {
            return wxID_CANCEL;
        }
        if (auto* button = dynamic_cast<wxRadioButton*>(sheet->GetBookCtrl()->GetPage(0)->FindWindow(buildMode))) {
            button->SetValue(true);
        }
        return wxID_OK;
    }
};

// wx started once (the plug-in's sheet needs a running wx application), the editor's scene
// with the plug-ins of the program folder, and the sheet's answer.
struct Editor {
    Editor() {
        static int argc = 1;
        static char name[] = "bench_editor_autosupports";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        started = wxEntryStart(argc, argv);
        installTrackFileFormat();
        createScene();
        getScene()->getPlugInRegistry().installPlugIns(test_folders::programFolder(), test_folders::programFolder() + "/plugins");
    }
    bool ready() const { return started && getScene()->getPlugInRegistry().getCurrentAutoSupportPlugIn() != nullptr; }

    // The demo track (0) or the 1000-segment circuit (1) as the open track, preview disabled.
    bool open(int track) {
        TrackDocument& document = *getScene()->getDocument();
        if (track == 0) {
            auto file = vx3d::createNormalFile(test_folders::programFolder() + "/tracks/Tarvelon Demo.vxtrack");
            if (file == nullptr || document.load(*file) != 0) {
                return false;
            }
        } else {
            buildTrackLayout(document, circleLayout(1000, 400.0f, 20.0f), true);
        }
        choose(1001);
        return true;
    }
    void choose(int buildMode) {
        answer.buildMode = buildMode;
        runAutoSupportTool();
    }

    bool started = false;
    SheetAnswer answer;
};

Editor& editor() {
    static Editor* instance = new Editor;  // lives until the process ends, as the editor's scene does
    return *instance;
}

// Lifts (or lowers) a vertex through the edit pattern, as the vertex panel's position edit does.
bool moveVertex(int index, float dy) {
    const BezrVertex& vertex = *getScene()->getDocument()->spline().getVertex(index);
    VertexPanelRecord record = vertexPanelRecordOf(vertex);
    record.position[1] += dy;
    const VertexPanelChange change = makeVertexPanelChange(vertex, record, 1);
    return runEditPattern(programContext(), [&](TrackDocument& track) -> Command* {
        return new VXChangeVertexCommand(track, index, change.handleMode, change.values);
    });
}

void vertexMove(benchmark::State& state, int buildMode) {
    Editor& run = editor();
    if (!run.ready() || !run.open(int(state.range(0)))) {
        state.SkipWithError("no wx, no plug-in or no track");
        return;
    }
    run.choose(buildMode);
    TrackDocument& document = *getScene()->getDocument();
    const int index = document.spline().getVertexCount() / 2;
    float dy = 0.5f;
    for (auto _ : state) {
        if (!moveVertex(index, dy)) {
            state.SkipWithError("the move was refused");
            break;
        }
        dy = -dy;
    }
    state.counters["preview beams"] = double(document.supports().getAutoSupports().getBeams().size());
    state.counters["segments"] = double(document.spline().getSegmentCount());
    run.choose(1001);
}

void BM_VertexMovePreviewSimple(benchmark::State& state) {
    vertexMove(state, kPreviewSimple);
}
BENCHMARK(BM_VertexMovePreviewSimple)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_VertexMovePreviewFinal(benchmark::State& state) {
    vertexMove(state, kPreviewFinal);
}
BENCHMARK(BM_VertexMovePreviewFinal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GenerateFinal(benchmark::State& state) {
    Editor& run = editor();
    if (!run.ready() || !run.open(int(state.range(0)))) {
        state.SkipWithError("no wx, no plug-in or no track");
        return;
    }
    for (auto _ : state) {
        run.choose(kGenerateFinal);  // Clear Previous Structure stays on: the count stays
    }
    TrackDocument& document = *getScene()->getDocument();
    state.counters["tubes"] = double(document.supports().getTubeCount());
    state.counters["catwalks"] = double(document.supports().getCatwalkCount());
}
BENCHMARK(BM_GenerateFinal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TopViewFrameWithSimplePreview(benchmark::State& state) {
    Editor& run = editor();
    if (!run.ready() || !run.open(int(state.range(0)))) {
        state.SkipWithError("no wx, no plug-in or no track");
        return;
    }
    vx3d::system::HiddenGLContext context;
    std::string error;
    if (!context.open(kWidth, kHeight, error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    vx3d::gl::loadDispatch();
    run.choose(kPreviewSimple);
    VXScene& scene = *getScene();
    scene.OnInitGL();
    scene.setViewportSize(kWidth, kHeight);
    EditorView& view = *scene.getView(VXScene::kTopView);
    scene.setCurrentView(&view);
    // The frame scrolls where the port says (the top left without a window); the scale
    // shows a good part of the track.
    view.scale = state.range(0) == 0 ? 2.0f : 0.9f;
    for (auto _ : state) {
        scene.drawFrame();
        glFinish();
    }
    state.counters["preview beams"] = double(scene.getDocument()->supports().getAutoSupports().getBeams().size());
    scene.deinitGL();
    run.choose(1001);
}
BENCHMARK(BM_TopViewFrameWithSimplePreview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
