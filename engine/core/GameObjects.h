#pragma once

class VX3DGameObject;

namespace vx3d {

// The game-object list: objects updated once per frame in registration order. The list holds
// one reference on every object. Main thread only.

// Takes a reference on object and appends it.
void registerGameObject(VX3DGameObject* object);

// Stores frameTime as the frame time, then updates every registered object in order.
void updateGameObjects(int time, float frameTime);

// The frame time of the last updateGameObjects; 0 before the first and after clearGameObjects.
float getFrameTime();

// Releases every registered object, empties the list and sets the frame time to 0.
void clearGameObjects();

int getGameObjectCount();

} // namespace vx3d
