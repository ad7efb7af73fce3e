#pragma once

class VX3DLight;
class VX3DRenderObject;
class VX3DScene;

// The scene's static world objects (tree and scenery billboards, placed scene objects) go into
// the engine's world: compiled into render objects, lit by the light through the sphere tree's
// light mask, drawn only for passes whose object mask shares a bit with worldMask, and queued
// into the global sphere container.

// Compiles the scene (it stays the caller's) into a new render object and adds it.
void addBillboardToWorld(VX3DScene* scene, VX3DLight* light, int worldMask);
// Adds the object, taking over the caller's reference.
void addRenderObjectToWorld(VX3DRenderObject* object, VX3DLight* light, int worldMask);
