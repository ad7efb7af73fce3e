/*
 * Turns presses, moves and releases of the mouse into selection changes, commands, terrain changes
 * and view movement. onMouseMove keeps the cursor's world position, which the next press uses as
 * the place for what it adds, and passes each real movement to dragTo. A press leaves in pickState
 * what the drag and the release go on with: the dragged object and its point, or the start node of
 * a tube. While openMoveCommand is set the session is not editable, so new presses and double
 * clicks return early until endMoveSelection hands the command to the session.
 */
#include "editor/scene/SelectionDrag.h"

#include <algorithm>
#include <cmath>

#include "editor/base/EditorOptions.h"
#include "editor/base/InteractionFlags.h"
#include "editor/base/UIRefresh.h"
#include "editor/commands/VXAddFreeNodeCommand.h"
#include "editor/commands/VXAddFundamentCommand.h"
#include "editor/commands/VXAddRailSupportCommand.h"
#include "editor/commands/VXAddSceneObjectCommand.h"
#include "editor/commands/VXAddSceneryCommand.h"
#include "editor/commands/VXAddSupportTubeCommand.h"
#include "editor/commands/VXAddVertexCommand.h"
#include "editor/commands/VXModifySelectedPickObjectsCommand.h"
#include "editor/scene/EditSession.h"
#include "editor/scene/InsidePreview.h"
#include "editor/scene/SceneHooks.h"
#include "editor/scene/ScenePicker.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/ui/WrappedMessageBox.h"
#include "editor/views/DDDEditorView.h"
#include "editor/views/ViewWindow.h"
#include "engine/platform/Log.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/VX3DRenderObject.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/services/GlobalServices.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/SCon.h"
#include "model/support/STube.h"
#include "model/support/SupportAddressing.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/TrackSegment.h"
#include "model/track/WorldBounds.h"

namespace {

// Shown while the right button pans; onRightButtonUp goes back to cursor 0.
constexpr int kDragCursor = 2;

// The rail connector kind of each rail support kind (the plain rail node is connector kind 0).
int railConnectorKind(EditSupportKind supportKind) {
    // Relies on the order of the enum: a kind with the value 5 gives connector kind 2. The
    // subtraction is done for other kinds too, so ask isRailSupportKind first, as
    // pressToAddSupport does.
    return supportKind == kSupportKindRailNode ? 0 : supportKind - 3;
}

bool isRailSupportKind(EditSupportKind supportKind) {
    return supportKind == kSupportKindRailNode ||
           (supportKind >= kSupportKindSingle && supportKind <= kSupportKindLoopingBox);
}

// With a step of 0.5, 1.3 becomes 2.6 steps, rounds to 3 and gives 1.5. The step must not be zero;
// snapPosition sees to that.
float snapValue(float value, float step) { return static_cast<float>(std::round(value / step) * step); }

} // namespace

vx3d::Vector3 SelectionDrag::snapPosition(const vx3d::Vector3& position) const {
    const EditorView* view = window.getCurrentView();
    // Written as a negated comparison so that a NaN step is turned away along with zero and
    // negative ones, before snapValue divides by it.
    if (!view->snap || !(view->snapStep > 0.0f)) {
        return position;
    }
    // std::round takes halves away from zero, as the snap always did.
    return {snapValue(position.x, view->snapStep), snapValue(position.y, view->snapStep),
            snapValue(position.z, view->snapStep)};
}

SelectionDrag::SelectionDrag(EditSession& session, ScenePicker& picker, const ViewWindow& window,
                             InsidePreview* preview)
    : session(session), picker(picker), window(window), preview(preview) {}

SelectionDrag::~SelectionDrag() {
    // endMoveSelection clears the member before it hands the command over, so a command still
    // found here was never executed and this object must release it.
    if (openMoveCommand != nullptr) {
        openMoveCommand->release();
        openMoveCommand = nullptr;
    }
}

// The object and node pointers in pickState are not owned. After a command that deletes or
// replaces objects they could point at something gone, and the next drag or release would use
// them.
void SelectionDrag::resetPickState() {
    pickState.draggedObject = nullptr;
    pickState.draggedPoint = -1;
    pickState.moveOpen = false;
    pickState.tubeStartNode = nullptr;
    pickState.tubeStartOwner = nullptr;
    pickState.dragOffset = vx3d::Vector3();
    pickState.leftButtonDown = false;
    pickState.rightPanning = false;
    pickState.panned = false;
}

void SelectionDrag::hideTerraformBrush() {
    if (terraformBrush.shown) {
        terraformBrush.shown = false;
        userInterface().invalidateView();
    }
}

void SelectionDrag::onLeftButtonDown(int x, int y, bool control) {
    // The place comes from the last onMouseMove, already clamped to the world bounds. The x and y
    // of the press serve only for picking and as the start of the rubber band.
    const vx3d::Vector3 position = snapPosition(mouse.cursorWorld);
    pickState.dragOffset = vx3d::Vector3();
    pickState.moveOpen = false;
    TrackDocument* document = session.getDocument();
    // Returning before leftButtonDown is set keeps the following drag from acting on a press that
    // was refused. The open move tested here may also come from the arrow keys.
    if (document == nullptr || !session.isEditable() || openMoveCommand != nullptr) {
        return;
    }
    const EditorOptions& options = editorOptions();
    requestUIUpdate();
    rubberBand.startX = x;
    rubberBand.startY = y;
    pickState.leftButtonDown = true;

    switch (options.editMode) {
    case EditMode::kSelectModify:
        pressToSelect(x, y, control);
        return;
    case EditMode::kAddVertexAtEnd:
    case EditMode::kAddVertexBeforeFirst:
        session.execute(new VXAddVertexCommand(*document, position, options.SectionType,
                                               options.editMode == EditMode::kAddVertexBeforeFirst));
        return;
    case EditMode::kAddSupport:
        pressToAddSupport(*document, position, x, y);
        return;
    case EditMode::kAddScenery:
        pressToAddScenery(*document, position);
        return;
    case EditMode::kTerraform:
        return;  // terraforming works on the drag
    }
}

PickObject* SelectionDrag::preferSelected(PickObject* chosen, int& point) const {
    if (chosen->selected) {
        return chosen;
    }
    // Where a selected object shares the pixel with an unselected one nearer the viewer (two
    // vertices one behind the other in a side view), the press drags the selection the user
    // made rather than replacing it; an object of a higher pick kind still comes first.
    int selectedPoint = -1;
    PickObject* selected = picker.chooseAmongSelectedHits(selectedPoint);
    // Equal kinds let the selected object win; a selected object of kind 2 loses to a picked one
    // of kind 3. point is written only when the other object is returned, so object and point stay
    // a pair.
    if (selected == nullptr || selected->getPickKind() < chosen->getPickKind()) {
        return chosen;
    }
    point = selectedPoint;
    return selected;
}

void SelectionDrag::pressToSelect(int x, int y, bool control) {
    UserInterfacePort& ui = userInterface();
    int point = -1;
    PickObject* object = picker.pick(x, y, x, y, point, false);
    if (object == nullptr) {
        // A Ctrl press that misses keeps the selection, so one slip does not undo a selection
        // built up click by click. With no dragged object set, the drag that follows opens the
        // selection rectangle.
        if (!control && picker.deselectAll()) {
            ui.invalidateView();
        }
        return;
    }
    if (control) {
        object->selected = !object->selected;
        // A toggled object is not taken hold of: dragging on from here draws a rectangle and moves
        // nothing.
        pickState.draggedObject = nullptr;
        ui.invalidateView();
        return;
    }
    object = preferSelected(object, point);
    pickState.draggedObject = object;
    pickState.draggedPoint = point;
    if (point != -1) {
        // The anchor is the exact place of the point, not a snapped one. The first delta in dragTo
        // therefore runs from there to the snapped cursor: a point at 1.2 with a cursor snapped to
        // 1.5 gets 0.3 and lands on the grid.
        mouse.anchor = object->getPickPoint(point);
        mouse.lastDragPosition = mouse.anchor;
        int pixel[2] = {0, 0};
        window.getCurrentView()->worldToScreen(pixel, mouse.anchor, window.getViewportWidth(),
                                               window.getViewportHeight());
        // The distance in pixels from the press to the drawn point, which onMouseMove adds to the
        // cursor. A point drawn at (105, 98) and pressed at (100, 100) gives (5, -2), so the point
        // does not jump to the cursor when the drag starts.
        pickState.dragOffset.set(static_cast<float>(pixel[0] - x), static_cast<float>(pixel[1] - y), 0.0f);
    }
    if (object->selected) {
        return;  // it moves with the rest of the selection
    }
    // Deselecting comes first, as it would otherwise clear the object just taken.
    picker.deselectAll();
    object->selected = true;
    ui.invalidateView();
}

void SelectionDrag::pressToAddSupport(TrackDocument& document, const vx3d::Vector3& position, int x, int y) {
    const EditSupportKind kind = editorOptions().SupportKind;
    if (kind == kSupportKindFundament) {
        session.execute(new VXAddFundamentCommand(document, position));
    } else if (kind == kSupportKindFreeNode) {
        session.execute(new VXAddFreeNodeCommand(document, position));
    } else if (isRailSupportKind(kind)) {
        addRailSupportAt(document, position, railConnectorKind(kind));
    } else if (kind == kSupportKindTubeOrBeam) {
        int point = -1;
        // The press only notes the start node; onLeftButtonUp adds the tube if it ends over a
        // second node. The cast gives null both for no hit and for a hit that is not a connector.
        auto* connector = dynamic_cast<SCon*>(picker.pick(x, y, x, y, point, false));
        SNode* node = connector != nullptr && point != -1 ? connector->getNode(point) : nullptr;
        if (node != nullptr) {
            pickState.tubeStartNode = node;
            pickState.tubeStartOwner = connector;
            mouse.anchor = node->getPosition();
        }
    }
}

void SelectionDrag::pressToAddScenery(TrackDocument& document, const vx3d::Vector3& position) {
    EditorOptions& options = editorOptions();
    // Kind 0 stands for an object of the library, named by currentSceneObjectName; other kinds
    // need no file here.
    if (options.SceneryKind != 0) {
        session.execute(new VXAddSceneryCommand(document, position, options.SceneryKind));
        return;
    }
    UserInterfacePort& ui = userInterface();
    ui.setWaitCursor(true);
    SceneObjectLibrary* library = getSceneObjectLibrary();
    SceneObject* object = library != nullptr ? library->getObject(options.currentSceneObjectName) : nullptr;
    VX3DRenderObject* shape = object != nullptr ? object->getRenderObject() : nullptr;
    ui.setWaitCursor(false);
    if (shape == nullptr) {
        vx3d::logPrintf("Failed to load \"%s\"\n", options.currentSceneObjectName.c_str());
        showWrappedMessageBox(getLocalizedText("edit.error.couldnotloadsceneobject"),
                              getLocalizedText("edit.title.error"), UserInterfacePort::kMessageOk,
                              UserInterfacePort::kIconError);
        // Clearing the name and leaving kind 0 makes the next press take the branch above, where
        // it would otherwise try the same object and show the same message again.
        options.currentSceneObjectName.clear();
        options.SceneryKind = 1;
        return;
    }
    const vx3d::Vector3& low = shape->boundingBox[0];
    const vx3d::Vector3& high = shape->boundingBox[1];
    const double diagonal = vx3d::Vector3::difference(high, low).length();
    float scale = 1.0f;
    // A box of 3 x 4 x 0 has a diagonal of 5 and gets the scale 2. The lower limit keeps a shape
    // without extent from dividing by zero; it stays at scale 1.
    if (options.autoScale && diagonal > 1e-6) {
        scale = static_cast<float>(10.0 / diagonal);  // fitted to a 10 m diagonal
    }
    vx3d::Vector3 offset;
    if (options.autoCenter) {
        // The middle of the box: corners (0, 0, 0) and (4, 2, 6) give (2, 1, 3).
        offset = vx3d::Vector3::sum(low, high).scaled(0.5f);
    }
    session.execute(new VXAddSceneObjectCommand(document, position, offset, scale, options.currentSceneObjectName));
}

void SelectionDrag::onMouseMove(int x, int y) {
    UserInterfacePort& ui = userInterface();
    const int width = window.getViewportWidth();
    const int height = window.getViewportHeight();
    ui.makeViewGLCurrent();
    // Starts as the anchor, so a coordinate that the view's conversion leaves alone keeps the
    // value of the grabbed point. The conversion runs between makeViewGLCurrent and releaseViewGL,
    // and a return added in between would leave the context held.
    vx3d::Vector3 position = mouse.anchor;
    window.getCurrentView()->screenToWorld(x + static_cast<int>(pickState.dragOffset.x),
                                           y + static_cast<int>(pickState.dragOffset.y), position, width, height);
    clampToWorldBounds(position, 0.0f);
    mouse.cursorWorld = position;
    ui.releaseViewGL();

    // Some calls bring no movement, such as the one that follows a warp to the centre. They must
    // not reach dragTo, which works on pixel differences.
    const bool moved = x != mouse.lastX || y != mouse.lastY;
    if (moved) {
        const vx3d::Vector3 snapped = dragTo(position, x, y, x - mouse.lastX, y - mouse.lastY);
        ui.showCursorPosition(snapped.x, snapped.y, snapped.z);
    }
    // The turn is measured from the last position, which mouse-look keeps at the centre of the
    // view: with the centre at 400 and the cursor at 410 the yaw turns by -3. It has to be taken
    // before lastX and lastY are set back. Because they already hold the centre when the warp's
    // own move arrives, that move turns nothing.
    if (isMouseLook()) {
        DDDEditorView* camera = window.get3DView();
        camera->turnPitch(static_cast<float>(mouse.lastY - y) * 0.3f);
        camera->turnYaw(static_cast<float>(mouse.lastX - x) * 0.3f);
        if (moved) {
            mouse.lastX = width / 2;
            mouse.lastY = height / 2;
            ui.warpMouseCursor(mouse.lastX, mouse.lastY);
        }
        return;
    }
    mouse.lastX = x;
    mouse.lastY = y;
    // With the left button down the brush stays where it was, so a vertical drag keeps raising the
    // same cells although the cursor leaves them.
    if (!window.isCurrentView3D() || editorOptions().editMode != EditMode::kTerraform || pickState.leftButtonDown) {
        return;
    }
    session.beginSession(nullptr);
    placeTerraformBrush(x, y);
    session.endSession(nullptr);
    ui.invalidateView();
}

void SelectionDrag::placeTerraformBrush(int x, int y) {
    const int width = window.getViewportWidth();
    const int height = window.getViewportHeight();
    // Cleared before the tests, so a ray that misses the terrain or a document without a map
    // leaves no brush at its old place.
    terraformBrush.shown = false;
    terraformBrush.row = -1;
    terraformBrush.column = -1;
    const TrackDocument* document = session.getDocument();
    const TerrainMap* map = document != nullptr ? document->getTerrainMap() : nullptr;
    // A zero-sized view has no pixel to cast a ray through.
    if (map == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const DDDEditorView* camera = window.get3DView();
    // A ray in camera space, looking along -z. At the right edge x / width is 1 and the factor 1,
    // which gives the tangent of half the field of view; in the middle it is 0. The y part is
    // negated because window y grows downwards while camera y grows upwards.
    const vx3d::Vector3 direction(
        static_cast<float>(std::tan(camera->getFieldOfViewX() * 0.5) * (double(x) / width - 0.5) * 2.0),
        static_cast<float>(-std::tan(camera->getFieldOfViewY() * 0.5) * (double(y) / height - 0.5) * 2.0), -1.0f);
    // The camera matrix leads from world to camera, so its inverse takes the ray back to the
    // world. The translation of the inverse, elements 12 to 14, is the position of the camera and
    // the start of the ray.
    vx3d::Matrix4 toWorld = camera->cameraMatrix();
    toWorld.invertRigid();
    const vx3d::Vector3 origin(toWorld.m[12], toWorld.m[13], toWorld.m[14]);
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    map->getEditableCellRange(firstColumn, lastColumn, firstRow, lastRow);
    vx3d::Vector3 hit;
    if (map->intersectRay(firstColumn, lastColumn, firstRow, lastRow, origin, toWorld.transformVector(direction),
                          hit)) {
        map->worldToCell(hit.x, hit.z, false, terraformBrush.column, terraformBrush.row);
        terraformBrush.shown = true;
    }
}

vx3d::Vector3 SelectionDrag::dragTo(const vx3d::Vector3& position, int x, int y, int dx, int dy) {
    session.beginSession(nullptr);
    TrackDocument* document = session.getDocument();
    const vx3d::Vector3 snapped = snapPosition(position);
    const EditorOptions& options = editorOptions();
    UserInterfacePort& ui = userInterface();
    if (pickState.leftButtonDown && document != nullptr) {
        if (options.editMode == EditMode::kAddSupport && options.SupportKind == kSupportKindTubeOrBeam &&
            pickState.tubeStartNode != nullptr) {
            int pixel[2] = {0, 0};
            window.getCurrentView()->worldToScreen(pixel, pickState.tubeStartNode->getPosition(),
                                                   window.getViewportWidth(), window.getViewportHeight());
            // The start is projected again on each move, so the line stays on its node when the
            // view scrolls during the drag.
            rubberBand = {RubberBandMode::Line, pixel[0], pixel[1], x, y};
        } else if (options.editMode == EditMode::kTerraform && dy != 0 && terraformBrush.shown) {
            // Window y grows downwards, hence the sign: a drag of 10 pixels up has dy -10 and
            // raises by 1. A purely sideways move changes nothing.
            raiseBrushCells(-static_cast<float>(dy) * 0.1f, isFastMode());
        } else if (options.editMode == EditMode::kSelectModify && pickState.draggedObject != nullptr) {
            const vx3d::Vector3 delta = vx3d::Vector3::difference(snapped, mouse.lastDragPosition);
            mouse.lastDragPosition = snapped;
            // With snapping on, several mouse moves in a row can give the same snapped position.
            // Zero deltas are dropped, so no move is opened, and no history step made, before
            // something really moves.
            if (delta.lengthSquared() > 0.0) {
                if (openMoveCommand != nullptr) {
                    // The delta is in world units, while dx and dy are passed on as raw pixels,
                    // without the snap.
                    moveSelection(delta, true, pickState.draggedPoint, static_cast<float>(dx), static_cast<float>(dy));
                } else {
                    beginMoveSelection(*document, delta, true, pickState.draggedPoint, static_cast<float>(dx),
                                       static_cast<float>(dy));
                }
            }
        } else if (options.editMode == EditMode::kSelectModify && openMoveCommand == nullptr) {
            // The start corner was set by the press. An open move keeps the rectangle away, since
            // a selection must not change while a command is moving it.
            rubberBand.mode = RubberBandMode::Rectangle;
            rubberBand.currentX = x;
            rubberBand.currentY = y;
        }
    }
    // Independent of the left button's branches above. The scroll position goes against the mouse,
    // so the drawing follows the cursor. panned tells onRightButtonUp that this was a drag and not
    // a click.
    if (pickState.rightPanning && !window.isCurrentView3D()) {
        ui.setViewCursor(kDragCursor);
        pickState.panned = true;
        int scrollX = 0;
        int scrollY = 0;
        ui.getViewScrollPosition(scrollX, scrollY);
        ui.setViewScrollPosition(scrollX - dx, scrollY - dy);
        ui.invalidateView();
    }
    session.endSession(nullptr);
    return snapped;
}

void SelectionDrag::raiseBrushCells(float amount, bool level) {
    // Not tested for null here: dragTo calls this only with a document and a shown brush, whose
    // row and column are therefore set.
    TrackDocument& document = *session.getDocument();
    TerrainMap* map = document.getTerrainMap();
    if (map == nullptr || map->columns <= 0 || map->rows <= 0) {
        return;
    }
    // Size 4 gives half 2, so a brush at column 10 covers columns 9 to 12, one more after its cell
    // than before it. Both ranges are cut at the edges of the map.
    const int half = (editorOptions().terraformBrushSize + 1) / 2;
    const int firstColumn = std::max(0, terraformBrush.column - half + 1);
    const int lastColumn = std::min(map->columns - 1, terraformBrush.column + half);
    const int firstRow = std::max(0, terraformBrush.row - half + 1);
    const int lastRow = std::min(map->rows - 1, terraformBrush.row + half);
    map->raiseCells(firstColumn, lastColumn, firstRow, lastRow, amount, level, vx3d::getRegisteredSoftwareLights());
    // The cells were changed in place and not by a command, so the document has to be told here
    // that its terrain changed.
    document.update(kChangeTerrain);
    userInterface().invalidateView();
}

void SelectionDrag::beginMoveSelection(TrackDocument& doc, const vx3d::Vector3& delta, bool singlePoint, int pointIndex,
                                 float dragA, float dragB) {
    // Opening a move makes the session not editable, so a second call during the move ends here.
    // Further steps go through moveSelection.
    if (!session.isEditable()) {
        return;
    }
    if (openMoveCommand == nullptr) {
        session.setEditable(false, 0);
        openMoveCommand =
            new VXModifySelectedPickObjectsCommand(doc, static_cast<int32_t>(window.getCurrentView()->getPickMask()));
        // Must come before the first moveBy, or the state recorded as the one before the move
        // would already be moved. The pick mask is read once, when the command is made, and stays
        // that of the view in which the move began.
        openMoveCommand->captureBefore();
        pickState.moveOpen = true;
    }
    openMoveCommand->moveBy(delta, singlePoint, pointIndex, dragA, dragB);
}

void SelectionDrag::moveSelection(const vx3d::Vector3& delta, bool singlePoint, int pointIndex, float dragA, float dragB) {
    if (openMoveCommand != nullptr) {
        openMoveCommand->moveBy(delta, singlePoint, pointIndex, dragA, dragB);
    }
}

void SelectionDrag::endMoveSelection() {
    if (openMoveCommand == nullptr) {
        return;
    }
    // The session is unlocked before the command is handed to it. The member is cleared before
    // execute, so whatever execute sets off sees no open move, and the destructor cannot release a
    // command that has been handed over.
    session.setEditable(true, 0);
    VXModifySelectedPickObjectsCommand* command = openMoveCommand;
    openMoveCommand = nullptr;
    pickState.moveOpen = false;
    // Taken after the last moveBy and before execute, which completes the pair begun by
    // captureBefore.
    command->captureAfter();
    session.execute(command);
}

void SelectionDrag::onLeftButtonUp(int x, int y) {
    pickState.leftButtonDown = false;
    // Has to run before isEditable is asked below. With the move still open the answer would be
    // no, and the dragged object would never be forgotten. Without an open move the call does
    // nothing.
    endMoveSelection();
    UserInterfacePort& ui = userInterface();
    const EditorOptions& options = editorOptions();
    // Kept because the mode is reset before the end, where it is decided whether a band must be
    // wiped from the view.
    const bool bandShown = rubberBand.mode != RubberBandMode::None;
    TrackDocument* document = session.getDocument();
    if (document != nullptr && session.isEditable()) {
        TrackDocument& doc = *document;
        if (options.editMode == EditMode::kSelectModify) {
            if (pickState.draggedObject != nullptr && pickState.draggedPoint != -1) {
                // The anchor follows the point to where the move left it, so the next cursor
                // conversion starts from the new place.
                mouse.anchor = pickState.draggedObject->getPickPoint(pickState.draggedPoint);
                rubberBand.mode = RubberBandMode::None;
                if (bandShown) {
                    ui.invalidateView();
                }
            } else if (rubberBand.mode == RubberBandMode::Rectangle) {
                int point = -1;
                picker.pick(rubberBand.startX, rubberBand.startY, x, y, point, true);
                requestUIUpdate();
                ui.invalidateView();
            }
        } else if (options.editMode == EditMode::kAddSupport && options.SupportKind == kSupportKindTubeOrBeam &&
                   pickState.tubeStartNode != nullptr) {
            int point = -1;
            auto* connector = dynamic_cast<SCon*>(picker.pick(x, y, x, y, point, false));
            const bool bothFundaments = dynamic_cast<FundamentSCon*>(pickState.tubeStartOwner) != nullptr &&
                                        dynamic_cast<FundamentSCon*>(connector) != nullptr;
            // No tube joins two fundaments. In that case, as with a miss or a release on the start
            // node itself, nothing is added and only the line disappears.
            SNode* end = connector != nullptr && !bothFundaments && point != -1 ? connector->getNode(point) : nullptr;
            if (end != nullptr && end != pickState.tubeStartNode) {
                // The command gets addresses and not node pointers. They are read after
                // renumbering, so that both match the numbering the document then has.
                renumberSupports(doc);
                const SupportNodeAddress a = getSupportAddress(doc, pickState.tubeStartNode);
                const SupportNodeAddress b = getSupportAddress(doc, end);
                session.execute(new VXAddSupportTubeCommand(doc, options.BeamKind, a, b));
            }
            pickState.tubeStartNode = nullptr;
            pickState.tubeStartOwner = nullptr;
            ui.invalidateView();
        }
        pickState.draggedObject = nullptr;
    }
    rubberBand.mode = RubberBandMode::None;
    if (bandShown) {
        ui.invalidateView();
    }
}

void SelectionDrag::onRightButtonDown(int, int) {
    UserInterfacePort& ui = userInterface();
    if (!window.isCurrentView3D()) {
        ui.captureMouse();
        pickState.rightPanning = true;
        pickState.panned = false;
        return;
    }
    // Mouse-look is not switched during a left drag, since it warps the cursor and the drag would
    // take the jump for movement.
    if (pickState.leftButtonDown) {
        return;
    }
    const bool on = !isMouseLook();
    setMouseLook(on);
    if (on) {
        // The centre becomes the position to measure from, so that warping the cursor there does
        // not turn the camera. It must be the same point that onMouseMove returns to.
        mouse.lastX = window.getViewportWidth() / 2;
        mouse.lastY = window.getViewportHeight() / 2;
        ui.warpMouseCursor(mouse.lastX, mouse.lastY);
    } else if (preview != nullptr && preview->isCameraMoving()) {
        preview->setCameraMoving(false);
    }
    ui.setMouseCursorVisible(!on);
    ui.clipMouseCursor(on);
}

void SelectionDrag::onRightButtonUp(int x, int y) {
    UserInterfacePort& ui = userInterface();
    // In the 3D view each press switches mouse-look and the release has nothing to end. Only
    // panning captured the mouse, so only this branch releases it.
    if (!isMouseLook() && !window.isCurrentView3D()) {
        pickState.rightPanning = false;
        const TrackDocument* document = session.getDocument();
        if (pickState.panned) {
            ui.setViewCursor(0);
        } else if (document != nullptr && document->trains().simulation().running == 0 && openMoveCommand == nullptr) {
            ui.showContextMenu(x, y);
        }
        ui.releaseMouse();
    }
    pickState.dragOffset = vx3d::Vector3();
}

void SelectionDrag::onLeftButtonDoubleClick(int x, int y) {
    // The release of the first click has already forgotten the dragged object, so the object
    // under the cursor must itself be selected (asking for the dragged one would never match).
    if (session.getDocument() == nullptr || !session.isEditable() || openMoveCommand != nullptr ||
        editorOptions().editMode != EditMode::kSelectModify) {
        return;
    }
    int point = -1;
    PickObject* object = picker.pick(x, y, x, y, point, false);
    if (object == nullptr || !object->selected) {
        return;
    }
    const std::string kind = object->getClassName();
    // Compared as text, so both names must match what getClassName returns letter for letter,
    // "BezrVertex" included. Kinds not listed here open nothing.
    if (kind == "TrackSegment") {
        runSceneHook(programContext(), SceneHook::kSegmentSettings);
    } else if (kind == "BezrVertex") {
        runSceneHook(programContext(), SceneHook::kVertexPanel);
    } else if (dynamic_cast<STube*>(object) != nullptr || dynamic_cast<FundamentSCon*>(object) != nullptr ||
               dynamic_cast<RailSCon*>(object) != nullptr || dynamic_cast<SCatwalk*>(object) != nullptr) {
        runSceneHook(programContext(), SceneHook::kSupportTubePanel);
    }
}

void SelectionDrag::addRailSupportAt(TrackDocument& doc, const vx3d::Vector3& position, int32_t connectorKind) {
    if (window.isCurrentView3D()) {
        return;
    }
    int point = -1;
    auto* segment = dynamic_cast<TrackSegment*>(picker.findPickObjectAt(position, point));
    if (segment == nullptr || point < 0) {
        return;
    }
    const int count = segment->getPickPointCount();
    // The command wants the index of the segment, while the picker gives the object, so it is
    // looked up. A segment that the spline does not hold adds no support.
    for (int i = 0; i < doc.spline().getSegmentCount(); ++i) {
        if (doc.spline().getSegment(i) == segment) {
            // The middle of the point's share of the segment, as a fraction of its length in
            // points: point 2 of 10 gives 2.5 / 10 = 0.25. The half keeps the result above 0 and
            // below 1.
            session.execute(new VXAddRailSupportCommand(doc, i, connectorKind, (static_cast<float>(point) + 0.5f) / count));
            return;
        }
    }
}

void SelectionDrag::onViewChanged() {
    UserInterfacePort& ui = userInterface();
    window.getCurrentView()->updateScrollBars(window.getViewportWidth(), window.getViewportHeight());
    // In an orthographic view a right press pans and no longer ends mouse-look. Without this the
    // cursor would stay hidden and clipped after the change.
    if (isMouseLook()) {
        setMouseLook(false);
        ui.setMouseCursorVisible(true);
        ui.clipMouseCursor(false);
    }
    ui.invalidateView();
}
