/*
 * Keeps a vertex's three points and its roll consistent while they are built, dragged, moved and
 * restored. Edits of the points share one path: input that is not finite is turned away, the rest
 * is cut to kCoordinateLimit, the points are shifted or dragged, and clampToWorldBounds pulls them
 * into the box. invalidateNeighbours comes last because the segments must sample the final points.
 * restoreMemento skips the limits and writes saved points back as they were.
 */
#include "model/track/BezrVertex.h"

#include <cmath>

#include "model/track/PointOffset.h"
#include "model/track/WorldBounds.h"

using vx3d::isFinite;
using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

// Adds in double and narrows to float once, at the end. A scale of 1 carries the offset over to
// origin; -1 mirrors it through origin.
Vector3 pointAt(const Vector3& origin, const PointOffset& offset, double scale) {
    return Vector3(static_cast<float>(origin.x + offset.x * scale),
                   static_cast<float>(origin.y + offset.y * scale),
                   static_cast<float>(origin.z + offset.z * scale));
}

// A handle this close to its vertex has no usable direction; it is nudged along x first.
constexpr double kDirectionlessHandle = 0.001;

// The handle's offset from position, nudged along x when it is too short to have a direction.
// The offset is nudged in double as well: far from the origin the float handle may not move.
PointOffset directedOffset(Vector3& handle, const Vector3& position) {
    PointOffset offset = offsetBetween(handle, position);
    // A length below 0.001 means offset.x is above -0.001, so the nudge leaves it positive and
    // callers can divide by the new length. A handle lying on its vertex gets (0.001, 0, 0), which
    // a scale of 0.25 / 0.001 = 250 stretches to 0.25 along x.
    if (offset.length() < kDirectionlessHandle) {
        handle.x = static_cast<float>(handle.x + kDirectionlessHandle);
        offset.x += kDirectionlessHandle;
    }
    return offset;
}

bool isTooShort(const Vector3& handle, const Vector3& position) {
    return offsetBetween(handle, position).length() < BezrVertex::kMinimumHandleLength;
}

float Vector3::*const kAxes[3] = {&Vector3::x, &Vector3::y, &Vector3::z};

// Shrinks the handle's offset from position so that the coordinate on axis lands on the
// bound it crossed; the handle keeps its direction.
void clampHandleCoordinate(Vector3& handle, const Vector3& position, int axis, float low,
                           float high) {
    const float coordinate = handle.*kAxes[axis];
    const float bound = coordinate > high ? high : low;
    if (!(coordinate > high || coordinate < low)) {
        return;
    }
    // position must already be inside the bounds; then the divisor cannot be zero and scale falls
    // between 0 and 1. With position at 10, the handle at 14 and the bound at 12, scale is 2 / 4 =
    // 0.5 and the offsets on the other axes halve as well.
    const double scale = (static_cast<double>(bound) - position.*kAxes[axis]) /
                         (static_cast<double>(coordinate) - position.*kAxes[axis]);
    handle = pointAt(position, offsetBetween(handle, position), scale);
    // Rounding in pointAt can leave the coordinate slightly off the bound, so it is set exactly.
    handle.*kAxes[axis] = bound;
}

// A coordinate that is not finite is replaced, so that nothing downstream sees NaN.
float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// Far beyond the world box: points and drags are cut to this before any arithmetic, so that
// no sum of a point and an offset can leave the float range.
constexpr float kCoordinateLimit = 1.0e6f;

Vector3 limited(const Vector3& v) {
    // fmax drops a NaN in favour of the limit, which would turn it into -kCoordinateLimit; callers
    // therefore refuse or replace such values first.
    auto limit = [](float value) { return std::fmin(std::fmax(value, -kCoordinateLimit), kCoordinateLimit); };
    return Vector3(limit(v.x), limit(v.y), limit(v.z));
}

} // namespace

BezrVertex::BezrVertex(float controlPoint1X, float controlPoint1Y, float controlPoint1Z,
                       float positionX, float positionY, float positionZ, float controlPoint2X,
                       float controlPoint2Y, float controlPoint2Z, double roll)
    : roll(std::isfinite(roll) ? roll : 0.0),
      position(limited(Vector3(finiteOr(positionX, 0.0f), finiteOr(positionY, 0.0f),
                               finiteOr(positionZ, 0.0f)))) {
    // A handle coordinate that is not finite falls back to the vertex's own; constrainHandles
    // then gives the handle its minimum length.
    controlPoint1 = limited(Vector3(finiteOr(controlPoint1X, position.x),
                                    finiteOr(controlPoint1Y, position.y),
                                    finiteOr(controlPoint1Z, position.z)));
    controlPoint2 = limited(Vector3(finiteOr(controlPoint2X, position.x),
                                    finiteOr(controlPoint2Y, position.y),
                                    finiteOr(controlPoint2Z, position.z)));
    // lockHandles is still false here, so lengthening one handle turns the other but leaves that
    // one's length alone.
    constrainHandles(kPositionOrBothHandlesChanged);
    clampToWorldBounds();
    invalidateNeighbours();
}

void BezrVertex::mirrorHandle(const Vector3& point, Vector3& handle) const {
    const PointOffset toPoint = offsetBetween(point, position);
    if (lockHandles) {
        handle = pointAt(position, toPoint, -1.0);
        return;
    }
    const double pointDistance = toPoint.length();
    if (pointDistance == 0.0) {
        return;  // no direction to mirror
    }
    const double handleLength = offsetBetween(handle, position).length();
    // The negative scale reverses the direction and swaps point's distance for the handle's own
    // length: with point 2 m away and the handle 3 m away, the scale is -1.5.
    handle = pointAt(position, toPoint, -handleLength / pointDistance);
}

void BezrVertex::constrainHandles(int mode) {
    // The dragged handle wins: the vertex itself yields to keep the minimum length, and the
    // other handle follows it.
    auto yieldTo = [this](Vector3& dragged, Vector3& other) {
        if (isTooShort(dragged, position)) {
            const PointOffset offset = directedOffset(dragged, position);
            // With position at x = 0 and the handle dragged to 0.1, the scale is -0.25 / 0.1 =
            // -2.5 and position moves to 0.1 - 0.25 = -0.15, while the dragged point stays where
            // it was put.
            position = pointAt(dragged, offset, -kMinimumHandleLength / offset.length());
            mirrorHandle(dragged, other);
        }
        if (isTooShort(other, position)) {
            const PointOffset offset = directedOffset(other, position);
            other = pointAt(position, offset, kMinimumHandleLength / offset.length());
            mirrorHandle(dragged, other);
        }
    };
    auto lengthen = [this](Vector3& handle, Vector3& other) {
        if (isTooShort(handle, position)) {
            const PointOffset offset = directedOffset(handle, position);
            handle = pointAt(position, offset, kMinimumHandleLength / offset.length());
            mirrorHandle(handle, other);
        }
    };
    switch (mode) {
    case kHandle1Changed:
        yieldTo(controlPoint1, controlPoint2);
        break;
    case kHandle2Changed:
        yieldTo(controlPoint2, controlPoint1);
        break;
    default:
        lengthen(controlPoint1, controlPoint2);
        lengthen(controlPoint2, controlPoint1);
        break;
    }
}

void BezrVertex::clampToWorldBounds() {
    // Taken before position is clamped: the handles have to follow its move, and afterwards the
    // old offsets could no longer be worked out.
    const PointOffset offset1 = offsetBetween(controlPoint1, position);
    const PointOffset offset2 = offsetBetween(controlPoint2, position);
    ::clampToWorldBounds(position, kMinimumHandleLength);
    controlPoint1 = pointAt(position, offset1, 1.0);
    controlPoint2 = pointAt(position, offset2, 1.0);
    const float low[3] = {-kWorldHalfExtent, 0.0f, -kWorldHalfExtent};
    const float high[3] = {kWorldHalfExtent, kWorldHeight, kWorldHalfExtent};
    // Each pass shrinks a handle towards position, which lies inside the box, so a coordinate
    // brought in on an earlier axis stays in. The margin kept around position also leaves a
    // shortened handle at least 0.25 long.
    for (int axis = 0; axis < 3; ++axis) {
        clampHandleCoordinate(controlPoint1, position, axis, low[axis], high[axis]);
        clampHandleCoordinate(controlPoint2, position, axis, low[axis], high[axis]);
    }
}

void BezrVertex::getFrame(Matrix4& frame) const {
    const PointOffset d = offsetBetween(controlPoint2, controlPoint1);
    frame.setIdentity();
    frame[12] = position.x;
    frame[13] = position.y;
    frame[14] = position.z;
    // Forward is -Z, so a direction of (0, 0, -1) needs no turn. Yaw comes first, then pitch from
    // the rise over the horizontal length, and roll last, so that it banks about the direction the
    // other two have set.
    frame.rotateY(static_cast<float>(std::atan2(-d.x, -d.z)));
    frame.rotateX(static_cast<float>(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))));
    frame.rotateZ(static_cast<float>(roll));
}

void BezrVertex::invalidateNeighbours() {
    // The previous segment goes first because, with a relative roll, the next one carries on from
    // its frame. A link is null at the end of an open ring.
    if (previous != nullptr) {
        previous->update();
    }
    if (next != nullptr) {
        next->update();
    }
}

bool BezrVertex::setPositionAndControlPoints(const Vector3& newControlPoint1,
                                             const Vector3& newPosition,
                                             const Vector3& newControlPoint2) {
    if (!isFinite(newControlPoint1) || !isFinite(newPosition) || !isFinite(newControlPoint2)) {
        return false;
    }
    controlPoint1 = limited(newControlPoint1);
    position = limited(newPosition);
    controlPoint2 = limited(newControlPoint2);
    clampToWorldBounds();
    invalidateNeighbours();
    return true;
}

bool BezrVertex::setPosition(const Vector3& newPosition) {
    if (!isFinite(newPosition)) {
        return false;
    }
    const Vector3 target = limited(newPosition);
    // Both handles are worked out before position changes, since their offsets are measured from
    // the old one.
    controlPoint1 = pointAt(target, offsetBetween(controlPoint1, position), 1.0);
    controlPoint2 = pointAt(target, offsetBetween(controlPoint2, position), 1.0);
    position = target;
    clampToWorldBounds();
    invalidateNeighbours();
    return true;
}

bool BezrVertex::setRoll(double newRoll) {
    if (!std::isfinite(newRoll)) {
        return false;
    }
    if (newRoll != roll) {
        roll = std::fmin(std::fmax(newRoll, -kRollLimit), kRollLimit);
    }
    invalidateNeighbours();
    return true;
}

bool BezrVertex::restoreRoll(double formerRoll) {
    if (!std::isfinite(formerRoll)) {
        return false;
    }
    roll = formerRoll;
    invalidateNeighbours();
    return true;
}

void BezrVertex::setFlag(bool& flag, bool on) {
    if (flag != on) {
        flag = on;
        invalidateNeighbours();
    }
}

void BezrVertex::setFirst(bool on) { setFlag(first, on); }

void BezrVertex::setLockHandles(bool on) { setFlag(lockHandles, on); }

void BezrVertex::setContinuousRoll(bool on) { setFlag(continuousRoll, on); }

void BezrVertex::setRelativeRoll(bool on) { setFlag(relativeRoll, on); }

void BezrVertex::dragHandle(int handle, const Vector3& point) {
    Vector3& dragged = handle == 1 ? controlPoint1 : controlPoint2;
    Vector3& other = handle == 1 ? controlPoint2 : controlPoint1;
    // The raw point is stored first because constrainHandles measures it from position. That call
    // turns the other handle only when a length was too short, so mirrorHandle follows for the
    // ordinary drag.
    dragged = point;
    constrainHandles(handle == 1 ? kHandle1Changed : kHandle2Changed);
    mirrorHandle(dragged, other);
}

bool BezrVertex::setHandle(int handle, const Vector3& point) {
    if (!isFinite(point)) {
        return false;
    }
    dragHandle(handle, limited(point));
    clampToWorldBounds();
    invalidateNeighbours();
    return true;
}

bool BezrVertex::setControlPoint1(const Vector3& point) {
    return setHandle(1, point);
}

bool BezrVertex::setControlPoint2(const Vector3& point) {
    return setHandle(2, point);
}

// Holds the points only, not the roll or the flags. The vertex keeps no pointer to the object, so
// deleting it falls to the receiver.
PickMemento* BezrVertex::createMemento() {
    return new BezrPickMemento(controlPoint1, controlPoint2, position);
}

void BezrVertex::moveBy(const Vector3& delta, int pickPoint, float, float) {
    if (!isFinite(delta)) {
        return;
    }
    const Vector3 limitedDelta = limited(delta);
    const PointOffset by{limitedDelta.x, limitedDelta.y, limitedDelta.z};
    switch (pickPoint) {
    case 1:
        dragHandle(1, pointAt(controlPoint1, by, 1.0));
        break;
    case 2:
        dragHandle(2, pointAt(controlPoint2, by, 1.0));
        break;
    default:  // 0, or -1 when several objects move together
        controlPoint1 = pointAt(controlPoint1, by, 1.0);
        position = pointAt(position, by, 1.0);
        controlPoint2 = pointAt(controlPoint2, by, 1.0);
        break;
    }
    clampToWorldBounds();
    invalidateNeighbours();
}

void BezrVertex::restoreMemento(const PickMemento* memento) {
    // The cast gives null for a null memento as well as for one of another type.
    const auto* saved = dynamic_cast<const BezrPickMemento*>(memento);
    if (saved == nullptr) {
        return;
    }
    controlPoint1 = saved->controlPoint1;
    controlPoint2 = saved->controlPoint2;
    position = saved->position;
    invalidateNeighbours();
}

int BezrVertex::getPickPointCount() const {
    // Unselected, a vertex counts only index 0, its position; selecting it adds the handles at 1
    // and 2.
    return selected ? 3 : 1;
}

Vector3 BezrVertex::getPickPoint(int index) const {
    switch (index) {
    case 1:
        return controlPoint1;
    case 2:
        return controlPoint2;
    default:
        return position;
    }
}

int BezrVertex::getPickKind() const {
    return kPickKindVertex;
}

const char* BezrVertex::getClassName() const {
    return "BezrVertex";
}
