/*
 * Opens the settings and statistics dialogs and flips the warnings option. The three settings
 * handlers each give runEditPattern a factory that builds a command for the document, and the
 * segment factory may answer null when there is nothing to edit. The statistics dialog changes no
 * track data, so it bypasses that pattern and goes straight to the user interface port.
 */
#include "editor/workers/SettingsWorkers.h"

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/commands/VXBrakeSegmentSettingsCommand.h"
#include "editor/commands/VXCoasterSettingsCommand.h"
#include "editor/commands/VXLiftSegmentSettingsCommand.h"
#include "editor/commands/VXStationSegmentSettingsCommand.h"
#include "editor/commands/VXTerrainSettingsCommand.h"
#include "editor/commands/VXTrackSegmentSettingsCommand.h"
#include "editor/commands/VXTransportSegmentSettingsCommand.h"
#include "editor/dialogs/StatisticsSettings.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/workers/EditPattern.h"
#include "editor/workers/MouseLookCursor.h"
#include "model/document/TrackDocument.h"
#include "model/track/TrackSegment.h"
#include "plugins/VXPlugInInterface.h"

namespace {

// Shared by the coaster and terrain settings; the segment settings run with the pattern's defaults
// instead.
constexpr EditPatternOptions kWithoutEditableCheck{false, false};

Command* makeSegmentSettingsCommand(TrackDocument& document) {
    int index = -1;
    int several = 0;
    // A null segment has two meanings, which the several counter tells apart: nonzero means more
    // than one is selected, zero means none.
    const TrackSegment* segment = document.selection().getSelectedSegment(&index, &several);
    if (segment == nullptr) {
        return several != 0 ? new VXTrackSegmentSettingsCommand(document) : nullptr;
    }
    switch (segment->getSectionKind()) {
    case VX_SECTION_STATION:
        return new VXStationSegmentSettingsCommand(document, index);
    case VX_SECTION_LIFT:
        return new VXLiftSegmentSettingsCommand(document, index);
    case VX_SECTION_TRANSPORT:
        return new VXTransportSegmentSettingsCommand(document, index);
    case VX_SECTION_BRAKE:
        return new VXBrakeSegmentSettingsCommand(document, index);
    default:
        // This command takes no index, so a plain single segment and a multiple selection share
        // it.
        return new VXTrackSegmentSettingsCommand(document);
    }
}

} // namespace

void OnSegmentSettings(EditorContext& context) {
    const MouseLookCursorFreed freed;
    runEditPattern(context, makeSegmentSettingsCommand);
}

void OnCoasterSettings(EditorContext& context) {
    runEditPattern(context, [](TrackDocument& document) { return new VXCoasterSettingsCommand(document); },
                   kWithoutEditableCheck);
}

void OnSceneryTerrainSettings(EditorContext& context) {
    runEditPattern(context, [](TrackDocument& document) { return new VXTerrainSettingsCommand(document); },
                   kWithoutEditableCheck);
    VXScene* scene = context.getScene();
    if (scene != nullptr && scene->getDocument() != nullptr) {
        scene->loadTerrainTextures(*scene->getDocument(), true);
    }
}

void OnCoasterStatistics(EditorContext& context) {
    // Static, so the display options outlive the call; the document pointer is valid only while
    // the dialog is open.
    static StatisticsSettings settings;
    VXScene* scene = context.getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return;
    }
    settings.document = scene->getDocument();
    context.getPort().showStatisticsDialog(settings);
    // Cleared so that the static record never keeps a pointer to a document that may be replaced
    // later.
    settings.document = nullptr;
}

void OnOptionsShowWarnings(EditorContext& context) {
    EditorOptions& options = context.getOptions();
    // Flipped before updateUI, so that the refresh sees the new value.
    options.warnings = !options.warnings;
    updateUI();
}
