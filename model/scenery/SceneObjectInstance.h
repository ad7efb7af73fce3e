#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "model/pick/PickObject.h"

class SceneObject;

// One placement of a scene object's model in the track. The model point pivot stands at
// position; orientation holds rotation and scale in its rotation block R, and its translation
// is always -(R x pivot), so it maps model coordinates relative to the pivot. The world
// transform is getPlacement.
//
// Pick points: 0 is the position; while selected, 1 to 4 are handles one unit off along each
// axis: dragging 1, 2 or 3 turns the model about its local X, Y or Z axis through the pivot,
// dragging 4 scales it uniformly about the pivot.
class SceneObjectInstance : public PickObject {
public:
    // orientation = diagonal (scale, scale, scale, 1) with translation -scale x pivot; unbound.
    SceneObjectInstance(const vx3d::Vector3& position, const std::string& instanceName, const std::string& objectName,
                        float scale, const vx3d::Vector3& pivot);

    // orientation = matrix, position = its translation; the translation is then re-derived from
    // the pivot.
    void setTransform(const vx3d::Matrix4& matrix);
    // orientation with position added to its translation: model to world.
    vx3d::Matrix4 getPlacement() const;

    // The sphere around the placed corners of the object's bounding box (its render object
    // made first when needed); radius at least 2^-22. Unbound or without a model: the position.
    void getBoundingSphere(vx3d::Vector3& centre, float& radius) const;
    // The RGBA bytes marking an instance of the given kind (1 magenta, 2 yellow, 3 red, 4 cyan,
    // any other green).
    static void getMarkerColor(uint8_t colour[4], int kind);

    PickMemento* createMemento() override;
    // pickPoint 0 or -1 moves by delta; 1, 2, 3 turn by dragA + dragB degrees about local X, Y,
    // Z; 4 scales by 1 + (dragA + dragB) / 300 (neither clamped); others change nothing.
    void moveBy(const vx3d::Vector3& delta, int pickPoint, float dragA, float dragB) override;
    void restoreMemento(const PickMemento* memento) override;
    int getPickPointCount() const override { return selected ? 5 : 1; }
    vx3d::Vector3 getPickPoint(int index) const override;
    int getPickKind() const override { return kPickKindObject; }
    const char* getClassName() const override { return "SceneObjectInstance"; }

    vx3d::Matrix4 orientation;
    vx3d::Vector3 pivot;     // model coordinates
    vx3d::Vector3 position;  // world, metres
    std::string objectName;  // the library name of the model (relative to "objects")
    SceneObject* object = nullptr;  // bound by the scene object library; not owned
    bool missing = false;           // the library had no model of that name

private:
    // Sets the translation of orientation to -(R x pivot).
    void anchorPivot();
};

// The saved orientation and position of an instance, for undo.
class SceneObjectPickMemento : public PickMemento {
public:
    SceneObjectPickMemento(const vx3d::Matrix4& orientation, const vx3d::Vector3& position)
        : orientation(orientation), position(position) {}

    vx3d::Matrix4 orientation;
    vx3d::Vector3 position;
};
