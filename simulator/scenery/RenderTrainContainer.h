#pragma once
#include "engine/core/VX3DGameObject.h"
#include "engine/math/Matrix4.h"

struct SimCamera;

// What the ride needs of a train container (older and newer kind alike): a game object the
// engine advances every frame, drawn by the ride and cast as a shadow. Reference counted.
class RenderTrainContainer : public VX3DGameObject {
public:
    virtual int getTrainCount() const = 0;
    virtual void registerVertexArrays() = 0;
    virtual void draw(SimCamera* camera) = 0;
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
