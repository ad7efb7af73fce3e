/*
 * Owns the scenery objects and scene-object instances around a track in two parallel sets of
 * operations built on the same two helpers. Indices are positions in the lists, so they hold only
 * until an earlier entry is removed.
 */
#include "model/document/SceneryList.h"

#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"

namespace {

template <typename T>
T* checkedAt(const std::vector<std::unique_ptr<T>>& list, int index) {
    // The test for negatives comes before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
}

template <typename T>
bool eraseAt(std::vector<std::unique_ptr<T>>& list, int index) {
    if (checkedAt(list, index) == nullptr) {
        return false;
    }
    // Deletes the object and moves later ones down: after removing index 1 of three, the former
    // index 2 is 1.
    list.erase(list.begin() + index);
    return true;
}

} // namespace

SceneryList::SceneryList() {
    scenery.reserve(10);
    sceneObjectInstances.reserve(10);
}

// Defined here because destroying the unique_ptrs needs the complete object types.
SceneryList::~SceneryList() = default;

void SceneryList::clear() {
    scenery.clear();
    sceneObjectInstances.clear();
    customPoints.clear();
}

void SceneryList::swap(SceneryList& other) {
    // Exchanges only the storage, so pointers to the objects stay valid but now belong to the
    // other list.
    scenery.swap(other.scenery);
    sceneObjectInstances.swap(other.sceneObjectInstances);
    customPoints.swap(other.customPoints);
}

SceneryObject* SceneryList::getSceneryChecked(int index) const { return checkedAt(scenery, index); }

int SceneryList::addScenery(SceneryObject* object) {
    if (object == nullptr) {
        return -1;
    }
    // The list deletes the object from now on, so the same pointer must not be added twice.
    scenery.emplace_back(object);
    return getSceneryCount() - 1;
}

SceneObjectInstance* SceneryList::getSceneObjectInstance(int index) const {
    return sceneObjectInstances[static_cast<size_t>(index)].get();
}

SceneObjectInstance* SceneryList::getSceneObjectInstanceChecked(int index) const {
    return checkedAt(sceneObjectInstances, index);
}

int SceneryList::addSceneObjectInstance(SceneObjectInstance* instance) {
    if (instance == nullptr) {
        return -1;
    }
    sceneObjectInstances.emplace_back(instance);
    return getSceneObjectInstanceCount() - 1;
}

bool SceneryList::removeScenery(int index) { return eraseAt(scenery, index); }

bool SceneryList::removeSceneObject(int index) { return eraseAt(sceneObjectInstances, index); }
