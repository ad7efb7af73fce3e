/*
 * Turns mouse events in the editing window into selection changes, edit commands, terrain
 * sculpting, panning and camera turns. A move stores the world position under the cursor, which
 * the next left press reads as the place for a new object. A press records what was grabbed, later
 * moves go through dragTo, and the release finishes the gesture by closing the open move, picking
 * the rectangle or adding the tube. The steps share the pick state, the rubber band, the last
 * mouse position and the open move command, so they rely on arriving in the order press, move,
 * release. The current edit mode decides which branch runs at each step.
 */
#include <cmath>

#include "editor/base/EditorOptions.h"
#include "editor/commands/VXAddFreeNodeCommand.h"
#include "editor/commands/VXAddFundamentCommand.h"
#include "editor/commands/VXAddRailSupportCommand.h"
#include "editor/commands/VXAddSceneObjectCommand.h"
#include "editor/commands/VXAddSceneryCommand.h"
#include "editor/commands/VXAddSupportTubeCommand.h"
#include "editor/commands/VXAddVertexCommand.h"
#include "editor/commands/VXModifySelectedPickObjectsCommand.h"
#include "editor/scene/SceneHooks.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/views/DDDEditorView.h"
#include "engine/platform/Log.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/VX3DRenderObject.h"
#include "model/document/ChangeFlags.h"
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

// Values that options.EditMode is compared with, so the order matters. kTerraform does nothing on
// a press: its work is in onMouseMove, which finds the cell, and dragTo, which raises it.
enum EditMode { kSelectModify = 0, kAddVertexAtEnd, kAddVertexBeforeFirst, kAddSupport, kAddScenery, kTerraform };
// The one support kind that needs two clicks' worth of input: the press picks the start node and
// the release picks the end node.
constexpr int kTubeSupportKind = 4;
// Cursor number shown while a flat view is being panned; onRightButtonUp puts back cursor 0.
constexpr int kDragCursor = 2;
enum BandMode { kBandNone = 0, kBandLine = 1, kBandRectangle = 2 };

// The rail connector kind of each support kind 5 .. 11 (kind 1 is the plain rail node, 0).
int railConnectorKind(int supportKind) { return supportKind == 1 ? 0 : supportKind - 3; }

// Kinds 0, 3 and 4 have branches of their own in onLeftButtonDown. Kind 2 matches none of them, so
// a press with it adds nothing.
bool isRailSupportKind(int supportKind) { return supportKind == 1 || (supportKind >= 5 && supportKind <= 11); }

// Rounds to the nearest multiple of step: 1.3 with step 0.5 gives 2.6, rounded to 3, so 1.5. The
// step must not be zero; snapPosition checks that before calling.
float snapValue(float value, float step) { return static_cast<float>(std::round(value / step) * step); }

} // namespace

// Snaps the three axes separately with the current view's step, so the same world point can snap
// differently after a change of view.
vx3d::Vector3 VXScene::snapPosition(const vx3d::Vector3& position) const {
    const EditorView* view = getCurrentView();
    // Written as a negated comparison so that a step that is not a number also counts as no snap,
    // along with zero and negative steps.
    if (!view->snap || !(view->snapStep > 0.0f)) {
        return position;
    }
    // std::round takes halves away from zero, as the snap always did.
    return {snapValue(position.x, view->snapStep), snapValue(position.y, view->snapStep),
            snapValue(position.z, view->snapStep)};
}

// Starts a left-button gesture. Add modes place their object at the position stored by the last
// onMouseMove, not at one computed from x and y, which serve for picking and the rubber band.
void VXScene::onLeftButtonDown(int x, int y, bool control) {
    const vx3d::Vector3 position = snapPosition(mouse.cursorWorld);
    pickState.dragOffset = vx3d::Vector3();
    pickState.moveOpen = false;
    // While a move is open or editing is off, the press is dropped before leftButtonDown is set,
    // so the moves that follow it are not taken as a drag.
    if (currentDocument == nullptr || !editable || openMoveCommand != nullptr) {
        return;
    }
    TrackDocument& doc = *currentDocument;
    EditorOptions& options = editorOptions();
    UserInterfacePort& ui = userInterface();
    requestUIUpdate();
    rubberBand.startX = x;
    rubberBand.startY = y;
    pickState.leftButtonDown = true;

    switch (options.EditMode) {
    case kSelectModify: {
        int point = -1;
        PickObject* object = pick(x, y, x, y, point, false);
        // A press on nothing leaves draggedObject null, and dragTo then draws the selection
        // rectangle. Holding control keeps the present selection, so the rectangle starts without
        // clearing it.
        if (object == nullptr) {
            if (!control && deselectAll()) {
                ui.invalidateView();
            }
            return;
        }
        // A control press only toggles the object. Forgetting the dragged object keeps a following
        // mouse move from shifting the selection.
        if (control) {
            object->selected = !object->selected;
            pickState.draggedObject = nullptr;
            ui.invalidateView();
            return;
        }
        pickState.draggedObject = object;
        pickState.draggedPoint = point;
        // The grabbed point rarely lies exactly under the cursor, so the pixel gap is kept and
        // onMouseMove adds it to later positions. With the point at pixel x 103 and the press at
        // 100, the offset is 3, and a move to 110 is read as 113. Without it the point would jump
        // to the cursor.
        if (point != -1) {
            mouse.anchor = object->getPickPoint(point);
            mouse.lastDragPosition = mouse.anchor;
            int pixel[2] = {0, 0};
            getCurrentView()->worldToScreen(pixel, mouse.anchor, viewportWidth, viewportHeight);
            pickState.dragOffset.set(static_cast<float>(pixel[0] - x), static_cast<float>(pixel[1] - y), 0.0f);
        }
        if (object->selected) {
            return;  // it moves with the rest of the selection
        }
        deselectAll();
        object->selected = true;
        ui.invalidateView();
        return;
    }
    case kAddVertexAtEnd:
    case kAddVertexBeforeFirst:
        execute(new VXAddVertexCommand(doc, position, options.SectionType, options.EditMode == kAddVertexBeforeFirst));
        return;
    case kAddSupport:
        if (options.SupportKind == 0) {
            execute(new VXAddFundamentCommand(doc, position));
        } else if (options.SupportKind == 3) {
            execute(new VXAddFreeNodeCommand(doc, position));
        } else if (isRailSupportKind(options.SupportKind)) {
            addRailSupportAt(doc, position, railConnectorKind(options.SupportKind));
        } else if (options.SupportKind == kTubeSupportKind) {
            // Only remembers the node; the tube itself is made in onLeftButtonUp. If no connector
            // node is under the cursor, tubeStartNode is not set here and no command is executed.
            int point = -1;
            auto* connector = dynamic_cast<SCon*>(pick(x, y, x, y, point, false));
            SNode* node = connector != nullptr && point != -1 ? connector->getNode(point) : nullptr;
            if (node != nullptr) {
                pickState.tubeStartNode = node;
                pickState.tubeStartOwner = connector;
                mouse.anchor = node->getPosition();
            }
        }
        return;
    case kAddScenery:
        if (options.SceneryKind != 0) {
            execute(new VXAddSceneryCommand(doc, position, options.SceneryKind));
            return;
        } else {
            ui.setWaitCursor(true);
            // Each step may yield null: no library, no object of that name, or no shape. All three
            // end in the same error branch below, after the wait cursor has been taken off.
            SceneObjectLibrary* library = getSceneObjectLibrary();
            SceneObject* object = library != nullptr ? library->getObject(options.currentSceneObjectName) : nullptr;
            VX3DRenderObject* shape = object != nullptr ? object->getRenderObject() : nullptr;
            ui.setWaitCursor(false);
            if (shape == nullptr) {
                vx3d::logPrintf("Failed to load \"%s\"\n", options.currentSceneObjectName.c_str());
                showWrappedMessageBox(getLocalizedText("edit.error.couldnotloadsceneobject"),
                                      getLocalizedText("edit.title.error"), UserInterfacePort::kMessageOk,
                                      UserInterfacePort::kIconError);
                // Forgets the name and falls back to scenery kind 1, so the next press takes the
                // plain scenery branch instead of trying the same failed object again.
                options.currentSceneObjectName.clear();
                options.SceneryKind = 1;
                return;
            }
            const vx3d::Vector3& low = shape->boundingBox[0];
            const vx3d::Vector3& high = shape->boundingBox[1];
            const double diagonal = vx3d::Vector3::difference(high, low).length();
            float scale = 1.0f;
            // Skips shapes with almost no extent, which would otherwise give a huge scale or a
            // division by zero. A diagonal of 40 gives a scale of 0.25.
            if (options.autoScale && diagonal > 1e-6) {
                scale = static_cast<float>(10.0 / diagonal);  // fitted to a 10 m diagonal
            }
            vx3d::Vector3 offset;
            // The offset is the middle of the bounding box in the shape's own unscaled units:
            // corners (0, 0, 0) and (4, 2, 6) give (2, 1, 3).
            if (options.autoCenter) {
                offset = vx3d::Vector3::sum(low, high).scaled(0.5f);
            }
            execute(new VXAddSceneObjectCommand(doc, position, offset, scale, options.currentSceneObjectName));
        }
        return;
    default:
        return;  // terraforming works on the drag
    }
}

// Updates the world position first, then lets dragTo act on it, then either turns the camera in
// mouse look or refreshes the terrain brush. The last mouse position is stored only after dragTo,
// which needs the difference from it.
void VXScene::onMouseMove(int x, int y) {
    UserInterfacePort& ui = userInterface();
    EditorView* view = getCurrentView();
    ui.makeViewGLCurrent();
    // The conversion starts from the anchor, the last grabbed or released point, and overwrites it
    // with the position for this pixel.
    vx3d::Vector3 position = mouse.anchor;
    view->screenToWorld(x + static_cast<int>(pickState.dragOffset.x), y + static_cast<int>(pickState.dragOffset.y),
                        position, viewportWidth, viewportHeight);
    clampToWorldBounds(position, 0.0f);
    mouse.cursorWorld = position;
    ui.releaseViewGL();

    // A report at the same pixel as before must not count as a drag step; the warping in mouse
    // look below also depends on this test.
    const bool moved = x != mouse.lastX || y != mouse.lastY;
    if (moved) {
        const vx3d::Vector3 snapped = dragTo(position, x, y, x - mouse.lastX, y - mouse.lastY);
        ui.showCursorPosition(snapped.x, snapped.y, snapped.z);
    }
    if (isMouseLook()) {
        DDDEditorView* camera = get3DView();
        camera->turnPitch(static_cast<float>(mouse.lastY - y) * 0.3f);
        camera->turnYaw(static_cast<float>(mouse.lastX - x) * 0.3f);
        // Puts the pointer back in the middle so that it never runs into the window's edge. The
        // last position is set to the same middle, so the report caused by the warp itself, say
        // 400, 300 in an 800 by 600 window, has no difference, turns nothing and does not warp
        // again.
        if (moved) {
            mouse.lastX = viewportWidth / 2;
            mouse.lastY = viewportHeight / 2;
            ui.warpMouseCursor(mouse.lastX, mouse.lastY);
        }
        return;
    }
    mouse.lastX = x;
    mouse.lastY = y;
    // The brush cell is searched only while the left button is up. During a drag it stays put, so
    // the stroke keeps raising the cells it started on although the pointer moves away.
    if (!isCurrentView3D() || editorOptions().EditMode != kTerraform || pickState.leftButtonDown) {
        return;
    }
    beginSession(nullptr);
    // The brush is cleared before the search, so a ray that misses the terrain leaves it hidden,
    // and dragTo then refuses to sculpt.
    terraformBrush.shown = false;
    terraformBrush.row = -1;
    terraformBrush.column = -1;
    const TerrainMap* map = currentDocument != nullptr ? currentDocument->getTerrainMap() : nullptr;
    // A zero-sized view has no pixel to cast a ray through.
    if (map != nullptr && viewportWidth > 0 && viewportHeight > 0) {
        const DDDEditorView* camera = get3DView();
        // Direction through the pixel in camera space, looking along negative z. In an 800 pixel
        // wide view, x 400 gives 0 and x 0 gives minus the tangent of half the field of view. The
        // y part is negated because pixel rows count downwards.
        const vx3d::Vector3 direction(
            static_cast<float>(std::tan(camera->getFieldOfViewX() * 0.5) * (double(x) / viewportWidth - 0.5) * 2.0),
            static_cast<float>(-std::tan(camera->getFieldOfViewY() * 0.5) * (double(y) / viewportHeight - 0.5) * 2.0),
            -1.0f);
        // The camera matrix takes world to camera, so its inverse carries the ray into the world,
        // and the inverse's translation, elements 12 to 14, is the camera's position.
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
    endSession(nullptr);
    ui.invalidateView();
}

// Applies one mouse step to the gesture in progress and returns the snapped position for the
// cursor display. There is a single exit, so the session begun here is ended on each path.
vx3d::Vector3 VXScene::dragTo(const vx3d::Vector3& position, int x, int y, int dx, int dy) {
    beginSession(nullptr);
    const vx3d::Vector3 snapped = snapPosition(position);
    const EditorOptions& options = editorOptions();
    UserInterfacePort& ui = userInterface();
    if (pickState.leftButtonDown && currentDocument != nullptr) {
        if (options.EditMode == kAddSupport && options.SupportKind == kTubeSupportKind &&
            pickState.tubeStartNode != nullptr) {
            // The start pixel is worked out again from the node at each step, so the line stays
            // attached to the node when the view scrolls during the drag.
            int pixel[2] = {0, 0};
            getCurrentView()->worldToScreen(pixel, pickState.tubeStartNode->getPosition(), viewportWidth,
                                            viewportHeight);
            rubberBand = {kBandLine, pixel[0], pixel[1], x, y};
        } else if (options.EditMode == kTerraform && dy != 0 && terraformBrush.shown) {
            // Upward movement has a negative dy, so the sign is turned: 5 pixels up raises by 0.5.
            // Fast mode is handed on as the level argument.
            raiseBrushCells(-static_cast<float>(dy) * 0.1f, isFastMode());
        } else if (options.EditMode == kSelectModify && pickState.draggedObject != nullptr) {
            // Only the change since the last snapped position is applied. With a step of 1 and an
            // anchor at 1.3, a cursor at 2.2 snaps to 2 and gives 0.7; a cursor at 2.4 then gives
            // 0, and nothing moves until the next grid line.
            const vx3d::Vector3 delta = vx3d::Vector3::difference(snapped, mouse.lastDragPosition);
            mouse.lastDragPosition = snapped;
            if (delta.lengthSquared() > 0.0) {
                // The first real displacement opens the move command and later ones extend it, so
                // a whole drag becomes one command, and a click without movement opens none.
                if (openMoveCommand != nullptr) {
                    moveSelection(delta, true, pickState.draggedPoint, static_cast<float>(dx), static_cast<float>(dy));
                } else {
                    beginMoveSelection(*currentDocument, delta, true, pickState.draggedPoint, static_cast<float>(dx),
                                       static_cast<float>(dy));
                }
            }
        } else if (options.EditMode == kSelectModify && openMoveCommand == nullptr) {
            rubberBand.mode = kBandRectangle;
            rubberBand.currentX = x;
            rubberBand.currentY = y;
        }
    }
    if (pickState.rightPanning && !isCurrentView3D()) {
        ui.setViewCursor(kDragCursor);
        // Tells onRightButtonUp that this was a pan and not a click, which keeps the context menu
        // from opening.
        pickState.panned = true;
        int scrollX = 0;
        int scrollY = 0;
        ui.getViewScrollPosition(scrollX, scrollY);
        // Subtracting the mouse step makes the picture follow the pointer: 10 pixels to the right
        // lowers the horizontal scroll position by 10.
        ui.setViewScrollPosition(scrollX - dx, scrollY - dy);
        ui.invalidateView();
    }
    endSession(nullptr);
    return snapped;
}

// Changes a square of cells around the brush. The caller must have checked that there is a
// document and that the brush is on a cell.
void VXScene::raiseBrushCells(float amount, bool level) {
    TerrainMap* map = currentDocument->getTerrainMap();
    if (map == nullptr || map->columns <= 0 || map->rows <= 0) {
        return;
    }
    // Size 4 gives a half of 2, so a brush at column 10 covers columns 9 to 12, one before it and
    // two after. Size 3 gives the same half. The limits below cut the range off at the map's
    // borders.
    const int half = (editorOptions().terraformBrushSize + 1) / 2;
    const int firstColumn = std::max(0, terraformBrush.column - half + 1);
    const int lastColumn = std::min(map->columns - 1, terraformBrush.column + half);
    const int firstRow = std::max(0, terraformBrush.row - half + 1);
    const int lastRow = std::min(map->rows - 1, terraformBrush.row + half);
    map->raiseCells(firstColumn, lastColumn, firstRow, lastRow, amount, level, vx3d::getRegisteredSoftwareLights());
    currentDocument->update(kChangeTerrain);
    userInterface().invalidateView();
}

// Opens the one move command of a drag and applies the first displacement. Editing is switched off
// until endMoveSelection, so other edits cannot come between the captured before and after states.
void VXScene::beginMoveSelection(TrackDocument& doc, const vx3d::Vector3& delta, bool singlePoint, int pointIndex,
                                 float dragA, float dragB) {
    if (!editable) {
        return;
    }
    if (openMoveCommand == nullptr) {
        setEditable(false, 0);
        openMoveCommand = new VXModifySelectedPickObjectsCommand(doc, static_cast<int32_t>(getCurrentView()->getPickMask()));
        // Must come before the first moveBy, or the state kept as the old one would already
        // contain part of the move.
        openMoveCommand->captureBefore();
        pickState.moveOpen = true;
    }
    openMoveCommand->moveBy(delta, singlePoint, pointIndex, dragA, dragB);
}

// Extends the open move; without one it does nothing.
void VXScene::moveSelection(const vx3d::Vector3& delta, bool singlePoint, int pointIndex, float dragA, float dragB) {
    if (openMoveCommand != nullptr) {
        openMoveCommand->moveBy(delta, singlePoint, pointIndex, dragA, dragB);
    }
}

// Closes the open move and executes it as one command. With no open move it returns at once, so
// the button release can call it unconditionally.
void VXScene::endMoveSelection() {
    if (openMoveCommand == nullptr) {
        return;
    }
    // Editing is on again and the open command is forgotten before execute runs, so the scene no
    // longer counts as being in a move by then.
    setEditable(true, 0);
    VXModifySelectedPickObjectsCommand* command = openMoveCommand;
    openMoveCommand = nullptr;
    pickState.moveOpen = false;
    command->captureAfter();
    execute(command);
}

void VXScene::onLeftButtonUp(int x, int y) {
    pickState.leftButtonDown = false;
    // Has to come before the test of editable below: an open move keeps editing switched off, and
    // only its end lets the rest of the release run.
    endMoveSelection();
    UserInterfacePort& ui = userInterface();
    const EditorOptions& options = editorOptions();
    // Remembered now because the mode is reset below, and the view needs one more redraw to remove
    // the band.
    const bool bandShown = rubberBand.mode != kBandNone;
    if (currentDocument != nullptr && editable) {
        TrackDocument& doc = *currentDocument;
        if (options.EditMode == kSelectModify) {
            if (pickState.draggedObject != nullptr && pickState.draggedPoint != -1) {
                // The point has moved with the drag, so the anchor is read again and the next
                // onMouseMove starts from the point's new place.
                mouse.anchor = pickState.draggedObject->getPickPoint(pickState.draggedPoint);
                rubberBand.mode = kBandNone;
                if (bandShown) {
                    ui.invalidateView();
                }
            } else if (rubberBand.mode == kBandRectangle) {
                int point = -1;
                pick(rubberBand.startX, rubberBand.startY, x, y, point, true);
                requestUIUpdate();
                ui.invalidateView();
            }
        } else if (options.EditMode == kAddSupport && options.SupportKind == kTubeSupportKind &&
                   pickState.tubeStartNode != nullptr) {
            int point = -1;
            auto* connector = dynamic_cast<SCon*>(pick(x, y, x, y, point, false));
            // A tube may join a fundament to another connector but not two fundaments; such a
            // release, like one on the start node or on nothing, just drops the tube.
            const bool bothFundaments = dynamic_cast<FundamentSCon*>(pickState.tubeStartOwner) != nullptr &&
                                        dynamic_cast<FundamentSCon*>(connector) != nullptr;
            SNode* end = connector != nullptr && !bothFundaments && point != -1 ? connector->getNode(point) : nullptr;
            if (end != nullptr && end != pickState.tubeStartNode) {
                // The supports are renumbered before either address is taken, so both addresses
                // come from the same numbering.
                renumberSupports(doc);
                const SupportNodeAddress a = getSupportAddress(doc, pickState.tubeStartNode);
                const SupportNodeAddress b = getSupportAddress(doc, end);
                execute(new VXAddSupportTubeCommand(doc, options.BeamKind, a, b));
            }
            pickState.tubeStartNode = nullptr;
            pickState.tubeStartOwner = nullptr;
            ui.invalidateView();
        }
        pickState.draggedObject = nullptr;
    }
    rubberBand.mode = kBandNone;
    if (bandShown) {
        ui.invalidateView();
    }
}

// In a flat view the button starts a pan or a click, which its release tells apart. In the 3D view
// each press toggles mouse look, and the release does not end it.
void VXScene::onRightButtonDown(int, int) {
    UserInterfacePort& ui = userInterface();
    if (!isCurrentView3D()) {
        ui.captureMouse();
        pickState.rightPanning = true;
        pickState.panned = false;
        return;
    }
    if (pickState.leftButtonDown) {
        return;
    }
    const bool on = !isMouseLook();
    setMouseLook(on);
    if (on) {
        // The stored position moves along with the pointer, so entering mouse look does not turn
        // the camera by the distance to the middle.
        mouse.lastX = viewportWidth / 2;
        mouse.lastY = viewportHeight / 2;
        ui.warpMouseCursor(mouse.lastX, mouse.lastY);
    } else if (cameraMoving) {
        // Leaving mouse look also stops a camera that is still moving.
        setCameraMoving(false);
    }
    ui.setMouseCursorVisible(!on);
    ui.clipMouseCursor(on);
}

// Ends a pan or opens the context menu if the pointer was not dragged. The menu stays away during
// a simulation or an open move.
void VXScene::onRightButtonUp(int x, int y) {
    UserInterfacePort& ui = userInterface();
    if (!isMouseLook() && !isCurrentView3D()) {
        pickState.rightPanning = false;
        if (pickState.panned) {
            ui.setViewCursor(0);
        } else if (currentDocument != nullptr && currentDocument->simulation.running == 0 &&
                   openMoveCommand == nullptr) {
            showContextMenu(x, y);
        }
        ui.releaseMouse();
    }
    pickState.dragOffset = vx3d::Vector3();
}

// Opens the settings that fit the object under the cursor. Segments and vertices are told by class
// name, supports by dynamic_cast, which accepts derived classes too.
void VXScene::onLeftButtonDoubleClick(int x, int y) {
    // The release of the first click has already forgotten the dragged object, so the object
    // under the cursor must itself be selected (asking for the dragged one would never match).
    if (currentDocument == nullptr || !editable || openMoveCommand != nullptr ||
        editorOptions().EditMode != kSelectModify) {
        return;
    }
    int point = -1;
    PickObject* object = pick(x, y, x, y, point, false);
    if (object == nullptr || !object->selected) {
        return;
    }
    const std::string kind = object->getClassName();
    if (kind == "TrackSegment") {
        runSceneHook(SceneHook::kSegmentSettings);
    } else if (kind == "BezrVertex") {
        runSceneHook(SceneHook::kVertexPanel);
    } else if (dynamic_cast<STube*>(object) != nullptr || dynamic_cast<FundamentSCon*>(object) != nullptr ||
               dynamic_cast<RailSCon*>(object) != nullptr || dynamic_cast<SCatwalk*>(object) != nullptr) {
        runSceneHook(SceneHook::kSupportTubePanel);
    }
}

// Adds a rail support to the track piece found at the position, in flat views only. If no segment
// is there, nothing is executed.
void VXScene::addRailSupportAt(TrackDocument& doc, const vx3d::Vector3& position, int32_t connectorKind) {
    if (isCurrentView3D()) {
        return;
    }
    int point = -1;
    auto* segment = dynamic_cast<TrackSegment*>(findPickObjectAt(position, point));
    if (segment == nullptr || point < 0) {
        return;
    }
    const int count = segment->getPickPointCount();
    // The command takes the segment's index, not its pointer, so the index is searched for here.
    for (int i = 0; i < doc.getSegmentCount(); ++i) {
        if (doc.getSegment(i) == segment) {
            // The half puts the support in the middle of the picked stretch, as a fraction of the
            // segment: point 2 of 10 gives 0.25.
            execute(new VXAddRailSupportCommand(doc, i, connectorKind, (static_cast<float>(point) + 0.5f) / count));
            return;
        }
    }
}

// To be called after the current view has changed. Mouse look must end here because onMouseMove
// turns the 3D camera whenever it is on, and in a flat view the right button no longer switches it
// off, which would leave the cursor hidden and clipped.
void VXScene::onViewChanged() {
    UserInterfacePort& ui = userInterface();
    getCurrentView()->updateScrollBars(viewportWidth, viewportHeight);
    if (isMouseLook()) {
        setMouseLook(false);
        ui.setMouseCursorVisible(true);
        ui.clipMouseCursor(false);
    }
    ui.invalidateView();
}
