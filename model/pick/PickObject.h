#pragma once
#include <string>

#include "engine/math/Vector3.h"
#include "model/pick/PickMemento.h"
#include "model/pick/PickProjector.h"

// Anything the editor can click, select, drag and undo: spline vertices, track segments,
// support tubes and connectors, scenery and scene objects. An object offers a list of pick
// points; the editor finds the one nearest the mouse, moves the object by the drag vector and
// keeps mementos for undo.
class PickObject {
public:
    // Pick kinds, as the editor's pick filters use them.
    enum PickKind { kPickKindObject = 0, kPickKindTube = 1, kPickKindConnector = 2, kPickKindVertex = 3 };

    PickObject();  // named "dummy"
    explicit PickObject(std::string name);
    virtual ~PickObject() = default;

    // The state to hand back to restoreMemento for undo, or null when the object keeps none.
    virtual PickMemento* createMemento();
    // delta: displacement in world coordinates (metres). pickPoint: the dragged point, or -1
    // when several selected objects move together. dragA and dragB are further drag amounts
    // that only scene objects use (a rotation in degrees or a scale amount).
    virtual void moveBy(const vx3d::Vector3& delta, int pickPoint, float dragA, float dragB);
    virtual void restoreMemento(const PickMemento* memento);
    virtual int getPickPointCount() const = 0;
    virtual vx3d::Vector3 getPickPoint(int index) const = 0;
    virtual int getPickKind() const;
    virtual const char* getClassName() const;
    virtual const std::string& getName() const;

    // The smallest distance from point to one of the pick points as the projector measures it
    // (the standard projector when none is given); index receives that point. A later point
    // wins only when strictly nearer, so ties go to the first. Without pick points the answer
    // is the largest float and index 0.
    float findNearestPickPoint(const vx3d::Vector3& point, int& index,
                               const PickProjector* projector = nullptr) const;

    // A pick point count from a number of steps along an object: at least 1 (also for a NaN),
    // at most a million, so that no length reaches the int conversion out of range.
    static int boundedPickPointCount(double steps);

    std::string name;
    bool selected = false;
    bool showBoundingBox = false;
};
