#pragma once
#include "engine/core/VX3DGameObject.h"

struct SimCamera;

// What the ride needs of a train container (older and newer kind alike): a game object the
// engine advances every frame, drawn by the ride and cast as a shadow. Reference counted.
class RenderTrainContainer : public VX3DGameObject {
public:
    virtual int getTrainCount() const = 0;
    virtual void registerVertexArrays() = 0;
    virtual void draw(SimCamera* camera) = 0;
};
