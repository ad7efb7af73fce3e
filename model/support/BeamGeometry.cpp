/*
 * Converts between directions and angles for beams, with local -z as the forward axis throughout.
 * Beam frames are built from two end points by turning a translation through yaw, pitch and roll;
 * the other two functions read a pitch back from a frame and make a unit vector from angles in
 * degrees.
 */
#include "model/support/BeamGeometry.h"

#include <cmath>

#include "engine/math/MathConstants.h"

using vx3d::Matrix4;
using vx3d::Vector3;

Matrix4 computeBeamTransform(const Vector3& from, const Vector3& to, float roll, Matrix4* startFrameOut,
                             Matrix4* endFrameOut, Vector3* midpointOut, float* lengthOut) {
    const Vector3 d = Vector3::difference(to, from);
    const float length = static_cast<float>(d.length());
    Matrix4 start = Matrix4::makeTranslation(from.x, from.y, from.z);
    start.rotateYFull(static_cast<float>(std::atan2(-d.x, -d.z)));
    // atan2 keeps the angle defined where a division would fail: a vertical beam has a horizontal
    // part of 0 and gets 90 degrees up or down. An offset of (3, 4, 0) gives about 53 degrees and
    // length 5.
    start.rotateXFull(static_cast<float>(std::atan2(d.y, std::sqrt(double(d.x) * d.x + double(d.z) * d.z))));
    // Roll comes last so that it turns about the beam's own axis and leaves its direction alone.
    start.rotateZFull(roll);
    Matrix4 end = start;
    end.translateFull(0.0f, 0.0f, -length);
    if (startFrameOut != nullptr) {
        *startFrameOut = start;
    }
    if (endFrameOut != nullptr) {
        *endFrameOut = end;
    }
    if (midpointOut != nullptr) {
        *midpointOut = Vector3::sum(from, d.scaled(0.5f));
    }
    if (lengthOut != nullptr) {
        *lengthOut = length;
    }
    return end;
}

float getForwardPitch(const Matrix4& frame) {
    const Vector3 f = frame.transformVector(Vector3(0.0f, 0.0f, -1.0f));
    return static_cast<float>(std::atan2(double(f.y), std::sqrt(double(f.x) * f.x + double(f.z) * f.z)));
}

vx3d::Vector4 directionFromAngles(float elevationDegrees, float headingDegrees) {
    constexpr double kRadiansPerDegree = 0.017453292519943295;
    const double e = elevationDegrees * kRadiansPerDegree;
    const double h = headingDegrees * kRadiansPerDegree;
    // Elevation 30 and heading 90 give about (0.866, 0.5, 0).
    const double v[3] = {std::cos(e) * std::sin(h), std::sin(e), -std::cos(e) * std::cos(h)};
    const double squared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    vx3d::Vector4 out;
    // The negated comparison also catches NaN, so angles that are not finite end in the fallback
    // direction.
    if (!(squared > vx3d::kMinNormalFloat)) {
        out.x = 1.0f;
        return out;
    }
    const double inverse = 1.0 / std::sqrt(squared);
    out.x = static_cast<float>(v[0] * inverse);
    out.y = static_cast<float>(v[1] * inverse);
    out.z = static_cast<float>(v[2] * inverse);
    return out;
}
