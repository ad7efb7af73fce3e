#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"
#include "engine/math/SphereContainer.h"
#include "engine/math/ViewFrustum.h"

namespace vx3d {

class SphereTree;

// The frame's walks: the world (the global sphere container, culled) and the local list (the
// trains, drawn as plain positions under one matrix). Process-wide; main thread only.

// Culls the container, queues, flushes the opaque queue and draws the transparent pass;
// inside: the camera's frustum is known to hold the whole container (no plane tests). Returns
// the triangles drawn.
int32_t renderWorld(const ViewFrustum& camera, bool inside);

// The local list: each entry holds a reference.
void addLocalRenderObject(SphereTree* object);
void clearLocalRenderObjects();
size_t getLocalRenderObjectCount();
// Draws the local list under matrix as plain positions with flush mode mode (1 or 2; see
// RenderQueueState.h), dropping transparent items and leaving the lights alone. An empty list
// draws nothing and returns 0.
int32_t renderLocalObjects(const ViewFrustum& camera, const Matrix4& matrix, int mode = 1);

// The global container: trees added wait for the next flush or render to be inserted.
void addToSphereContainer(SphereTree* tree);
void flushSphereContainer();
// Replaces the global container with a new empty one.
void createSphereContainer();
void deleteSphereContainer();
SphereContainer* getSphereContainer();

} // namespace vx3d
