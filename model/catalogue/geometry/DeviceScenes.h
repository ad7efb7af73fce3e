#pragma once
#include "engine/math/Matrix4.h"

class VX3DScene;

// Placing the device scenes built in code inside the makes' device elements. Each takes the
// scene(s) it is given and answers the scene the caller then holds.

// The matrix that turns a point by angle (radians) about z, then moves it by (x, y, z).
vx3d::Matrix4 turnedAboutZThenMoved(float angle, float x, float y, float z);
// Moves the scene's mesh vertices themselves (the element's fixed parts).
VX3DScene* transformSceneMeshes(VX3DScene* scene, const vx3d::Matrix4& matrix);
// Moves the scene's nodes through their keys, so animated parts keep their animation.
VX3DScene* bakeSceneTransform(VX3DScene* scene, const vx3d::Matrix4& matrix);
// Moves everything of added into into and releases added.
VX3DScene* mergeScenes(VX3DScene* into, VX3DScene* added);

// The linear motor with no fin gap, raised 0.05 onto the track's sleepers.
VX3DScene* createRaisedLIMScene();
// A pair of trim wheels beside the spine at x = +-0.17 and the height: the +x wheel spins
// reversed, the -x one forward.
VX3DScene* createTrimWheelPairScene(float height);
