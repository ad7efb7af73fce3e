#pragma once
#include "engine/math/Vector3.h"

class PickObject;
class SNode;

// What the mouse editing remembers between events: the object being dragged and its point,
// whether a selection move is open, the node a new tube starts from, and the button state.
// The scene forgets it whenever objects may have been deleted, replaced or reordered.
struct PickState {
    PickObject* draggedObject = nullptr;  // not owned
    int draggedPoint = -1;
    bool moveOpen = false;
    SNode* tubeStartNode = nullptr;  // not owned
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
