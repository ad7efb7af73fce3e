// The editor's main frame, run in process as the program runs (under Xvfb, on the built program
// folder, dialogs answered by a port of the benchmark's own):
// - the refresh after a command: updateUI into the state table and the menus, then the frame's
//   update of every menu item and tool-bar button from the table (target 2 ms);
// - a 1000-piece design imported through File > Import RCT track: conversion, memory load and
//   the load steps (target 300 ms);
// - a 1000-segment track from File > Load to its first drawn frame (reported; target 1 s).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/menu.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/EditorBenchTrack.h"
#include "converter/tests/DesignEncoder.h"
#include "editor/app/EditorStartup.h"
#include "editor/document/CMainDoc.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/wx/app/CTarvelonEditor.h"
#include "editor/wx/frame/CMainFrame.h"
#include "editor/wx/frame/WxCommandIds.h"
#include "editor/wx/view/CMainView.h"
#include "engine/core/VX3DEngine.h"
#include "engine/platform/Settings.h"
#include "engine/tests/support/TestFolders.h"
#include "model/file/TarvelonFile.h"
// Last: it makes the GL names calls through the engine's table, which wx's GL header declares.
#include "editor/scene/VXScene.h"

namespace {

// Answers every open dialog with the path set, shows no tip and writes each box's text to
// stderr (a failed import would otherwise be timed as if it had worked).
class AnsweringPort : public WxUserInterfacePort {
public:
    int showMessageBox(const std::string& text, const std::string&, int, int) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return kResultNo;
    }
    bool runFileDialog(const FileDialogRequest& request, std::vector<std::string>& paths) override {
        if (request.kind != FileDialogKind::Open) {
            return WxUserInterfacePort::runFileDialog(request, paths);
        }
        if (!answer.empty()) {
            paths.assign(1, answer);
        }
        return !answer.empty();
    }
    void showTipOfTheDay(bool&) override {}
    std::string answer;
};

bool startEngineInProgramFolder(int, char**) {
    vx3d::VX3DEngine::StartOptions options;
    options.executablePath = test_folders::programFolder() + "/TarvelonEditor";
    options.bindVorbisLibrary = false;
    return vx3d::VX3DEngine::init(options);
}

// The editor started once for all benchmarks; its settings go to a folder of the benchmark's.
struct Editor {
    Editor() {
        const std::filesystem::path settings = std::filesystem::temp_directory_path() / "bench_editor_frame_settings";
        std::filesystem::create_directories(settings);
        setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
        // An imported design carries a description: the track info would open after each load.
        vx3d::system::Settings* store = openSettingsStore();
        store->setBool("ShowInfoAfterLoad", false);
        store->flush();
        vx3d::system::destroySettings(store);
        static int argc = 1;
        static char name[] = "bench_editor_frame";
        static char* argv[] = {name, nullptr};
        app = new CTarvelonEditor;
        wxApp::SetInstance(app);
        if (!wxEntryStart(argc, argv)) {
            return;
        }
        setEngineStarter(&startEngineInProgramFolder);
        auto owned = std::make_unique<AnsweringPort>();
        port = owned.get();
        app->setPortForNextStart(std::move(owned));
        started = app->InitInstance({test_folders::programFolder() + "/TarvelonEditor"});
        for (int i = 0; i < 20; ++i) {
            wxTheApp->Yield(true);
        }
    }
    void send(int32_t command) {
        wxCommandEvent event(wxEVT_MENU, wxIdOf(command));
        CMainFrame::get()->GetEventHandler()->ProcessEvent(event);
    }
    CTarvelonEditor* app = nullptr;
    AnsweringPort* port = nullptr;
    bool started = false;
};

Editor& editor() {
    static Editor instance;
    return instance;
}

std::string temporaryFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("bench_editor_frame_" + name)).string();
}

void BM_RefreshAfterCommand(benchmark::State& state) {
    Editor& e = editor();
    if (!e.started) {
        state.SkipWithError("the editor did not start");
        return;
    }
    CMainFrame& frame = *CMainFrame::get();
    for (auto _ : state) {
        updateUI();
        frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
        frame.GetMenuBar()->UpdateMenus();
    }
}
BENCHMARK(BM_RefreshAfterCommand)->Unit(benchmark::kMicrosecond);

void BM_ImportDesign(benchmark::State& state) {
    Editor& e = editor();
    if (!e.started) {
        state.SkipWithError("the editor did not start");
        return;
    }
    // Laps of a small rectangle from the station on, so that the pieces stay inside the
    // converter's boundaries: the closed rectangle (16 pieces), laps of the same 16 pieces and a
    // last, wider lap of 24 (the converter refuses a design without a station or too wide).
    const int pieces = static_cast<int>(state.range(0));
    rct2vx::testing::DesignBuilder design = rct2vx::testing::closedRectangle();
    for (int lap = 0; lap < (pieces - 16 - 24) / 16; ++lap) {
        design.add(0, 0, 6).add(17, 0, 2).add(0, 0, 6).add(17, 0, 2);
    }
    design.add(0, 0, 10).add(17, 0, 2).add(0, 0, 10).add(17, 0, 2);
    const std::vector<uint8_t> bytes = rct2vx::testing::encodeDesign(design);
    const std::string path = temporaryFile("design.td4");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    e.port->answer = path;
    for (auto _ : state) {
        e.send(kCmdImportDesign);
    }
    // The imported track's segments: a failed import would leave the old track and time nothing.
    state.counters["segments"] = getScene()->getDocument()->spline().getSegmentCount();
    e.port->answer.clear();
    std::filesystem::remove(path);
}
BENCHMARK(BM_ImportDesign)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LoadToFirstFrame(benchmark::State& state) {
    Editor& e = editor();
    if (!e.started) {
        state.SkipWithError("the editor did not start");
        return;
    }
    installTrackFileFormat();
    TrackDocument track;
    buildBenchTrack(track, static_cast<int>(state.range(0)));
    const std::string path = temporaryFile("circuit.vxtrack");
    std::string error;
    if (track.saveTrack(path, error) != 0) {
        state.SkipWithError(error.c_str());
        return;
    }
    e.port->answer = path;
    CMainView& view = *CMainFrame::get()->getView();
    for (auto _ : state) {
        e.send(kCmdLoad);
        view.paintFrame();
    }
    e.port->answer.clear();
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadToFirstFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (editor().started) {
        if (CMainFrame* frame = CMainFrame::get()) {
            clearDocumentModified();
            frame->Close();
            for (int i = 0; i < 50 && CMainFrame::get() != nullptr; ++i) {
                wxTheApp->Yield(true);
            }
        }
        editor().app->ExitInstance();
    }
    wxEntryCleanup();
    return 0;
}
