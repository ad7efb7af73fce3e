#include "model/track/BezrSegment.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathConstants.h"
#include "engine/math/MatrixTurns.h"
#include "model/track/BezrVertex.h"
#include "model/track/PointOffset.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr int kInitialNodeCapacity = 10;
constexpr int kLengthEstimateChords = 14;
constexpr float kChordStep = 0.071428575f;  // the float nearest 1/14
// Below this gap two nodes count as one point and the lookup takes their midpoint.
constexpr float kCoincidentNodeGap = 0.001f;
constexpr double kRollTurnLimit = 4.71238898038469;  // 3 pi / 2
constexpr double kContinuousRollWeight = 0.333333;   // not exactly 1/3: stored tracks use it

// atan2(y, x) for x > 0: when |y| is at most x / 8, as between neighbouring nodes, where the
// frame turns by a small angle, the odd series of atan(y / x) to its 13th power is exact to
// about 1e-13 of the angle, far below a float's precision, at a fraction of atan2's cost.
double turnAngle(double y, double x) {
    if (x > 0.0 && std::fabs(y) <= 0.125 * x) {
        const double t = y / x;
        const double t2 = t * t;
        return t * (1.0 + t2 * (-1.0 / 3.0 + t2 * (1.0 / 5.0 + t2 * (-1.0 / 7.0 + t2 * (1.0 / 9.0 + t2 * (-1.0 / 11.0 +
                                                                                                  t2 / 13.0))))));
    }
    return std::atan2(y, x);
}

// sin(atan2(y, h)) with h the horizontal length, without the two transcendental calls:
// y / |d|, and 0 for a zero direction as atan2(0, 0) gives.
double slopeSine(const PointOffset& d) {
    const double lengthSquared = d.x * d.x + d.y * d.y + d.z * d.z;
    return lengthSquared > 0.0 ? d.y / std::sqrt(lengthSquared) : 0.0;
}

Vector3 translationOf(const Matrix4& frame) {
    return Vector3(frame[12], frame[13], frame[14]);
}

void setTranslation(Matrix4& frame, const Vector3& position) {
    frame[12] = position.x;
    frame[13] = position.y;
    frame[14] = position.z;
}

// Carries frame 'last' on to a node whose curve direction is d: the rotation of 'last', then
// a yaw about local Y that turns -Z towards d's horizontal part in that frame, then a pitch
// about local X that lifts it onto d (the column mixes of Matrix4::rotateY and
// Matrix4::rotateX). The angles' cosines and sines come straight from d expressed in the
// frame, and the new -Z axis is d itself, which it equals after both turns: that keeps the
// chain from node to node short, which is what the sampling time depends on. Writes yaw,
// pitch and the rotation block of out.
void carryFrame(const Matrix4& last, const PointOffset& d, SplineNode& out) {
    const double x0 = last[0], x1 = last[1], x2 = last[2];
    const double y0 = last[4], y1 = last[5], y2 = last[6];
    const double z0 = last[8], z1 = last[9], z2 = last[10];
    // d in the previous frame: the transposed rotation times d.
    const double lx = x0 * d.x + x1 * d.y + x2 * d.z;
    const double ly = y0 * d.x + y1 * d.y + y2 * d.z;
    const double lz = z0 * d.x + z1 * d.y + z2 * d.z;
    const double horizontal = std::sqrt(lx * lx + lz * lz);
    const double full = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    out.frame = last;
    if (!(horizontal > 0.0)) {
        // No horizontal part: straight along local Y, or no direction at all. atan2 of the
        // signed zeros would give a yaw of +-pi and turn the frame backwards; it keeps its
        // heading instead and only pitches.
        out.yaw = 0.0f;
        out.pitch = full > 0.0 ? static_cast<float>(std::atan2(ly, 0.0)) : 0.0f;
        out.frame.rotateX(out.pitch);
        return;
    }
    out.yaw = static_cast<float>(turnAngle(-lx, -lz));
    out.pitch = static_cast<float>(turnAngle(ly, horizontal));
    const double inverseHorizontal = 1.0 / horizontal;
    const double inverseFull = 1.0 / full;
    const double c1 = -lz * inverseHorizontal;
    const double s1 = -lx * inverseHorizontal;
    const double c2 = horizontal * inverseFull;
    const double s2 = ly * inverseFull;
    // After the yaw: X' = c1 X - s1 Z, Z' = s1 X + c1 Z. After the pitch: Y'' = c2 Y + s2 Z',
    // Z'' = c2 Z' - s2 Y = -d / |d|.
    const double zx = s1 * x0 + c1 * z0, zy = s1 * x1 + c1 * z1, zz = s1 * x2 + c1 * z2;
    out.frame[0] = static_cast<float>(c1 * x0 - s1 * z0);
    out.frame[1] = static_cast<float>(c1 * x1 - s1 * z1);
    out.frame[2] = static_cast<float>(c1 * x2 - s1 * z2);
    out.frame[4] = static_cast<float>(c2 * y0 + s2 * zx);
    out.frame[5] = static_cast<float>(c2 * y1 + s2 * zy);
    out.frame[6] = static_cast<float>(c2 * y2 + s2 * zz);
    out.frame[8] = static_cast<float>(-d.x * inverseFull);
    out.frame[9] = static_cast<float>(-d.y * inverseFull);
    out.frame[10] = static_cast<float>(-d.z * inverseFull);
}

} // namespace

void bezierPoint(Vector3& out, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                 const Vector3& p3, float t) {
    const double s = t;
    const double r = 1.0 - s;
    const double w0 = r * r * r;
    const double w1 = 3.0 * s * r * r;
    const double w2 = 3.0 * s * s * r;
    const double w3 = s * s * s;
    out.x = static_cast<float>(w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x);
    out.y = static_cast<float>(w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y);
    out.z = static_cast<float>(w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z);
}

BezrSegment::BezrSegment() {
    nodes.reserve(kInitialNodeCapacity);
}

BezrVertex* BezrSegment::getStartVertex() const {
    return dynamic_cast<BezrVertex*>(previous);
}

BezrVertex* BezrSegment::getEndVertex() const {
    return dynamic_cast<BezrVertex*>(next);
}

void BezrSegment::resizeNodes(int count) {
    nodes.resize(static_cast<size_t>(std::max(count, 0)));
}

double BezrSegment::estimateLength() const {
    const BezrVertex* start = getStartVertex();
    const BezrVertex* end = getEndVertex();
    if (start == nullptr || end == nullptr) {
        return 0.0;
    }
    double estimate = 0.0;
    Vector3 before = start->getPosition();
    for (int i = 1; i <= kLengthEstimateChords; ++i) {
        Vector3 point;
        bezierPoint(point, start->getPosition(), start->getControlPoint2(), end->getControlPoint1(), end->getPosition(),
                    static_cast<float>(i) * kChordStep);
        estimate += offsetBetween(point, before).length();
        before = point;
    }
    return estimate;
}

void BezrSegment::releaseResampling() {
    resamplingHeld = false;
    if (resamplingDue) {
        resamplingDue = false;
        update();
    }
}

void BezrSegment::update() {
    if (resamplingHeld) {
        resamplingDue = true;
        return;
    }
    length = 0.0f;
    inverseLength = 0.0f;
    BezrVertex* start = getStartVertex();
    BezrVertex* end = getEndVertex();
    if (start == nullptr || end == nullptr) {
        return;
    }
    updating = true;

    // Compared before converting, so a huge or NaN estimate never reaches the int conversion.
    const double wanted = estimateLength() * kNodesPerMetre;
    int count = kMinimumNodeCount;
    if (wanted >= kMaximumNodeCount) {
        count = kMaximumNodeCount;
    } else if (wanted >= kMinimumNodeCount) {
        count = static_cast<int>(wanted);
    }
    resizeNodes(count);

    Vector3 before = start->getPosition();
    for (int l = 0; l < count; ++l) {
        Vector3 point;
        bezierPoint(point, start->getPosition(), start->getControlPoint2(), end->getControlPoint1(), end->getPosition(),
                    static_cast<float>(l) / static_cast<float>(count - 1));
        length = static_cast<float>(length + offsetBetween(point, before).length());
        nodes[static_cast<size_t>(l)].distance = length;
        setTranslation(nodes[static_cast<size_t>(l)].frame, point);
        before = point;
    }
    if (length > vx3d::kGeometricEpsilon) {
        inverseLength = 1.0f / length;
    }
    setTranslation(nodes.front().frame, start->getPosition());
    setTranslation(nodes.back().frame, end->getPosition());
    computeFrames(*start, *end);

    // The next segment's start frame is this one's end frame when the end vertex carries a
    // relative roll; the cascade runs along such vertices. The updating flag stops it where
    // it comes round to a segment already being sampled: a ring whose vertices all carry the
    // flag (no anchor) would otherwise recurse without end.
    if (end->hasRelativeRoll()) {
        auto* following = dynamic_cast<BezrSegment*>(end->next);
        if (following != nullptr && following != this && !following->updating) {
            following->update();
        }
    }
    updating = false;
}

void BezrSegment::computeFrames(const BezrVertex& startVertex, const BezrVertex& endVertex) {
    const int count = getNodeCount();
    if (count == 0) {
        return;
    }
    SplineNode& first = nodes.front();
    first.pitch = 0.0f;
    first.yaw = 0.0f;
    first.roll = 0.0f;
    const auto* before = dynamic_cast<const BezrSegment*>(startVertex.previous);
    if (startVertex.hasRelativeRoll() && before != nullptr && !before->nodes.empty()) {
        // The frame runs on from the previous segment, turned by the roll it ends with.
        Matrix4 frame = before->nodes.back().frame;
        frame.rotateZ(static_cast<float>(before->endRoll));
        setTranslation(frame, startVertex.getPosition());
        first.frame = frame;
    } else {
        startVertex.getFrame(first.frame);
    }
    first.slope = static_cast<float>(
        slopeSine(offsetBetween(startVertex.getControlPoint2(), startVertex.getControlPoint1())));

    for (int i = 1; i < count; ++i) {
        SplineNode& node = nodes[static_cast<size_t>(i)];
        const Matrix4& last = nodes[static_cast<size_t>(i - 1)].frame;
        const Vector3 position = translationOf(node.frame);
        const PointOffset d =
            i + 1 < count
                ? offsetBetween(translationOf(nodes[static_cast<size_t>(i + 1)].frame),
                                   translationOf(last))
                : offsetBetween(endVertex.getControlPoint2(), endVertex.getControlPoint1());
        node.slope = static_cast<float>(slopeSine(d));
        node.roll = 0.0f;
        carryFrame(last, d, node);
        setTranslation(node.frame, position);
    }

    if (endVertex.hasRelativeRoll()) {
        endRoll = endVertex.getRoll();
        return;
    }
    // The end vertex's roll is absolute: turn from the bank the carried frame arrived with,
    // the short way round.
    const Matrix4& arrived = nodes.back().frame;
    endRoll = endVertex.getRoll() - std::atan2(static_cast<double>(arrived.m[1]), arrived.m[5]);
    if (std::fabs(endRoll) > kRollTurnLimit) {
        endRoll += endRoll > 0.0 ? -vx3d::kTwoPi : vx3d::kTwoPi;
    }
}

void BezrSegment::blendRoll(bool hasPrevious, double previousLength, double previousEndRoll,
                            bool hasNext, double nextLength, double nextEndRoll) {
    const double g = endRoll;
    const double own = length;
    const BezrVertex* start = getStartVertex();
    const BezrVertex* end = getEndVertex();
    // The roll rate at a continuous vertex is shared with the neighbour, weighted by length.
    // Two segments of zero length together have no rate: without the check 0/0 would put NaN
    // into every roll.
    double h = 0.0;
    if (hasPrevious && start != nullptr && start->hasContinuousRoll() && own + previousLength > 0.0) {
        h = (g * own + previousEndRoll * previousLength) * kContinuousRollWeight /
            (own + previousLength);
    }
    double k = g;
    if (hasNext && end != nullptr && end->hasContinuousRoll() && own + nextLength > 0.0) {
        k = g - (g * own + nextEndRoll * nextLength) * kContinuousRollWeight / (own + nextLength);
    }
    const int count = getNodeCount();
    if (count == 0) {
        return;
    }
    nodes.front().roll = 0.0f;
    for (int j = 1; j < count - 1; ++j) {
        const double m = static_cast<double>(j) / (count - 1);
        const double r = 1.0 - m;
        nodes[static_cast<size_t>(j)].roll =
            static_cast<float>(3.0 * r * r * m * h + 3.0 * r * m * m * k + m * m * m * g);
    }
    if (count >= 2) {
        nodes.back().roll = static_cast<float>(g);
    }
}

int BezrSegment::guessNode(float distance) const {
    // From the even spread of nodes, compared before the int conversion so that an infinite
    // distance cannot overflow it.
    const int count = getNodeCount();
    const double guess = static_cast<double>(distance) * inverseLength * (count - 2);
    if (guess >= count - 2) {
        return count - 2;
    }
    return guess > 0.0 ? static_cast<int>(guess) : 0;
}

void BezrSegment::prefetchNodesAt(float distance) const {
    if (getNodeCount() >= 2 && !std::isnan(distance)) {
        const SplineNode* node = &nodes[static_cast<size_t>(guessNode(distance))];
        __builtin_prefetch(node);
        __builtin_prefetch(reinterpret_cast<const char*>(node + 2) - 1);  // the end of the next node
    }
}

void BezrSegment::getFrameAtDistance(float distance, Matrix4& frameOut, float& slopeOut,
                                     float& fractionOut) const {
    const int count = getNodeCount();
    if (count < 2) {
        frameOut.setIdentity();
        if (count == 1) {
            frameOut = nodes.front().frame;
            frameOut.rotateZ(nodes.front().roll);
        }
        slopeOut = count == 1 ? nodes.front().slope : 0.0f;
        fractionOut = 0.0f;
        return;
    }
    const float s = std::isnan(distance) ? 0.0f : distance;
    fractionOut = s * inverseLength;

    int i = guessNode(s);
    auto distanceAt = [this](int index) { return nodes[static_cast<size_t>(index)].distance; };
    if (s > distanceAt(i)) {
        while (s > distanceAt(i + 1) && i + 1 < count - 1) {
            ++i;
        }
    } else {
        while (s < distanceAt(i) && i > 0) {
            --i;
        }
    }
    const SplineNode& from = nodes[static_cast<size_t>(i)];
    const SplineNode& to = nodes[static_cast<size_t>(i + 1)];
    const float gap = to.distance - from.distance;
    const float f = gap <= kCoincidentNodeGap
                        ? 0.5f
                        : std::clamp((s - from.distance) / gap, 0.0f, 1.0f);

    frameOut = from.frame;
    const Vector3 a = translationOf(from.frame);
    const Vector3 b = translationOf(to.frame);
    setTranslation(frameOut, Vector3(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y),
                                     a.z + f * (b.z - a.z)));
    // A fraction of the small turn between two nodes: its cosine and sine from the short
    // series; the bank may be any angle.
    double cosine = 0.0;
    double sine = 0.0;
    vx3d::cosineAndSine(f * to.yaw, cosine, sine);
    vx3d::turnAboutY(frameOut, cosine, sine);
    vx3d::cosineAndSine(f * to.pitch, cosine, sine);
    vx3d::turnAboutX(frameOut, cosine, sine);
    vx3d::cosineAndSine(from.roll + f * (to.roll - from.roll), cosine, sine);
    vx3d::turnAboutZ(frameOut, cosine, sine);
    slopeOut = from.slope + f * (to.slope - from.slope);
}
