#pragma once
#include "engine/math/Angles.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "model/pick/PickMemento.h"
#include "model/pick/PickObject.h"
#include "model/track/IDLRLComponent.h"

// A control vertex of the track spline: the point the curve passes through, an incoming
// handle (controlPoint1, towards the previous vertex) and an outgoing handle (controlPoint2),
// and the bank angle wanted here. Invariants after every change: each handle lies at least
// 0.25 m from position (kMinimumHandleLength), position lies 0.25 m inside the world box and
// both handles inside it, and the roll lies within kRollLimit either way. Every change ends by
// re-sampling the two neighbouring segments.
//
// A roll read from a file is kept as it was stored, even beyond the limit, so that an old track
// loads and saves again byte for byte; the limit binds from its first edit on.
class BezrVertex : public IDLRLComponent, public PickObject {
public:
    static constexpr float kMinimumHandleLength = 0.25f;  // metres
    static constexpr double kRollLimit = vx3d::degreesToRadians(270.0);  // three quarters of a turn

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
    // A new roll is clamped to kRollLimit either way; the roll held already, set again, is kept
    // as it is (a loaded one beyond the limit stays while other values of the vertex change).
    bool setRoll(double newRoll);
    // Undo and copies of stored tracks: gives back exactly a roll that a vertex held or a file
    // stored, beyond the limit if it was.
    bool restoreRoll(double formerRoll);
    bool setControlPoint1(const vx3d::Vector3& point);  // controlPoint2 turns to follow
    bool setControlPoint2(const vx3d::Vector3& point);  // controlPoint1 turns to follow

    // The flags re-sample like the points do: each decides how the roll runs through here.
    void setFirst(bool on);
    void setLockHandles(bool on);
    void setContinuousRoll(bool on);
    void setRelativeRoll(bool on);

    double getRoll() const { return roll; }  // radians; absolute bank, or an increment with a relative roll
    const vx3d::Vector3& getControlPoint1() const { return controlPoint1; }
    const vx3d::Vector3& getPosition() const { return position; }
    const vx3d::Vector3& getControlPoint2() const { return controlPoint2; }
    bool isFirst() const { return first; }                  // the frame of the track is anchored here
    bool hasLockedHandles() const { return lockHandles; }   // handles mirrored through position at equal length
    bool hasContinuousRoll() const { return continuousRoll; }  // the roll curve runs smoothly through here
    // The flag as set; it counts (hasRelativeRoll) only on a vertex that is not the anchor.
    bool getRelativeRollFlag() const { return relativeRoll; }
    bool hasRelativeRoll() const { return relativeRoll && !first; }

    PickMemento* createMemento() override;
    void moveBy(const vx3d::Vector3& delta, int pickPoint, float dragA, float dragB) override;
    void restoreMemento(const PickMemento* memento) override;
    int getPickPointCount() const override;
    vx3d::Vector3 getPickPoint(int index) const override;
    int getPickKind() const override;
    const char* getClassName() const override;

private:
    // Sets handle 1 or 2 to point; the vertex yields to keep the minimum length and the other
    // handle turns to point the opposite way.
    void dragHandle(int handle, const vx3d::Vector3& point);
    bool setHandle(int handle, const vx3d::Vector3& point);
    // Sets a flag and re-samples when it changed.
    void setFlag(bool& flag, bool on);

    double roll = 0.0;
    vx3d::Vector3 controlPoint1;
    vx3d::Vector3 position;
    vx3d::Vector3 controlPoint2;
    bool first = false;
    bool lockHandles = false;
    bool continuousRoll = false;
    bool relativeRoll = false;  // the frame runs on from the previous segment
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
