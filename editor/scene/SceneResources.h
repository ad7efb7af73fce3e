#pragma once
#include <vector>

#include "editor/draw/DisplayListCache.h"
#include "editor/draw/TreeType.h"
#include "engine/core/VX3DRef.h"
#include "engine/render/GL.h"
#include "engine/render/Texture.h"
#include "engine/render/VX3DColourMaterial.h"

class VX3DLight;

// What the scene's drawing needs from the drawing context, made by VXScene::OnInitGL and
// released by VXScene::deinitGL: the two sphere lists, the quadric, three materials, the scene
// light, the terrain textures and the tree kinds. Textures may be null: their drawing is then
// plain. The list cache holds the compiled drawings of what rarely changes (terrain, rails,
// ties, supports, trees); drawing fills it, so the drawer is handed it apart from the rest.
struct SceneResources {
    static constexpr float kSphereRadius = 0.13f;

    GLuint fineSphere = 0;    // 12 x 12
    GLuint coarseSphere = 0;  // 7 x 7
    GLUquadric* quadric = nullptr;
    VX3DColourMaterial blue;  // vertices
    VX3DColourMaterial red;   // support nodes
    VX3DColourMaterial grey;  // fundaments and auto-support nodes
    VX3DLight* light = nullptr;  // registered with the engine while it lives
    vx3d::VX3DRef<vx3d::Texture> ground;
    vx3d::VX3DRef<vx3d::Texture> detail;
    vx3d::VX3DRef<vx3d::Texture> water;
    std::vector<TreeType> trees;  // kind n at index n - 1
    DisplayListCache lists;
};
