#pragma once
#include <cstdint>

#include "editor/scene/PickState.h"
#include "engine/math/Vector3.h"

class EditSession;
class InsidePreview;
class ScenePicker;
class TrackDocument;
class VXModifySelectedPickObjectsCommand;
class ViewWindow;

// The mouse editing of the editing window: what a press, a drag and a release do in the
// current edit mode (select and move, add a vertex, a support or scenery, terraform), the move
// of the selection as one history step, the rubber band, the terraform brush, panning and
// mouse-look. Window coordinates, y from the top. Every edit goes through the session's history.
class SelectionDrag {
public:
    // preview may be null (no camera to stop when mouse-look ends).
    SelectionDrag(EditSession& session, ScenePicker& picker, const ViewWindow& window, InsidePreview* preview);
    ~SelectionDrag();
    SelectionDrag(const SelectionDrag&) = delete;
    SelectionDrag& operator=(const SelectionDrag&) = delete;

    void onLeftButtonDown(int x, int y, bool control);
    void onLeftButtonUp(int x, int y);
    void onLeftButtonDoubleClick(int x, int y);
    void onRightButtonDown(int x, int y);
    void onRightButtonUp(int x, int y);
    void onMouseMove(int x, int y);

    // The move of the selection, by the mouse or the arrow keys: one history step from the
    // first move to the end, the session not editable meanwhile.
    void beginMoveSelection(TrackDocument& document, const vx3d::Vector3& delta, bool singlePoint, int pointIndex,
                            float dragA, float dragB);
    void moveSelection(const vx3d::Vector3& delta, bool singlePoint, int pointIndex, float dragA, float dragB);
    void endMoveSelection();
    bool isMoveOpen() const { return openMoveCommand != nullptr; }

    // A rail support on the track segment point nearest to the position (orthographic views).
    void addRailSupportAt(TrackDocument& document, const vx3d::Vector3& position, int32_t connectorKind);
    // The current view changed: its scroll bars follow and mouse-look ends.
    void onViewChanged();
    // The position rounded to the current view's move snap when its snap is on.
    vx3d::Vector3 snapPosition(const vx3d::Vector3& position) const;

    // Forgets the dragged object, an open move and the button state: called after commands
    // that delete, replace or reorder objects, and after loading.
    void resetPickState();
    const PickState& getPickState() const { return pickState; }
    PickState& getPickState() { return pickState; }
    const MouseState& getMouseState() const { return mouse; }

    // The rubber band of a tube drag (a line) or a rectangle selection.
    const RubberBand& getRubberBand() const { return rubberBand; }
    void setRubberBand(const RubberBand& band) { rubberBand = band; }

    // Hides a shown terraform brush and redraws the editing view.
    void hideTerraformBrush();
    const TerraformBrush& getTerraformBrush() const { return terraformBrush; }
    TerraformBrush& getTerraformBrush() { return terraformBrush; }

private:
    // The press of each edit mode.
    void pressToSelect(int x, int y, bool control);
    // The object a press without Ctrl takes: the picked one, or a selected object the same
    // pixel hit (point becomes its point).
    PickObject* preferSelected(PickObject* chosen, int& point) const;
    void pressToAddSupport(TrackDocument& document, const vx3d::Vector3& position, int x, int y);
    void pressToAddScenery(TrackDocument& document, const vx3d::Vector3& position);
    // The cursor's world position follows the mouse; a drag moves, bands, raises or pans.
    vx3d::Vector3 dragTo(const vx3d::Vector3& position, int x, int y, int dx, int dy);
    // The brush follows the cursor over the terrain (3D view, terraform mode).
    void placeTerraformBrush(int x, int y);
    // Raises (or, with level, first levels) the cells under the terraform brush.
    void raiseBrushCells(float amount, bool level);

    EditSession& session;
    ScenePicker& picker;
    const ViewWindow& window;
    InsidePreview* preview;

    PickState pickState;
    MouseState mouse;
    RubberBand rubberBand;
    TerraformBrush terraformBrush;
    // The move-selection command recorded when a mouse or arrow-key move ends; held until then
    // (released when the drag goes first).
    VXModifySelectedPickObjectsCommand* openMoveCommand = nullptr;
};
