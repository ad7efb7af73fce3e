/*
 * Turns menu actions into changes of the track. Most workers hand runEditPattern a lambda that
 * builds one command, and the pattern supplies the session, the editable check, the reset of the
 * pick state and the refresh. Undo and redo share a routine of their own, since they step through
 * the history instead of adding to it. Select all sets flags directly inside a session, and the
 * clean-up of missing scene objects selects them and then reuses the delete worker.
 */
#include "editor/workers/EditWorkers.h"

#include <string>
#include <vector>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/commands/VXConnectCommand.h"
#include "editor/commands/VXDeleteCommand.h"
#include "editor/commands/VXMakeStraightCommand.h"
#include "editor/commands/VXSetFirstCommand.h"
#include "editor/commands/VXSmoothTrackCommand.h"
#include "editor/commands/VXSplitupSegmentCommand.h"
#include "editor/commands/VXTransformCommand.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/views/EditorView.h"
#include "editor/workers/EditPattern.h"
#include "editor/workers/ModeWorkers.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"

namespace {

constexpr EditPatternOptions kReplacing{true, true};  // objects may be deleted or reordered

// What the drawn terrain textures are loaded from: whether there is a map, and its three names.
std::vector<std::string> terrainTextureSources(const TrackDocument* document) {
    const TerrainMap* map = document != nullptr ? document->getTerrainMap() : nullptr;
    if (map == nullptr) {
        // No map gives an empty list, which differs from a map with three empty names, so a step
        // that adds or removes an untextured terrain is noticed too.
        return {};
    }
    return {map->groundTexture, map->detailTexture, map->waterTexture};
}

// Undo or redo one step, when the scene is editable and the history and the preference allow.
void stepHistory(EditorContext& context, bool back) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    UserInterfacePort& ui = context.getPort();
    ui.setWaitCursor(true);
    scene->beginSession(nullptr);
    // Asked for inside the session, together with the editable state and the preference; when one
    // of them says no, the step is skipped but the session, the cursor and the interface are still
    // put back in order.
    const bool possible = back ? scene->canUndo() : scene->canRedo();
    if (scene->isEditable() && possible && scene->undoEnabled) {
        // The names are copied before the step, because undo or redo may change or replace the map
        // they are read from.
        const std::vector<std::string> texturesBefore = terrainTextureSources(scene->getDocument());
        if (back) {
            scene->undo();
        } else {
            scene->redo();
        }
        // The pick state may refer to objects that the step has removed or replaced, so it is
        // forgotten before anything else uses it.
        scene->getSelectionDrag().resetPickState();
        // A step of the terrain settings may have added, removed or retextured the terrain: the
        // view must not keep drawing the textures of the state it left.
        if (scene->getDocument() != nullptr && terrainTextureSources(scene->getDocument()) != texturesBefore) {
            scene->loadTerrainTextures(*scene->getDocument(), true);
        }
    }
    scene->endSession(nullptr);
    ui.setWaitCursor(false);
    updateUI();
}

} // namespace

void OnEditSetFirst(EditorContext& context) {
    runEditPattern(context, [](TrackDocument& d) { return new VXSetFirstCommand(d); }, kReplacing);
}

void OnEditConnect(EditorContext& context) {
    // A closed circuit takes no more vertices. The mode is left before the pattern's refresh,
    // so the menus and the cursor show select/modify at once.
    EditorOptions& options = context.getOptions();
    if (options.editMode == EditMode::kAddVertexAtEnd || options.editMode == EditMode::kAddVertexBeforeFirst) {
        options.editMode = EditMode::kSelectModify;
    }
    // Read once here and captured by value, so the command gets the section type that was set when
    // the worker was called.
    const int32_t section = options.SectionType;
    runEditPattern(context, [section](TrackDocument& d) { return new VXConnectCommand(d, true, section); }, kReplacing);
    // The mode may have changed above even if no command was executed, so the cursor is updated
    // whatever the pattern answers.
    updateViewCursor(context);
}

void OnEditDisconnect(EditorContext& context) {
    runEditPattern(context, [](TrackDocument& d) { return new VXConnectCommand(d, false, kSectionTrack); }, kReplacing);
}

void OnEditMakeStraight(EditorContext& context) {
    // The caption is looked up inside the lambda, and so only once the pattern has found an
    // editable document.
    runEditPattern(context,
        [](TrackDocument& d) { return new VXMakeStraightCommand(d, getLocalizedText("edit.cmd.makestraight.caption")); },
        kReplacing);
}

void OnEditSmooth(EditorContext& context) {
    runEditPattern(context, [](TrackDocument& d) { return new VXSmoothTrackCommand(d, getLocalizedText("edit.cmd.smooth")); },
                   kReplacing);
}

void OnEditDelete(EditorContext& context) {
    runEditPattern(context, [](TrackDocument& d) { return new VXDeleteCommand(d, getLocalizedText("edit.cmd.delete.caption")); },
                   kReplacing);
}

void OnSegmentSplitUp(EditorContext& context) {
    runEditPattern(context,
        [](TrackDocument& d) { return new VXSplitupSegmentCommand(d, getLocalizedText("edit.cmd.splitup.caption")); },
        kReplacing);
}

void OnSegmentTransform(EditorContext& context) {
    const int32_t section = context.getOptions().SectionType;
    runEditPattern(context,
        [section](TrackDocument& d) {
            return new VXTransformCommand(d, getLocalizedText("edit.cmd.transform.caption"), section);
        },
        kReplacing);
}

// Selecting is not a command, so it leaves no step in the undo history.
void OnEditSelectAll(EditorContext& context) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return;
    }
    scene->beginSession(nullptr);
    TrackDocument* document = scene->getDocument();
    // While a move is open the selection stays as it is, and the call only opens and closes its
    // session.
    if (scene->isEditable() && document != nullptr && !scene->getSelectionDrag().isMoveOpen()) {
        // An object that comes back null or not visible under the current view's pick mask keeps
        // its selected flag as it was; nothing is deselected here.
        const int mask = static_cast<int>(scene->getCurrentView()->getPickMask());
        for (int i = 0; i < document->selection().getPickObjectCount(); ++i) {
            bool visible = false;
            PickObject* object = document->selection().getPickObject(i, &visible, mask);
            if (object != nullptr && visible) {
                object->selected = true;
            }
        }
        // This only asks for the refresh, which is left to updateUIIfRequested after the session
        // has ended.
        requestUIUpdate();
        context.getPort().invalidateView();
    }
    scene->endSession(nullptr);
    updateUIIfRequested();
}

void OnEditUndo(EditorContext& context) { stepHistory(context, true); }
void OnEditRedo(EditorContext& context) { stepHistory(context, false); }

void OnSceneryDeleteInvalidReferences(EditorContext& context) {
    VXScene* scene = context.getScene();
    SceneObjectLibrary* library = getSceneObjectLibrary();
    if (scene == nullptr || scene->getDocument() == nullptr || library == nullptr) {
        return;
    }
    TrackDocument& document = *scene->getDocument();
    int missing = 0;
    for (int i = 0; i < document.scenery().getSceneObjectInstanceCount(); ++i) {
        SceneObjectInstance& instance = *document.scenery().getSceneObjectInstance(i);
        // Each instance is bound to the library again before its missing flag is read, so the
        // count does not rest on an earlier lookup.
        library->bindInstance(instance);
        missing += instance.missing ? 1 : 0;
    }
    const std::string title = getLocalizedText("edit.title.deleteinvalidreference");
    if (missing == 0) {
        showWrappedMessageBox(getLocalizedText("edit.error.doesnotcontaininvalidrefs"), title,
                              UserInterfacePort::kMessageOk, UserInterfacePort::kIconInformation);
        return;
    }
    // Any answer other than yes returns before the selection is touched.
    if (showWrappedMessageBox(getLocalizedText("edit.msg.areyousure"), title, UserInterfacePort::kMessageYesNo,
                              UserInterfacePort::kIconQuestion) != UserInterfacePort::kResultYes) {
        return;
    }
    // The delete worker acts on the selection, so it must hold the missing instances and nothing
    // else. Anything selected before is cleared first: with 5 instances of which 2 are missing,
    // just those 2 end up selected.
    scene->getPicker().deselectAll();
    for (int i = 0; i < document.scenery().getSceneObjectInstanceCount(); ++i) {
        SceneObjectInstance& instance = *document.scenery().getSceneObjectInstance(i);
        instance.selected = instance.missing;
    }
    // Going through the delete worker gives the clean-up the same editable check and a single
    // command in the history.
    OnEditDelete(context);
}
