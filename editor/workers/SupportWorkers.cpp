/*
 * Runs the commands that act on supports: generating them with the current plug-in, clearing the
 * generated ones and modifying the selected ones. The beam menu command and the panel edit both
 * fill a Changes record, whose apply flags say which groups count, and pass it to one shared
 * helper that makes the undoable command.
 */
#include "editor/workers/SupportWorkers.h"

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/commands/VXClearAutoSupports.h"
#include "editor/commands/VXModifySupportsCommand.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/workers/EditPattern.h"
#include "editor/workers/MouseLookCursor.h"
#include "model/services/GlobalServices.h"

namespace {

void runModifySupports(EditorContext& context, const VXModifySupportsCommand::Changes& changes) {
    // The record is captured by reference, so it must live until runEditPattern returns; both
    // callers keep it as a local for that long.
    runEditPattern(context, [&changes](TrackDocument& document) {
        return new VXModifySupportsCommand(document, getLocalizedText("edit.cmd.modifybeams.caption"), changes);
    });
}

} // namespace

void OnSupportsAutoSupports(EditorContext& context) {
    VXScene* scene = context.getScene();
    // A missing scene and a missing generator both end up as null here, so one test covers both.
    VXPlugIn* plugIn = scene != nullptr ? scene->getPlugInRegistry().getCurrentAutoSupportPlugIn() : nullptr;
    if (plugIn == nullptr) {
        return;
    }
    // Held until the function returns, so the cursor stays free for the whole run of the tool.
    const MouseLookCursorFreed freed;
    plugIn->runTool();
}

void OnSupportsClearAutoSupports(EditorContext& context) {
    runEditPattern(context,
        [](TrackDocument& document) {
            return new VXClearAutoSupports(document, getLocalizedText("edit.cmd.clearautosupports"));
        },
        EditPatternOptions{false, false});
}

void OnSupportsTransformSelectedBeams(EditorContext& context) {
    const EditorOptions& options = context.getOptions();
    if (options.SupportKind != kSupportKindTubeOrBeam) {
        return;
    }
    VXModifySupportsCommand::Changes changes;
    // Just the kind group is filled in; rotation and colour stay as a new Changes record has them.
    changes.applyKind = true;
    changes.tubeKind = options.BeamKind;
    runModifySupports(context, changes);
}

void modifySelectedBeams(bool applyKind, int32_t kind, bool applyRotation, float rotation, bool applyColour,
                         bool individualColour, uint32_t colour) {
    VXModifySupportsCommand::Changes changes;
    changes.applyKind = applyKind;
    changes.tubeKind = kind;
    changes.applyRotation = applyRotation;
    changes.rotation = rotation;
    changes.applyColour = applyColour;
    changes.individualColour = individualColour;
    changes.colour = colour;
    // The caller hands over no context, so the program's own is used. Values are copied even when
    // their apply flag is off.
    runModifySupports(programContext(), changes);
}
