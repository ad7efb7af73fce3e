/*
 * Blends the two gears' rotations into the car's frame, then sets its translation separately; with
 * either gear missing the frame stays as it was.
 */
#include "model/train/AverageBalancedCar.h"

#include "engine/math/Quaternion.h"

void AverageBalancedCar::updateFromGears(float) {
    if (frontGear == nullptr || rearGear == nullptr) {
        return;
    }
    vx3d::Quaternion front;
    vx3d::Quaternion rear;
    front.setFromMatrix(frontGear->frame);
    rear.setFromMatrix(rearGear->frame);
    vx3d::Quaternion middle;
    vx3d::slerpQuaternion(front, rear, 0.5f, middle);
    middle.toMatrix(frame);
    const vx3d::Vector3 center = vx3d::Vector3::sum(getFrontAttachPoint(), getRearAttachPoint()).scaled(0.5f);
    // Written after toMatrix so that the midpoint is what remains.
    frame[12] = center.x;
    frame[13] = center.y;
    frame[14] = center.z;
    segmentIndex = frontGear->segmentIndex;
}
