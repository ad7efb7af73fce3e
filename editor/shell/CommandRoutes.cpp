/*
 * Turns a numeric command id into a call on the editor function that serves it. One constant
 * table, ordered by id, holds rows that each cover an inclusive id range and carry a name and a
 * handler pointer. routeCommand looks the id up through findCommandRoute and passes the id on to
 * the handler, so one handler can serve a whole range and work out which entry was chosen. A row
 * may have a null handler: its id is known, but routeCommand reports it as not run and leaves the
 * action to the caller.
 */
#include "editor/shell/CommandRoutes.h"

#include <algorithm>

#include "editor/document/CMainDoc.h"
#include "editor/document/TrackFileCommands.h"
#include "editor/shell/MenuTable.h"
#include "editor/shell/PlugInCommands.h"
#include "editor/shell/ShellServices.h"
#include "editor/workers/EditWorkers.h"
#include "editor/workers/FileWorkers.h"
#include "editor/workers/HelpWorkers.h"
#include "editor/workers/ModeWorkers.h"
#include "editor/workers/PanelWorkers.h"
#include "editor/workers/SettingsWorkers.h"
#include "editor/workers/SimulationWorkers.h"
#include "editor/workers/SupportWorkers.h"
#include "editor/workers/TrackInfoWorker.h"
#include "editor/workers/VertexWorkers.h"
#include "editor/workers/ViewWorkers.h"
#include "editor/workers/WebSiteWorker.h"

namespace {

// Adapts a worker without parameters to the handler signature that takes an id. The worker is a
// template argument, so each one gets its own instantiation with a plain function address that the
// constexpr table can hold. The id is dropped, which suits rows such as 40028, where the row alone
// decides what runs.
template <void (*Worker)()>
void call(int32_t) {
    Worker();
}

// Saving is a member function of the document, so call<> cannot wrap it and the document is
// fetched when the command runs. Without a main document nothing is saved, yet routeCommand still
// returns true because a handler was found and run.
void saveDocumentCommand(int32_t) {
    if (CMainDoc* document = getMainDoc()) {
        document->OnFileSave();
    }
}

// Follows the same rule as saveDocumentCommand: no main document means no action, and the command
// still counts as handled.
void saveDocumentAsCommand(int32_t) {
    if (CMainDoc* document = getMainDoc()) {
        document->OnFileSaveAs();
    }
}

// The plug-in is picked by the distance of the id from kFirstImportPlugInCommand. That constant
// and the start of the 105 to 112 row have to move together, or a command would reach a different
// plug-in.
void importPlugInCommand(int32_t id) { runImportPlugIn(id - kFirstImportPlugInCommand); }
// Works like the import handler, with its own base constant for the row 113 to 120.
void exportPlugInCommand(int32_t id) { OnFileExportPlugIn(id - kFirstExportPlugInCommand); }
// This row spans sixteen ids, 40209 to 40224, against eight each for import and export. Widening
// it past 40224 would collide with the simulator command at 40225.
void toolPlugInCommand(int32_t id) { runToolPlugIn(id - kFirstToolPlugInCommand); }
// Unlike the three plug-in handlers above, this one hands over the raw id, 40235 to 40239, and not
// an offset. Subtracting a base here as well would change what OnSelectAutoSupportPlugIn receives.
void autoSupportPlugInCommand(int32_t id) { OnSelectAutoSupportPlugIn(id); }
void importDesignCommand(int32_t) { OnFileImportRCT(); }
void startSimulatorCommand(int32_t) { OnCoasterStartSimulator(); }

// The tree commands lie in two separate id blocks that form one run of numbers. Ids 40089 to 40091
// give 1 to 3, and 40260 to 40266 give 4 to 10, for example 40260 - 40256 = 4. The 40256 here is
// just the offset that continues the count; as a command id it belongs to another row.
void treeCommand(int32_t id) { OnSceneryTree(id <= 40091 ? id - 40088 : id - 40256); }
// Maps 40252, 40253 and 40254 to the sizes 1, 3 and 5. The last case is a plain fallback, so a
// wider row would send its extra ids to size 5 unless this expression is extended too.
void brushCommand(int32_t id) { OnSceneryTerraformBrush(id == 40252 ? 1 : id == 40253 ? 3 : 5); }

// Sorted by first id.
constexpr CommandRoute kRoutes[] = {
    {105, 112, "VXPlugIn::importTrack", &importPlugInCommand},
    {113, 120, "OnFileExportPlugIn", &exportPlugInCommand},
    {40028, 40028, "OnViewFront", &call<OnViewFront>},
    {40029, 40029, "OnViewLeft", &call<OnViewLeft>},
    {40030, 40030, "OnViewRight", &call<OnViewRight>},
    {40031, 40031, "OnViewBack", &call<OnViewBack>},
    {40043, 40043, "OnViewTop", &call<OnViewTop>},
    {40047, 40047, "OnViewZoomIn", &call<OnViewZoomIn>},
    {40048, 40048, "OnViewZoomOut", &call<OnViewZoomOut>},
    {40056, 40056, "OnOptionsPreferences", &call<OnOptionsPreferences>},
    {40057, 40057, "OnView3D", &call<OnView3D>},
    {40064, 40064, "OnCoasterSettings", &call<OnCoasterSettings>},
    {40065, 40065, "OnCoasterStatistics", &call<OnCoasterStatistics>},
    {40066, 40066, "OnDisplayShowScenery", &call<OnDisplayShowScenery>},
    {40067, 40067, "OnDisplayShowVertices", &call<OnDisplayShowVertices>},
    {40068, 40068, "OnDisplayShowGrid", &call<OnDisplayShowGrid>},
    {40069, 40069, "OnEditDelete", &call<OnEditDelete>},
    {40070, 40070, "OnEditSelectModify", &call<OnEditSelectModify>},
    {40071, 40071, "OnEditAddSceneryObject", &call<OnEditAddSceneryObject>},
    {40072, 40072, "OnEditAddSupport", &call<OnEditAddSupport>},
    {40078, 40078, "OnSupportsFundamentNode", &call<OnSupportsFundamentNode>},
    {40079, 40079, "OnSupportsNormalTrackNode", &call<OnSupportsNormalTrackNode>},
    {40081, 40081, "OnSupportsFreeNode", &call<OnSupportsFreeNode>},
    {40084, 40084, "OnDisplayShowSupports", &call<OnDisplayShowSupports>},
    {40085, 40085, "OnDisplayShowTies", &call<OnDisplayShowTies>},
    {40086, 40086, "OnDisplayShowOrigin", &call<OnDisplayShowOrigin>},
    {40089, 40091, "OnSceneryTree", &treeCommand},
    {40092, 40092, "OnSegmentTrack", &call<OnSegmentTrack>},
    {40093, 40093, "OnSegmentStation", &call<OnSegmentStation>},
    {40094, 40094, "OnSegmentTransport", &call<OnSegmentTransport>},
    {40095, 40095, "OnSegmentLift", &call<OnSegmentLift>},
    {40096, 40096, "OnSegmentBrake", &call<OnSegmentBrake>},
    {40097, 40097, "OnEditSetFirst", &call<OnEditSetFirst>},
    {40098, 40098, "OnEditConnect", &call<OnEditConnect>},
    {40099, 40099, "OnEditDisconnect", &call<OnEditDisconnect>},
    {40100, 40100, "OnOptionsShowWarnings", &call<OnOptionsShowWarnings>},
    {40101, 40101, "OnDisplayShowFirstVertex", &call<OnDisplayShowFirstVertex>},
    {40121, 40121, "CMainFrame::OnToggleBar", nullptr},
    {40122, 40122, "OnStopSimulation", &call<OnStopSimulation>},
    {40123, 40123, "OnStartSimulation", &call<OnStartSimulation>},
    {40124, 40124, "CMainFrame::OnToggleBar", nullptr},
    {40128, 40128, "OnDisplayHighDetail", &call<OnDisplayHighDetail>},
    {40129, 40129, "OnDisplayMediumDetail", &call<OnDisplayMediumDetail>},
    {40130, 40130, "OnDisplayLowDetail", &call<OnDisplayLowDetail>},
    {40131, 40131, "OnDisplayVeryLowDetail", &call<OnDisplayVeryLowDetail>},
    {40132, 40132, "OnRideOnCoaster", &call<OnRideOnCoaster>},
    {40133, 40133, "OnSegmentSettings", &call<OnSegmentSettings>},
    {40134, 40134, "OnSegmentSplitUp", &call<OnSegmentSplitUp>},
    {40135, 40135, "OnSegmentTransform", &call<OnSegmentTransform>},
    {40139, 40139, "OnRollCCW45", &call<OnRollCCW45>},
    {40140, 40140, "OnRollCCW10", &call<OnRollCCW10>},
    {40141, 40141, "OnRollCCW1", &call<OnRollCCW1>},
    {40142, 40142, "OnRollZero", &call<OnRollZero>},
    {40143, 40143, "OnRollCW1", &call<OnRollCW1>},
    {40144, 40144, "OnRollCW10", &call<OnRollCW10>},
    {40145, 40145, "OnRollCW45", &call<OnRollCW45>},
    {40146, 40146, "OnLockHandles", &call<OnLockHandles>},
    {40147, 40147, "OnContinuousRoll", &call<OnContinuousRoll>},
    {40148, 40148, "OnDisplayShowBlockBorders", &call<OnDisplayShowBlockBorders>},
    {40149, 40149, "OnSupportsSingleSupport", &call<OnSupportsSingleSupport>},
    {40150, 40150, "OnSupportsBoxSupport", &call<OnSupportsBoxSupport>},
    {40151, 40151, "OnSupportsArcSupport", &call<OnSupportsArcSupport>},
    {40152, 40152, "OnSupportsLargeTube", &call<OnSupportsLargeTube>},
    {40153, 40153, "OnSupportsMediumTube", &call<OnSupportsMediumTube>},
    {40154, 40154, "OnSupportsThinTube", &call<OnSupportsThinTube>},
    {40155, 40155, "OnSupportsHBeam", &call<OnSupportsHBeam>},
    {40156, 40156, "OnSupportsLBeam", &call<OnSupportsLBeam>},
    {40157, 40157, "OnHelpWebSite", &call<OnHelpWebSite>},
    {40168, 40168, "OnSupports90DegSupport", &call<OnSupports90DegSupport>},
    {40169, 40169, "OnSupports180DegSupport", &call<OnSupports180DegSupport>},
    {40174, 40174, "OnSupportsDoubleSupport", &call<OnSupportsDoubleSupport>},
    {40179, 40180, "CMainFrame::OnToggleBar", nullptr},
    {40181, 40181, "OnDisplayShowInside3D", &call<OnDisplayShowInside3D>},
    {40184, 40184, "OnRelativeRoll", &call<OnRelativeRoll>},
    {40185, 40185, "OnHelpShowTip", &call<OnHelpShowTip>},
    {40186, 40186, "OnFileInsertElement", &call<OnFileInsertElement>},
    {40187, 40187, "OnFileSaveElement", &call<OnFileSaveElement>},
    {40190, 40190, "OnToggleSnap", &call<OnToggleSnap>},
    {40191, 40191, "OnEditMakeStraight", &call<OnEditMakeStraight>},
    {40192, 40192, "OnDisplayShowShadows", &call<OnDisplayShowShadows>},
    {40193, 40193, "OnCoasterTrackInfo", &call<OnCoasterTrackInfo>},
    {40195, 40195, "OnCycleEditMode", &call<OnCycleEditMode>},
    {40196, 40196, "OnEditSelectAll", &call<OnEditSelectAll>},
    {40197, 40197, "OnSceneryDeleteInvalidReferences", &call<OnSceneryDeleteInvalidReferences>},
    {40199, 40199, "OnDisplayToggleBoundingBox", &call<OnDisplayToggleBoundingBox>},
    {40200, 40201, "CMainFrame::OnToggleBar", nullptr},
    {40202, 40202, "OnSupportsXLargeTube", &call<OnSupportsXLargeTube>},
    {40203, 40203, "OnSupportsXXLargeTube", &call<OnSupportsXXLargeTube>},
    {40209, 40224, "VXPlugIn::runTool", &toolPlugInCommand},
    {40225, 40225, "OnCoasterStartSimulator", &startSimulatorCommand},
    {40228, 40228, "OnSupportsFlatWoodenBeam", &call<OnSupportsFlatWoodenBeam>},
    {40229, 40229, "OnSupportsLargeWoodenBeam", &call<OnSupportsLargeWoodenBeam>},
    {40230, 40230, "OnSupportsSmallWoodenBeam", &call<OnSupportsSmallWoodenBeam>},
    {40235, 40239, "CMainFrame::OnSelectAutoSupportPlugIn", &autoSupportPlugInCommand},
    {40240, 40240, "OnSupportsAutoSupports", &call<OnSupportsAutoSupports>},
    {40241, 40241, "OnSupportsClearAutoSupports", &call<OnSupportsClearAutoSupports>},
    {40242, 40242, "OnDisplayShowFreeNodes", &call<OnDisplayShowFreeNodes>},
    {40244, 40244, "OnDisplayShowTextures", &call<OnDisplayShowTextures>},
    {40246, 40246, "OnEditAddVertexToEnd", &call<OnEditAddVertexToEnd>},
    {40247, 40247, "OnEditAddVertexBeforeFirst", &call<OnEditAddVertexBeforeFirst>},
    {40249, 40249, "OnViewShowVertexPanel", &call<OnViewShowVertexPanel>},
    {40250, 40250, "OnSceneryTerrainSettings", &call<OnSceneryTerrainSettings>},
    {40251, 40251, "OnEditTerraform", &call<OnEditTerraform>},
    {40252, 40254, "OnSceneryTerraformBrush", &brushCommand},
    {40256, 40256, "OnSupportsLoopingBoxSupport", &call<OnSupportsLoopingBoxSupport>},
    {40259, 40259, "OnSupportsTransformSelectedBeams", &call<OnSupportsTransformSelectedBeams>},
    {40260, 40266, "OnSceneryTree", &treeCommand},
    {40267, 40267, "OnDisplayShowHeartline", &call<OnDisplayShowHeartline>},
    {40269, 40269, "OnEditSmooth", &call<OnEditSmooth>},
    {40271, 40271, "OnViewShowSupportTubePanel", &call<OnViewShowSupportTubePanel>},
    {57600, 57600, "CTarvelonEditor::OnFileNew", &call<OnFileNew>},
    {57601, 57601, "CTarvelonEditor::OnFileOpen", &call<OnFileOpen>},
    {57603, 57603, "CMainDoc::OnFileSave", &saveDocumentCommand},
    {57604, 57604, "CMainDoc::OnFileSaveAs", &saveDocumentAsCommand},
    {57616, 57623, "recent files", nullptr},
    {57643, 57643, "OnEditUndo", &call<OnEditUndo>},
    {57644, 57644, "OnEditRedo", &call<OnEditRedo>},
    {57664, 57664, "OnHelpInfo", &call<OnHelpInfo>},
    {57665, 57665, "Exit", nullptr},
    {57667, 57667, "OnHelpHelp", &call<OnHelpHelp>},
    // F1: the help pages, as the Help menu opens them.
    {57670, 57670, "OnHelpHelp", &call<OnHelpHelp>},
    {57671, 57671, "CMainFrame::OnFileImportRCT", &importDesignCommand},
    {57672, 57672, "OnSceneryCurrentSceneObject", &call<OnSceneryCurrentSceneObject>},
    {57673, 57673, "OnSceneryChooseSceneObject", &call<OnSceneryChooseSceneObject>},
};

} // namespace

// Exposes the whole table, including the rows with a null handler, so a caller that runs handlers
// directly has to test run first. The span refers to static storage and stays valid for the life
// of the program.
std::span<const CommandRoute> commandRoutes() { return kRoutes; }

// Finds the row whose range contains the id, or null. The binary search relies on rows sorted by
// first id and on ranges that do not overlap; a row inserted out of order could hide itself or its
// neighbours.
const CommandRoute* findCommandRoute(int32_t id) {
    // Yields the first row that starts after the id, so the row just before it is the one
    // candidate. For 57618 the search stops at the row starting with 57643, and the candidate is
    // 57616 to 57623.
    const auto after = std::upper_bound(std::begin(kRoutes), std::end(kRoutes), id,
                                        [](int32_t wanted, const CommandRoute& route) { return wanted < route.first; });
    // An id below 105 precedes the first row, and stepping back from the beginning would leave the
    // array.
    if (after == std::begin(kRoutes)) {
        return nullptr;
    }
    const CommandRoute& route = *(after - 1);
    // Rejects ids in the gaps between rows: 40044 has the candidate 40043 to 40043, lies past its
    // end and gives null. The same test rejects ids above the last row.
    return id <= route.last ? &route : nullptr;
}

// Returns whether a handler was run, not whether it achieved anything, since handlers return no
// result.
bool routeCommand(int32_t id) {
    const CommandRoute* route = findCommandRoute(id);
    // An unknown id and a known row without a handler look the same to the caller here. Code that
    // must tell them apart can ask findCommandRoute.
    if (route == nullptr || route->run == nullptr) {
        return false;
    }
    route->run(id);
    return true;
}
