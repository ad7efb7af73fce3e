#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "model/pick/PickMemento.h"
#include "model/pick/PickObject.h"
#include "model/track/IDLRLComponent.h"

// A control vertex of the track spline: the point the curve passes through, an incoming
// handle (controlPoint1, towards the previous vertex) and an outgoing handle (controlPoint2),
// and the bank angle wanted here. Invariants after every change: each handle lies at least
// 0.25 m from position (kMinimumHandleLength), position lies 0.25 m inside the world box and
// both handles inside it. Every change ends by re-sampling the two neighbouring segments.
class BezrVertex : public IDLRLComponent, public PickObject {
public:
    static constexpr float kMinimumHandleLength = 0.25f;  // metres

    // The three modes of constrainHandles: which point the caller has just set.
    enum HandleChange { kPositionOrBothHandlesChanged = 0, kHandle1Changed = 1, kHandle2Changed = 2 };

    BezrVertex(float controlPoint1X, float controlPoint1Y, float controlPoint1Z,
               float positionX, float positionY, float positionZ,
               float controlPoint2X, float controlPoint2Y, float controlPoint2Z, double roll);

    // Lengthens handles shorter than the minimum (see HandleChange for mode).
    void constrainHandles(int mode);
    // Turns handle to point away from point through position: at point's distance when
    // lockHandles is set, else keeping the handle's own length.
    void mirrorHandle(const vx3d::Vector3& point, vx3d::Vector3& handle) const;
    // Moves position into the world box (margin 0.25) with both handles carried along, then
    // shortens each handle that leaves the box until it ends on the bound.
    void clampToWorldBounds();

    // The frame at the vertex: X right, Y up, -Z along the handle direction
    // controlPoint2 - controlPoint1, banked by roll.
    void getFrame(vx3d::Matrix4& frame) const;

    // Re-samples the previous and then the next segment.
    void invalidateNeighbours();

    // Editing. Non-finite input is refused (false, nothing changed): a NaN would otherwise
    // reach every frame of both segments.
    bool setPositionAndControlPoints(const vx3d::Vector3& newControlPoint1,
                                     const vx3d::Vector3& newPosition,
                                     const vx3d::Vector3& newControlPoint2);
    bool setPosition(const vx3d::Vector3& newPosition);  // the handles move along
    bool setRoll(double newRoll);
    bool setControlPoint1(const vx3d::Vector3& point);  // controlPoint2 turns to follow
    bool setControlPoint2(const vx3d::Vector3& point);  // controlPoint1 turns to follow

    // A relative roll counts only on a vertex that is not the track's anchor.
    bool hasRelativeRoll() const { return relativeRoll && !isFirst; }

    PickMemento* createMemento() override;
    void moveBy(const vx3d::Vector3& delta, int pickPoint, float dragA, float dragB) override;
    void restoreMemento(const PickMemento* memento) override;
    int getPickPointCount() const override;
    vx3d::Vector3 getPickPoint(int index) const override;
    int getPickKind() const override;
    const char* getClassName() const override;

    double roll = 0.0;  // radians; absolute bank, or an increment with relativeRoll
    vx3d::Vector3 controlPoint1;
    vx3d::Vector3 position;
    vx3d::Vector3 controlPoint2;
    bool isFirst = false;         // the frame of the track is anchored here
    bool lockHandles = false;     // handles mirrored through position at equal length
    bool continuousRoll = false;  // the roll curve runs smoothly through this vertex
    bool relativeRoll = false;    // the frame runs on from the previous segment

private:
    // Sets handle 1 or 2 to point; the vertex yields to keep the minimum length and the other
    // handle turns to point the opposite way.
    void dragHandle(int handle, const vx3d::Vector3& point);
    bool setHandle(int handle, const vx3d::Vector3& point);
};

// A vertex's three points, for undo.
class BezrPickMemento : public PickMemento {
public:
    BezrPickMemento(const vx3d::Vector3& controlPoint1, const vx3d::Vector3& controlPoint2,
                    const vx3d::Vector3& position)
        : controlPoint1(controlPoint1), controlPoint2(controlPoint2), position(position) {}

    vx3d::Vector3 controlPoint1;
    vx3d::Vector3 controlPoint2;
    vx3d::Vector3 position;
};
