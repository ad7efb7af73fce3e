#pragma once
#include <functional>
#include <string>

#include "engine/math/Matrix4.h"

class VX3DRenderObject;
class VX3DScene;

// One model file of the objects folder, loaded once and shared by every instance that places
// it. Owned by the scene object library.
class SceneObject {
public:
    explicit SceneObject(std::string objectName);
    virtual ~SceneObject();

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Loads the model from path (a data file name) unless one is loaded already; answers
    // whether a model is there now.
    bool load(const std::string& path);
    // The shared render object, made on the first call; null without a model.
    VX3DRenderObject* getRenderObject();
    // A new render object drawing the model through transform (null: as it stands), the
    // caller holding its only reference; null without a model.
    VX3DRenderObject* createRenderObject(const vx3d::Matrix4* transform);

    // Debug drawing of the shared render object (made first when needed): its normals or its
    // bounding box in GL lines. Nothing without a model.
    void drawNormals();
    void drawBoundingBox();

    std::string objectName;  // the name it was requested under, relative to "objects"
    VX3DScene* model = nullptr;                // one reference; null until loaded
    VX3DRenderObject* renderObject = nullptr;  // the shared one; null until made
};

// Loads a scene object's model file by data file name: the scene with one reference for the
// caller, or null. By default the engine's loadModel (whose readers the import library plugs
// in); tests may put in their own.
using SceneModelLoader = std::function<VX3DScene*(const std::string& path)>;
// An empty loader brings the default back.
void setSceneModelLoader(SceneModelLoader loader);
