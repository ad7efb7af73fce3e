#pragma once

class VX3DScene;

// Preparation of loaded car, bogie and device models before they become moving objects.

// Every mesh not named "HARNESS..." or "WHEEL..." is static: its first placing node's world
// transform at time 0 is baked into its vertices, its nodes are removed, and (when the static
// meshes hold any triangle) all of them are joined into one mesh "static" (first face groups
// only, materials kept) placed by one new identity node. Returns the same scene.
VX3DScene* mergeStaticMeshes(VX3DScene* scene);

// Wheel animation convention: a "WHEEL..." node's rotation track of two or more keys is made to
// hold exactly one turn over 65536 time units (first key at 0, second at 65536 turning 2 pi
// about its axis; a negative angle flips the axis instead). Returns the scene's mesh-node count.
int setupWheelRotationKeys(VX3DScene* scene);

// Time units of one full wheel turn.
constexpr float kWheelTurnTime = 65536.0f;
