#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

class TriMeshCreationObject;

// Adds one straight tube to the builder: a ring of `sides` vertices of the radius under each
// frame (the tube runs between the two frames' origins), joined by one closed triangle strip
// whose faces point out of the tube, and where asked a flat cap over an end ring as a triangle
// strip in zig-zag order (0, 1, n - 1, 2, ... at the start, mirrored at the end) under the
// ring's face normal, facing away from the tube. An end whose offset flag is set has its ring
// laid onto the plane through the frame's origin whose normal is that end's offset, given in
// the frame's own axes (a mitred joint). Fewer than three sides add nothing.
void addProfileTube(TriMeshCreationObject& builder, int sides, const vx3d::Matrix4& startFrame,
                    const vx3d::Matrix4& endFrame, float radius, bool capStart, bool capEnd, bool offsetStart,
                    const vx3d::Vector3& startOffset, bool offsetEnd, const vx3d::Vector3& endOffset);
