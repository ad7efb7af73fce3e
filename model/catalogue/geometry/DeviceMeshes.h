#pragma once
#include "engine/scene/VX3DMesh.h"

class VX3DMaterial;
class VX3DScene;

// Trackside device elements built in code. Every scene is new, held once by the caller, in the
// element's own frame (metres; x across the track, y up, z along it). The renderer colours them
// through the material names "MAIN" (the track's main colour), "TEXMAIN" and the mesh "WHEEL".

// Writes a box of the given half sizes around the centre: 24 vertices from firstVertex on (four
// per face, each with its outward normal) and 12 triangles from firstTriangle on (0-1-2, 0-2-3
// per face), faces in the order top, +x, -z, -x, +z, bottom. The arrays must have the room.
void addBoxToMesh(VX3DMesh::Vertex* vertices, int firstVertex, VX3DMesh::Triangle* triangles, int firstTriangle,
                  VX3DMaterial* material, float halfX, float halfY, float halfZ, float centreX, float centreY,
                  float centreZ);

// One linear motor element: two fin rows whose inner faces stand halfGap + 0.02 from the
// centre, a base plate, mounting blocks and gussets (256 vertices, 112 triangles).
VX3DScene* createLIMMesh(float halfGap);
// One brake element: the rail, and each fin asked for in its own node whose position keys
// (0, 40, 80 ms) let the renderer close and open it.
VX3DScene* createBrakeMesh(bool leftFin, bool rightFin);
// A U-shaped brake holder: a cross bar of half width halfWidth and two posts of half height
// postHeight standing on it.
VX3DScene* createBrakePartMesh(float halfWidth, float postHeight);
// One horizontal drive or trim wheel (mesh "WHEEL", spun by its node's rotation keys: +1 rad
// per time unit about y, -1 when reverse) on its arm; a large wheel has a longer arm.
VX3DScene* createTrimWheelMesh(bool reverse, bool large);
