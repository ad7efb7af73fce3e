#pragma once
#include "engine/math/Matrix4.h"
#include "simulator/scenery/ShadowObject.h"

struct SimCamera;

// What the ride needs of a train container (older and newer kind alike): a game object the
// engine advances every frame, drawn by the ride, cast as a shadow and asked for the riders'
// seats. Reference counted. The operations follow update and drawShadow in this order.
class RenderTrainContainer : public ShadowObject {
public:
    // A container without a shadow draws none.
    int drawShadow(SimCamera* camera, const vx3d::Matrix4& shadowMatrix) override {
        (void)camera;
        (void)shadowMatrix;
        return 0;
    }
    // skippedTrain: index of a train not to draw (the one the camera rides in), or -1.
    virtual void draw(SimCamera* camera, int skippedTrain) = 0;
    virtual int getTrainCount() const = 0;
    virtual void registerVertexArrays() = 0;
    // The seats of one car, and a seat's frame (x right, y up, -z forward; metres). A container
    // without seats answers 0 and the identity.
    virtual int getSeatCount(int train, int car) const {
        (void)train;
        (void)car;
        return 0;
    }
    virtual void getSeatMatrix(int train, int car, int seat, vx3d::Matrix4& out) const {
        (void)train;
        (void)car;
        (void)seat;
        out.setIdentity();
    }
};
