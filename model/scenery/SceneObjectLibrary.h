#pragma once
#include <memory>
#include <string>
#include <vector>

#include "model/scenery/SceneObject.h"

class SceneObjectInstance;
class TrackDocument;

// The loaded scene objects of the program, found by the exact name they were requested under
// (letter case matters). A name whose model fails to load is not remembered, so the next
// request tries the file again. Main thread only.
class SceneObjectLibrary {
public:
    SceneObjectLibrary() = default;
    ~SceneObjectLibrary() = default;

    SceneObjectLibrary(const SceneObjectLibrary&) = delete;
    SceneObjectLibrary& operator=(const SceneObjectLibrary&) = delete;

    // The object of that name, loading "objects\<name>" on the first request; null when it does
    // not load. A name that starts at a root or climbs out with ".." is refused with a log
    // line. The library keeps the object.
    SceneObject* getObject(const std::string& name);
    // Binds the instance to the object of its model name; false, and the instance marked
    // missing, when there is none. A found object never clears missing.
    bool bindInstance(SceneObjectInstance& instance);
    // Binds every instance of the document; answers how many there are.
    int bindInstances(TrackDocument& document);
    // Deletes every object. Instances still pointing at them must be bound again.
    void disposeAll();

    int getCount() const { return static_cast<int>(objects.size()); }

private:
    std::vector<std::unique_ptr<SceneObject>> objects;  // in the order of their first request
};
