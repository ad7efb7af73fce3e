/*
 * Maps command ids to the functions that carry them out. One constant table, sorted by first id,
 * gives each route an inclusive range of ids, a name and a handler; findCommandRoute searches it
 * and routeCommand calls what it finds. Handlers share one signature, so workers that need only
 * the context are wrapped by a template, while ranges of ids have small adapters that turn the id
 * into an argument. Some routes have no handler: they are found by a lookup, but running them
 * reports false.
 */
#include "editor/app/CommandRoutes.h"

#include <algorithm>

#include "editor/base/EditorContext.h"
#include "editor/document/CMainDoc.h"
#include "editor/document/TrackFileCommands.h"
#include "editor/document/TrackInfoWorker.h"
#include "editor/shell/MenuTable.h"
#include "editor/shell/ShellServices.h"
#include "editor/workers/EditWorkers.h"
#include "editor/workers/FileWorkers.h"
#include "editor/workers/HelpWorkers.h"
#include "editor/workers/ModeWorkers.h"
#include "editor/workers/PanelWorkers.h"
#include "editor/workers/PlugInCommands.h"
#include "editor/workers/SettingsWorkers.h"
#include "editor/workers/SimulationWorkers.h"
#include "editor/workers/SupportWorkers.h"
#include "editor/workers/VertexWorkers.h"
#include "editor/workers/ViewWorkers.h"
#include "editor/workers/WebSiteWorker.h"

namespace {

// Gives a worker that takes only the context the signature the table needs, and drops the id. The
// worker is a template argument, not a stored value, so each one gets its own plain function,
// whose address can stand in the constexpr table. A worker that has to know which id of a range
// was chosen cannot use this and needs an adapter like those below.
template <void (*Worker)(EditorContext&)>
void call(EditorContext& context, int32_t) {
    Worker(context);
}

// Saving is a method of the document and not a free worker, so it cannot go through the template
// and needs this adapter.
void saveDocumentCommand(EditorContext& context, int32_t) {
    // The cast gives null both when no document is open and when the open one is of another class.
    // The command then does nothing, yet routeCommand still returns true, because a handler was
    // called.
    if (auto* document = dynamic_cast<CMainDoc*>(context.getOpenDocument())) {
        document->OnFileSave();
    }
}

// Same path as the plain save, with the same silent end when there is no matching document. The
// two differ only in the method they call on it.
void saveDocumentAsCommand(EditorContext& context, int32_t) {
    if (auto* document = dynamic_cast<CMainDoc*>(context.getOpenDocument())) {
        document->OnFileSaveAs();
    }
}

// Turns the id into an index that starts at 0: kCmdFirstImportPlugIn gives 0 and the id two above
// it gives 2. The route's range keeps the result from being negative or beyond the last slot, but
// whether a plug-in stands at that index is not checked here.
void importPlugInCommand(EditorContext& context, int32_t id) { runImportPlugIn(context, id - kCmdFirstImportPlugIn); }
// Indexes from the first export id. Import, export and tool plug-ins each count from 0 in their
// own range, so the same index means a different entry in each.
void exportPlugInCommand(EditorContext& context, int32_t id) { OnFileExportPlugIn(context, id - kCmdFirstExportPlugIn); }
// Counts from the first tool id in the same way. Using the first id of another range here would
// still compile, but would pass an index shifted by the distance between the ranges.
void toolPlugInCommand(EditorContext& context, int32_t id) { runToolPlugIn(context, id - kCmdFirstToolPlugIn); }
// Unlike the three above, this passes the id as it is, without subtracting the first id of the
// range. The worker therefore receives a command id and not an index.
void autoSupportPlugInCommand(EditorContext& context, int32_t id) { OnSelectAutoSupportPlugIn(context, id); }

// Trees 1 to 3 and 4 to 10 are two runs of ids.
void treeCommand(EditorContext& context, int32_t id) {
    // The result is a tree number from 1 to 10. The first run gives 1 for kCmdTree1 and 3 for
    // kCmdTree3, the second gives 4 for kCmdTree4 and 10 for kCmdTree10. Comparing with kCmdTree3
    // is enough to tell the runs apart, because the table admits only ids from the two runs and
    // the second one lies higher. A single subtraction would be wrong for one run, as other
    // commands have ids in between.
    OnSceneryTree(context, id <= kCmdTree3 ? id - kCmdTree1 + 1 : id - kCmdTree4 + 4);
}
// Translates the chosen id into the brush's edge length of 1, 3 or 5.
void brushCommand(EditorContext& context, int32_t id) {
    // 5 is the fallback, not a test of its own: any id in the route's range other than the first
    // two gives the largest brush. A new brush id placed inside that range needs its own branch
    // here.
    OnSceneryTerraformBrush(context, id == kCmdTerraformBrush1x1 ? 1 : id == kCmdTerraformBrush3x3 ? 3 : 5);
}

// Sorted by first id.
constexpr CommandRoute kRoutes[] = {
    {kCmdFirstImportPlugIn, kCmdLastImportPlugIn, "VXPlugIn::importTrack", &importPlugInCommand},
    {kCmdFirstExportPlugIn, kCmdLastExportPlugIn, "OnFileExportPlugIn", &exportPlugInCommand},
    {kCmdViewFront, kCmdViewFront, "OnViewFront", &call<OnViewFront>},
    {kCmdViewLeft, kCmdViewLeft, "OnViewLeft", &call<OnViewLeft>},
    {kCmdViewRight, kCmdViewRight, "OnViewRight", &call<OnViewRight>},
    {kCmdViewBack, kCmdViewBack, "OnViewBack", &call<OnViewBack>},
    {kCmdViewTop, kCmdViewTop, "OnViewTop", &call<OnViewTop>},
    {kCmdZoomIn, kCmdZoomIn, "OnViewZoomIn", &call<OnViewZoomIn>},
    {kCmdZoomOut, kCmdZoomOut, "OnViewZoomOut", &call<OnViewZoomOut>},
    {kCmdPreferences, kCmdPreferences, "OnOptionsPreferences", &call<OnOptionsPreferences>},
    {kCmdView3D, kCmdView3D, "OnView3D", &call<OnView3D>},
    {kCmdCoasterSettings, kCmdCoasterSettings, "OnCoasterSettings", &call<OnCoasterSettings>},
    {kCmdStatistics, kCmdStatistics, "OnCoasterStatistics", &call<OnCoasterStatistics>},
    {kCmdShowScenery, kCmdShowScenery, "OnDisplayShowScenery", &call<OnDisplayShowScenery>},
    {kCmdShowVertices, kCmdShowVertices, "OnDisplayShowVertices", &call<OnDisplayShowVertices>},
    {kCmdShowGrid, kCmdShowGrid, "OnDisplayShowGrid", &call<OnDisplayShowGrid>},
    {kCmdDelete, kCmdDelete, "OnEditDelete", &call<OnEditDelete>},
    {kCmdSelectModify, kCmdSelectModify, "OnEditSelectModify", &call<OnEditSelectModify>},
    {kCmdAddSceneryObject, kCmdAddSceneryObject, "OnEditAddSceneryObject", &call<OnEditAddSceneryObject>},
    {kCmdAddSupport, kCmdAddSupport, "OnEditAddSupport", &call<OnEditAddSupport>},
    {kCmdFundamentNode, kCmdFundamentNode, "OnSupportsFundamentNode", &call<OnSupportsFundamentNode>},
    {kCmdNormalTrackNode, kCmdNormalTrackNode, "OnSupportsNormalTrackNode", &call<OnSupportsNormalTrackNode>},
    {kCmdFreeNode, kCmdFreeNode, "OnSupportsFreeNode", &call<OnSupportsFreeNode>},
    {kCmdShowSupports, kCmdShowSupports, "OnDisplayShowSupports", &call<OnDisplayShowSupports>},
    {kCmdShowTies, kCmdShowTies, "OnDisplayShowTies", &call<OnDisplayShowTies>},
    {kCmdShowOrigin, kCmdShowOrigin, "OnDisplayShowOrigin", &call<OnDisplayShowOrigin>},
    {kCmdTree1, kCmdTree3, "OnSceneryTree", &treeCommand},
    {kCmdSegmentTrack, kCmdSegmentTrack, "OnSegmentTrack", &call<OnSegmentTrack>},
    {kCmdSegmentStation, kCmdSegmentStation, "OnSegmentStation", &call<OnSegmentStation>},
    {kCmdSegmentTransport, kCmdSegmentTransport, "OnSegmentTransport", &call<OnSegmentTransport>},
    {kCmdSegmentLift, kCmdSegmentLift, "OnSegmentLift", &call<OnSegmentLift>},
    {kCmdSegmentBrake, kCmdSegmentBrake, "OnSegmentBrake", &call<OnSegmentBrake>},
    {kCmdSetFirst, kCmdSetFirst, "OnEditSetFirst", &call<OnEditSetFirst>},
    {kCmdConnect, kCmdConnect, "OnEditConnect", &call<OnEditConnect>},
    {kCmdDisconnect, kCmdDisconnect, "OnEditDisconnect", &call<OnEditDisconnect>},
    {kCmdShowWarnings, kCmdShowWarnings, "OnOptionsShowWarnings", &call<OnOptionsShowWarnings>},
    {kCmdShowFirstVertex, kCmdShowFirstVertex, "OnDisplayShowFirstVertex", &call<OnDisplayShowFirstVertex>},
    {kCmdSupportBar, kCmdSupportBar, "CMainFrame::OnToggleBar", nullptr},
    {kCmdStopSimulation, kCmdStopSimulation, "OnStopSimulation", &call<OnStopSimulation>},
    {kCmdStartSimulation, kCmdStartSimulation, "OnStartSimulation", &call<OnStartSimulation>},
    {kCmdSimulationBar, kCmdSimulationBar, "CMainFrame::OnToggleBar", nullptr},
    {kCmdHighDetail, kCmdHighDetail, "OnDisplayHighDetail", &call<OnDisplayHighDetail>},
    {kCmdMediumDetail, kCmdMediumDetail, "OnDisplayMediumDetail", &call<OnDisplayMediumDetail>},
    {kCmdLowDetail, kCmdLowDetail, "OnDisplayLowDetail", &call<OnDisplayLowDetail>},
    {kCmdVeryLowDetail, kCmdVeryLowDetail, "OnDisplayVeryLowDetail", &call<OnDisplayVeryLowDetail>},
    {kCmdRideOnCoaster, kCmdRideOnCoaster, "OnRideOnCoaster", &call<OnRideOnCoaster>},
    {kCmdSegmentSettings, kCmdSegmentSettings, "OnSegmentSettings", &call<OnSegmentSettings>},
    {kCmdSplitUp, kCmdSplitUp, "OnSegmentSplitUp", &call<OnSegmentSplitUp>},
    {kCmdSegmentTransform, kCmdSegmentTransform, "OnSegmentTransform", &call<OnSegmentTransform>},
    {kCmdRollCCW45, kCmdRollCCW45, "OnRollCCW45", &call<OnRollCCW45>},
    {kCmdRollCCW10, kCmdRollCCW10, "OnRollCCW10", &call<OnRollCCW10>},
    {kCmdRollCCW1, kCmdRollCCW1, "OnRollCCW1", &call<OnRollCCW1>},
    {kCmdRollZero, kCmdRollZero, "OnRollZero", &call<OnRollZero>},
    {kCmdRollCW1, kCmdRollCW1, "OnRollCW1", &call<OnRollCW1>},
    {kCmdRollCW10, kCmdRollCW10, "OnRollCW10", &call<OnRollCW10>},
    {kCmdRollCW45, kCmdRollCW45, "OnRollCW45", &call<OnRollCW45>},
    {kCmdLockHandles, kCmdLockHandles, "OnLockHandles", &call<OnLockHandles>},
    {kCmdContinuousRolling, kCmdContinuousRolling, "OnContinuousRoll", &call<OnContinuousRoll>},
    {kCmdShowBlockBorders, kCmdShowBlockBorders, "OnDisplayShowBlockBorders", &call<OnDisplayShowBlockBorders>},
    {kCmdSingleSupport, kCmdSingleSupport, "OnSupportsSingleSupport", &call<OnSupportsSingleSupport>},
    {kCmdComplexSupport, kCmdComplexSupport, "OnSupportsBoxSupport", &call<OnSupportsBoxSupport>},
    {kCmdInvertedSupport, kCmdInvertedSupport, "OnSupportsArcSupport", &call<OnSupportsArcSupport>},
    {kCmdLargeTube, kCmdLargeTube, "OnSupportsLargeTube", &call<OnSupportsLargeTube>},
    {kCmdMediumTube, kCmdMediumTube, "OnSupportsMediumTube", &call<OnSupportsMediumTube>},
    {kCmdThinTube, kCmdThinTube, "OnSupportsThinTube", &call<OnSupportsThinTube>},
    {kCmdHBeam, kCmdHBeam, "OnSupportsHBeam", &call<OnSupportsHBeam>},
    {kCmdLBeam, kCmdLBeam, "OnSupportsLBeam", &call<OnSupportsLBeam>},
    {kCmdWebSite, kCmdWebSite, "OnHelpWebSite", &call<OnHelpWebSite>},
    {kCmdBankingSupport90, kCmdBankingSupport90, "OnSupports90DegSupport", &call<OnSupports90DegSupport>},
    {kCmdSmallInvertedSupport, kCmdSmallInvertedSupport, "OnSupports180DegSupport", &call<OnSupports180DegSupport>},
    {kCmdAShapeSupport, kCmdAShapeSupport, "OnSupportsDoubleSupport", &call<OnSupportsDoubleSupport>},
    {kCmdEditBar, kCmdSegmentBar, "CMainFrame::OnToggleBar", nullptr},
    {kCmdShowInside3D, kCmdShowInside3D, "OnDisplayShowInside3D", &call<OnDisplayShowInside3D>},
    {kCmdRelativeRolling, kCmdRelativeRolling, "OnRelativeRoll", &call<OnRelativeRoll>},
    {kCmdShowTip, kCmdShowTip, "OnHelpShowTip", &call<OnHelpShowTip>},
    {kCmdInsertElement, kCmdInsertElement, "OnFileInsertElement", &call<OnFileInsertElement>},
    {kCmdSaveElement, kCmdSaveElement, "OnFileSaveElement", &call<OnFileSaveElement>},
    {kCmdSnap, kCmdSnap, "OnToggleSnap", &call<OnToggleSnap>},
    {kCmdMakeStraight, kCmdMakeStraight, "OnEditMakeStraight", &call<OnEditMakeStraight>},
    {kCmdShowShadows, kCmdShowShadows, "OnDisplayShowShadows", &call<OnDisplayShowShadows>},
    {kCmdTrackInfo, kCmdTrackInfo, "OnCoasterTrackInfo", &call<OnCoasterTrackInfo>},
    {kCmdNextEditMode, kCmdNextEditMode, "OnCycleEditMode", &call<OnCycleEditMode>},
    {kCmdSelectAll, kCmdSelectAll, "OnEditSelectAll", &call<OnEditSelectAll>},
    {kCmdDeleteInvalidReferences, kCmdDeleteInvalidReferences, "OnSceneryDeleteInvalidReferences",
     &call<OnSceneryDeleteInvalidReferences>},
    {kCmdToggleBoundingBox, kCmdToggleBoundingBox, "OnDisplayToggleBoundingBox", &call<OnDisplayToggleBoundingBox>},
    {kCmdStandardBar, kCmdViewBar, "CMainFrame::OnToggleBar", nullptr},
    {kCmdXLargeTube, kCmdXLargeTube, "OnSupportsXLargeTube", &call<OnSupportsXLargeTube>},
    {kCmdXXLargeTube, kCmdXXLargeTube, "OnSupportsXXLargeTube", &call<OnSupportsXXLargeTube>},
    {kCmdFirstToolPlugIn, kCmdLastToolPlugIn, "VXPlugIn::runTool", &toolPlugInCommand},
    {kCmdStartSimulator, kCmdStartSimulator, "OnCoasterStartSimulator", &call<OnCoasterStartSimulator>},
    {kCmdFlatWoodenBeam, kCmdFlatWoodenBeam, "OnSupportsFlatWoodenBeam", &call<OnSupportsFlatWoodenBeam>},
    {kCmdLargeWoodenBeam, kCmdLargeWoodenBeam, "OnSupportsLargeWoodenBeam", &call<OnSupportsLargeWoodenBeam>},
    {kCmdSmallWoodenBeam, kCmdSmallWoodenBeam, "OnSupportsSmallWoodenBeam", &call<OnSupportsSmallWoodenBeam>},
    {kCmdFirstAutoSupportGenerator, kCmdLastAutoSupportGenerator, "CMainFrame::OnSelectAutoSupportPlugIn",
     &autoSupportPlugInCommand},
    {kCmdAutoSupports, kCmdAutoSupports, "OnSupportsAutoSupports", &call<OnSupportsAutoSupports>},
    {kCmdClearAutoSupports, kCmdClearAutoSupports, "OnSupportsClearAutoSupports", &call<OnSupportsClearAutoSupports>},
    {kCmdShowFreeNodes, kCmdShowFreeNodes, "OnDisplayShowFreeNodes", &call<OnDisplayShowFreeNodes>},
    {kCmdShowTextures, kCmdShowTextures, "OnDisplayShowTextures", &call<OnDisplayShowTextures>},
    {kCmdAddVertexToEnd, kCmdAddVertexToEnd, "OnEditAddVertexToEnd", &call<OnEditAddVertexToEnd>},
    {kCmdAddVertexBeforeFirst, kCmdAddVertexBeforeFirst, "OnEditAddVertexBeforeFirst",
     &call<OnEditAddVertexBeforeFirst>},
    {kCmdShowVertexPanel, kCmdShowVertexPanel, "OnViewShowVertexPanel", &call<OnViewShowVertexPanel>},
    {kCmdTerrainSettings, kCmdTerrainSettings, "OnSceneryTerrainSettings", &call<OnSceneryTerrainSettings>},
    {kCmdTerraform, kCmdTerraform, "OnEditTerraform", &call<OnEditTerraform>},
    {kCmdTerraformBrush1x1, kCmdTerraformBrush5x5, "OnSceneryTerraformBrush", &brushCommand},
    {kCmdLoopingBoxSupport, kCmdLoopingBoxSupport, "OnSupportsLoopingBoxSupport", &call<OnSupportsLoopingBoxSupport>},
    {kCmdTransformSelectedBeams, kCmdTransformSelectedBeams, "OnSupportsTransformSelectedBeams",
     &call<OnSupportsTransformSelectedBeams>},
    {kCmdTree4, kCmdTree10, "OnSceneryTree", &treeCommand},
    {kCmdShowHeartline, kCmdShowHeartline, "OnDisplayShowHeartline", &call<OnDisplayShowHeartline>},
    {kCmdSmooth, kCmdSmooth, "OnEditSmooth", &call<OnEditSmooth>},
    {kCmdShowSupportTubePanel, kCmdShowSupportTubePanel, "OnViewShowSupportTubePanel",
     &call<OnViewShowSupportTubePanel>},
    {kCmdNew, kCmdNew, "CTarvelonEditor::OnFileNew", &call<OnFileNew>},
    {kCmdLoad, kCmdLoad, "CTarvelonEditor::OnFileOpen", &call<OnFileOpen>},
    {kCmdSave, kCmdSave, "CMainDoc::OnFileSave", &saveDocumentCommand},
    {kCmdSaveAs, kCmdSaveAs, "CMainDoc::OnFileSaveAs", &saveDocumentAsCommand},
    {kCmdFirstRecentFile, kCmdLastRecentFile, "recent files", nullptr},
    {kCmdUndo, kCmdUndo, "OnEditUndo", &call<OnEditUndo>},
    {kCmdRedo, kCmdRedo, "OnEditRedo", &call<OnEditRedo>},
    {kCmdInfo, kCmdInfo, "OnHelpInfo", &call<OnHelpInfo>},
    {kCmdExit, kCmdExit, "Exit", nullptr},
    {kCmdHelp, kCmdHelp, "OnHelpHelp", &call<OnHelpHelp>},
    // F1: the help pages, as the Help menu opens them.
    {kCmdContextHelp, kCmdContextHelp, "OnHelpHelp", &call<OnHelpHelp>},
    {kCmdImportDesign, kCmdImportDesign, "CMainFrame::OnFileImportRCT", &call<OnFileImportRCT>},
    {kCmdCurrentSceneObject, kCmdCurrentSceneObject, "OnSceneryCurrentSceneObject", &call<OnSceneryCurrentSceneObject>},
    {kCmdChooseSceneObject, kCmdChooseSceneObject, "OnSceneryChooseSceneObject", &call<OnSceneryChooseSceneObject>},
};

} // namespace

// The span views the constant table itself, so it stays valid for the whole run and nothing has to
// be freed. Routes come in order of their first id and include those without a handler, so users
// of the list must check run before calling it.
std::span<const CommandRoute> commandRoutes() { return kRoutes; }

// Finds the route whose range contains the id, or null if the id falls into a gap, below the first
// route or above the last. This relies on the table being sorted by first id and on ranges that do
// not overlap; nothing here checks either, and a route inserted out of order could make other ids
// impossible to find. The pointer refers to the constant table and must not be freed.
const CommandRoute* findCommandRoute(int32_t id) {
    // Gives the first route that starts above the id, so the one before it is the only candidate.
    // With ranges 10 to 12 and 20 to 20, the id 11 stops at the second range, and the step back
    // reaches the first.
    const auto after = std::upper_bound(std::begin(kRoutes), std::end(kRoutes), id,
                                        [](int32_t wanted, const CommandRoute& route) { return wanted < route.first; });
    // The id is below every range. Stepping back from here would point before the table. The other
    // end needs no such test: for a very high id the search returns the end, and one step back is
    // the last route.
    if (after == std::begin(kRoutes)) {
        return nullptr;
    }
    const CommandRoute& route = *(after - 1);
    // The search has compared only the start of the range, so its end is tested here. In the
    // example above, 12 is still found, while 15 also leads to the range 10 to 12 but lies beyond
    // it and gives null.
    return id <= route.last ? &route : nullptr;
}

// Runs the handler for a command id. True means that a handler was called, not that it achieved
// anything, since handlers return nothing.
bool routeCommand(EditorContext& context, int32_t id) {
    const CommandRoute* route = findCommandRoute(id);
    // False covers two cases that the caller cannot tell apart: an id in no range, and a route
    // listed without a handler, such as the toolbar toggles, the recent files and Exit. To
    // separate them, use findCommandRoute, which returns a route for the second case. The null
    // test on the route has to come first, because the other one reads through it.
    if (route == nullptr || route->run == nullptr) {
        return false;
    }
    // The id goes along with the call because a route can cover many ids. The wrapped workers
    // ignore it, while the plug-in, tree and brush adapters depend on it.
    route->run(context, id);
    return true;
}
