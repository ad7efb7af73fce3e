/*
 * Keeps one list of reference-counted game objects and the current frame time. Registering takes a
 * reference that clearing gives back; the per-frame update walks the list in between.
 */
#include "engine/core/GameObjects.h"

#include "engine/core/VX3DGameObject.h"
#include "engine/util/PointerArray.h"

namespace vx3d {
namespace {

struct GameObjectList {
    PointerArray<VX3DGameObject> objects;
    float frameTime = 0.0f;
};

GameObjectList& gameObjects() {
    static GameObjectList list;
    return list;
}

} // namespace

void registerGameObject(VX3DGameObject* object) {
    if (!object) {
        return;
    }
    ++object->refCount;
    gameObjects().objects.append(object);
}

void updateGameObjects(int time, float frameTime) {
    GameObjectList& list = gameObjects();
    list.frameTime = frameTime;
    // The count is read afresh each pass, so an object registered during an update is updated in
    // the same frame.
    for (int i = 0; i < list.objects.getCount(); ++i) {
        list.objects.get(i)->update(frameTime, time);
    }
}

float getFrameTime() {
    return gameObjects().frameTime;
}

void clearGameObjects() {
    GameObjectList& list = gameObjects();
    // The renderer is re-created after this, and the frame time starts again at 0.
    list.frameTime = 0.0f;
    // Emptying the list before the releases lets a destructor that asks for the count find 0.
    PointerArray<VX3DGameObject> released = list.objects;
    list.objects.clear();
    for (int i = 0; i < released.getCount(); ++i) {
        released.get(i)->release();
    }
}

int getGameObjectCount() {
    return gameObjects().objects.getCount();
}

} // namespace vx3d
