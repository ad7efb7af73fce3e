#include "editor/workers/SupportWorkers.h"

#include "editor/base/EditorOptions.h"
#include "editor/commands/VXClearAutoSupports.h"
#include "editor/commands/VXModifySupportsCommand.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/workers/EditPattern.h"
#include "editor/workers/MouseLookCursor.h"
#include "model/services/GlobalServices.h"

namespace {

void runModifySupports(const VXModifySupportsCommand::Changes& changes) {
    runEditPattern([&changes](TrackDocument& document) {
        return new VXModifySupportsCommand(document, getLocalizedText("edit.cmd.modifybeams.caption"), changes);
    });
}

} // namespace

void OnSupportsAutoSupports() {
    VXScene* scene = getScene();
    VXPlugIn* plugIn = scene != nullptr ? scene->getPlugInRegistry().getCurrentAutoSupportPlugIn() : nullptr;
    if (plugIn == nullptr) {
        return;
    }
    const MouseLookCursorFreed freed;
    plugIn->runTool();
}

void OnSupportsClearAutoSupports() {
    runEditPattern(
        [](TrackDocument& document) {
            return new VXClearAutoSupports(document, getLocalizedText("edit.cmd.clearautosupports"));
        },
        EditPatternOptions{false, false});
}

void OnSupportsTransformSelectedBeams() {
    const EditorOptions& options = editorOptions();
    if (options.SupportKind != kSupportKindTubeOrBeam) {
        return;
    }
    VXModifySupportsCommand::Changes changes;
    changes.applyKind = true;
    changes.tubeKind = options.BeamKind;
    runModifySupports(changes);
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
    runModifySupports(changes);
}
