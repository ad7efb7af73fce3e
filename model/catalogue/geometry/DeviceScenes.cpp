/*
 * Places, joins and pairs device scenes. The helpers hand back the scene they were given, so calls
 * can be nested and the caller's single reference passes straight through.
 */
#include "model/catalogue/geometry/DeviceScenes.h"

#include "engine/scene/VX3DScene.h"
#include "model/catalogue/geometry/DeviceMeshes.h"

vx3d::Matrix4 turnedAboutZThenMoved(float angle, float x, float y, float z) {
    vx3d::Matrix4 matrix = vx3d::Matrix4::makeTranslation(x, y, z);
    if (angle != 0.0f) {
        // The turn is appended behind the translation, so it acts on a point first.
        matrix.rotateZFull(angle);
    }
    return matrix;
}

VX3DScene* transformSceneMeshes(VX3DScene* scene, const vx3d::Matrix4& matrix) {
    scene->transformMeshes(matrix);
    return scene;
}

VX3DScene* bakeSceneTransform(VX3DScene* scene, const vx3d::Matrix4& matrix) {
    scene->bakeTransform(matrix);
    return scene;
}

VX3DScene* mergeScenes(VX3DScene* into, VX3DScene* added) {
    into->merge(added);
    added->release();
    return into;
}

VX3DScene* createRaisedLIMScene() {
    return transformSceneMeshes(createLIMMesh(0.0f), vx3d::Matrix4::makeTranslation(0.0f, 0.05f, 0.0f));
}

VX3DScene* createTrimWheelPairScene(float height) {
    // Baking goes through the nodes, so each wheel keeps spinning about its own axis. The offset
    // equals the wheel radius, so both treads reach x = 0.
    VX3DScene* right =
        bakeSceneTransform(createTrimWheelMesh(true, false), vx3d::Matrix4::makeTranslation(0.17f, height, 0.0f));
    VX3DScene* left =
        bakeSceneTransform(createTrimWheelMesh(false, false), vx3d::Matrix4::makeTranslation(-0.17f, height, 0.0f));
    return mergeScenes(right, left);
}
