#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

class SceneObjectInstance;
class SceneryObject;

// What stands around the track: scenery objects, scene-object instances, and the custom
// vertices a track file carries along. The list owns the objects it holds. The add operations
// take ownership and return the new index (-1, nothing added, for null).
class SceneryList {
public:
    SceneryList();
    ~SceneryList();
    SceneryList(const SceneryList&) = delete;
    SceneryList& operator=(const SceneryList&) = delete;

    void clear();
    void swap(SceneryList& other);

    int getSceneryCount() const { return static_cast<int>(scenery.size()); }
    SceneryObject* getScenery(int index) const { return scenery[static_cast<size_t>(index)].get(); }
    SceneryObject* getSceneryChecked(int index) const;
    int addScenery(SceneryObject* object);
    int getSceneObjectInstanceCount() const { return static_cast<int>(sceneObjectInstances.size()); }
    SceneObjectInstance* getSceneObjectInstance(int index) const;
    SceneObjectInstance* getSceneObjectInstanceChecked(int index) const;
    int addSceneObjectInstance(SceneObjectInstance* instance);
    // Each deletes the object at the index and closes the gap; false for an index out of range.
    bool removeScenery(int index);
    bool removeSceneObject(int index);

    // Points stored with the track for other tools; the programs only draw them.
    std::vector<vx3d::Vector3>& customVertices() { return customPoints; }
    const std::vector<vx3d::Vector3>& customVertices() const { return customPoints; }

private:
    std::vector<std::unique_ptr<SceneryObject>> scenery;
    std::vector<std::unique_ptr<SceneObjectInstance>> sceneObjectInstances;
    std::vector<vx3d::Vector3> customPoints;
};
