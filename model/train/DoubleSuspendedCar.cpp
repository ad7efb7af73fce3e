#include "model/train/DoubleSuspendedCar.h"

#include <cmath>

#include "engine/math/MatrixTurns.h"

vx3d::Vector3 DoubleSuspendedCar::getFrontAttachPoint() const {
    return frontGear->frame.transformPoint(frontGear->attachPoint);
}

vx3d::Vector3 DoubleSuspendedCar::getRearAttachPoint() const {
    return rearGear->frame.transformPoint(rearGear->attachPoint);
}

vx3d::Vector3 DoubleSuspendedCar::getAttachDirectionIn(const vx3d::Matrix4& gearFrame) const {
    const vx3d::Vector3 d = vx3d::Vector3::difference(getFrontAttachPoint(), getRearAttachPoint());
    // The rigid inverse's rotation applied to d (invertRigid, then transformVector), that is
    // the transposed rotation, without building the inverse's translation.
    const double x = d.x, y = d.y, z = d.z;
    const vx3d::Matrix4& m = gearFrame;
    return vx3d::Vector3(static_cast<float>(m[0] * x + m[1] * y + m[2] * z),
                         static_cast<float>(m[4] * x + m[5] * y + m[6] * z),
                         static_cast<float>(m[8] * x + m[9] * y + m[10] * z));
}

void DoubleSuspendedCar::alignFrameWith(const vx3d::Matrix4& gearFrame, bool turnAboutY) {
    const vx3d::Vector3 d = getAttachDirectionIn(gearFrame);
    frame = gearFrame;
    const double x = d.x;
    const double y = d.y;
    const double z = d.z;
    // The turns by atan2(-x, -z) and atan2(y, -z), their cosines and sines taken straight from
    // d. A zero pair keeps atan2's answer (its signed zeros choose between 0 and pi).
    if (turnAboutY) {
        const double horizontal = std::sqrt(x * x + z * z);
        if (horizontal > 0.0) {
            vx3d::turnAboutY(frame, -z / horizontal, -x / horizontal);
        } else {
            frame.rotateY(static_cast<float>(std::atan2(-x, -z)));
        }
    }
    const double pitchLength = std::sqrt(y * y + z * z);
    if (pitchLength > 0.0) {
        vx3d::turnAboutX(frame, -z / pitchLength, y / pitchLength);
    } else {
        frame.rotateX(static_cast<float>(std::atan2(y, -z)));
    }
}
