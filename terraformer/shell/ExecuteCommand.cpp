/*
 * Carries out the main window's commands on the editor's state and keeps the menu's check marks
 * and enabled items in step with it. An id is checked against the command range, tried as a help
 * page, and then offered to the file, tool, view and dialog groups until one answers true. Terrain
 * tools share one path that takes an undo snapshot before the change. Windows, check marks and
 * repainting go through the port, while the state stays the source of truth for what the menu
 * shows.
 */
#include "terraformer/shell/ExecuteCommand.h"

#include <functional>

#include "terraformer/shell/TerraformerState.h"
#include "terraformer/shell/CommandIds.h"
#include "terraformer/shell/HelpPages.h"
#include "terraformer/shell/RideInSim.h"
#include "terraformer/shell/TrackCommands.h"
#include "terraformer/ui/TerraformerPort.h"

namespace terraformer {

namespace {

// All passes of one command run under a single snapshot.
constexpr int kErodePasses = 20;

void repaint() { terraformerPort().repaint(); }

// Snapshot, the tool, repaint.
void runTool(TerraformerState& state, const std::function<void(TerraformerState&)>& tool) {
    // Has to come before the tool, since the snapshot must hold the terrain as it was.
    pushUndoSnapshot(state.terrain);
    updateUndoMenu(state.terrain);
    tool(state);
    repaint();
}

// The state is flipped first and the check mark is set from it, so the menu cannot drift from the
// stored value.
void toggle(bool& value, int commandId, bool repaints) {
    value = !value;
    terraformerPort().setCommandChecked(commandId, value);
    if (repaints) {
        repaint();
    }
}

// After a dialog whose OK may have changed the terrain and its undo list.
void dialogClosed(TerraformerState& state) {
    updateUndoMenu(state.terrain);
    repaint();
}

bool runToolCommand(TerraformerState& state, int id) {
    // The lambdas below capture this by reference. That holds because runTool calls them before it
    // returns; a tool that is stored or run later would need its own copy.
    TerrainToolSettings& tools = state.toolSettings;
    switch (id) {
    case kCmdConvertPrimaryMarkers:
        runTool(state, [](TerraformerState& s) { convertPrimaryMarkers(s.terrain); });
        return true;
    case kCmdClearAllMarkers:
        runTool(state, [](TerraformerState& s) { clearAllMarkers(s.terrain); });
        return true;
    case kCmdSmoothArea:
        runTool(state, [](TerraformerState& s) { smoothArea(s.terrain); });
        return true;
    case kCmdErodeArea:
        runTool(state, [](TerraformerState& s) { erodeArea(s.terrain, kErodePasses); });
        return true;
    case kCmdFlattenArea:
        runTool(state, [&tools](TerraformerState& s) { flattenArea(s.terrain, tools); });
        return true;
    case kCmdMarkArea:
        runTool(state, [&tools](TerraformerState& s) { markArea(s.terrain, tools); });
        return true;
    case kCmdMakeWalkway:
        runTool(state, [&tools](TerraformerState& s) { makeWalkway(s.terrain, tools); });
        return true;
    case kCmdMakeWaterway:
        runTool(state, [&tools](TerraformerState& s) { makeWaterway(s.terrain, tools); });
        return true;
    case kCmdMarkTrackPath:
        runTool(state, [&tools](TerraformerState& s) { markTrackPath(s.terrain, tools, s.trackImage); });
        return true;
    case kCmdCutTrackPath:
        runTool(state, [&tools](TerraformerState& s) { cutTrackPath(s.terrain, tools, s.trackImage); });
        return true;
    default:
        return false;
    }
}

bool runViewCommand(TerraformerState& state, int id) {
    ViewSwitches& switches = state.switches;
    switch (id) {
    case kCmdAutoSmooth:
        toggle(state.toolSettings.autoSmooth, id, true);
        return true;
    case kCmdStayAboveGround:
        // The one switch here that asks for no repaint.
        toggle(switches.stayAboveGround, id, false);
        return true;
    case kCmdMarkers:
        toggle(switches.markers, id, true);
        return true;
    case kCmdDetailUnderlay:
        toggle(switches.detailUnderlay, id, true);
        return true;
    case kCmdWater:
        toggle(switches.water, id, true);
        return true;
    case kCmdTrack:
        toggle(switches.track, id, true);
        return true;
    case kCmdShowAreaBoundary:
        toggle(switches.areaBoundary, id, true);
        return true;
    default:
        // The ten sizes have consecutive ids, so 40014 gives 40014 - 40012 + 1 = size 3.
        if (id >= kCmdMarkerSize1 && id <= kCmdMarkerSize10) {
            state.toolSettings.markerSize = id - kCmdMarkerSize1 + 1;
            updateMarkerSizeMenu(state);
            return true;
        }
        return false;
    }
}

bool runDialogCommand(TerraformerState& state, int id) {
    // The steps after an open call run as soon as it returns, whether the dialog was confirmed or
    // cancelled. They count on the port returning only once the dialog has closed.
    TerraformerPort& port = terraformerPort();
    switch (id) {
    case kCmdSmoothStrength:
        port.openSmoothStrengthDialog();
        return true;
    case kCmdMarkerSizeCustom:
        port.openMarkerAreaDialog();
        // The dialog may have left any size, so the brush and the check marks are worked out again
        // from the stored setting.
        updateMarkerSizeMenu(state);
        return true;
    case kCmdApplyFilter:
        port.openApplyFilterDialog();
        dialogClosed(state);
        return true;
    case kCmdAdjustHeight:
        port.openAdjustHeightDialog();
        dialogClosed(state);
        return true;
    case kCmdGenerator:
        port.openGeneratorDialog();
        dialogClosed(state);
        return true;
    case kCmdTerrainSettings:
        // A size change drops the undo list, so the Undo item follows here too.
        port.openTerrainSettingsDialog();
        dialogClosed(state);
        return true;
    case kCmdCreateTexture:
        port.openCreateTextureDialog();
        // No undo update here, unlike the dialogs that go through dialogClosed.
        repaint();
        return true;
    case kCmdAbout:
        port.openAboutDialog();
        return true;
    default:
        return false;
    }
}

bool runFileCommand(TerraformerState& state, int id) {
    switch (id) {
    case kCmdNew:
        newTerraformerTerrain(state);
        return true;
    case kCmdOpenTrack:
        openTrackCommand(state);
        return true;
    case kCmdSaveTrack:
        saveTrackCommand(state);
        return true;
    case kCmdSaveTrackAs:
        saveTrackAsCommand(state);
        return true;
    case kCmdSaveWithoutTerrain:
        saveWithoutTerrainCommand(state);
        return true;
    case kCmdRideInSim:
        rideInSim(state);
        return true;
    case kCmdImportTerrainFile:
        importTerrainFileCommand(state);
        return true;
    case kCmdImportFromTrack:
        importTerrainFromTrackCommand(state);
        return true;
    case kCmdImportTerragen:
        importTerragenCommand(state);
        return true;
    case kCmdExportTerrainFile:
        exportTerrainFileCommand(state);
        return true;
    case kCmdExit:
        // The main window asks the shell (requestCloseTerraformer) before it closes.
        terraformerPort().closeMainWindow();
        return true;
    case kCmdUndo:
        // Does not go through runTool, which would push a new snapshot just before taking one
        // back.
        undoLastChange(state.terrain);
        updateUndoMenu(state.terrain);
        repaint();
        return true;
    default: {
        // 40107 gives slot 2. The ids have a gap: 40112 belongs to no slot, gives -1 and is passed
        // on to the other groups.
        const int slot = recentFileSlot(id);
        if (slot < 0) {
            return false;
        }
        // A copy: opening reorders the slots.
        const std::string path = state.shell.recentSlots[static_cast<size_t>(slot)];
        openTrackFile(state, path);
        return true;
    }
    }
}

} // namespace

// Answers whether the id was handled, not whether the command succeeded: a cancelled dialog or a
// failed open still counts as true.
bool executeCommand(TerraformerState& state, int commandId) {
    if (commandId < kFirstCommand || commandId > kLastCommand) {
        return false;
    }
    // A command between two wheel steps (Undo, a filter) ends the wheel's undo step.
    endWheelGesture(state.input);
    // An empty section means the id has no help page; the help index is opened in either case.
    // Being tested first, an id with a help section never reaches the groups below.
    if (commandId == kCmdHelpIndex || *helpSectionOf(commandId) != '\0') {
        openHelpSection(helpSectionOf(commandId));
        return true;
    }
    // The groups run from left to right and stop at the first that answers true, so an id listed
    // in two of them would only reach the earlier one.
    return runFileCommand(state, commandId) || runToolCommand(state, commandId) || runViewCommand(state, commandId) ||
           runDialogCommand(state, commandId);
}

// Does more than its name says: it also refreshes the marker brush and repaints, so callers that
// change markerSize need no further step.
void updateMarkerSizeMenu(TerraformerState& state) {
    refreshMarkerBrush(state.terrain, state.toolSettings);
    repaint();
    const int size = state.toolSettings.markerSize;
    // Size 3 checks 40014; size 12 has no item of its own and checks the custom one.
    const int checked = size >= 1 && size <= 10 ? kCmdMarkerSize1 + size - 1 : kCmdMarkerSizeCustom;
    // Visits the custom item and the ten sizes in one run, clearing all but one. This needs their
    // ids to stay consecutive, with the custom item first.
    for (int id = kCmdMarkerSizeCustom; id <= kCmdMarkerSize10; ++id) {
        terraformerPort().setCommandChecked(id, id == checked);
    }
}

// Pushes the whole state to the menu at once, for use when it changed by another way than a
// command. A new switch has to be added here as well as in runViewCommand.
void refreshCommandStates(TerraformerState& state) {
    TerraformerPort& port = terraformerPort();
    const ViewSwitches& switches = state.switches;
    port.setCommandChecked(kCmdAutoSmooth, state.toolSettings.autoSmooth);
    port.setCommandChecked(kCmdStayAboveGround, switches.stayAboveGround);
    port.setCommandChecked(kCmdMarkers, switches.markers);
    port.setCommandChecked(kCmdDetailUnderlay, switches.detailUnderlay);
    port.setCommandChecked(kCmdWater, switches.water);
    port.setCommandChecked(kCmdTrack, switches.track);
    port.setCommandChecked(kCmdShowAreaBoundary, switches.areaBoundary);
    updateMarkerSizeMenu(state);
    // Without a current track path the track commands are disabled.
    enableTrackCommands(!state.shell.currentTrackPath.empty());
    updateUndoMenu(state.terrain);
}

} // namespace terraformer
