#include "model/train/DoubleSuspendedCar.h"

#include <cmath>

vx3d::Vector3 DoubleSuspendedCar::getFrontAttachPoint() const {
    return frontGear->frame.transformPoint(frontGear->attachPoint);
}

vx3d::Vector3 DoubleSuspendedCar::getRearAttachPoint() const {
    return rearGear->frame.transformPoint(rearGear->attachPoint);
}

vx3d::Vector3 DoubleSuspendedCar::getAttachDirectionIn(const vx3d::Matrix4& gearFrame) const {
    const vx3d::Vector3 d = vx3d::Vector3::difference(getFrontAttachPoint(), getRearAttachPoint());
    vx3d::Matrix4 inverse = gearFrame;
    inverse.invertRigid();
    return inverse.transformVector(d);
}

void DoubleSuspendedCar::alignFrameWith(const vx3d::Matrix4& gearFrame, bool turnAboutY) {
    const vx3d::Vector3 d = getAttachDirectionIn(gearFrame);
    frame = gearFrame;
    if (turnAboutY) {
        frame.rotateY(static_cast<float>(std::atan2(-static_cast<double>(d.x), -static_cast<double>(d.z))));
    }
    frame.rotateX(static_cast<float>(std::atan2(static_cast<double>(d.y), -static_cast<double>(d.z))));
}
