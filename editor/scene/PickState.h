#pragma once
#include "engine/math/Vector3.h"

class PickObject;
class SCon;
class SNode;

// What the mouse editing remembers between events: the object being dragged and its point,
// whether a selection move is open, the node a new tube starts from, and the button state.
// The scene forgets it whenever objects may have been deleted, replaced or reordered.
struct PickState {
    PickObject* draggedObject = nullptr;  // not owned
    int draggedPoint = -1;
    bool moveOpen = false;
    SNode* tubeStartNode = nullptr;  // not owned
    SCon* tubeStartOwner = nullptr;  // the connector the start node belongs to, not owned
    vx3d::Vector3 dragOffset;
    bool leftButtonDown = false;
    bool rightPanning = false;
    bool panned = false;
};

// The terraform brush's place: shown or not, and the grid cell under the mouse.
struct TerraformBrush {
    bool shown = false;
    int row = -1;
    int column = -1;
};

// The rubber band drawn over the view: none, a line from start to current (a tube drag), or the
// rectangle they span (a rectangle selection). Window pixels, y down.
enum class RubberBandMode { None, Line, Rectangle };
struct RubberBand {
    RubberBandMode mode = RubberBandMode::None;
    int startX = 0;
    int startY = 0;
    int currentX = 0;
    int currentY = 0;
};

// Where the mouse is in the world and in the window, and the dragged point's world place.
struct MouseState {
    vx3d::Vector3 cursorWorld;  // kept inside the world box
    vx3d::Vector3 anchor;       // world place of the picked point at the press
    vx3d::Vector3 lastDragPosition;
    int lastX = 0;
    int lastY = 0;
};
