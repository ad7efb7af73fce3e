// The settings commands: the terrain switched from normal to high detail (a new 409 x 409 grid
// sampled from the old one, planes and lighting), the coaster settings' first execution (the
// styles of ids 0-99 and their preview pictures), and the segment and lift settings executed
// and undone on a closed circle of 1000 segments.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "editor/base/EditorContext.h"
#include "editor/commands/VXCoasterSettingsCommand.h"
#include "editor/commands/VXLiftSegmentSettingsCommand.h"
#include "editor/commands/VXTerrainSettingsCommand.h"
#include "editor/commands/VXTrackSegmentSettingsCommand.h"
#include "editor/dialogs/PreviewImage.h"
#include "editor/scene/VXScene.h"
#include "editor/ui/UserInterfacePort.h"
#include "engine/files/FileSystemManager.h"
#include "engine/tests/support/TestFolders.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/section/TrackSection.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/TrackSegment.h"

namespace {

constexpr int kSegments = 1000;

// Answers every settings dialog with OK and one change; the coaster sheet loads every style's
// preview as the sheet's style list does.
class AnsweringPort : public UserInterfacePort {
public:
    bool showTrackSegmentSettingsDialog(TrackSegmentSettings& track) override {
        track.flags ^= 0x01;
        return true;
    }
    bool showLiftSegmentSettingsDialog(TrackSegmentSettings&, LiftSectionSettings& lift) override {
        lift.speed += 1.0f;
        return true;
    }
    bool showCoasterSettingsDialog(CoasterSettings& settings) override {
        for (const CoasterStyle* style : settings.styles) {
            benchmark::DoNotOptimize(loadStylePreview(style->getPreviewImage()));
        }
        return false;
    }
    bool showTerrainSettingsDialog(TerrainSettings& settings) override {
        settings.detailMode = TerrainSettings::kHighDetail;
        return true;
    }
};

TrackDocument& buildScene(int liftSegments) {
    deleteScene();
    createScene();
    TrackDocument& document = *getScene()->getDocument();
    std::vector<LayoutVertex> layout = circleLayout(kSegments, 200.0f, 45.0f);
    for (int i = 0; i < liftSegments; ++i) {
        layout[static_cast<size_t>(i)].sectionKind = kSectionLift;
    }
    buildTrackLayout(document, layout, true);
    return document;
}

double elapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void BM_TerrainNormalToHigh(benchmark::State& state) {
    AnsweringPort port;
    programContext().setUserInterfacePort(&port);
    TrackDocument& document = buildScene(0);
    TerrainSettings normal;
    normal.setDefaultPreset();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TerrainMap> map = createTerrainMapFromSettings(normal);
        for (TerrainCell& cell : map->cells) {
            cell.position.y = 20.0f + 10.0f * std::sin(cell.position.x * 0.03f) + 10.0f * std::cos(cell.position.z * 0.02f);
        }
        map->updatePlanes(-1, -1, -1, -1);
        document.setTerrainMap(std::move(map));
        auto* command = new VXTerrainSettingsCommand(document);
        state.ResumeTiming();
        command->execute();
        state.PauseTiming();
        command->release();
        state.ResumeTiming();
    }
    deleteScene();
    programContext().setUserInterfacePort(nullptr);
}
BENCHMARK(BM_TerrainNormalToHigh)->Unit(benchmark::kMillisecond);

void BM_CoasterSettingsFirstExecution(benchmark::State& state) {
    AnsweringPort port;
    programContext().setUserInterfacePort(&port);
    auto files = std::make_unique<vx3d::FileSystemManager>(0);
    files->mountDirectory(test_folders::programFolder());
    vx3d::setFileSystemManager(std::move(files));
    TrackDocument& document = buildScene(0);
    for (auto _ : state) {
        auto* command = new VXCoasterSettingsCommand(document);
        command->execute();
        command->release();
    }
    deleteScene();
    vx3d::setFileSystemManager(nullptr);
    programContext().setUserInterfacePort(nullptr);
}
BENCHMARK(BM_CoasterSettingsFirstExecution)->Unit(benchmark::kMillisecond);

// Execute (first execution, with the answering dialog) and undo; argument 0 the track settings
// of one selected segment, else the lift settings of a lift of that many segments.
void BM_SegmentSettingsExecuteUndo(benchmark::State& state) {
    AnsweringPort port;
    programContext().setUserInterfacePort(&port);
    const int lift = static_cast<int>(state.range(0));
    TrackDocument& document = buildScene(lift);
    document.spline().getSegment(kSegments / 2)->selected = true;
    double executeMs = 0.0;
    double undoMs = 0.0;
    for (auto _ : state) {
        Command* command = lift > 0 ? static_cast<Command*>(new VXLiftSegmentSettingsCommand(document, 0))
                                    : new VXTrackSegmentSettingsCommand(document);
        auto start = std::chrono::steady_clock::now();
        command->execute();
        executeMs += elapsedMs(start);
        start = std::chrono::steady_clock::now();
        command->undo();
        undoMs += elapsedMs(start);
        command->release();
    }
    state.counters["execute_ms"] = executeMs / static_cast<double>(state.iterations());
    state.counters["undo_ms"] = undoMs / static_cast<double>(state.iterations());
    deleteScene();
    programContext().setUserInterfacePort(nullptr);
}
BENCHMARK(BM_SegmentSettingsExecuteUndo)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
