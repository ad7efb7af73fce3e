// The editor canvas's own cost of a frame, beyond what the scene draws: making the context
// current, flushing, swapping and finishing a 1024 x 768 view. Run under a display (Xvfb).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "editor/wx/view/CGLScrollView.h"

namespace {

// A view that draws nothing of its own: what is measured is the canvas's part alone.
class EmptyView : public CGLScrollView {};

void BM_CanvasFrameBeyondDrawing(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_editor_canvas";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        state.SkipWithError("no display");
        return;
    }
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
        auto* view = new EmptyView;
        if (!view->create(frame, false)) {
            state.SkipWithError("no GL visual");
            return;
        }
        frame->SetClientSize(1024 + 20, 768 + 20);
        frame->Show();
        view->SetSize(frame->GetClientSize());
        view->getCanvas()->SetSize(1024, 768);
        wxTheApp->Yield(true);
        if (!view->setUpGL()) {
            state.SkipWithError("no GL context");
            return;
        }
        for (auto _ : state) {
            benchmark::DoNotOptimize(view->paintFrame());
        }
        state.counters["width"] = view->getCanvas()->GetClientSize().GetWidth();
        state.counters["height"] = view->getCanvas()->GetClientSize().GetHeight();
        view->tearDownGL();
        frame->Destroy();
        wxTheApp->Yield(true);
    }
    wxEntryCleanup();
}
BENCHMARK(BM_CanvasFrameBeyondDrawing)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
