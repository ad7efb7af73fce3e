#pragma once
#include <cstdint>

class PickObject;

// One entry of the pick-name table that picking fills while drawing: the object and the point
// the hit stands for (0 the object, 1 and 2 a vertex's control points, -1 a whole segment,
// tube or rail connector). OpenGL name k refers to entry k - 1; name 0 is no object.
struct PickName {
    PickObject* object = nullptr;  // not owned
    int32_t point = 0;
};
